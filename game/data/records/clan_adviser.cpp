#include "game/data/records/clan_adviser.h"

#include <algorithm>
#include <cmath>

#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/player_context.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_steps.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/unit.h"

namespace {

const daimyou* PlayerClan() {
  const daimyou* clan = GetPlayerClan();
  return IsValidPtr(clan) ? clan : nullptr;
}

bool Excluded(const std::vector<const daimyou*>& excluded, const daimyou* clan) {
  return std::find(excluded.begin(), excluded.end(), clan) != excluded.end();
}

// The valid clans of the 148 slots, in index order, that f accepts.
template <class F>
std::vector<daimyou*> ClanSlots(F f) {
  std::vector<daimyou*> out;
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return out;
  for (daimyou* d : world->daimyou_table) {
    if (IsValidPtr(d) && f(d)) out.push_back(d);
  }
  return out;
}

// An army that attacks the clan or is attacked by it, or whose force
// lists it.
bool ClanInArmyAction(const daimyou* clan) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return false;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    const unit* army = vlib::ptr_list<unit*>::value(n);
    if (!IsValidPtr(army)) continue;
    if (GetPurpose(army) == 1) {
      if (GetCommandClan(army) == clan) return true;
      const castle* target = GetTargetCastle(army);
      if (IsValidPtr(target) && target->GetOwnerClan() == clan) return true;
    }
    const void* force = GetAttachedForce(army);
    if (force != nullptr && IsInMemberList(force, clan)) return true;
  }
  return false;
}

}  // namespace

// ---- Clan orders ----

bool ClanOrderByPrestige(const daimyou* a, const daimyou* b) {
  if (a->prestige != b->prestige) return a->prestige > b->prestige;
  const int32_t sa = SumCastleSoldiers(a);
  const int32_t sb = SumCastleSoldiers(b);
  if (sa != sb) return sa > sb;
  return a->GetIndex() < b->GetIndex();
}

bool ClanOrderBySoldiers(const daimyou* a, const daimyou* b) {
  const int32_t sa = SumCastleSoldiers(a);
  const int32_t sb = SumCastleSoldiers(b);
  if (sa != sb) return sa > sb;
  if (a->prestige != b->prestige) return a->prestige > b->prestige;
  return a->GetIndex() < b->GetIndex();
}

bool ClanOrderByFigure(const daimyou* a, const daimyou* b) {
  const int32_t fa = SumCorpsFigure(a, 1);
  const int32_t fb = SumCorpsFigure(b, 1);
  if (fa != fb) return fa > fb;
  return a->GetIndex() < b->GetIndex();
}

bool CandidateOrder(const AttackCandidate& a, const AttackCandidate& b) {
  const bool va = IsValidPtr(a.target);
  const bool vb = IsValidPtr(b.target);
  if (va != vb) return va;
  if (!va) return false;
  if (a.score != b.score) return a.score > b.score;
  const daimyou* ca = a.target->GetOwnerClan();
  const daimyou* cb = b.target->GetOwnerClan();
  const int32_t ia = ca != nullptr ? ca->GetIndex() : daimyou::kCapacity;
  const int32_t ib = cb != nullptr ? cb->GetIndex() : daimyou::kCapacity;
  return ia < ib;
}

// ---- Adviser queries ----

bool FindPlayerAttackTarget(AttackCandidate* out, const std::vector<const daimyou*>& excluded) {
  const daimyou* r = PlayerClan();
  gundan* corps = GetPlayerCorps();
  if (r == nullptr || !IsValidPtr(corps)) return false;
  std::vector<AttackCandidate> candidates;
  CollectCastlesInRange(candidates, nullptr, corps, 0, 2, 1);
  if (ClanInArmyAction(r)) return false;
  if (candidates.empty()) return false;
  std::vector<AttackCandidate> kept;
  for (const daimyou* d : ClanSlots([&](const daimyou* d) {
         return !Excluded(excluded, d) && IsInOwnerList(r, d) && AreAtWar(r, d);
       })) {
    for (const AttackCandidate& c : candidates) {
      if (c.target != nullptr && c.target->GetOwnerClan() == d && c.kind == 2) {
        kept.push_back(c);
        break;
      }
    }
  }
  if (kept.empty()) return false;
  std::stable_sort(kept.begin(), kept.end(), CandidateOrder);
  if (out != nullptr) *out = kept.front();
  return true;
}

bool IsPlayerAttackTargetReady(const AttackCandidate& entry) {
  if (PlayerClan() == nullptr || !IsValidPtr(GetPlayerCorps())) return false;
  int32_t result = 0;
  EvaluateCastleTarget(&result, entry.value_a, entry.value_b, GetPlayerCorps(), entry.target);
  return result == 2;
}

daimyou* FindPlayerTargetClan(const std::vector<const daimyou*>& excluded) {
  const daimyou* s = PlayerClan();
  if (s == nullptr) return nullptr;
  const int32_t own = SumCastleSoldiers(s);
  std::vector<daimyou*> kept = ClanSlots([&](const daimyou* d) {
    return !Excluded(excluded, d) && IsInOwnerList(s, d) && AreAtWar(s, d) &&
           GetScriptParam2(174, own, SumCastleSoldiers(d)) != 0;
  });
  if (kept.empty()) return nullptr;
  std::stable_sort(kept.begin(), kept.end(), ClanOrderBySoldiers);
  return kept.front();
}

bool IsPlayerClanInTopThird() {
  const daimyou* r = PlayerClan();
  CWorldDatabase* world = GetWorldDatabase();
  if (r == nullptr || world == nullptr) return false;
  std::vector<daimyou*> listed;
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    if (daimyou* c = vlib::ptr_list<daimyou*>::value(n)) listed.push_back(c);
  }
  std::vector<daimyou*> ordered;
  for (daimyou* c : listed) {
    if (IsValidPtr(c)) ordered.push_back(c);
  }
  std::stable_sort(ordered.begin(), ordered.end(), ClanOrderByPrestige);
  const auto at = std::find(ordered.begin(), ordered.end(), r);
  if (at == ordered.end()) return false;
  const int64_t k = (at - ordered.begin()) + 1;
  return static_cast<int64_t>(listed.size()) >= 3 * k;
}

bool IsPlayerClanInBottomThird() {
  const daimyou* r = PlayerClan();
  if (r == nullptr) return false;
  std::vector<daimyou*> members = ClanSlots([&](const daimyou* d) { return IsInOwnerList(r, d); });
  if (members.size() < 3) return false;
  std::stable_sort(members.begin(), members.end(), ClanOrderByFigure);
  const int64_t n = static_cast<int64_t>(members.size());
  const auto at = std::find(members.begin(), members.end(), r);
  const int64_t k = at == members.end() ? n : (at - members.begin()) + 1;
  const int64_t third = static_cast<int64_t>(std::lround(static_cast<double>(n) / 3.0));
  return k > n - third;
}
