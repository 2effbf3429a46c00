// The quantifier heads: each empties its candidate slot, then appends the
// objects (officers, clans, corps, units, castles, district links,
// districts, treasures, tribes, facility types) of the source its record's
// kind names, in the world's order. A head answers 0 (the list left
// empty) for a kind outside its range or when the source needs a context
// object that is missing, or with no game loaded; else 1, even for an
// empty list.

#include <algorithm>
#include <vector>

#include "game/data/database/object_list_iterator.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_predicates.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/live_corps.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_data.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/record_helpers.h"
#include "game/data/records/unit.h"
#include "game/events/event_host.h"
#include "game/events/flow_operands.h"
#include "game/events/flow_records.h"

namespace {

using Candidates = vlib::ptr_list<const void*>;

// The slot's list, emptied; null without a proposal manager.
Candidates* EmptySlot(int32_t slot) {
  Candidates* list = EventHost().SlotCandidates(slot);
  if (list != nullptr) list->clear();
  return list;
}

void Append(Candidates* list, const void* object) {
  if (list != nullptr) list->push_back(object);
}

gundan* ContextCorps() {
  gundan* corps = EventHost().ContextCorps();
  return IsValidPtr(corps) ? corps : nullptr;
}

daimyou* ContextClan() {
  gundan* corps = ContextCorps();
  return corps != nullptr && IsValidPtr(corps->clan) ? corps->clan : nullptr;
}

template <class T, class F>
void ForEach(const vlib::ptr_list<T*>& list, F f) {
  for (auto* n = list.begin(); n != nullptr; n = n->next) f(vlib::ptr_list<T*>::value(n));
}

// The castles of a corps' castle list. (A clan's castles, every one its
// corps list or only the valid ones: live_corps.h.)
template <class F>
void ForEachCorpsCastle(const gundan* corps, F f) {
  ForEach(corps->castle_list, [&](castle* c) { f(c); });
}

// The officers of a corps: the staff of its castles that the clan walk
// would yield; of a clan: the clan walk.
template <class F>
void ForEachCorpsOfficer(const gundan* corps, F f) {
  ForEachCorpsCastle(corps, [&](castle* c) {
    if (c == nullptr) return;
    ForEach(c->staff[0], [&](bushou* o) {
      if (IsListedOfficer(o, nullptr)) f(o);
    });
  });
}
template <class F>
void ForEachClanOfficer(const daimyou* clan, F f) {
  for (auto it = ClanMemberList::begin(clan); !it.AtEnd(); ++it) f(*it);
}
void AppendCorpsOfficers(Candidates* list, const gundan* corps) {
  ForEachCorpsOfficer(corps, [&](bushou* o) { Append(list, o); });
}
void AppendClanOfficers(Candidates* list, const daimyou* clan) {
  ForEachClanOfficer(clan, [&](bushou* o) { Append(list, o); });
}

// The units standing at a corps' castles; at a clan's.
void AppendCorpsUnits(Candidates* list, const gundan* corps) {
  ForEachCorpsCastle(corps, [&](castle* c) {
    if (c == nullptr) return;
    for (const WeakRef<unit>& ref : c->unit_list) {
      if (IsValidUnit(ref.Get())) Append(list, ref.object);
    }
  });
}
void AppendClanUnits(Candidates* list, const daimyou* clan) {
  for (const WeakRef<gundan>& entry : clan->corps_list) {
    if (const gundan* corps = entry.Get()) AppendCorpsUnits(list, corps);
  }
}

// The enemy clans bordering a clan, each once, in the order met.
std::vector<daimyou*> BorderingEnemies(const daimyou* clan) {
  std::vector<daimyou*> out;
  ForEachListedClanCastle(clan, [&](castle* c) {
    if (c == nullptr) return;
    for (castle* next : c->neighbours) {
      if (!IsValidCastle(next)) continue;
      daimyou* owner = next->GetOwnerClan();
      if (!IsValidPtr(owner) || owner == clan || !AreAtWar(clan, owner)) continue;
      bool seen = false;
      for (daimyou* d : out) seen = seen || d == owner;
      if (!seen) out.push_back(owner);
    }
  });
  return out;
}

// Parameter source n of the current proposal: the valid records its list
// n names when the list holds objects of the kind; false otherwise.
template <class Lookup>
bool AppendParameter(Candidates* list, int32_t n, int32_t kind, Lookup lookup) {
  const kind21* proposal = EventHost().CurrentProposal();
  if (proposal == nullptr || proposal->GetListKind(n) != kind) return false;
  for (auto* node = proposal->lists[n].begin(); node != nullptr; node = node->next) {
    const auto index = static_cast<int32_t>(reinterpret_cast<intptr_t>(node->value));
    const CWorldObject* record = lookup(index);
    if (IsValidPtr(record)) Append(list, record);
  }
  return true;
}


}  // namespace

