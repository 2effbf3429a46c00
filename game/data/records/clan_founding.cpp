// A corps leader breaking away with one of his clan's castles to found a
// clan of his own.

#include <vector>

#include "game/base/object_ref.h"
#include "game/data/database/record_index.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/corps_merge.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/diplomatic_checks.h"
#include "game/data/records/fief_holders.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/list_copy.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_status.h"
#include "game/data/records/officer_transfers.h"
#include "game/data/records/player_context.h"
#include "game/system/game_options.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/relation_pacts.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/data/records/unit_membership.h"
#include "game/data/records/world_rules.h"

namespace {

// Set while a clan is split or founded.
bool g_splitting = false;

constexpr int32_t kSplitReason = 8;
// A clan stores its count of corps only up to this.
constexpr int32_t kMostCorpsRefs = 350;

struct SplitFlag {
  SplitFlag() { g_splitting = true; }
  ~SplitFlag() { g_splitting = false; }
};

bool Held(const castle* c) {
  return c != nullptr && static_cast<uint32_t>(IndexOf(c)) < static_cast<uint32_t>(castle::kCapacity) &&
         c->corps.Get() != nullptr;
}

// The clan record the founding would take: a dormant one with the id,
// else the first dormant one never used; looked at without taking it.
bool HasFreeClanRecord(const CWorldDatabase& world, int32_t id) {
  for (const daimyou* clan : world.daimyou_table) {
    if (clan != nullptr && !clan->IsValid() && id != -1 && clan->number == id) return true;
  }
  for (const daimyou* clan : world.daimyou_table) {
    if (clan != nullptr && !clan->IsValid() && clan->crest_id == -1) return true;
  }
  return false;
}

}  // namespace

bool IsClanSplitting() { return g_splitting; }

int32_t PrepareIndependence(bushou* officer) {
  if (!IsValidPtr(officer)) return 0;
  gundan* corps = officer->corps.Get();
  if (!IsValidPtr(corps)) return 0;
  daimyou* clan = corps->clan;
  CWorldDatabase* world = GetWorldDatabase();
  if (IsValidPtr(clan) && world != nullptr) {
    for (auto* n = world->relationList.begin(); n != nullptr; n = n->next) {
      gaikou_relation* relation = vlib::ptr_list<gaikou_relation*>::value(n);
      if (relation == nullptr || !relation->IsValid()) continue;
      if (relation->sides[0].clan != clan && relation->sides[1].clan != clan) continue;
      for (int32_t side = 0; side < 2; ++side) {
        const int32_t state = relation->sides[side].reinforce_state;
        if (state == 0 || state == 1) EndTerms(relation, side, kSplitReason, 0);
      }
    }
  }
  if (corps->leader != officer || !IsValidPtr(clan) || clan->lord == officer) return 0;
  SplitFlag splitting;
  for (const WeakRef<gundan>& ref : clan->corps_list) {
    gundan* member = ref.Get();
    if (member == nullptr || world == nullptr) continue;
    for (bushou* o : world->bushou_table) {
      if (o == nullptr || o->corps.Get() != member) continue;
      if (unit* army = o->location.GetUnit()) RecallUnitForSplit(army);
      RefreshForSplit(o);
    }
  }
  return 1;
}

