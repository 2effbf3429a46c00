#include "game/data/records/castle_reach.h"

#include <algorithm>
#include <bitset>

#include "game/data/database/clan_officer_iterator.h"
#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_predicates.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/world_access.h"

namespace {

constexpr uint32_t kOutOfReach = 1u << 3;
constexpr uint8_t kEnemyMark = 0x80;

using Visited = std::bitset<castle::kCapacity>;

// A castle that takes part in the searches: index 0-349 and valid.
bool Takes(const castle* c) {
  return c != nullptr && static_cast<uint32_t>(c->GetIndex()) < static_cast<uint32_t>(castle::kCapacity) &&
         c->IsValid();
}

int64_t DistanceSq(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int64_t dx = static_cast<int64_t>(x1) - x2;
  const int64_t dy = static_cast<int64_t>(y1) - y2;
  return dx * dx + dy * dy;
}

// Keeps the nearer of two castles; the lower index on equal distance.
void KeepNearest(castle* c, int64_t d, castle** best, int64_t* bestD) {
  if (*best == nullptr || d < *bestD || (d == *bestD && c->GetIndex() < (*best)->GetIndex())) {
    *best = c;
    *bestD = d;
  }
}

int32_t RangeOf(const bushou* officer) {
  const mibun* rank = GetMibunRecord(officer);
  if (!IsValidPtr(rank)) return -1;
  const daimyou* clan = officer->GetClan();
  int32_t bonus = 0;
  if (IsValidPtr(clan)) bonus = IsClanLord(officer) ? clan->command_range_lord : clan->command_range_retainer;
  return bonus + MibunCommandRange(*rank);
}

template <class F>
void ForEachCastle(const vlib::ptr_list<castle*>& list, F f) {
  for (auto* n = list.begin(); n != nullptr; n = n->next) f(vlib::ptr_list<castle*>::value(n));
}

}  // namespace

castle* GetNeighbour(const castle* target, int32_t i) {
  return target != nullptr && static_cast<uint32_t>(i) < 6 ? target->neighbours[i] : nullptr;
}

castle* FindNearestCastle(const int32_t point[2], const daimyou* clan) {
  if (clan == nullptr || point == nullptr) return nullptr;
  castle* best = nullptr;
  int64_t bestD = 0;
  for (const WeakRef<gundan>& entry : clan->corps_list) {
    const gundan* corps = entry.Get();
    if (corps == nullptr) continue;
    ForEachCastle(corps->castle_list, [&](castle* c) {
      if (Takes(c)) {
        KeepNearest(c, DistanceSq(point[0], point[1], c->map_location.x, c->map_location.y), &best, &bestD);
      }
    });
  }
  return best;
}

castle* FindNearestNeighbourCastle(const province* district, const daimyou* clan) {
  if (!IsValidPtr(district) || !IsValidPtr(district->home_castle)) return nullptr;
  castle* best = nullptr;
  int64_t bestD = 0;
  for (castle* n : district->home_castle->neighbours) {
    if (!Takes(n) || (clan != nullptr && n->GetOwnerClan() != clan)) continue;
    KeepNearest(n,
                DistanceSq(district->grid_cell[0], district->grid_cell[1], n->map_location.x, n->map_location.y),
                &best, &bestD);
  }
  return best;
}

int32_t GetHopDistance(const castle* a, const castle* b) {
  if (!Takes(a) || !Takes(b)) return -1;
  if (a == b) return 0;
  Visited visited;
  visited.set(a->GetIndex());
  std::vector<const castle*> frontier{a};
  std::vector<const castle*> next;
  for (int32_t hops = 1; !frontier.empty(); ++hops) {
    next.clear();
    for (const castle* c : frontier) {
      for (const castle* n : c->neighbours) {
        if (!Takes(n) || visited.test(n->GetIndex())) continue;
        if (n == b) return hops;
        visited.set(n->GetIndex());
        next.push_back(n);
      }
    }
    frontier.swap(next);
  }
  return -1;
}

