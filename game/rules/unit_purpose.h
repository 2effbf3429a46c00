#pragma once
// The purpose of an army sent toward a castle, a district or another army:
// chosen from a fixed table of 30 rows by the kind of the destination and
// the standing of the acting clan toward the owners of the destination
// and of its district's castles, its current purpose and what other armies
// already do.

#include <cstdint>

#include "game/base/object_ref.h"

class daimyou;
class province;

// 0 both valid, not at war and no relation in state 3 (also a = b);
// 1 at war; 2 their relation record is in state 3; 3 either not valid.
int32_t GetRelationClass(const daimyou* a, const daimyou* b);

// The purpose code (8 and the empty target when no row fits) and target
// for the destination; a destination that is not valid falls back to the
// district given.
void ChooseUnitPurpose(int32_t* code, ObjectRef* target, const ObjectRef& destination, province* fallbackDistrict,
                       const void* data, const daimyou* actingClan, int32_t currentPurpose,
                       const ObjectRef& currentTarget);
