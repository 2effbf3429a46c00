#include "game/events/officer_join.h"

#include <vector>

#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/diplomatic_checks.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_data.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/relation_pacts.h"
#include "game/data/records/world_rules.h"
#include "game/events/event_host.h"
#include "game/events/event_manager.h"
#include "game/system/game_options.h"

namespace {

bool IsPlayersClan(const daimyou* clan) {
  return clan != nullptr && IsValidPtr(clan->lord) && clan->lord == GetPlayerBushou();
}

void NoteNewRetainer(bushou* officer, const daimyou* clan) {
  EventManager* m = EventManager::GetInstance();
  if (m != nullptr && IsPlayersClan(clan)) m->AddNewRetainer(officer);
}

// The family path: a status-6 officer and a clan whose lord stands at a
// valid castle.
int32_t JoinAsFamily(bushou* p, daimyou* c, castle* lordCastle) {
  daimyou* q = p->GetClan();
  const bool kin = q != nullptr && IsKinOfClanLord(p);
  std::vector<daimyou*> tied;
  CWorldDatabase* w = GetWorldDatabase();
  if (kin && w != nullptr) {
    for (auto* n = w->clanList.begin(); n != nullptr; n = n->next) {
      daimyou* x = vlib::ptr_list<daimyou*>::value(n);
      if (x != q && AreMarriageAllied(q, x)) tied.push_back(x);
    }
  }
  if (bushou* spouse = p->spouse; IsValidPtr(spouse)) {
    DropRelative(p, spouse);
    DropRelative(spouse, p);
  }
  std::vector<province*> fiefs;
  for (auto* n = p->fief_list.begin(); n != nullptr; n = n->next) fiefs.push_back(vlib::ptr_list<province*>::value(n));
  for (province* d : fiefs) AssignFiefHolder(d, nullptr, 0, 0, 0);

  int32_t result = 0;
  const bool house = c->family_id == p->family_group ||
                     (IsValidPtr(c->lord) && SharesBloodline(p, c->lord));
  if (house) {
    const play_data* pd = w != nullptr ? w->play_data : nullptr;
    const int32_t year = pd != nullptr ? pd->current_date.year : 0;
    if (SystemData::GetInstance().GetOption71() != 0 && year >= p->debut_year) {
      p->SetStatusRaw(3);
      AddToPlacementList(lordCastle, 1, p);
      p->SetLocationCastle(lordCastle);
      gundan* corps = lordCastle->corps.IsAlive() ? lordCastle->corps.object : nullptr;
      MoveToCorps(p, corps, lordCastle, 0);
      NoteNewRetainer(p, c);
    } else {
      p->SetCorps(c->GetFirstCorps());
      AddClanMember(c, p);
      p->SetStatusRaw(6);
    }
    result = 1;
  }
  if (kin) {
    for (daimyou* x : tied) {
      if (!IsMarriageAllianceIntact(q, x, q != nullptr ? q->lord : nullptr)) EndMarriageBond(q, x);
    }
  }
  p->PostLoad();
  EventHost().RequestHudRefresh();
  return result;
}

}  // namespace

int32_t JoinClan(bushou* p, daimyou* c) {
  if (!IsValidPtr(p) || !IsValidPtr(c) || p->status == 13 || p->status == 0 || p->status == 1 || IsClanLord(p)) {
    return 0;
  }
  castle* lordCastle = IsValidPtr(c->lord) ? c->lord->GetCastle() : nullptr;
  if (p->status == 6 && IsValidCastle(lordCastle)) return JoinAsFamily(p, c, lordCastle);

  gundan* first = c->GetFirstCorps();
  if (first == nullptr) return 0;
  castle* place = nullptr;
  if (c != p->GetClan()) {
    if (!IsValidPtr(c->lord) || !IsValidCastle(lordCastle)) return 0;
    place = lordCastle;
  }
  gundan* former = p->corps.IsAlive() ? p->corps.object : nullptr;
  const bool led = IsCorpsLeader(p);
  MoveToCorps(p, first, place, 0);
  if (led && former != nullptr) MergeCorps(former, nullptr, 0);
  NoteNewRetainer(p, c);
  return 1;
}