int32_t CollectReachable(const castle* start, int32_t hops, std::vector<castle*>* out, const daimyou* clan_filter,
                         const gundan* corps_filter, const castle* target) {
  if (!Takes(start)) return 0;
  const bool withTarget = IsValidPtr(target);
  const bool marking = !withTarget && out == nullptr;
  if (!withTarget) {
    if (out != nullptr) {
      out->clear();
    } else if (corps_filter != nullptr) {
      ForEachCastle(corps_filter->castle_list, [](castle* c) {
        if (c != nullptr) c->flags |= kOutOfReach;
      });
    }
  }
  Visited visited;
  visited.set(start->GetIndex());
  std::vector<castle*> frontier{const_cast<castle*>(start)};
  if (!withTarget) {
    if (marking) {
      const_cast<castle*>(start)->flags &= ~kOutOfReach;
    } else {
      out->push_back(const_cast<castle*>(start));
    }
  } else if (target == start) {
    return 1;
  }
  std::vector<castle*> next;
  for (int32_t step = 0; step < hops && !frontier.empty(); ++step) {
    next.clear();
    for (castle* c : frontier) {
      for (castle* n : c->neighbours) {
        if (n == nullptr || static_cast<uint32_t>(n->GetIndex()) >= static_cast<uint32_t>(castle::kCapacity)) continue;
        if (!n->IsValid() || visited.test(n->GetIndex())) continue;
        visited.set(n->GetIndex());
        next.push_back(n);
        if (withTarget) {
          if (n == target) return 1;
        } else if (marking) {
          if (n->corps.Get() == corps_filter) n->flags &= ~kOutOfReach;
        } else if (corps_filter != nullptr) {
          if (n->corps.Get() == corps_filter) out->push_back(n);
        } else if (clan_filter != nullptr) {
          if (n->GetOwnerClan() == clan_filter) out->push_back(n);
        } else {
          out->push_back(n);
        }
      }
    }
    frontier.swap(next);
  }
  return withTarget ? 0 : 1;
}

int32_t CollectReachableInto(const castle* start, int32_t hops, std::vector<castle*>& out, const daimyou* clan_filter,
                             const gundan* corps_filter) {
  out.clear();
  return CollectReachable(start, hops, &out, clan_filter, corps_filter, nullptr);
}

void CollectCommandRange(const bushou* officer, std::vector<castle*>& out, const daimyou* clan_filter, castle* from) {
  out.clear();
  if (!IsValidPtr(officer)) return;
  const castle* at = from != nullptr ? from : officer->GetCastle();
  if (!IsValidPtr(at)) return;
  const int32_t range = RangeOf(officer);
  if (range < 0) return;
  CollectReachable(at, range, &out, clan_filter, nullptr, nullptr);
}

bool IsCastleInRange(const bushou* officer, const castle* from, const castle* target) {
  if (!IsValidPtr(officer) || !IsValidPtr(target)) return false;
  const castle* at = from != nullptr ? from : officer->GetCastle();
  if (!IsValidPtr(at)) return false;
  const int32_t range = RangeOf(officer);
  if (range < 0) return false;
  std::vector<castle*> reached;
  return CollectReachable(at, range, &reached, nullptr, nullptr, target) == 1;
}

void CollectEnemyNeighbours(const gundan* corps, std::vector<castle*>& out) {
  if (!IsValidPtr(corps) || !IsValidPtr(corps->clan)) return;
  ForEachCastle(corps->castle_list, [&](castle* c) {
    if (c == nullptr) return;
    for (castle* n : c->neighbours) {
      if (!IsValidPtr(n)) continue;
      const daimyou* owner = n->GetOwnerClan();
      if (!IsValidPtr(owner) || owner == corps->clan) continue;
      if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    }
  });
}

void CollectEnemyConnected(const gundan* corps, std::vector<castle*>& out) {
  out.clear();
  CWorldDatabase* world = GetWorldDatabase();
  if (corps == nullptr || world == nullptr) return;
  const daimyou* clan = corps->clan;
  std::vector<castle*> work;
  ForEachCastle(corps->extra_castles, [&](castle* c) { work.push_back(c); });
  auto clearMarks = [world] {
    ForEachCastle(world->castleList, [](castle* c) {
      if (c != nullptr) c->dirty_flags = static_cast<uint8_t>(c->dirty_flags & ~kEnemyMark);
    });
  };
  auto enemy = [clan](const castle* n) { return AreAtWar(n->GetOwnerClan(), clan); };
  clearMarks();
  ForEachCastle(corps->castle_list, [&](castle* c) {
    if (!IsValidPtr(c)) return;
    for (castle* n : c->neighbours) {
      if (IsValidPtr(n) && (n->dirty_flags & kEnemyMark) == 0 && enemy(n)) n->dirty_flags |= kEnemyMark;
    }
  });
  for (bool changed = true; changed;) {
    changed = false;
    std::vector<castle*> done;
    for (castle* c : work) {
      if (!IsValidPtr(c) || (c->dirty_flags & kEnemyMark) == 0) continue;
      done.push_back(c);
      for (castle* n : c->neighbours) {
        if (IsValidPtr(n) && (n->dirty_flags & kEnemyMark) == 0 && enemy(n)) {
          n->dirty_flags |= kEnemyMark;
          changed = true;
        }
      }
    }
    for (castle* c : done) {
      work.erase(std::find(work.begin(), work.end(), c));
      out.push_back(c);
    }
  }
  clearMarks();
}