int32_t FlowCondition::SelectBushou(const FlowCondition* head) {
  Candidates* list = EmptySlot(1);
  const int32_t kind = head->At(8);
  CWorldDatabase* const loaded = GetWorldDatabase();
  if (loaded == nullptr) return 0;  // no game loaded: no source to draw from
  CWorldDatabase& world = *loaded;
  gundan* corps = ContextCorps();
  daimyou* clan = ContextClan();
  switch (kind) {
    case 0:
      ForEach(world.officerList, [&](bushou* o) {
        if (IsValidPtr(o)) Append(list, o);
      });
      return 1;
    case 1:
      if (corps == nullptr) return 0;
      AppendCorpsOfficers(list, corps);
      return 1;
    case 2:
      if (clan == nullptr) return 0;
      ForEach(world.clanList, [&](daimyou* d) {
        if (IsValidPtr(d) && AreAtWar(clan, d)) AppendClanOfficers(list, d);
      });
      return 1;
    case 3:
      if (clan == nullptr) return 0;
      for (daimyou* d : BorderingEnemies(clan)) AppendClanOfficers(list, d);
      return 1;
    case 4:
      if (clan == nullptr) return 0;
      AppendClanOfficers(list, clan);
      return 1;
    case 5: case 6: case 7:
      return AppendParameter(list, kind - 5, 0, [&](int32_t i) { return world.GetBushou(i); }) ? 1 : 0;
    case 8: {
      castle* at = EventHost().ProposalCastle();
      if (!IsValidCastle(at)) return 0;
      for (auto it = BasePlacementList::begin(at, 0); !it.AtEnd(); ++it) {
        if (IsValidPtr(*it)) Append(list, *it);
      }
      return 1;
    }
    case 9:
      if (corps == nullptr) return 0;
    {
      // The gatherer's list replaces the slot's contents.
      vlib::ptr_list<bushou*> stationed;
      corps->CollectStationedBushou(stationed);
      ForEach(stationed, [&](bushou* o) { Append(list, o); });
      return 1;
    }
    case 10: {
      bushou* one = EventHost().ContextOfficer();
      if (!IsValidPtr(one)) return 0;
      Append(list, one);
      return 1;
    }
    case 11: {
      const auto* outer = static_cast<const gundan*>(EventHost().SlotCurrent(3));
      if (!IsValidPtr(outer)) return 0;
      AppendCorpsOfficers(list, outer);
      return 1;
    }
    case 12: {
      const auto* outer = static_cast<const daimyou*>(EventHost().SlotCurrent(2));
      if (!IsValidPtr(outer)) return 0;
      AppendClanOfficers(list, outer);
      return 1;
    }
    default:
      return 0;
  }
}

int32_t FlowCondition::SelectTaskCandidates(const FlowCondition* head) {
  // The target list; a proposal manager without slots still gathers.
  Candidates* list = EmptySlot(0);
  if (GetWorldDatabase() == nullptr) return 0;
  gundan* corps = ContextCorps();
  if (corps == nullptr) return 0;
  int32_t type = EventHost().CurrentProposalType();
  if (type == 0 || type == 17) type = -1;
  Candidates scratch;
  EventHost().GatherTaskCandidates(corps, list != nullptr ? *list : scratch, head->At(12), head->At(16),
                                   head->At(20), EventHost().ProposalFlag(), -1, type);
  return 1;
}

