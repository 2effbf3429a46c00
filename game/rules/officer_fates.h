#pragma once
// The officers of a beaten army: each gets away, is taken captive or dies
// in battle; the captives then serve the captor's clan, are spared or part
// from their clan.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;
class gundan;
class unit;

// 0 gets away, 1 captured, 2 died.
int32_t RollOfficerFate(bushou* officer, unit* beaten, unit* winner);
// The fates of the beaten unit's officers, then the captives settled for
// the winner's clan (reported by the chosen officer or the winner's corps
// leader).
void HandleDefeat(unit* beaten, unit* winner, bushou* chosen);
// The officers of a fallen castle: a clan lord in his clan's last castle
// is gone, the others get away or are taken captive; the captives are
// settled for the capturer's clan.
void ResolveFallenCastleOfficers(castle* target, unit* capturer, int32_t value);
// Message 70019 about the officer to the message log.
void PostOfficerNotice(bushou* officer, daimyou* clan);
// The captives' fates for the captor corps: serving, spared, parted.
void DecideCaptiveFates(const vlib::ptr_list<bushou*>& captives, gundan* captorCorps, int32_t forced,
                        bushou* reporter, int32_t windowFlag);
void ApplyCaptiveFates(vlib::ptr_list<bushou*>& serving, vlib::ptr_list<bushou*>& spared,
                       vlib::ptr_list<bushou*>& parted, vlib::ptr_list<bushou*>& spareCopy, gundan* captorCorps,
                       int32_t forced);
