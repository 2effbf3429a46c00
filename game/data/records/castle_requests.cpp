#include "game/data/records/castle_requests.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_contact.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/diplomatic_checks.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_steps.h"
#include "game/data/records/unit.h"
#include "game/data/records/unit_orders.h"

namespace {

bool Contains(const std::vector<const daimyou*>& list, const daimyou* clan) {
  return std::find(list.begin(), list.end(), clan) != list.end();
}

// The castles that b's armies with purpose 1 or 3 aim at.
std::vector<const castle*> ArmyTargetsOf(const daimyou* b) {
  std::vector<const castle*> out;
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return out;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    const unit* army = vlib::ptr_list<unit*>::value(n);
    if (!IsValidPtr(army) || GetCommandClan(army) != b) continue;
    const int32_t purpose = GetPurpose(army);
    if (purpose != 1 && purpose != 3) continue;
    if (const castle* c = GetTargetCastle(army); c != nullptr) out.push_back(c);
  }
  return out;
}

}  // namespace

int32_t FindRequestableCastles(daimyou* a, daimyou* b, castle* target, int32_t mode, int32_t* found,
                               std::map<castle*, int32_t>* result, int32_t* reason, int32_t deep) {
  int32_t local = 0;
  int32_t& why = reason != nullptr ? *reason : local;
  why = -2;
  if (target != nullptr && !IsValidPtr(target)) return 0;
  if (!IsValidPtr(a) || !IsValidPtr(b) || a == b) return 0;
  const gaikou_relation* r = GetDiplomacyMatrix()->GetPair(a, b);
  if (r == nullptr || !r->IsValid()) return 0;
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return 0;

  std::vector<const daimyou*> group_a;
  std::vector<const daimyou*> group_b;
  CollectClanAndVassals(a, group_a);
  CollectClanAndVassals(b, group_b);
  const int32_t b_side = r->GetSideOf(b);
  const castle* b_slot = b_side < 2 ? r->sides[b_side].reinforce_target : nullptr;
  if (IsValidPtr(b_slot)) {
    const daimyou* slot_owner = b_slot->GetOwnerClan();
    group_b.erase(std::remove(group_b.begin(), group_b.end(), slot_owner), group_b.end());
  }
  const std::vector<const castle*> aimed = mode == 0 ? ArmyTargetsOf(b) : std::vector<const castle*>();
  const CastleReachability reachable{a, b};

  std::vector<castle*> candidates;
  if (target != nullptr) {
    candidates.push_back(target);
  } else {
    for (auto* n = world->castleList.begin(); n != nullptr; n = n->next) {
      candidates.push_back(vlib::ptr_list<castle*>::value(n));
    }
  }
  int32_t any = 0;
  for (castle* c : candidates) {
    if (!IsValidPtr(c)) continue;
    daimyou* owner = c->GetOwnerClan();
    if (mode == 1) {
      if (owner != a && (owner == nullptr || GetOverlord(owner) != a)) {
        why = 8;
        continue;
      }
      std::vector<daimyou*> armies;
      WorldAi().CollectArmyClansAroundCastle(c, armies);
      if (std::any_of(armies.begin(), armies.end(), [b](daimyou* d) { return AreFriendlyClans(d, b); })) {
        why = 12;
        continue;
      }
      if (!IsInOwnerList(owner, b)) {
        why = 9;
        continue;
      }
      if (deep == 0 && armies.empty()) {
        why = 11;
        continue;
      }
    } else {
      if (!AreAtWar(a, owner)) {
        why = owner != a ? 1 : 0;
        continue;
      }
      if (!AreAtWar(b, owner)) {
        why = 2;
        continue;
      }
      if (c == b_slot) {
        why = 5;
        continue;
      }
      if (std::find(aimed.begin(), aimed.end(), c) != aimed.end()) {
        why = 3;
        continue;
      }
      bool next_to_b = false;
      bool next_to_a = false;
      for (const castle* n : c->neighbours) {
        if (!IsLiveCastle(n)) continue;
        const daimyou* o = n->GetOwnerClan();
        next_to_b = next_to_b || Contains(group_b, o);
        next_to_a = next_to_a || Contains(group_a, o);
      }
      if (!next_to_b && !(next_to_a && GroupsBorder(group_a, group_b))) {
        why = 7;
        continue;
      }
    }
    if (!reachable(c)) continue;
    const int32_t score = EvaluateCastleRequest(a, b, c, deep);
    if (found != nullptr) *found = 1;
    if (score < kRequestableScore) {
      why = mode == 1 ? 10 : 6;
      continue;
    }
    any = 1;
    if (result == nullptr) {
      why = -1;
      return 1;
    }
    (*result)[c] = score;
  }
  if (any != 0) why = -1;
  return any;
}