int32_t FlowCondition::SelectDaimyou(const FlowCondition* head) {
  Candidates* list = EmptySlot(2);
  const int32_t kind = head->At(8);
  CWorldDatabase* const loaded = GetWorldDatabase();
  if (loaded == nullptr) return 0;  // no game loaded: no source to draw from
  CWorldDatabase& world = *loaded;
  daimyou* clan = ContextClan();
  switch (kind) {
    case 0:
      ForEach(world.clanList, [&](daimyou* d) {
        if (IsValidPtr(d)) Append(list, d);
      });
      return 1;
    case 1:
      if (clan == nullptr) return 0;
      ForEach(world.clanList, [&](daimyou* d) {
        if (IsValidPtr(d) && !AreAtWar(clan, d)) Append(list, d);
      });
      return 1;
    case 2: case 3: case 4:
      return AppendParameter(list, kind - 2, 1, [&](int32_t i) { return world.GetDaimyou(i); }) ? 1 : 0;
    case 5: {
      if (clan == nullptr) return 0;
      Candidates* targets = EventHost().SlotCandidates(0);
      std::vector<const void*> emissaries;
      if (targets != nullptr) {
        for (auto* n = targets->begin(); n != nullptr; n = n->next) emissaries.push_back(n->value);
      }
      for (int32_t i = 0; i < 148; ++i) {
        daimyou* other = world.GetDaimyou(i);
        if (!IsValidPtr(other) || other == clan) continue;
        gaikou_relation* relation = GetRelation(clan, other, 0);
        if (!IsValidPtr(relation)) continue;
        const int32_t side = relation->GetSideOf(clan);
        if (side > 1) continue;
        bushou* emissary = relation->GetEmissary(side);
        if (emissary == nullptr) continue;
        for (auto it = emissaries.begin(); it != emissaries.end(); ++it) {
          if (*it != emissary) continue;
          Append(list, other);
          emissaries.erase(it);
          break;
        }
      }
      return 1;
    }
    case 6:
      if (clan == nullptr) return 0;
      for (daimyou* d : BorderingEnemies(clan)) Append(list, d);
      return 1;
    case 7: case 8: {
      daimyou* fixed = EventHost().FixedClan(kind - 7);
      if (IsValidPtr(fixed)) Append(list, fixed);
      return 1;
    }
    default:
      return 0;
  }
}

int32_t FlowCondition::SelectGundan(const FlowCondition* head) {
  Candidates* list = EmptySlot(3);
  const int32_t kind = head->At(8);
  CWorldDatabase* const loaded = GetWorldDatabase();
  if (loaded == nullptr) return 0;  // no game loaded: no source to draw from
  CWorldDatabase& world = *loaded;
  switch (kind) {
    case 0:
      ForEach(world.corpsList, [&](gundan* g) {
        if (IsValidPtr(g)) Append(list, g);
      });
      return 1;
    case 1: {
      if (world.play_data != nullptr && world.play_data->IsFlagBit2Set()) return 1;
      daimyou* player = GetPlayerClan();
      if (!IsValidPtr(player)) return 0;
      ForEach(world.corpsList, [&](gundan* g) {
        if (IsValidPtr(g) && g->clan == player) Append(list, g);
      });
      return 1;
    }
    case 3: case 4: case 5:
      return AppendParameter(list, kind - 3, 2, [&](int32_t i) { return world.GetGundan(i); }) ? 1 : 0;
    case 6: {
      Candidates* targets = EventHost().SlotCandidates(0);
      if (targets == nullptr) return 1;
      for (auto* n = targets->begin(); n != nullptr; n = n->next) {
        const auto* officer = static_cast<const bushou*>(n->value);
        if (!IsValidPtr(officer) || !IsCorpsLeader(officer)) continue;
        gundan* own = officer->corps.Get();
        if (IsValidPtr(own)) Append(list, own);
      }
      return 1;
    }
    default:
      return 0;
  }
}

int32_t FlowCondition::SelectUnit(const FlowCondition* head) {
  Candidates* list = EmptySlot(4);
  const int32_t kind = head->At(8);
  CWorldDatabase* const loaded = GetWorldDatabase();
  if (loaded == nullptr) return 0;  // no game loaded: no source to draw from
  CWorldDatabase& world = *loaded;
  gundan* corps = ContextCorps();
  daimyou* clan = ContextClan();
  switch (kind) {
    case 0:
      ForEach(world.unitList, [&](unit* u) {
        if (IsValidUnit(u)) Append(list, u);
      });
      return 1;
    case 1:
      if (corps == nullptr) return 0;
      AppendCorpsUnits(list, corps);
      return 1;
    case 2:
      // The clans at war only: the context clan's own units are kind 3.
      if (clan == nullptr) return 0;
      ForEach(world.clanList, [&](daimyou* d) {
        if (IsValidPtr(d) && AreAtWar(clan, d)) AppendClanUnits(list, d);
      });
      return 1;
    case 3:
      if (clan == nullptr) return 0;
      AppendClanUnits(list, clan);
      return 1;
    case 4: case 5: case 6:
      return AppendParameter(list, kind - 4, 3, [&](int32_t i) -> CWorldObject* {
               unit* u = world.GetUnit(i);
               return IsValidUnit(u) ? u : nullptr;
             })
                 ? 1
                 : 0;
    default:
      return 0;
  }
}

