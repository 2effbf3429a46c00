#include "game/data/records/officer_predicates.h"

#include <algorithm>

#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"

namespace {

bool Valid(const bushou* officer) { return officer != nullptr && officer->IsValid(); }

bool IsHeadIndex(int32_t index) { return index >= bushou::kHeadOfficerFirst && index < bushou::kHeadOfficerEnd; }

}  // namespace

// The repeated entries are kept: the table is read as it stands.
const int16_t kMarkedOfficers[kMarkedOfficerCount] = {
    2050, 715,  410,  404,  406,  692,  1016, 1088, 719,  407,  745,  1121, 405,  403,  486,  567,
    843,  1094, 1120, 1121, 1157, 1170, 1171, 1176, 1179, 1310, 1390, 1391, 1416, 1571, 1582, 1583,
    1674, 1724, 1827, 1861, 1969, 1970, 2005, 2007, 2106, 2147, 2177, 2351, 2352, 2786, 2787, 2788,
    2789, 2790, 2791, 2792, 2793, 2794, 2806, 2796, 2797, 2798, 2799, 2800, 2801, 2802, 2803, 2804,
    2795, 2807, 2808, 2809, -1,   -1,   2813, 2814, 2815, 2802, 2817, 2818,
};

namespace {

// The trait slot holding the valid trait of that table index; null for
// none (an index above 254 names no trait).
const tokusei* TraitSlot(const bushou* officer, int32_t trait) {
  if (officer == nullptr || static_cast<uint32_t>(trait) > 254) return nullptr;
  for (const tokusei* slot : officer->traits) {
    if (IsValidPtr(slot) && IndexOf(slot) == trait) return slot;
  }
  return nullptr;
}

// The officer the tribe's head test compares with: its valid head, else
// its default head.
const bushou* TribeHeadOf(const tribe* group) {
  return IsValidPtr(group->head) ? group->head : group->second_officer;
}

}  // namespace


bool HasUndividedNameByIndex(int32_t index) {
  const CWorldDatabase* world = GetWorldDatabase();
  const bushou* officer = world != nullptr ? world->GetBushou(index) : nullptr;
  return Valid(officer) && HasUndividedName(officer);
}

// ---- Loyalty and standing ----

bool IsLoyaltyExempt(const bushou* officer) {
  if (!Valid(officer) || IsClanLord(officer)) return true;
  switch (officer->status) {
    case kStatusUnborn:
    case kStatusChild:
    case kStatusRonin:
    case kStatusHime:
    case kStatusDead:
      return true;
    default:
      break;
  }
  return officer->GetClan() == nullptr || IsPlayerBushou(officer);
}

int32_t GetDiscontentLevel(const bushou* officer, int32_t check_player_duties) {
  if (!Valid(officer)) return -1;
  if (check_player_duties != 0) {
    if (!IsValidPtr(GetPlayerCorps()) || !IsValidPtr(officer->GetClan())) return -1;
    if (IsListedByPlayerProposal(officer)) return 0;
  }
  const int32_t d = 10 - CalcLoyalty(officer, officer->loyalty_block);
  if (IsCastleLord(officer) || d < 0) return 0;
  if (d == 0) return 1;
  if (d == 1) return 2;
  return 3;
}

bool IsWithoutClan(const bushou* officer) {
  return !Valid(officer) || IsHeadIndex(officer->GetIndex()) || !IsValidPtr(officer->GetClan());
}

bool HasRank(const bushou* officer, int32_t rank) { return GetMibunRank(officer, 0, -1) == rank; }

int32_t GetRankGain(const bushou* officer, int32_t* out) {
  if (out != nullptr) *out = 0;
  if (!Valid(officer) || officer->status != kStatusRetainer || IsClanLord(officer)) return 0;
  const int32_t a = GetMibunRank(officer, 0, -1);
  const int32_t b = GetMibunRank(officer, 1, -1);
  if (a <= b) return 0;
  if (out != nullptr) *out = a - b;
  return 1;
}

bool IsMarried(const bushou* officer) { return officer != nullptr && officer->spouse != nullptr; }

void ResetLoyaltyBlock(bushou* officer) {
  if (officer == nullptr) return;
  for (int32_t i = 0; i < bushou::kLoyaltyEntries; ++i) officer->SetLoyaltyEntry(i, 0);
}

bool IsFemaleOfHistoricalRange(const bushou* officer) {
  return Valid(officer) && officer->GetIndexGroup() == 0 && IsFemale(officer);
}

