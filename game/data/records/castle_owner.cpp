#include "game/data/records/castle_owner.h"

#include <cstdint>
#include <vector>

#include "game/base/object_ref.h"
#include "game/data/database/record_index.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/list_copy.h"
#include "game/data/records/castle_predicates.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/fief_holders.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/lords_order_rules.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_transfers.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/player_context.h"
#include "game/data/records/player_predicates.h"
#include "game/data/records/province.h"
#include "game/data/records/record_counts.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/unit.h"
#include "game/data/records/unit_membership.h"
#include "game/system/play_records.h"

namespace {

constexpr int32_t kMostCastles = 350;
constexpr uint32_t kMovingAgainstTarget = 1u << 2;
constexpr uint32_t kRinsen = 1u << 11;
// The chronicle's event of a castle changing clan, and its two details.
constexpr int32_t kChronicleCastle = 1;
constexpr int32_t kCastleGained = 1;
constexpr int32_t kCastleLost = 2;
constexpr int32_t kConstructionDuty = 1;

bool TargetsCastle(const unit* army, const castle* target) {
  return army->target.Kind() == ObjectRefKindId::Castle && army->target.GetCastle() == target;
}

// The relation sides whose castle is this one end their terms as the
// castle changes clan.
void EndTermsAt(castle* target, daimyou* newClan, int32_t termArg) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (gaikou_relation* relation : CopyOf(world->relationList)) {
    if (relation == nullptr) continue;
    int32_t side = -1;
    if (relation->sides[0].reinforce_target == target) {
      side = 0;
    } else if (relation->sides[1].reinforce_target == target) {
      side = 1;
    }
    if (side < 0) continue;
    daimyou* clan = relation->sides[side].clan;
    if (relation->sides[side].reinforce_state != 1) {
      EndTerms(relation, side, 5, termArg);
    } else if (clan == newClan) {
      EndTerms(relation, side, 0, termArg);
    } else if (!AreAtWar(newClan, clan)) {
      EndTerms(relation, side, 2, termArg);
    }
  }
}

void ReleaseOrHandOver(province* district, int32_t quiet, gundan* oldCorps, gundan* newCorps) {
  if (quiet == 1) {
    ReleaseHolder(district);
  } else {
    OnCorpsChange(district, oldCorps, newCorps, 0);
  }
}

}  // namespace

std::u16string CastleChronicleText(const castle* target) {
  std::u16string text = u"\033CG";
  if (target != nullptr) text += target->GetName();
  text += u"\033CZ";
  return text;
}

void RecordHighestCastleCount(daimyou* clan, int32_t count) {
  if (clan == nullptr || count <= clan->highest_castle_count || count > kMostCastles) return;
  clan->highest_castle_count = static_cast<int16_t>(count);
  CWorldDatabase* world = GetWorldDatabase();
  if (world != nullptr && world->play_data != nullptr) clan->highest_castle_date = world->play_data->current_date;
}