// ---- Places and records ----

namespace {

using CastleSet = std::vector<castle*>;

// The loaded world: the heads below return before any of this when no
// game is loaded.
CWorldDatabase& World() { return *GetWorldDatabase(); }

bool Holds(const CastleSet& set, const castle* c) {
  for (const castle* x : set) {
    if (x == c) return true;
  }
  return false;
}

// The valid castles of a list, in list order.
void AppendValidCastles(Candidates* list, const vlib::ptr_list<castle*>& castles) {
  ForEach(castles, [&](castle* c) {
    if (IsValidCastle(c)) Append(list, c);
  });
}
void AppendClanCastles(Candidates* list, const daimyou* clan) {
  ForEachClanCastle(clan, [&](castle* c) { Append(list, c); });
}

// The valid districts of a castle's district list (0) or area list (1).
void AppendCastleProvinces(Candidates* list, const castle* c, int32_t which) {
  ForEach(which == 0 ? c->controlled_provinces : c->area_provinces, [&](province* p) {
    if (IsValidPtr(p)) Append(list, p);
  });
}

// The clans in the clan list at war with the clan, in list order.
template <class F>
void ForEachClanAtWar(const daimyou* clan, F f) {
  ForEach(World().clanList, [&](daimyou* d) {
    if (IsValidPtr(d) && AreAtWar(clan, d)) f(d);
  });
}

// The corps' border castles, then the valid castles of its castle list.
CastleSet CorpsFrontier(const gundan* corps) {
  vlib::ptr_list<castle*> border;
  corps->CollectBorderCastles(border);
  CastleSet set;
  ForEach(border, [&](castle* c) { set.push_back(c); });
  ForEach(corps->castle_list, [&](castle* c) {
    if (IsValidCastle(c)) set.push_back(c);
  });
  return set;
}

// The tribe lives in its own district (it is that district's live tribe).
bool IsPlacedTribe(const tribe* t) {
  return IsValidPtr(t) && t->home != nullptr && GetLiveTribeOf(t->home) == t;
}
template <class F>
void ForEachPlacedTribe(F f) {
  CWorldDatabase& world = World();
  for (tribe* t : world.tribe_table) {
    if (IsPlacedTribe(t)) f(t);
  }
}
// The tribe favours the clan; with allies, also when its first clan is
// friendly with the clan and the tribe favours that one.
bool TribeFavours(const tribe* t, const daimyou* clan, bool allies) {
  if (t->GetClanFriendship(clan) > 0) return true;
  if (!allies) return false;
  const daimyou* first = t->GetClan(0);
  return IsValidPtr(first) && AreFriendlyClans(first, clan) && t->GetClanFriendship(first) > 0;
}
// The live tribe of each district of a list.
void AppendResidentTribes(Candidates* list, const vlib::ptr_list<province*>& districts) {
  ForEach(districts, [&](province* p) {
    if (p == nullptr) return;
    tribe* t = GetLiveTribeOf(p);
    if (IsValidPtr(t)) Append(list, t);
  });
}

// The officers of the target list (slot 0), valid ones only.
template <class F>
void ForEachTarget(F f) {
  Candidates* targets = EventHost().SlotCandidates(0);
  if (targets == nullptr) return;
  for (auto* n = targets->begin(); n != nullptr; n = n->next) {
    auto* officer = static_cast<bushou*>(const_cast<void*>(n->value));
    if (IsValidPtr(officer)) f(officer);
  }
}

void AppendTreasures(Candidates* list, const bushou* officer) {
  ForEach(officer->treasures, [&](kahou* k) {
    if (IsValidPtr(k)) Append(list, k);
  });
}

// A side of a district link: the owning clan (byClan) or the corps of its
// district's home castle; null when any of them is missing or invalid.
const void* LinkSideOwner(const kind34* link, int32_t side, bool byClan) {
  const province* p = link->ends[side];
  if (!IsValidPtr(p) || !IsValidCastle(p->home_castle)) return nullptr;
  if (byClan) {
    daimyou* clan = p->home_castle->GetOwnerClan();
    return IsValidPtr(clan) ? clan : nullptr;
  }
  gundan* corps = p->home_castle->corps.Get();
  return IsValidPtr(corps) ? corps : nullptr;
}

// Kind 13 of the district head: the neighbours of the target list's
// fiefs, by district index, each once.
void AppendFiefNeighbourhood(Candidates* list) {
  std::vector<province*> fiefs;
  ForEachTarget([&](bushou* o) { ForEach(o->fief_list, [&](province* p) { fiefs.push_back(p); }); });
  std::vector<province*> found;
  for (province* p : fiefs) {
    if (!IsValidPtr(p)) continue;
    for (auto* e = p->edges.begin(); e != nullptr; e = e->next) {
      province* next = p->GetEdge(e).neighbour;
      if (IsValidPtr(next)) found.push_back(next);
    }
  }
  // Stable by index: an element moves back only past larger indexes.
  std::stable_sort(found.begin(), found.end(),
                   [](const province* a, const province* b) { return a->GetIndex() < b->GetIndex(); });
  const province* kept = nullptr;
  for (province* p : found) {
    if (!IsValidPtr(p) || p == kept) continue;
    Append(list, p);
    kept = p;
  }
}

castle* LookupCastle(int32_t i) {
  castle* c = World().GetCastle(i);
  return IsValidCastle(c) ? c : nullptr;
}

}  // namespace