void FoundNewClan(bushou* officer, castle* home, int32_t clanNumber, int32_t) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || !IsValidPtr(officer) || !Held(home)) return;
  gundan* corps = officer->corps.Get();
  if (!IsValidPtr(corps) || corps->leader != officer) return;
  daimyou* old = corps->clan;
  if (old != nullptr && old->lord == officer) return;
  SplitFlag splitting;
  if (!IsValidPtr(old)) return;
  // With no clan record to take nothing may change: the corps stays in its
  // clan.
  if (!HasFreeClanRecord(*world, clanNumber)) return;

  std::vector<unit*> units;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) units.push_back(vlib::ptr_list<unit*>::value(n));
  for (unit* army : units) {
    if (IsValidPtr(army) && UnitClan(army) == old) RecallUnitForSplit(army);
  }
  StopSupportOf(old, corps);
  old->RemoveCorps(corps);

  daimyou* clan = world->AllocateClan(clanNumber);
  if (clan == nullptr) return;
  clan->Reset();
  clan->lord = officer;
  clan->AddCorps(corps);
  clan->number = clanNumber;
  if (world->play_data != nullptr) clan->SetDate(world->play_data->current_date);
  clan->home_castle = home;
  RegisterClanLord(clan, officer);

  corps->clan = clan;
  SetCorpsOrderMode(*corps, 0);
  corps->target_corps = nullptr;
  corps->extra_castles.clear();

  // The split clan's marriage bonds that no longer hold under its lord end.
  for (daimyou* other : CopyOf(world->clanList)) {
    if (other == nullptr || other == old || other == clan) continue;
    if (AreMarriageAllied(old, other) && !IsMarriageAllianceIntact(old, other, old->lord)) EndMarriageBond(old, other);
  }
  for (auto* n = home->controlled_provinces.begin(); n != nullptr; n = n->next) {
    province* district = vlib::ptr_list<province*>::value(n);
    if (district != nullptr && district->IsValid() && district->castle_here == nullptr && district->holder == officer) {
      AssignHolder(district, nullptr, 0, 0, 0);
    }
  }
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
    castle* c = vlib::ptr_list<castle*>::value(n);
    if (!Held(c)) continue;
    c->owner_clan = clan;
    UpdateTribeTies(c, old);
  }
  WorldMap().FlagHighlightRedraw();
  GatherKinIntoClan(officer);

  const GameDate today = world->play_data != nullptr ? world->play_data->current_date : GameDate();
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
    castle* c = vlib::ptr_list<castle*>::value(n);
    if (c == nullptr) continue;
    for (auto* s = c->staff[0].begin(); s != nullptr; s = s->next) {
      bushou* o = vlib::ptr_list<bushou*>::value(s);
      if (!IsValidPtr(o)) continue;
      ChangeOfficerClan(o, old, clan, 1);
      o->SetServiceDate(today);
    }
  }
  std::vector<bushou*> leaving;
  for (auto* n = old->child_list.begin(); n != nullptr; n = n->next) {
    bushou* o = vlib::ptr_list<bushou*>::value(n);
    if (o != nullptr && o->corps.Get() == corps) leaving.push_back(o);
  }
  for (bushou* o : leaving) {
    old->RemoveMember(o);
    clan->child_list.push_back(o);
    ChangeOfficerClan(o, old, clan, 1);
  }
  WorldAi().RecheckPendingProposals();
  if (clan != nullptr) clan->Recompute(0);
  if (old != nullptr) old->Recompute(0);
  const int32_t corpsHeld = CountValidRefsAt656(clan);
  if (corpsHeld <= kMostCorpsRefs) clan->corps_count = corpsHeld;
  clan->RecomputePolicyLevels();
  old->RecomputePolicyLevels();
}

int32_t CountValidRefsAt656(const daimyou* clan) {
  if (clan == nullptr) return 0;
  int32_t count = 0;
  for (const WeakRef<gundan>& ref : clan->corps_list) {
    if (ref.Get() != nullptr) ++count;
  }
  return count;
}

void GatherKinIntoClan(bushou* officer) {
  daimyou* clan = officer != nullptr ? officer->GetClan() : nullptr;
  CWorldDatabase* world = GetWorldDatabase();
  if (!IsValidPtr(clan) || world == nullptr) return;
  const bushou* player = GetPlayerBushou();
  const bool mayServe = SystemData::GetInstance().GetOption71() != 0;
  const bool playerKinBars = IsValidPtr(player) && player->GetClan() == clan && player != officer;
  std::vector<bushou*> kept;
  for (bushou* o : CopyOf(world->unlinkedFemaleList)) {
    if (o == nullptr) continue;
    const int32_t status = o->status;
    if (status != kStatusHime && !(mayServe && status == kStatusRetainer)) continue;
    if (IsClanLord(o) || o->linked_officers[0] != nullptr) continue;
    if (status == kStatusHime && o->corps.Get() != nullptr) continue;
    if (status == kStatusRetainer && o->GetClan() != clan) continue;
    if (playerKinBars && GetKinLink(o, player) != 0) continue;
    if (!SharesFamilyGroupWith(o, officer)) continue;
    const bushou* second = o->adoptive_father;
    const bushou* first = o->father;
    if (second != nullptr) {
      if (second->GetClan() != clan) continue;
    } else if (first == nullptr || (first->GetClan() != clan && first->GetClan() != nullptr)) {
      continue;
    }
    if (clan->hime_list.contains(o)) continue;
    kept.push_back(o);
  }
  ObjectRef clanRef;
  clanRef.SetClan(clan);
  for (bushou* o : kept) {
    Place(o, &clanRef, o->location);
    if (o->status == kStatusHime) MoveToCorps(o, clan->GetFirstCorps());
  }
}
