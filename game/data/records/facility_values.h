#pragma once
// What a castle's facilities are worth and how a facility work ends: the
// effect value of a facility at a level, its level value and the
// facility score of a castle, the work power of officers and the work a
// facility needs, the castle policy as it counts, and a finished work
// written into the slots with the durability it adds. Every figure is a
// script parameter.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class facility;
class gundan;

// Figure `entry` (0-4) of effect `effect` (0-2) of the facility: its value
// at that level; 0 outside.
int32_t GetFigure(const facility* type, int32_t effect, int32_t entry);
// Parameter 651 over the sum of the facility's effects of type t at the
// level and the clan bonus of the pair; 0 for an invalid facility, corps
// or clan, or t -1.
int32_t CalcEffectValue(const facility* type, const gundan* corps, int32_t effect, int32_t level);
// Parameter 626 over the facility's first level table at the level and
// the clan's bonus for facility 17 or 37/38; 0 for an unowned castle, an
// invalid facility or a level above 4.
int32_t CalcFacilityLevelValue(const castle* target, const facility* type, int32_t level);
// Parameter 673 over the farm and market villages of its own districts,
// its used slots and their other villages: the slots it may keep.
int32_t CalcFacilityScore(const castle* target);

// ---- Work power ----
// Parameter 175 over the officers' parameter-179 values of ability k
// (their groups' bytes and trait counts 48, and 19 in mode 0), with the
// clan's work bonus and the mission group's size when flagged. 0 for an
// empty list, k above 3 or a mode above 2.
int32_t CalcGroupWorkPower(const vlib::ptr_list<bushou*>& officers, int32_t ability, int32_t mode, int32_t flag);
int32_t CalcWorkPower(bushou* officer, int32_t ability, int32_t mode, int32_t flag);
// Parameter 687 over the value, the politics work power of the officers
// and the flag.
int32_t CalcFacilityWorkEstimate(int32_t value, const vlib::ptr_list<bushou*>& officers, int32_t flag);
// The estimate with the facility's second level table at the level (1
// with useOne).
int32_t EstimateFacilityWork(const castle* target, const facility* type, const vlib::ptr_list<bushou*>& officers,
                             int32_t level, int32_t flag, int32_t useOne);
int32_t EstimateFacilityWork(const castle* target, const facility* type, int32_t level, int32_t flag,
                             int32_t useOne);

// ---- Policy ----
// The policy byte, 2-5 read as 1 while the owner clan has no policy
// points; 0 for an unowned castle.
int32_t GetEffectivePolicy(const castle* target);
// A non-zero policy of an owned castle back to 0 (the corps' stock
// re-based, the castle district's construction tasks ended); 1 when it
// was reset.
int32_t ResetPolicy(castle* target);

// ---- Works ----
// The finished work of facility F written into the slots of the mask
// (0: the lowest used slot): built, new level (upgrade: one up; keep: as
// it was; else 0); the durability grows by what F adds over what stood
// there, within the maximum.
void CompleteFacilityWork(castle* target, const facility* type, uint32_t mask, int32_t upgrade, int32_t keep);
// The world point of slot 0-9 on the map; out unchanged for an unowned
// castle, another slot or a missing district.
float* GetSlotMapPosition(float out[4], const castle* target, int32_t slot);
