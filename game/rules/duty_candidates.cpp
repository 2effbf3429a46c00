#include "game/rules/duty_candidates.h"

#include "game/data/database/type_tables.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_facilities.h"
#include "game/data/records/castle_predicates.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/district_sweep.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/province.h"
#include "game/data/records/village_orders.h"
#include "game/data/records/record_helpers.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/world_access.h"
#include "game/data/records/world_collections.h"
#include "game/rules/record_validity.h"
#include "game/rules/tribe_standings.h"

namespace {

// District state bits the duty rules read.
constexpr uint32_t kUprising = 1u << 5;      // no development or castle work
constexpr uint32_t kNeighbourBlock = (1u << 5) | (1u << 6) | (1u << 7) | (1u << 13);
constexpr uint32_t kWarTargetGiven = 1u << 10;
constexpr uint32_t kNoWarFooting = 1u << 11;
// Officer state bit: sent on a construction of his own choosing.
constexpr uint64_t kOnOwnConstruction = 1ull << 28;
// A corps led by the player takes castle work only once this proposal
// category has been announced.
constexpr int32_t kCastleWorkCategory = 14;
constexpr int32_t kHelpIntelligence = 60;
constexpr int32_t kIntelligence = 2;
constexpr int32_t kLevelDone = 10;
constexpr int32_t kLastSettlement = 99;
// The free villages where a special site is worked (type 8).
constexpr int32_t kFreeVillageFirst = 13;
constexpr int32_t kFreeVillageLast = 15;
constexpr int32_t kSpecialSiteType = 3;
constexpr int32_t kPlainSettlementType = 1;

bool IsPreparing(const castle* target) {
  return IsPreparing0(target) || IsPreparing1(target) || IsPreparing2(target);
}

int32_t SlotType(const province* district, int32_t slot) {
  const settlement* record = district->GetSlot(slot);
  return record != nullptr ? record->type : -1;
}

bool HoldsTask(const province* district, int32_t type) {
  for (int32_t s = 0; s < 3; ++s) {
    if (district->task_types[s] == type) return true;
  }
  return false;
}

// A village slot the holder may develop: a settlement held, not the slot an
// order works on, below full development.
bool IsDevelopable(const province* district, int32_t slot) {
  const int32_t index = district->GetSlotSettlementIndex(slot);
  return index >= 0 && index <= kLastSettlement && slot != district->selected_slot &&
         district->GetSlotLevel(slot) < kLevelDone;
}

int32_t FindDevelopSlot(const DistrictActionContext& context) {
  const province* district = context.district;
  int32_t first = 0;
  int32_t last = 4;
  GetDevelopSlotRange(context, &first, &last);
  for (int32_t s = first; s <= last && s < province::kSlots; ++s) {
    if (s >= 0 && IsDevelopable(district, s)) return s;
  }
  for (int32_t s = 0; s < province::kSlots; ++s) {
    if (IsDevelopable(district, s) && SlotType(district, s) != kPlainSettlementType) return s;
  }
  return -1;
}

int32_t FindSpecialSiteSlot(province* district) {
  for (int32_t s = kFreeVillageFirst; s <= kFreeVillageLast; ++s) {
    if (district->GetSlotLevel(s) < kLevelDone || s == district->selected_slot) continue;
    if (SlotType(district, s) != kSpecialSiteType) continue;
    if (WorldAi().HasDevelopProposal(district, s)) continue;
    return s;
  }
  return -1;
}

// The player's corps takes castle work only once its category is open.
bool CorpsMayBuild(const castle* controlling) {
  const gundan* corps = controlling != nullptr ? controlling->corps.Get() : nullptr;
  if (corps == nullptr || !IsLedByPlayer(corps)) return true;
  const play_data* play = CurrentPlayData();
  return play != nullptr && TestCategoryBit(*play, kCastleWorkCategory);
}

// The acting officer may put the castle standing in the district to work:
// he is its lord, serves its corps and is not away on a duty.
bool CanWorkCastle(const castle* here, const bushou* officer) {
  if (!IsValidPtr(here) || !IsValidPtr(here->GetOwnerClan()) || officer == nullptr) return false;
  const gundan* corps = here->corps.Get();
  if (!IsValidPtr(corps) || officer->corps.Get() != corps) return false;
  if (here->GetCastleLord() != officer) return false;
  return GetDutyNinmu(officer) == nullptr;
}

// The castle work check of types 6 and 20: the castle's best form for its
// corps must not be the excluded one, and the statistic the type reads
// must not exceed the threshold.
bool PassesCastleWorkCheck(const province* district, const bushou* acting, int32_t type) {
  const int32_t threshold = type == 6 ? 49 : 9;
  const int32_t excludedForm = type == 6 ? 9 : 8;
  castle* here = district->castle_here;
  if (!CanWorkCastle(here, acting)) return false;
  int32_t bestForm = -1;
  if (!EvaluateCastleForms(here, here->corps.Get(), &bestForm) || bestForm == excludedForm) return false;
  return threshold >= WorldAi().CastleStatistic(here, type == 6 ? 0 : 1);
}

bool MayWorkCastle(const province* district, int32_t type) {
  if ((district->state_flags & kUprising) != 0 || !IsValidPtr(district->castle_here)) return false;
  if (type == 6 && !IsValidPtr(district->holder)) return false;
  if (!CorpsMayBuild(district->controlling_castle)) return false;
  if (district->IsHomeAreaProvince()) return false;
  return GetPolicy(district->controlling_castle) != 0;
}

// Types 1 and 21: the neighbours with a live tribe whose controlling clan
// stands first among the tribe's clans (21, while its standing is below
// 100) or does not (1).
void AddTribeNeighbours(province* district, int32_t type, ActionCandidateList& list) {
  for (auto* n = district->edges.begin(); n != nullptr; n = n->next) {
    province* next = district->GetEdge(n).neighbour;
    if (next == nullptr || !next->IsValid()) continue;
    const tribe* group = GetLiveTribeOf(next);
    if (group == nullptr) continue;
    const daimyou* clan = next->controlling_castle != nullptr ? next->controlling_castle->GetOwnerClan() : nullptr;
    const int32_t rank = GetStandingRank(group, clan);
    const bool first = rank == 0;
    if (type == 1 && !first) list.Add(1, next->GetIndex(), 0);
    if (type == 21 && first && GetStanding(group, clan) < 100) list.Add(21, next->GetIndex(), 0);
  }
}

}  // namespace