int32_t CheckCastleRequest(daimyou* a, daimyou* b, castle* target, int32_t mode, int32_t* reason, int32_t* score,
                           int32_t deep) {
  int32_t local = 0;
  int32_t& why = reason != nullptr ? *reason : local;
  why = -1;
  // The same clan on both ends is invalid input like any other: -2, never
  // the success code.
  if (!IsValidPtr(a) || !IsValidPtr(b) || a == b) {
    why = -2;
    return 0;
  }
  if (const daimyou* lord = GetOverlord(a); IsValidPtr(lord) && lord != b) {
    why = 0;
    return 0;
  }
  if (const daimyou* lord = GetOverlord(b); IsValidPtr(lord) && lord != a) {
    why = 1;
    return 0;
  }
  const gaikou_relation* r = GetDiplomacyMatrix()->GetPair(a, b);
  if (!AreAllied(a, b) && !HaveState2Relation(a, b) && !HaveState4Relation(a, b)) {
    why = 2;
    return 0;
  }
  const int32_t side = r != nullptr ? r->GetSideOf(a) : 2;
  if (r != nullptr) {
    if (side < 2 && IsValidPtr(r->sides[side].reinforce_target)) {
      why = 3;
      return 0;
    }
    if (r->IsValid() && !IsSideReady(r, side)) {
      why = 6;
      return 0;
    }
  }
  std::map<castle*, int32_t> found_castles;
  int32_t found = 0;
  int32_t search_reason = -2;
  if (FindRequestableCastles(a, b, target, mode, &found, &found_castles, &search_reason, deep) != 0) {
    if (IsValidPtr(target) && score != nullptr) {
      const auto it = found_castles.find(target);
      if (it != found_castles.end()) *score = it->second;
    }
    if (r != nullptr && r->IsValid() && mode != 1 && r->GetTrust(side) < GetScriptParam(599)) {
      why = 7;
      return 0;
    }
    why = -1;
    return 1;
  }
  why = found == 0 ? (mode == 1 ? 8 : 4) : (mode == 1 ? 9 : 5);
  return 0;
}

kind20* GetRankRecord(const daimyou* clan) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || !IsValidPtr(clan)) return nullptr;
  kind20* best = nullptr;
  for (kind20* post : world->kind20_table) {
    if (post == nullptr || !post->IsValid() || post->holder != clan) continue;
    if (best == nullptr || post->level < best->level) best = post;
  }
  return best;
}

int32_t GetPostCost(int32_t level) {
  return static_cast<uint32_t>(level) <= 7 ? GetScriptParam(676 + level) : 0;
}

namespace {

// Counts the castles of an old province and those of them the clan owns.
void CountCastles(const kuni* group, const daimyou* clan, int32_t* all, int32_t* owned) {
  for (auto* n = group->castles.begin(); n != nullptr; n = n->next) {
    const castle* c = vlib::ptr_list<castle*>::value(n);
    if (c == nullptr) continue;
    ++*all;
    if (c->GetOwnerClan() == clan) ++*owned;
  }
}

}  // namespace

int32_t CheckPostClaim(const kind20* post, const daimyou* b, int32_t relaxed, int32_t* reason, int32_t look_up_rank,
                       const kind20* rank) {
  int32_t local = 0;
  int32_t& why = reason != nullptr ? *reason : local;
  why = -2;
  if (post == nullptr || !post->IsValid()) return 0;
  const int32_t index = IndexOf(post);
  const bool clan_valid = IsValidPtr(b);
  if (clan_valid && index == 0 && (b->lord == nullptr || b->lord->family_group != 25)) {
    why = 5;
    return 0;
  }
  if (index == 1 || index == 2) {
    why = 6;
    return 0;
  }
  if (IsValidPtr(post->holder)) {
    why = 0;
    return 0;
  }
  if (!clan_valid) {
    why = -1;
    return 1;
  }
  if (post->home != nullptr && post->home->IsValid()) {
    int32_t all = 0;
    int32_t owned = 0;
    CountCastles(post->home, b, &all, &owned);
    const bool held = all == 0 || (relaxed == 0 ? owned == all : owned >= 1);
    if (!held) {
      why = 3;
      return 0;
    }
  }
  if (look_up_rank != 0) rank = GetRankRecord(b);
  const int32_t d = rank != nullptr ? rank->level : INT_MAX;
  const int32_t t = post->level;
  if (!(t == d - 1 || t == 7 || (relaxed != 0 && t < d))) {
    why = 2;
    return 0;
  }
  if (post->home_region != nullptr && post->home_region->IsValid()) {
    int32_t all = 0;
    int32_t owned = 0;
    for (auto* n = post->home_region->members.begin(); n != nullptr; n = n->next) {
      if (const kuni* member = vlib::ptr_list<kuni*>::value(n)) CountCastles(member, b, &all, &owned);
    }
    all = std::max(all, 1);
    if (owned != all && (relaxed == 0 || owned * 100 / all < GetScriptParam(630))) {
      why = 4;
      return 0;
    }
  }
  if (relaxed != 0) {
    why = -1;
    return 1;
  }
  const gundan* corps = b->GetFirstCorps();
  if (IsValidPtr(corps) && corps->money >= GetPostCost(t)) {
    why = -1;
    return 1;
  }
  why = 7;
  return 0;
}