// ---- Posts ----

bool IsClanLord(const bushou* officer) {
  const daimyou* clan = officer != nullptr ? officer->GetClan() : nullptr;
  if (clan == nullptr) return officer == nullptr;
  return clan->lord == officer;
}

bool IsCorpsLeader(const bushou* officer) {
  const gundan* corps = officer != nullptr ? officer->corps.Get() : nullptr;
  return corps != nullptr && corps->leader == officer;
}

bool IsCastleLord(const bushou* officer) {
  const castle* c = officer != nullptr ? officer->GetCastle() : nullptr;
  if (c == nullptr) return officer == nullptr;
  if (IsValidPtr(c->lord)) return c->lord == officer;
  if (static_cast<uint16_t>(c->province_index) <= 1882) {
    return officer->GetIndex() == bushou::kHeadOfficerFirst + static_cast<uint16_t>(c->province_index);
  }
  return false;
}

bool IsPlainRetainer(const bushou* officer) {
  return !IsClanLord(officer) && !IsCorpsLeader(officer) && officer->status == kStatusRetainer;
}

bool IsMainCorps(const gundan* corps) {
  return corps != nullptr && corps->clan != nullptr && corps->clan->GetFirstCorps() == corps;
}

namespace {
bool ServingInClasses(const bushou* officer, std::initializer_list<int32_t> classes) {
  if (!Valid(officer) || officer->status != kStatusRetainer) return false;
  const int32_t postClass = GetShokubun(officer, 0);
  return std::find(classes.begin(), classes.end(), postClass) != classes.end();
}
}  // namespace

bool IsRetainerInPostClasses0125(const bushou* officer) { return ServingInClasses(officer, {0, 1, 2, 5}); }

bool IsIdleRetainerInPostClasses0125(const bushou* officer) {
  return IsRetainerInPostClasses0125(officer) && !officer->duty.IsValid();
}

bool IsRetainerInPostClasses1245(const bushou* officer) { return ServingInClasses(officer, {1, 2, 4, 5}); }

bool IsFreeRetainerInPostClasses1245(const bushou* officer) {
  return IsRetainerInPostClasses1245(officer) && !IsValidPtr(officer->submission) && !IsClanLord(officer);
}

bool HasAbilityBonus(const bushou* officer, int32_t ability) {
  if (officer == nullptr) return false;
  if (HoldsHomeAreaFief(officer)) {
    const daimyou* clan = officer->GetClan();
    if (IsValidPtr(clan) && clan->home_area_bonus > 0) return true;
  }
  if (static_cast<uint32_t>(ability) <= 3 && officer->ability_bonus[ability] > 0) return true;
  return GetAssignmentBonus(officer, ability) > 0;
}

bool IsDistrictHead(const bushou* officer) {
  if (!Valid(officer)) return false;
  const int32_t district = officer->GetIndex() - bushou::kHeadOfficerFirst;
  if (static_cast<uint32_t>(district) > 1882) return false;
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr && IsValidPtr(world->GetProvince(district));
}

bool IsOfficerCategory1or3(const bushou* officer) {
  const CWorldDatabase* world = GetWorldDatabase();
  const int32_t range = world != nullptr ? world->GetBushouRange(officer) : -1;
  return range == 1 || range == 3;
}

bool IsMarkedOfficerIndex(int32_t index) {
  if (index == -1) return false;
  if (IsHeadIndex(index)) return true;
  return std::find(std::begin(kMarkedOfficers), std::end(kMarkedOfficers), index) !=
         std::end(kMarkedOfficers);
}

// ---- Traits and tribes ----

bool HasTrait(const bushou* officer, int32_t trait) { return TraitSlot(officer, trait) != nullptr; }

bool HasTraitAtLevel(const bushou* officer, int32_t trait, int32_t minimum) {
  const tokusei* slot = TraitSlot(officer, trait);
  return slot != nullptr && slot->level >= minimum;
}

bool IsTribeMember(const bushou* officer) { return officer != nullptr && IsValidPtr(officer->GetTribe()); }

bool IsTribeHead(const bushou* officer) {
  const tribe* group = officer != nullptr ? officer->GetTribe() : nullptr;
  return IsValidPtr(group) && TribeHeadOf(group) == officer;
}

bool IsTribeNonHead(const bushou* officer) {
  const tribe* group = officer != nullptr ? officer->GetTribe() : nullptr;
  return IsValidPtr(group) && TribeHeadOf(group) != officer;
}
