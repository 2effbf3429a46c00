// The quantifier heads over officers, clans, corps and units: each empties
// its candidate slot, then appends the objects of the source its record's
// kind names, in the world's order. A head answers 0 (the list left
// empty) for a kind outside its range or when the source needs a context
// object that is missing, or with no game loaded; else 1, even for an
// empty list.

#include <vector>

#include "game/data/database/object_list_iterator.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_data.h"
#include "game/data/records/player_context.h"
#include "game/data/records/unit.h"
#include "game/events/event_host.h"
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

// The castles of a corps' castle list; of every corps of a clan.
template <class F>
void ForEachCorpsCastle(const gundan* corps, F f) {
  ForEach(corps->castle_list, [&](castle* c) { f(c); });
}
template <class F>
void ForEachClanCastle(const daimyou* clan, F f) {
  for (const WeakRef<gundan>& entry : clan->corps_list) {
    if (const gundan* corps = entry.Get()) ForEachCorpsCastle(corps, f);
  }
}

// The officers of a corps: the staff of its castles that the clan walk
// would yield; of a clan: the clan walk.
void AppendCorpsOfficers(Candidates* list, const gundan* corps) {
  ForEachCorpsCastle(corps, [&](castle* c) {
    if (c == nullptr) return;
    ForEach(c->staff[0], [&](bushou* o) {
      if (IsListedOfficer(o, nullptr)) Append(list, o);
    });
  });
}
void AppendClanOfficers(Candidates* list, const daimyou* clan) {
  for (auto it = ClanMemberList::begin(clan); !it.AtEnd(); ++it) Append(list, *it);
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
  ForEachClanCastle(clan, [&](castle* c) {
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