void ChangeOwner(castle* target, gundan* newCorps, int32_t internal, int32_t seatArg, int32_t clanFallArg,
                 int32_t termArg, int32_t eventRefresh) {
  if (!IsValidPtr(target) || !IsValidPtr(newCorps)) return;
  gundan* oldCorps = target->corps.Get();
  if (oldCorps == nullptr || oldCorps == newCorps) return;
  daimyou* oldClan = target->GetOwnerClan();
  daimyou* newClan = newCorps->clan;
  CWorldDatabase* world = GetWorldDatabase();

  // A corps leader's seat taken from outside: his corps goes into its
  // nearest sibling first, unless the clan's lord sits here too.
  if (internal == 0 && IsCorpsLeaderSeat(target)) {
    if (!IsOwnerLordSeat(target)) oldCorps->MergeInto(nullptr);
    if (IsCorpsLeaderSeat(target)) RelocateCorpsSeat(target, seatArg);
  }

  const bool clanChanges = oldClan != newClan;
  if (clanChanges && world != nullptr) {
    for (unit* army : CopyOf(world->unitList)) {
      if (!IsValidPtr(army) || !TargetsCastle(army, target)) continue;
      army->flags &= ~kMovingAgainstTarget;
      AdvanceUnitPlanPast(army, target);
    }
    vlib::ptr_list<bushou*> leaving;
    for (bushou* officer : CopyOf(target->staff[0])) leaving.push_back(officer);
    for (const WeakRef<ninmu>& ref : target->duties1) {
      const ninmu* duty = ref.Get();
      if (duty == nullptr) continue;
      for (auto* n = duty->members.begin(); n != nullptr; n = n->next) leaving.push_back(vlib::ptr_list<bushou*>::value(n));
    }
    RegroupOfficersToCastle(leaving, nullptr, 0);
    EvacuateUnits(target, nullptr);
    EndTermsAt(target, newClan, termArg);
    UpdateTribeTies(target, oldClan);
    WorldMap().RefreshHighlight();
    if (daimyou* playerClan = GetPlayerLordClan()) {
      for (unit* army : CopyOf(world->unitList)) {
        if (IsValidPtr(army) && UnitClan(army) == playerClan && TargetsCastle(army, target)) ClearUnitMarker(army);
      }
    }
    RecordHighestCastleCount(newClan, SumCorpsValue(newClan));
    province* here = world->GetProvince(target->province_index);
    if (here != nullptr && !HasUnitAgainstCastle(here, target)) ClearProvinceMark(here);
    ReleasePairing(target);
  }
  // Counted before the castle goes: the clan that loses its last castle
  // falls.
  const int32_t held = SumCorpsValue(oldClan);
  const bool clanFalls = clanChanges && held <= 1;

  if (world != nullptr && world->duty_pool != nullptr) {
    std::vector<ninmu*> works;
    for (ninmu* duty : world->duty_pool->Live()) {
      if (duty != nullptr && duty->GetSubtype() == kConstructionDuty && duty->GetCastle() == target) works.push_back(duty);
    }
    for (ninmu* duty : works) WorldRules().EndDuty(duty, kConstructionDuty, 1, 1, 0);
  }
  const bool playerGains = clanChanges && newClan != nullptr && newClan->lord != nullptr && newClan->lord == GetPlayerBushou();
  if (playerGains) {
    gundan* main = newClan->GetFirstCorps();
    if (main != nullptr && main->leader != nullptr && main->leader->GetCastle() == target) {
      WorldScreens().OpenCorpsProposal(1, main, 9);
    }
  }

  TransferToCorps(target, newCorps, 0);

  if (clanChanges && IsLedByPlayer(newCorps)) {
    WorldScreens().RefreshProposalMarkers(3);
    WorldScreens().RefreshProposalMarkers(9);
  }
  WorldAi().RecheckPendingProposals();
  if (clanFalls) {
    daimyou::Destroy(oldClan, newCorps, target, oldClan != nullptr ? oldClan->lord : nullptr, clanFallArg, 0);
    if (newClan != nullptr && newClan->lord != nullptr && newClan->lord == GetPlayerBushou()) PlayRecordData::GetInstance().CountClanDestroyed();
  } else if (eventRefresh == 1) {
    WorldEvents().RequestRecheck();
  }
  AfterCapturePolicies(target);
  AfterCaptureUnits(target, newCorps);
}

