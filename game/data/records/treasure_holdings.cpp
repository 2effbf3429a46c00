#include "game/data/records/treasure_holdings.h"

#include <algorithm>
#include <vector>

#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/list_copy.h"
#include "game/data/records/record_stubs.h"

namespace {

constexpr int32_t kOutOfWorld = 2;
constexpr int32_t kHeld = 1;
// The kind rank of a treasure whose kind is not known.
constexpr int32_t kUnknownKind = 8;

int32_t Grade(const kahou* t) { return t->keys[0]; }
int32_t OrderKey(const kahou* t) { return t->keys[1]; }
int32_t KindRank(const kahou* t) {
  const int32_t type = t->GetType();
  return type >= 0 && type < kUnknownKind ? type : kUnknownKind;
}

bool IsBetter(const kahou* a, const kahou* b) {
  if (Grade(a) != Grade(b)) return Grade(a) > Grade(b);
  if (KindRank(a) != KindRank(b)) return KindRank(a) < KindRank(b);
  if (OrderKey(a) != OrderKey(b)) return OrderKey(a) < OrderKey(b);
  return IndexOf(a) < IndexOf(b);
}

void ReleaseOne(kahou* treasure) {
  vlib::ptr_list<kahou*> one;
  one.push_back(treasure);
  ReleaseTreasures(one);
}

}  // namespace

kahou* GetBestTreasure(const bushou* officer) {
  if (officer == nullptr) return nullptr;
  kahou* best = nullptr;
  for (kahou* t : CopyOf(officer->treasures)) {
    if (t != nullptr && (best == nullptr || IsBetter(t, best))) best = t;
  }
  return best;
}

void SortTreasures(bushou* officer) {
  if (officer == nullptr || officer->treasures.size() < 2) return;
  std::vector<kahou*> order = CopyOf(officer->treasures);
  order.erase(std::remove(order.begin(), order.end(), nullptr), order.end());
  std::stable_sort(order.begin(), order.end(), [](const kahou* a, const kahou* b) { return OrderKey(a) < OrderKey(b); });
  std::stable_sort(order.begin(), order.end(), [](const kahou* a, const kahou* b) { return Grade(a) > Grade(b); });
  kahou* best = GetBestTreasure(officer);
  auto at = std::find(order.begin(), order.end(), best);
  if (at != order.end()) std::rotate(order.begin(), at, at + 1);
  officer->treasures.clear();
  for (kahou* t : order) officer->treasures.push_back(t);
}

void ReleaseTreasures(const vlib::ptr_list<kahou*>& treasures) {
  std::vector<bushou*> holders;
  for (kahou* treasure : CopyOf(treasures)) {
    if (treasure == nullptr) continue;
    bushou* holder = treasure->holder;
    if (IsValidPtr(holder)) {
      if (std::find(holders.begin(), holders.end(), holder) == holders.end()) holders.push_back(holder);
      holder->RemoveTreasure(treasure);
    }
    treasure->holder = nullptr;
    treasure->previous = nullptr;
    if (treasure->GetState() != kOutOfWorld) treasure->state = (treasure->state & ~3) | 0;
  }
  for (bushou* holder : holders) SortTreasures(holder);
}

void SetTreasureState(kahou* treasure, int32_t state) {
  if (treasure == nullptr || state < 0 || state > 3) return;
  const int32_t old = treasure->GetState();
  CWorldDatabase* world = GetWorldDatabase();
  if (state == kOutOfWorld && old != kOutOfWorld) {
    if (world != nullptr) world->kahouList.remove(treasure);
    if (treasure->holder != nullptr) OnTreasureLost(treasure->holder, treasure);
    ReleaseOne(treasure);
  } else if (state != kOutOfWorld && old == kOutOfWorld) {
    if (world != nullptr && !world->kahouList.contains(treasure)) world->kahouList.push_back(treasure);
  }
  treasure->state = (treasure->state & ~3) | state;
}

void GiveTreasure(bushou* officer, kahou* treasure, bushou* previousHolder, int32_t rememberPrevious) {
  if (officer == nullptr || treasure == nullptr) return;
  ReleaseOne(treasure);
  if (previousHolder != nullptr) previousHolder->RemoveTreasure(treasure);
  officer->AddTreasure(treasure);
  treasure->holder = officer;
  if (rememberPrevious != 0) treasure->previous = previousHolder;
  SetTreasureState(treasure, kHeld);
  SortTreasures(officer);
}
