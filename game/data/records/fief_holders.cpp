#include "game/data/records/fief_holders.h"

#include <algorithm>
#include <vector>

#include "game/data/database/type_tables.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/list_copy.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/district_actions.h"
#include "game/data/records/corps_month_rules.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_regroup.h"
#include "game/data/records/officer_transfers.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_services.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/world_collections.h"
#include "game/data/records/world_rules.h"

namespace {

// The announcement of a new holder: the proposal categories of a castle's
// own district, of a fief in the home castle's area and of one outside it,
// the guide proposal to outer fiefs, the map effect with its sound, and
// the map highlight.
constexpr int32_t kCastleHolderCategory = 7;
constexpr int32_t kHomeFiefCategory = 0;
constexpr int32_t kOuterFiefCategory = 3;
constexpr int32_t kOuterFiefProposal = 251;
constexpr int32_t kHolderEffect = 99;
constexpr int32_t kHolderSound = 160;
constexpr uint32_t kHighlightColour = 0xA378A370u;
constexpr uint32_t kHighlightSecondColour = 0x8A515D65u;
constexpr float kHighlightDuration = 2.0f;
constexpr int32_t kHighlightMode = 2;

constexpr uint32_t kHolderChangeMark = 1u << 10;
constexpr uint32_t kRinsen = 1u << 11;
constexpr int32_t kFiefTaskSlots = 3;
// Posts a holder of a district of his clan's home castle gives up.
constexpr int32_t kPostKindA = 9;
constexpr int32_t kPostKindB = 20;
constexpr int32_t kMaxDistrictSoldiers = 50000;

gundan* CorpsOf(const province* district) {
  const castle* ruler = district->controlling_castle;
  return ruler != nullptr ? ruler->corps.Get() : nullptr;
}

bool IsCastleDistrict(const province* district) {
  const castle* here = district->castle_here;
  return IsValidPtr(here) && here->province_index == district->GetIndex();
}

void ClearFiefTasks(province* district) {
  for (int32_t slot = 0; slot < kFiefTaskSlots; ++slot) {
    if (district->GetTaskType(slot) >= 0) ClearFiefTask(district, slot, 0);
  }
}

void RefreshAndMark(province* district) {
  castle* ruler = district->controlling_castle;
  if (ruler != nullptr) {
    RefreshCastle(ruler);
    ruler->MarkChanged();
  }
  if (district->home_castle != nullptr) district->home_castle->MarkChanged();
}

// The districts of the castle that name him as left behind forget him.
void ForgetLeftBehind(const castle* c, const bushou* officer) {
  if (c == nullptr) return;
  for (province* district : CopyOf(c->area_provinces)) {
    if (district != nullptr && district->left_behind == officer) district->left_behind = nullptr;
  }
}

// Every district naming him as left behind forgets him.
void ForgetLeftBehindEverywhere(bushou* officer) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (province* district : world->province_table) {
    if (district != nullptr && district->left_behind == officer) district->left_behind = nullptr;
  }
  officer->assigned_province = nullptr;
}

bool IsPlainRetainerOf(const bushou* officer, const castle* c) {
  return IsPlainRetainer(officer) && officer->GetCastle() == c;
}

int32_t FiefLimit(const bushou* officer) {
  const mibun* rank = GetMibunRecord(officer);
  return rank != nullptr ? rank->max_fiefs : 0;
}

int32_t FiefCount(const bushou* officer) { return static_cast<int32_t>(officer->fief_list.size()); }

bool AtHomeCastle(const bushou* officer) {
  const daimyou* clan = officer->GetClan();
  const castle* here = officer->GetCastle();
  return here != nullptr && clan != nullptr && clan->home_castle == here;
}

void EndAdjacentBattle(province* district, bushou* officer, bool holderList) {
  if (holderList) {
    for (province* fief : CopyOf(officer->fief_list)) {
      if (fief != nullptr) fief->state_flags &= ~kRinsen;
    }
  } else {
    district->state_flags &= ~kRinsen;
  }
}

}  // namespace

void ResetForNewHolder(province* district, int32_t keepDirty) {
  if (district == nullptr) return;
  district->state_flags &= ~kHolderChangeMark;
  if (castle* ruler = district->controlling_castle) {
    RefreshCastle(ruler);
    if (keepDirty == 0) ruler->MarkChanged();
  }
  if (keepDirty == 0 && district->home_castle != nullptr) district->home_castle->MarkChanged();
  ClearFiefTasks(district);
}

