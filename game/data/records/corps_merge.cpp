#include "game/data/records/corps_merge.h"

#include <climits>
#include <vector>

#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_owner.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_transfers.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/province.h"
#include "game/data/records/play_data.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_rules.h"

namespace {

constexpr int32_t kSupporting = 2;
constexpr int32_t kFundsStatistic = 3;
constexpr int32_t kNewCorpsLeader = 17;

kuni* KuniOf(const castle* c) {
  CWorldDatabase* world = GetWorldDatabase();
  const province* here = world != nullptr && c != nullptr ? world->GetProvince(c->province_index) : nullptr;
  return here != nullptr && world != nullptr ? world->GetKuni(here->old_province) : nullptr;
}

}  // namespace

int32_t GetOrdinal(const gundan* corps) {
  if (corps == nullptr || corps->clan == nullptr) return -1;
  int32_t at = 0;
  for (const WeakRef<gundan>& ref : corps->clan->corps_list) {
    if (ref.object == corps) return at;
    ++at;
  }
  return -1;
}

void StopSupportOf(const daimyou* clan, const gundan* corps) {
  if (clan == nullptr) return;
  for (const WeakRef<gundan>& ref : clan->corps_list) {
    gundan* other = ref.Get();
    if (other == nullptr || other == corps) continue;
    if (CorpsOrderMode(*other) == kSupporting && other->target_corps == corps) {
      SetCorpsOrderMode(*other, 0);
      other->target_corps = nullptr;
    }
  }
}

gundan* PickMergeTarget(const gundan* corps) {
  if (corps == nullptr || corps->clan == nullptr) return nullptr;
  std::vector<gundan*> nearest;
  int32_t best = INT_MAX;
  for (const WeakRef<gundan>& ref : corps->clan->corps_list) {
    gundan* other = ref.Get();
    if (other == nullptr || other == corps) continue;
    for (auto* a = corps->castle_list.begin(); a != nullptr; a = a->next) {
      for (auto* b = other->castle_list.begin(); b != nullptr; b = b->next) {
        const int32_t steps = KuniDistance(KuniOf(vlib::ptr_list<castle*>::value(a)),
                                           KuniOf(vlib::ptr_list<castle*>::value(b)), false);
        if (steps < best) {
          best = steps;
          nearest.assign(1, other);
        } else if (steps == best && (nearest.empty() || nearest.back() != other)) {
          nearest.push_back(other);
        }
      }
    }
  }
  if (nearest.empty()) return nullptr;
  if (nearest.size() == 1) return nearest.front();
  gundan* pick = nullptr;
  for (gundan* c : nearest) {
    if (IsLedByPlayer(c)) continue;
    if (pick == nullptr || GetOrdinal(c) < GetOrdinal(pick)) pick = c;
  }
  return pick;
}

void MergeCorps(gundan* corps, gundan* target, int32_t quiet) {
  if (corps == nullptr || corps == target) return;
  daimyou* clan = corps->clan;
  const bool isMain = IsMainCorps(corps);
  if (target == nullptr) target = isMain ? PickMergeTarget(corps) : (clan != nullptr ? clan->GetFirstCorps() : nullptr);
  if (target == nullptr || target == corps) return;
  gundan* dissolved = corps;
  gundan* receiver = target;
  if (isMain) {
    dissolved = target;
    receiver = corps;
  }
  bushou* formerLeader = dissolved->leader;
  std::vector<castle*> castles;
  for (auto* n = dissolved->castle_list.begin(); n != nullptr; n = n->next) castles.push_back(vlib::ptr_list<castle*>::value(n));
  for (castle* c : castles) TransferToCorps(c, receiver, quiet);
  StopSupportOf(clan, dissolved);
  CWorldDatabase* world = GetWorldDatabase();
  if (world != nullptr) {
    // Everyone still serving the dissolved corps, the officers yet to
    // appear among them, follows it.
    for (bushou* officer : world->bushou_table) {
      if (officer != nullptr && officer->corps.Get() == dissolved) MoveToCorps(officer, receiver);
    }
  }
  const int32_t funds = dissolved->money;
  receiver->AddMoney(funds);
  if (IsLedByPlayer(receiver)) AddPlayStatistic(kFundsStatistic, funds);
  dissolved->money = 0;
  receiver->AddMuskets(dissolved->muskets);
  dissolved->muskets = 0;
  if (world != nullptr) {
    for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
      unit* army = vlib::ptr_list<unit*>::value(n);
      if (IsValidPtr(army) && army->owner.Get() == dissolved) army->owner.Set(receiver);
    }
  }
  if (formerLeader != nullptr) OnChanged(formerLeader, kNewCorpsLeader, 0, 0);
  dissolved->Disband();
  if (world != nullptr) world->ReleaseCorps(dissolved);
  WorldAi().RecheckPendingProposals();
  ReviewAllCorps(clan);
}

void gundan::MergeInto(gundan* target) { MergeCorps(this, target, 0); }