void CollectAvailableOfficers(const gundan* corps, std::vector<bushou*>& out, int32_t whole_clan,
                              OfficerPredicate predicate, int32_t all_placed) {
  std::vector<const castle*> castles;
  if (whole_clan == 0 && IsValidPtr(corps)) {
    ForEachCastle(corps->castle_list, [&](castle* c) { castles.push_back(c); });
  } else {
    const daimyou* clan = nullptr;
    if (IsValidPtr(corps)) {
      clan = corps->clan;
    } else if (const play_data* p = CurrentPlayData()) {
      clan = GetPlayerRelated(*p);
    }
    if (clan == nullptr) return;
    for (const WeakRef<gundan>& entry : clan->corps_list) {
      if (const gundan* live = entry.Get()) ForEachCastle(live->castle_list, [&](castle* c) { castles.push_back(c); });
    }
  }
  auto consider = [&](bushou* officer) {
    if (!IsValidPtr(officer)) return;
    if (IsCorpsLeader(officer) && officer->corps.Get() != corps) return;
    const castle* at = officer->GetCastle();
    if (!IsValidPtr(at) || IsBesieged(at)) return;
    if (predicate != nullptr && !predicate(officer)) return;
    out.push_back(officer);
  };
  for (const castle* c : castles) {
    if (c == nullptr || static_cast<uint32_t>(c->GetIndex()) >= static_cast<uint32_t>(castle::kCapacity) ||
        c->corps.Get() == nullptr) {
      continue;
    }
    if (all_placed == 0) {
      for (auto* n = c->staff[0].begin(); n != nullptr; n = n->next) consider(vlib::ptr_list<bushou*>::value(n));
    } else {
      ForEachPlacedOfficer(c, 0, consider);
    }
  }
}

void CollectAvailableOfficersAll(const gundan* corps, std::vector<bushou*>& out, int32_t whole_clan,
                                 int32_t all_placed) {
  CollectAvailableOfficers(corps, out, whole_clan, nullptr, all_placed);
}

int32_t CollectDevelopedProvinces(const gundan* corps, province** out_province, bushou** out_holder) {
  if (out_province != nullptr) *out_province = nullptr;
  if (out_holder != nullptr) *out_holder = nullptr;
  if (!IsValidPtr(corps)) return 0;
  std::vector<province*> found;
  ForEachCastle(corps->castle_list, [&](castle* c) {
    if (c == nullptr) return;
    for (auto* n = c->controlled_provinces.begin(); n != nullptr; n = n->next) {
      province* p = vlib::ptr_list<province*>::value(n);
      if (p == nullptr) continue;
      const bushou* holder = GetProvinceHolder(p, 0);
      if (!IsValidPtr(holder)) continue;
      const int32_t index = holder->GetIndex();
      if (index >= bushou::kHeadOfficerFirst && index < bushou::kHeadOfficerFirst + province::kCapacity) continue;
      bool undeveloped = false;
      for (int32_t s = 0; s < province::kSlots && !undeveloped; ++s) {
        const settlement* record = p->GetSlot(s);
        if (!IsValidPtr(record)) continue;
        undeveloped = record->type == 3 || (record->type == 0 && p->GetSlotLevel(s) < 10);
      }
      if (!undeveloped) found.push_back(p);
    }
  });
  // The list order of the pool's sort: by the records' places in memory,
  // that is by district index.
  std::sort(found.begin(), found.end());
  if (!found.empty()) {
    if (out_province != nullptr) *out_province = found.front();
    if (out_holder != nullptr) *out_holder = GetProvinceHolder(found.front(), 0);
  }
  return static_cast<int32_t>(found.size());
}
