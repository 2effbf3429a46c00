#include "game/data/records/castle_network.h"

#include <algorithm>
#include <vector>

#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_contact.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/live_corps.h"

namespace {

bool Contains(const std::vector<castle*>& list, const castle* c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

}  // namespace

int32_t FindDisconnectedCastles(const daimyou* clan, vlib::ptr_list<castle*> extra,
                                vlib::ptr_list<castle*> excluded, vlib::ptr_list<castle*>& disconnected) {
  if (!IsValidPtr(clan)) {
    extra.clear();
    excluded.clear();
    return 0;
  }
  disconnected.clear();
  castle* start = IsValidPtr(clan->lord) ? clan->lord->GetCastle() : nullptr;
  if (!IsValidPtr(start)) return 0;

  std::vector<castle*> candidates;
  ForEachClanCastle(clan, [&](castle* c) {
    if (!Contains(candidates, c)) candidates.push_back(c);
  });
  for (auto* n = extra.begin(); n != nullptr; n = n->next) {
    castle* c = vlib::ptr_list<castle*>::value(n);
    if (!Contains(candidates, c)) candidates.push_back(c);
  }
  std::vector<castle*> set;
  for (castle* c : candidates) {
    if (IsLiveCastle(c) && !excluded.contains(c)) set.push_back(c);
  }
  extra.clear();
  excluded.clear();
  if (set.empty()) return 0;

  std::vector<castle*> open{Contains(set, start) ? start : set.front()};
  std::vector<castle*> visited;
  while (!open.empty()) {
    castle* t = open.front();
    open.erase(open.begin());
    if (!IsLiveCastle(t)) continue;
    visited.push_back(t);
    for (castle* next : t->neighbours) {
      if (IsLiveCastle(next) && Contains(set, next) && !Contains(open, next) && !Contains(visited, next)) {
        open.push_back(next);
      }
    }
  }
  for (castle* c : set) {
    if (!Contains(visited, c)) disconnected.push_back(c);
  }
  return disconnected.empty() ? 0 : 1;
}
