// Treasures handed from one officer to another (by default the lord of the
// giver's clan), or released when there is nobody to receive them, with
// the loyalty bookkeeping of their owners.

#include <algorithm>
#include <vector>

#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/list_copy.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/treasure_holdings.h"

namespace {

constexpr int32_t kTreasureLoyalty = 10;
constexpr int32_t kOfficerRefresh = 8;

bushou* DerivedReceiver(bushou* giver) {
  if (!IsValidPtr(giver) || IsClanLord(giver) || !IsValidPtr(giver->corps.Get())) return nullptr;
  daimyou* clan = giver->GetClan();
  return IsValidPtr(clan) && IsValidPtr(clan->lord) ? clan->lord : nullptr;
}

void AddOnce(std::vector<bushou*>& list, bushou* officer) {
  if (officer != nullptr && std::find(list.begin(), list.end(), officer) == list.end()) list.push_back(officer);
}

}  // namespace

void HandOverTreasures(bushou* giver, const vlib::ptr_list<kahou*>& given, bushou* receiver, int32_t keep,
                       int32_t fromGiver) {
  // The list may be the giver's own, which the hand-over empties.
  const std::vector<kahou*> treasures = CopyOf(given);
  if (treasures.empty()) return;
  if (!IsValidPtr(receiver)) receiver = DerivedReceiver(giver);
  const bool gift = keep != 0 && IsValidPtr(giver) && IsValidPtr(receiver);
  std::vector<bushou*> previousOwners;
  if (keep == 0 && receiver != nullptr) {
    for (kahou* t : treasures) {
      bushou* owner = t != nullptr ? t->holder : nullptr;
      if (!IsValidPtr(owner)) continue;
      AddOnce(previousOwners, owner);
      const daimyou* clan = owner->GetClan();
      if (IsValidPtr(clan) && clan->lord == receiver && owner->treasures.size() <= 1) {
        RecomputeOfficerValue(owner, kTreasureLoyalty, nullptr);
      }
    }
  }
  if (receiver == nullptr) {
    vlib::ptr_list<kahou*> all;
    for (kahou* t : treasures) all.push_back(t);
    ReleaseTreasures(all);
    return;
  }
  for (kahou* t : treasures) {
    if (t == nullptr) continue;
    bushou* owner = t->holder;
    bushou* source = nullptr;
    if (gift) {
      const bool sameClan = owner != nullptr && receiver->GetClan() == owner->GetClan();
      if (t->previous == giver && sameClan && receiver != owner && giver != owner) source = receiver;
    } else {
      source = fromGiver != 0 ? giver : owner;
    }
    GiveTreasure(receiver, t, source != owner ? source : nullptr, fromGiver);
    if (fromGiver != 0) t->previous = source;
  }
  RecomputeOfficerValue(receiver, kTreasureLoyalty, nullptr);
  if (keep == 0) {
    for (bushou* owner : previousOwners) RecomputeOfficerValue(owner, kOfficerRefresh, nullptr);
    RecomputeOfficerValue(receiver, kOfficerRefresh, nullptr);
  }
}