int32_t FlowCondition::SelectCastle(const FlowCondition* head) {
  Candidates* list = EmptySlot(5);
  if (GetWorldDatabase() == nullptr) return 0;
  const int32_t kind = head->At(8);
  CWorldDatabase& world = World();
  gundan* corps = ContextCorps();
  daimyou* clan = ContextClan();
  switch (kind) {
    case 0:
      AppendValidCastles(list, world.castleList);
      return 1;
    case 1:
      if (corps == nullptr) return 0;
      AppendValidCastles(list, corps->castle_list);
      return 1;
    case 2: {
      if (corps == nullptr) return 0;
      vlib::ptr_list<castle*> border;
      corps->CollectBorderCastles(border);
      AppendValidCastles(list, border);
      return 1;
    }
    case 3:
      if (clan == nullptr) return 0;
      ForEachClanAtWar(clan, [&](daimyou* d) { AppendClanCastles(list, d); });
      return 1;
    case 4:
      if (clan == nullptr) return 0;
      ForEachClanAtWar(clan, [&](daimyou* d) {
        ForEachListedClanCastle(d, [&](castle* c) {
          if (c == nullptr) return;
          for (castle* next : c->neighbours) {
            if (IsValidCastle(next)) Append(list, next);
          }
        });
      });
      return 1;
    case 5:
      if (clan == nullptr) return 0;
      AppendClanCastles(list, clan);
      return 1;
    case 6: case 7: case 8:
      return AppendParameter(list, kind - 6, 4, LookupCastle) ? 1 : 0;
    case 9:
      // The filter drops a castle that is no longer valid.
      ForEachTarget([&](bushou* o) {
        castle* c = IsCastleLord(o) ? o->GetCastle() : nullptr;
        if (c != nullptr) Append(list, c);
      });
      return 1;
    case 10: {
      // The supported corps, while that corps' own mode byte says it is
      // in a support arrangement.
      if (corps == nullptr) return 0;
      gundan* supported = corps->target_corps;
      if (!IsValidPtr(supported) || supported->mode != 2) return 0;
      AppendValidCastles(list, supported->castle_list);
      return 1;
    }
    case 11: {
      castle* at = EventHost().ProposalCastle();
      if (!IsValidCastle(at)) return 0;
      Append(list, at);
      return 1;
    }
    case 12: {
      // No two corps leaders' seats in a row.
      bool lastSeat = false;
      ForEachTarget([&](bushou* o) {
        castle* c = o->GetCastle();
        if (!IsValidCastle(c)) return;
        const bool seat = IsCorpsLeaderSeat(c);
        if (seat && lastSeat) return;
        Append(list, c);
        lastSeat = seat;
      });
      return 1;
    }
    case 13: {
      castle* one = EventHost().ContextCastle();
      if (!IsValidCastle(one)) return 0;
      Append(list, one);
      return 1;
    }
    case 14: {
      const auto* outer = static_cast<const daimyou*>(EventHost().SlotCurrent(2));
      if (!IsValidPtr(outer)) return 0;
      AppendClanCastles(list, outer);
      return 1;
    }
    default:
      return 0;
  }
}

