#include "game/data/save/load_steps.h"

#include "game/base/object_ref.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/save/world_load.h"

namespace {

constexpr int32_t kFirstUserOfficer = 5133;
constexpr int32_t kUserOfficerEnd = 6133;

// bushou::RemoveFromPlay(officer, none, 0, 0, none, 1).
void RulesRemoveFromPlay(bushou* officer) { officer->RemoveFromPlay(); }
void (*g_removeFromPlay)(bushou*) = &RulesRemoveFromPlay;

// castle::SetCorpsRef's refresh of the castle after its owner changed.
void RefreshCastleOwner(castle* target) { target->RefreshAfterCorpsChange(); }

// The clan's first live corps among its first corps_count entries that
// lists the castle.
gundan* ListingCorps(const daimyou* clan, const castle* target) {
  int32_t left = clan->corps_count;
  for (const WeakRef<gundan>& entry : clan->corps_list) {
    if (left-- <= 0) break;
    gundan* corps = entry.Get();
    if (corps != nullptr && corps->HasCastle(target)) return corps;
  }
  return nullptr;
}

}  // namespace

GameDate& RulesDateMarker() {
  static GameDate marker;
  return marker;
}

void ClearUserMadeOfficers() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (int32_t i = kFirstUserOfficer; i < kUserOfficerEnd; ++i) {
    bushou* officer = world->GetBushou(i);
    if (officer == nullptr) continue;
    if (officer->IsValid()) {
      // Each test reads the status afresh: a step may change it.
      if (officer->status == 1) g_removeFromPlay(officer);
      if (officer->status == 7 || officer->status == 6) g_removeFromPlay(officer);
      if (officer->status == 3) g_removeFromPlay(officer);
    }
    officer->Reset();
  }
  vlib::ptr_list<bushou*> copy;
  copy.Assign(world->officerList.begin(), nullptr);
  for (auto* n = copy.begin(); n != nullptr; n = n->next) {
    bushou* officer = vlib::ptr_list<bushou*>::value(n);
    if (officer == nullptr || !officer->IsValid()) continue;
    const int32_t category = officer->GetIndexGroup();
    if (category != 1 && category != 9) continue;
    world->ReleaseBushou(officer);  // the database's RemoveOfficer
  }
}

void RepairPlayerCastleCorps() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (auto* n = world->castleList.begin(); n != nullptr; n = n->next) {
    castle* target = vlib::ptr_list<castle*>::value(n);
    if (target == nullptr || !target->IsPlayersClan()) continue;
    gundan* owner = target->corps.Get();
    if (owner == nullptr || owner->HasCastle(target)) continue;
    daimyou* clan = owner->clan;
    gundan* listing = ListingCorps(clan, target);
    gundan* main = clan->GetFirstCorps();
    if (listing == nullptr || main == nullptr) continue;
    if (listing != main) {
      listing->RemoveCastle(target);
      main->AddCastle(target);
    }
    if (target->corps.object != main) {
      target->corps.Set(main);
      RefreshCastleOwner(target);
    }
  }
}

void StampClanDates() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || world->play_data == nullptr) return;
  const GameDate now = world->play_data->current_date;
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    daimyou* clan = vlib::ptr_list<daimyou*>::value(n);
    if (clan != nullptr) clan->last_update = now;
  }
}

void ResetSelectionState() {
  if (ObjectRef* ref = WorldScreens().CommandSelection()) ref->Clear();
  if (ObjectRef* ref = WorldScreens().HudSelection()) ref->Clear();
  RulesDateMarker().FromHours(0);
}

namespace testing_clock_glue {
void SetRemoveFromPlay(void (*remove)(bushou*)) { g_removeFromPlay = remove != nullptr ? remove : &RulesRemoveFromPlay; }
}  // namespace testing_clock_glue