void TransferToCorps(castle* target, gundan* newCorps, int32_t quiet) {
  if (!IsValidPtr(target) || !IsValidPtr(newCorps)) return;
  gundan* oldCorps = target->corps.Get();
  if (oldCorps == nullptr) return;
  daimyou* oldClan = oldCorps->clan;
  daimyou* newClan = newCorps->clan;
  const bool corpsChanges = oldCorps != newCorps;
  const bool clanChanges = oldClan != newClan;
  CWorldDatabase* world = GetWorldDatabase();

  // Districts this castle rules: those of a castle of the new clan go back
  // to it; the others change hands with the castle.
  std::vector<province*> aside;
  for (province* district : CopyOf(target->controlled_provinces)) {
    if (district == nullptr || !district->IsValid()) continue;
    castle* home = district->home_castle;
    if (IsValidPtr(home) && home != target && home->GetOwnerClan() == newClan) {
      aside.push_back(district);
    } else if (corpsChanges) {
      ReleaseOrHandOver(district, quiet, oldCorps, newCorps);
    }
  }
  for (province* district : aside) {
    castle* home = district->home_castle;
    if (!IsValidPtr(home)) {
      if (corpsChanges) ReleaseOrHandOver(district, quiet, oldCorps, newCorps);
      continue;
    }
    if (quiet == 1 && home->corps.Get() != oldCorps) ReleaseHolder(district);
    MoveToCastle(district, nullptr, 0, newCorps, 0);
  }
  // Districts of its own area that the new clan ruled from elsewhere come
  // back under it.
  for (province* district : CopyOf(target->area_provinces)) {
    if (district == nullptr || !district->IsValid()) continue;
    castle* ruler = district->controlling_castle;
    if (!IsValidPtr(ruler) || ruler == target || ruler->GetOwnerClan() != newClan) continue;
    if (quiet == 1 && ruler->corps.Get() != newCorps) ReleaseHolder(district);
    MoveToCastle(district, nullptr, 0, newCorps, 0);
  }
  // Constructions under way end.
  std::vector<ninmu*> works;
  for (const WeakRef<ninmu>& ref : target->duties2) {
    if (ninmu* duty = ref.Get()) works.push_back(duty);
  }
  for (ninmu* duty : works) {
    if (duty->GetSubtype() == kConstructionDuty) AbortDuty(duty, 1, 1, 0, 1);
  }
  if (clanChanges) {
    for (province* district : CopyOf(target->controlled_provinces)) {
      if (district != nullptr && district->IsValid()) district->SetRating(0);
    }
  }
  if (corpsChanges) {
    oldCorps->RemoveCastle(target);
    newCorps->AddCastle(target);
    target->corps.Set(newCorps);
    target->owner_clan = newClan;
    target->RefreshAfterCorpsChange();
    target->MarkChanged();
  }
  if (!oldCorps->castle_list.empty()) RefreshLeaderRank(oldCorps);
  RefreshLeaderRank(newCorps);

  // The officers placed here serve the new corps.
  vlib::ptr_list<bushou*> placed;
  for (bushou* officer : CopyOf(target->staff[0])) {
    if (!IsValidPtr(officer) || officer->corps.Get() == nullptr) continue;
    officer->SetCorps(newCorps);
    OnChanged(officer, 20, 0, 0);
    RefreshAssignments(officer, 0, 1);
    RefreshClanLinks(officer);
    if (officer->corps.Get() != nullptr && officer->fief_list.empty()) placed.push_back(officer);
  }
  castle* seat = newCorps->leader != nullptr ? newCorps->leader->GetCastle() : nullptr;
  if (IsValidPtr(seat)) RegroupOfficersToCastle(placed, seat, 0);
  for (WeakRef<unit>& ref : target->unit_list) {
    if (unit* army = ref.Get()) army->owner.Set(newCorps);
  }
  if (corpsChanges && world != nullptr) {
    std::vector<gundan*> seeing;
    for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
      daimyou* clan = vlib::ptr_list<daimyou*>::value(n);
      if (clan == nullptr || (clan != newClan && !AreFriendlyClans(clan, newClan))) continue;
      for (const WeakRef<gundan>& corps : clan->corps_list) {
        if (gundan* c = corps.Get()) seeing.push_back(c);
      }
    }
    UpdateCastleKnowledge(target, seeing, IsOfPlayerClan(newCorps) ? 1 : 0);
  }
  if (clanChanges) {
    // The clans around the old clan lose or gain a neighbour too. The
    // owners next to this castle are marked as well: when the old clan's
    // list was stale it is read after the change and no longer names them.
    if (oldClan != nullptr) {
      for (daimyou* related : CopyOf(oldClan->GetRelatedClans())) {
        if (related != nullptr) related->MarkListsStale();
      }
      oldClan->MarkListsStale();
    }
    for (castle* next : target->neighbours) {
      if (daimyou* owner = next != nullptr ? next->GetOwnerClan() : nullptr) owner->MarkListsStale();
    }
    if (newClan != nullptr) newClan->MarkListsStale();
  }
  if (newClan != nullptr) newClan->Recompute(0);
  if (world != nullptr) {
    for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) RefreshClanCorps(vlib::ptr_list<daimyou*>::value(n));
  }
  if (quiet == 0) WorldMap().RequestRedraw();
  if (clanChanges) {
    const std::u16string line = CastleChronicleText(target);
    AddChronicle(newClan, kChronicleCastle, kCastleGained, line);
    AddChronicle(oldClan, kChronicleCastle, kCastleLost, line);
  }
  std::vector<LordsOrderSlot*> orders;
  for (LordsOrderSlot& slot : target->lords_order_slots) {
    if (IsLordsOrderSet(&slot)) orders.push_back(&slot);
  }
  if (!orders.empty()) LordsOrder::CancelList(orders, clanChanges ? 1 : 0, oldCorps);
  if (target->policy != 0) ClearPolicy(target);
}