int32_t FlowCondition::SelectProvinceLink(const FlowCondition* head) {
  Candidates* list = EmptySlot(6);
  if (GetWorldDatabase() == nullptr) return 0;
  const int32_t kind = head->At(8);
  if (kind < 0 || kind > 4) return 0;
  const void* own = nullptr;
  if (kind == 1 || kind == 2) own = ContextClan();
  if (kind == 3 || kind == 4) own = ContextCorps();
  if (kind != 0 && own == nullptr) return 0;
  const bool byClan = kind <= 2;
  for (kind34* link : World().kind34_table) {
    if (!IsValidPtr(link)) continue;
    if (kind != 0) {
      const void* a = LinkSideOwner(link, 0, byClan);
      const void* b = LinkSideOwner(link, 1, byClan);
      if (a == nullptr || b == nullptr) continue;
      const bool keep = (kind == 1 || kind == 3) ? (a == own && b == own) : ((a == own) != (b == own));
      if (!keep) continue;
    }
    Append(list, link);
  }
  return 1;
}

int32_t FlowCondition::SelectProvince(const FlowCondition* head) {
  Candidates* list = EmptySlot(7);
  if (GetWorldDatabase() == nullptr) return 0;
  const int32_t kind = head->At(8);
  CWorldDatabase& world = World();
  gundan* corps = ContextCorps();
  daimyou* clan = ContextClan();
  switch (kind) {
    case 0:
      for (province* p : world.province_table) {
        if (IsValidPtr(p) && IsValidCastle(p->home_castle)) Append(list, p);
      }
      return 1;
    case 1: case 2:
      if (corps == nullptr) return 0;
      ForEach(corps->castle_list, [&](castle* c) {
        if (IsValidCastle(c)) AppendCastleProvinces(list, c, kind - 1);
      });
      return 1;
    case 3: case 4:
      if (clan == nullptr) return 0;
      ForEachPlacedTribe([&](tribe* t) {
        if (TribeFavours(t, clan, kind == 4)) Append(list, t->home);
      });
      return 1;
    case 5: {
      if (corps == nullptr) return 0;
      const CastleSet set = CorpsFrontier(corps);
      ForEachPlacedTribe([&](tribe* t) {
        if (Holds(set, t->home->home_castle)) Append(list, t->home);
      });
      return 1;
    }
    case 6: {
      if (clan == nullptr) return 0;
      CastleSet set;
      ForEachClanAtWar(clan, [&](daimyou* d) {
        ForEachListedClanCastle(d, [&](castle* c) {
          if (c == nullptr) return;
          for (castle* next : c->neighbours) {
            if (IsValidCastle(next) && next->GetOwnerClan() != d) set.push_back(next);
          }
        });
      });
      for (castle* c : set) AppendCastleProvinces(list, c, 0);
      return 1;
    }
    case 7:
      if (clan == nullptr) return 0;
      ForEachListedClanCastle(clan, [&](castle* c) {
        if (c != nullptr) AppendCastleProvinces(list, c, 1);
      });
      return 1;
    case 8: case 9: case 10:
      return AppendParameter(list, kind - 8, 5, [&](int32_t i) { return world.GetProvince(i); }) ? 1 : 0;
    case 11:
      // The filter drops a fief that is no longer valid.
      ForEachTarget([&](bushou* o) {
        ForEach(o->fief_list, [&](province* p) {
          if (p != nullptr) Append(list, p);
        });
      });
      return 1;
    case 12: {
      if (clan == nullptr) return 0;
      CastleSet set;
      ForEachClanAtWar(clan, [&](daimyou* d) {
        ForEachClanCastle(d, [&](castle* c) { set.push_back(c); });
      });
      for (castle* c : set) AppendCastleProvinces(list, c, 0);
      return 1;
    }
    case 13:
      AppendFiefNeighbourhood(list);
      return 1;
    case 14: {
      castle* at = EventHost().ProposalCastle();
      if (!IsValidCastle(at)) return 0;
      AppendCastleProvinces(list, at, 0);
      return 1;
    }
    case 15: {
      province* one = EventHost().ContextProvince();
      if (!IsValidPtr(one)) return 0;
      Append(list, one);
      return 1;
    }
    default:
      return 0;
  }
}