int32_t AddFixedCandidates(province* district, ActionCandidateList& list) {
  if (district == nullptr) return 0;
  castle* here = district->castle_here;
  const castle* controlling = district->controlling_castle;
  bushou* acting = GetActingOfficer(district);
  if (IsValidPtr(here) && !IsPreparing(here) && controlling != nullptr && IsValidPtr(controlling->GetOwnerClan()) &&
      acting != nullptr && (acting->flags & kOnOwnConstruction) != 0) {
    if (const auto* duty = dynamic_cast<const ninmu_construction*>(GetConstructionDuty(acting))) {
      list.Add(duty->is_upgrade != 0 ? 20 : 6, district->GetIndex(), 0);
    }
  }
  if ((district->state_flags & kWarTargetGiven) != 0) return 0;
  province* target = WorldAi().ChooseWarTarget(district);
  if (target == nullptr) return 0;
  district->state_flags |= kWarTargetGiven;
  list.Add(4, target->GetIndex(), 0);
  return 1;
}

void AddDutyCandidates(const DistrictActionContext& context, const district_action* type,
                       ActionCandidateList& list) {
  province* district = context.district;
  if (district == nullptr || type == nullptr || !type->IsValid()) return;
  const int32_t d = type->GetIndex();
  if ((type->offer_flags & kDutyRepeatable) == 0 && HoldsTask(district, d)) return;
  const uint8_t where = district->HasCastle() ? kDutyWithCastle : kDutyWithoutCastle;
  if ((type->offer_flags & where) == 0) return;
  const bushou* acting = GetActingOfficer(district);
  if (acting == nullptr || IsOfficerCategory1or3(acting)) return;
  if (d != 3 && d != 11 && IsClanLord(acting)) return;

  switch (d) {
    case 0: {
      if ((district->state_flags & kUprising) != 0) return;
      const int32_t slot = FindDevelopSlot(context);
      if (slot >= 0) list.Add(0, slot, 0);
      return;
    }
    case 11:
      list.Add(11, -1, 0);
      return;
    case 1:
    case 21:
      AddTribeNeighbours(district, d, list);
      return;
    case 2:
      AddNeighbourHelpCandidates(list, district, kHelpIntelligence);
      return;
    case 3: {
      if ((district->state_flags & kNoWarFooting) != 0) return;
      if (!IsValidPtr(district->holder) && !IsValidPtr(district->castle_here)) return;
      if (!IsPreparing(district->controlling_castle) || district->assigned_unit != nullptr) return;
      list.Add(3, -1, 0);
      return;
    }
    case 6:
    case 20:
      if (MayWorkCastle(district, d) && PassesCastleWorkCheck(district, acting, d)) list.Add(d, -1, 0);
      return;
    case 8: {
      if ((district->state_flags & kUprising) != 0) return;
      const int32_t slot = FindSpecialSiteSlot(district);
      if (slot >= 0) list.Add(8, slot, 0);
      return;
    }
    default:
      return;
  }
}

void AddNeighbourHelpCandidates(ActionCandidateList& list, province* district, int32_t minimumIntelligence) {
  if (district == nullptr) return;
  const bushou* acting = GetActingOfficer(district);
  if (acting == nullptr || GetAbility(acting, kIntelligence, 0) < minimumIntelligence) return;
  if (district->plot_cooldown != 0 || !WorldAi().AreProposalsOpen()) return;
  const castle* area = district->home_castle;
  if (area == nullptr) return;
  for (auto* n = district->edges.begin(); n != nullptr; n = n->next) {
    province* next = district->GetEdge(n).neighbour;
    if (next == nullptr || !next->IsValid() || next == district) continue;
    if (next->controlling_castle != area || next->home_castle != area) continue;
    if ((next->state_flags & kNeighbourBlock) != 0) continue;
    bool developed = false;
    for (int32_t s = 0; s < province::kSlots && !developed; ++s) {
      const int32_t index = next->GetSlotSettlementIndex(s);
      developed = (index == 0 || index == 1) && next->GetSlotLevel(s) == kLevelDone;
    }
    if (!developed) continue;
    bool listed = false;
    for (const auto& c : list.Items()) listed = listed || (c.Type() == 2 && c.Target() == next->GetIndex());
    if (!listed) list.Add(2, next->GetIndex(), 0);
  }
}