void EvacuateUnits(castle* target, castle* retreat) {
  if (!IsValidPtr(target)) return;
  std::vector<unit*> units;
  for (const WeakRef<unit>& ref : target->unit_list) {
    if (unit* army = ref.Get()) units.push_back(army);
  }
  if (units.empty()) return;
  bool anyActive = false;
  for (unit* army : units) {
    for (bushou* member : CopyOf(army->officers)) {
      if (IsValidPtr(member) && IsDistrictHead(member)) ResetOrders(member, 2, 1);
    }
    anyActive = anyActive || IsValidUnit(army);
  }
  for (province* district : CopyOf(target->area_provinces)) {
    if (district == nullptr || !district->IsValid()) continue;
    district->SetAssignedUnit(nullptr);
    district->SetUnitSoldiers(0);
    district->state_flags &= ~kRinsen;
    district->SetSmallCount(0);
    district->ResetDerivedCache();
  }
  if (!anyActive) return;
  if (!IsValidPtr(retreat)) retreat = FindRetreatCastle(target->corps.Get(), target, nullptr);
  if (IsValidPtr(retreat)) {
    gundan* retreatCorps = retreat->corps.Get();
    const bool players = IsLedByPlayer(retreatCorps);
    for (unit* army : units) {
      if (!IsValidUnit(army)) continue;
      army->MoveToCastle(retreat);
      for (bushou* member : CopyOf(army->officers)) {
        if (IsValidPtr(member) && member->corps.Get() != retreatCorps) JoinCorps(member, retreatCorps, nullptr, 0);
      }
      if (players) SetNewOrders(army, 0);
    }
  } else {
    for (unit* army : units) {
      if (IsValidUnit(army)) RefreshUnitOfficers(army);
    }
  }
}

void EnterCastle(unit* army, castle* target) {
  if (army == nullptr || target == nullptr) return;
  bushou* leader = army->officers.empty() ? nullptr : vlib::ptr_list<bushou*>::value(army->officers.begin());
  gundan* officerCorps = leader != nullptr ? leader->corps.Get() : nullptr;
  gundan* castleCorps = target->corps.Get();
  if (officerCorps == nullptr || castleCorps == nullptr) return;
  const std::vector<bushou*> members = CopyOf(army->officers);
  if (officerCorps != castleCorps) {
    if (officerCorps->leader == leader) officerCorps->MergeInto(nullptr);
    for (bushou* member : members) JoinCorps(member, castleCorps, nullptr, 0);
    army->owner.Set(castleCorps);
  }
  if (IsValidPtr(target) && army->location.IsOnMap()) army->MoveToCastle(target);
}