int32_t FlowCondition::SelectCastleProvinces(const FlowCondition* head) {
  Candidates* list = EmptySlot(7);
  if (GetWorldDatabase() == nullptr) return 0;
  const int32_t which = head->At(8);
  castle* c = ResolveCastleOperand(head->At(12));
  if (!IsValidCastle(c) || which < 0 || which > 1) return 0;
  AppendCastleProvinces(list, c, which);
  return 1;
}

int32_t FlowCondition::SelectShijitsu(const FlowCondition* head) {
  Candidates* list = EmptySlot(8);
  if (GetWorldDatabase() == nullptr) return 0;
  const int32_t kind = head->At(8);
  CWorldDatabase& world = World();
  switch (kind) {
    case 0:
      for (kahou* k : world.kind10_table) {
        if (IsValidPtr(k)) Append(list, k);
      }
      return 1;
    case 1: {
      gundan* corps = ContextCorps();
      if (corps == nullptr) return 0;
      ForEachCorpsOfficer(corps, [&](bushou* o) { AppendTreasures(list, o); });
      return 1;
    }
    case 2: {
      daimyou* clan = ContextClan();
      if (clan == nullptr) return 0;
      ForEachClanOfficer(clan, [&](bushou* o) { AppendTreasures(list, o); });
      return 1;
    }
    case 3: case 4: case 5:
      return AppendParameter(list, kind - 3, 6, [&](int32_t i) { return world.GetKind10(i); }) ? 1 : 0;
    case 6: {
      // The featured entries: as many from the front as there are active
      // ones among the three.
      if (world.play_data == nullptr) return 1;
      kahou* const* entries = world.play_data->featured_treasures;
      int32_t active = 0;
      for (int32_t i = 0; i < 3; ++i) active += entries[i] != nullptr && entries[i]->IsState1() ? 1 : 0;
      for (int32_t i = 0; i < active; ++i) {
        if (IsValidPtr(entries[i])) Append(list, entries[i]);
      }
      return 1;
    }
    default:
      return 0;
  }
}

int32_t FlowCondition::SelectTribe(const FlowCondition* head) {
  Candidates* list = EmptySlot(9);
  if (GetWorldDatabase() == nullptr) return 0;
  const int32_t kind = head->At(8);
  CWorldDatabase& world = World();
  gundan* corps = ContextCorps();
  daimyou* clan = ContextClan();
  switch (kind) {
    case 0:
      ForEachPlacedTribe([&](tribe* t) { Append(list, t); });
      return 1;
    case 1: case 2:
      if (clan == nullptr) return 0;
      ForEachPlacedTribe([&](tribe* t) {
        if (TribeFavours(t, clan, kind == 2)) Append(list, t);
      });
      return 1;
    case 3: {
      if (corps == nullptr) return 0;
      const CastleSet set = CorpsFrontier(corps);
      ForEachPlacedTribe([&](tribe* t) {
        if (Holds(set, t->home->home_castle)) Append(list, t);
      });
      return 1;
    }
    case 4:
      if (corps == nullptr) return 0;
      ForEach(corps->castle_list, [&](castle* c) {
        if (IsValidCastle(c)) AppendResidentTribes(list, c->area_provinces);
      });
      return 1;
    case 5: case 6: case 7:
      return AppendParameter(list, kind - 5, 7, [&](int32_t i) { return world.GetTribe(i); }) ? 1 : 0;
    case 8:
      if (corps == nullptr) return 0;
      ForEachCorpsOfficer(corps, [&](bushou* o) { AppendResidentTribes(list, o->fief_list); });
      return 1;
    case 9: {
      castle* at = EventHost().ProposalCastle();
      if (!IsValidCastle(at)) return 0;
      AppendResidentTribes(list, at->area_provinces);
      return 1;
    }
    default:
      return 0;
  }
}

int32_t FlowCondition::SelectFacility(const FlowCondition* head) {
  Candidates* list = EmptySlot(10);
  if (GetWorldDatabase() == nullptr || head->At(8) != 0) return 0;
  for (facility* f : World().facility_table) {
    if (IsValidPtr(f)) Append(list, f);
  }
  return 1;
}