void RemoveHolder(bushou* officer, province* district) {
  if (officer == nullptr || district == nullptr) return;
  district->state_flags &= ~kHolderChangeMark;
  RefreshAndMark(district);
  ClearFiefTasks(district);
  if (!officer->IsCastleLord()) ForgetLeftBehind(officer->GetCastle(), officer);
  officer->assigned_province = nullptr;
  if (IsValidPtr(district->castle_here)) ForgetCastleDeputy(district->castle_here, officer);
  if (district->holder != nullptr) {
    district->ResetDerivedCache();
    district->holder = nullptr;
    officer->fief_list.remove(district);
  }
  RefreshAndMark(district);
  if (IsCastleDistrict(district)) {
    for (province* other : CopyOf(officer->fief_list)) {
      if (other != nullptr && other != district && other->holder == officer) RemoveHolder(officer, other);
    }
  }
}

int32_t AssignHolder(province* district, bushou* officer, int32_t keepTasks, int32_t leaveBehind, int32_t noPolicy) {
  if (district == nullptr) return 0;
  if (officer != nullptr && officer->corps.Get() != CorpsOf(district)) return 0;
  bushou* old = district->holder;
  if (officer == old) return 0;
  const bool oldElsewhere = old != nullptr && old->GetMainFief() != district;

  vlib::ptr_list<bushou*> affected;
  CollectAffectedOfficers(district, affected);
  for (auto* n = affected.begin(); n != nullptr; n = n->next) RefreshOfficer(vlib::ptr_list<bushou*>::value(n));

  if (officer != nullptr) {
    EndAdjacentBattle(district, officer, IsCastleDistrict(district) || !IsPlainRetainerOf(officer, district->home_castle));
  }
  if (old != nullptr) EndAdjacentBattle(district, old, IsCastleDistrict(district));
  if (keepTasks == 0 && noPolicy == 0) ReviewFiefPolicies(district, old, officer);

  if (officer != nullptr) {
    province* main = officer->GetMainFief();
    if (main != nullptr &&
        (!IsValidPtr(main->castle_here) || main->home_castle != district->home_castle || FiefCount(officer) >= FiefLimit(officer))) {
      RemoveHolder(officer, main);
    }
  }
  if (old != nullptr) RemoveHolder(old, district);
  if (officer != nullptr) {
    ResetForNewHolder(district, keepTasks);
    district->ResetDerivedCache();
    district->holder = officer;
    officer->AddFief(district);
  }
  CWorldDatabase* world = GetWorldDatabase();
  if (world != nullptr && world->play_data != nullptr) district->fief_date = world->play_data->current_date;

  if (leaveBehind == 1 && IsValidPtr(old) && officer == nullptr) {
    const daimyou* oldClan = old->GetClan();
    const castle* ruler = district->controlling_castle;
    const daimyou* nowClan = ruler != nullptr ? ruler->GetOwnerClan() : nullptr;
    if (nowClan != oldClan && !IsValidPtr(district->castle_here) && IsEnemyGround(district, oldClan) != 0) {
      if (old->assigned_province != nullptr && old->assigned_province->left_behind == old) {
        old->assigned_province->left_behind = nullptr;
      }
      district->left_behind = old;
      old->assigned_province = district;
    }
  }
  if (officer != nullptr) {
    const bool full = IsPlainRetainer(officer) && FiefCount(officer) >= FiefLimit(officer);
    if (full || IsValidPtr(district->castle_here)) ForgetLeftBehindEverywhere(officer);
  }
  if (IsValidPtr(old) && !oldElsewhere && leaveBehind == 0) {
    if (AtHomeCastle(old)) {
      ForgetLeftBehind(old->GetCastle(), old);
      ClearPost(old, kPostKindA);
      ClearPost(old, kPostKindB);
    } else {
      gundan* corps = old->corps.Get();
      castle* seat = corps != nullptr && corps->leader != nullptr ? corps->leader->GetCastle() : nullptr;
      if (corps != nullptr && seat != nullptr && seat != old->GetCastle()) MoveToCastle(old, seat);
    }
  }
  if (officer != nullptr) {
    castle* home = district->home_castle;
    if (home != nullptr && home != officer->GetCastle()) {
      if (keepTasks != 0) {
        RegroupOfficer(officer, 0, 0);
      } else {
        MoveToCastle(officer, home);
      }
    } else if (home != nullptr && AtHomeCastle(officer) && keepTasks == 0) {
      ClearPost(officer, kPostKindA);
      ClearPost(officer, kPostKindB);
      RefreshOfficer(officer);
    }
  }
  RefreshStanding(officer);
  RefreshStanding(old);
  return 1;
}

void AssignFiefHolder(province* district, bushou* officer, int32_t keepTasks, int32_t leaveBehind, int32_t noPolicy) {
  AssignHolder(district, officer, keepTasks, leaveBehind, noPolicy);
}

void AnnounceHolder(province* district, int32_t highlight, int32_t showEffect) {
  if (district == nullptr) return;
  const bool castleDistrict = IsCastleDistrict(district);
  if (castleDistrict) WorldAi().AnnounceCategory(kCastleHolderCategory, 1);
  if (showEffect != 0) ShowMapEffect(district, kHolderEffect, kHolderSound, 1.0f);
  const castle* ruler = district->controlling_castle;
  const daimyou* clan = ruler != nullptr ? ruler->GetOwnerClan() : nullptr;
  const bool homeArea = clan != nullptr && district->home_castle != nullptr && district->home_castle == clan->home_castle;
  if (homeArea && !castleDistrict) {
    WorldAi().AnnounceCategory(kHomeFiefCategory, 1);
  } else {
    WorldAi().AnnounceCategory(kOuterFiefCategory, 1);
    // The guide to outer fiefs is offered until its category has been
    // announced once.
    const CWorldDatabase* world = GetWorldDatabase();
    const play_data* play = world != nullptr ? world->play_data : nullptr;
    const int32_t category = WorldAi().ProposalCategory(kOuterFiefProposal);
    const bool seen = play != nullptr && category >= 0 && category < 32 &&
                      (play->announced_categories >> category & 1u) != 0;
    if (!seen) WorldAi().CreateSubmit(kOuterFiefProposal, nullptr, nullptr);
  }
  if (highlight != 0) {
    const int32_t index = district->GetIndex();
    WorldMap().QueueProvinceHighlight(&index, 1, kHighlightColour, kHighlightSecondColour, kHighlightDuration,
                                      kHighlightMode);
  }
}

void AssignHolderAndAnnounce(province* district, bushou* officer, int32_t highlight, int32_t showEffect) {
  if (district == nullptr) return;
  if (IsCastleDistrict(district)) {
    // The castle's own district goes with its deputy, who is given it in
    // turn.
    SetBaseDeputy(district->castle_here, officer);
  } else {
    AssignHolder(district, officer, 0, 0, 0);
  }
  AnnounceHolder(district, highlight, showEffect);
}

void AutoAssignFiefs(bushou* officer, int32_t mode) {
  if (officer == nullptr) return;
  if (mode == 0 || mode == 2) {
    vlib::ptr_list<province*> candidates;
    CollectAssignableFiefs(officer, candidates);
    int32_t wanted = mode == 0 ? 1 : FiefLimit(officer) - FiefCount(officer);
    for (province* district : CopyOf(candidates)) {
      if (wanted <= 0) break;
      if (AssignHolder(district, officer, 0, 0, 0) == 1) --wanted;
    }
  } else if (mode == 1 || mode == 3) {
    for (province* district : CopyOf(officer->fief_list)) {
      if (district == nullptr || IsValidPtr(district->castle_here)) continue;
      AssignHolder(district, nullptr, 0, 0, 0);
      if (mode == 1) break;
    }
  }
}

void MoveToCastle(province* district, castle* target, int32_t transferSoldiers, gundan* corps, int32_t reason) {
  if (district == nullptr || !district->IsValid()) return;
  castle* old = district->controlling_castle;
  if (!IsValidPtr(target) && !IsValidPtr(old) && corps == nullptr) return;
  gundan* oldCorps = IsValidPtr(old) ? old->corps.Get() : nullptr;
  if (IsValidPtr(target)) corps = target->corps.Get();
  UpdateProvinceDerived(district);
  NotifyCastleMarkers(district);
  if (IsValidPtr(old)) old->RemoveProvince(district);
  castle* home = district->home_castle;
  castle* next = IsValidPtr(target) ? target : home;
  if (home != nullptr && home == old) {
    CWorldDatabase* world = GetWorldDatabase();
    province* seat = world != nullptr ? world->GetProvince(home->province_index) : nullptr;
    if (transferSoldiers != 0) {
      if (seat != nullptr && seat != district) {
        seat->soldiers = static_cast<uint16_t>(std::min<int32_t>(seat->soldiers + district->soldiers, kMaxDistrictSoldiers));
        district->soldiers = 0;
      }
    } else {
      const int64_t left = std::max<int64_t>(0, int64_t{home->soldiers} - district->soldiers);
      const int64_t back = next == home ? std::min<int64_t>(left + district->soldiers, castle::kMaxSoldiers) : left;
      home->soldiers = static_cast<uint32_t>(back);
    }
  }
  district->controlling_castle = next;
  if (next != nullptr) next->AddProvince(district);
  if (corps != oldCorps) OnCorpsChange(district, oldCorps, corps, reason);
}
