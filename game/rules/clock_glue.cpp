#include "game/rules/clock_glue.h"

#include "game/app/app_services.h"
#include "game/app/game_phase.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/save/world_load.h"
#include "game/render/scene_effect.h"
#include "game/rules/game_clock.h"
#include "game/rules/object_ref.h"
#include "game/screens/clock_menu_services.h"
#include "platform/core/not_built_yet.h"

namespace {

constexpr int32_t kFirstUserOfficer = 5133;
constexpr int32_t kUserOfficerEnd = 6133;

// bushou::RemoveFromPlay(officer, none, 0, 0, none, 1).
void RulesRemoveFromPlay(bushou*) { NOT_BUILT_YET("bushou::RemoveFromPlay"); }
void (*g_removeFromPlay)(bushou*) = &RulesRemoveFromPlay;

// castle::SetCorpsRef's refresh of the castle after its owner changed.
void RefreshCastleOwner(castle*) { NOT_BUILT_YET("castle::SetCorpsRef"); }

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
ObjectRef* CommandSelectionRef() {
  NOT_BUILT_YET("CommandLayer::Selection");
  return nullptr;
}
ObjectRef* HudSelectionRef() {
  NOT_BUILT_YET("Hud::Selection");
  return nullptr;
}

int32_t AdvanceClockHour() { return AdvanceWorldClock() ? 1 : 0; }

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
    if (clan != nullptr) clan->load_date = now;
  }
}

void ResetSelectionState() {
  if (ObjectRef* ref = CommandSelectionRef()) ref->Clear();
  if (ObjectRef* ref = HudSelectionRef()) ref->Clear();
  RulesDateMarker().FromHours(0);
}

int32_t RunHudStepIfShown() {
  if (!MapHudExists()) return 0;
  GamePhase* phase = GamePhaseManager::GetInstance().GetCurrentPhase();
  if (phase == nullptr || phase->Number() != 5 || !MapHudStepPending()) return 0;
  return MapHudRunPendingStep();
}

bool TimedMapEffect::IsAlive() const { return effect != nullptr && serial != 0 && effect->serial == serial; }

void TimedMapEffect::StopAndClear() {
  SceneEffect::Stop(effect, 0, 1);
  effect = nullptr;
  serial = 0;
  remaining = 0;
}

TimedMapEffect& TimedMapEffectState() {
  static TimedMapEffect state;
  return state;
}

void TickTimedMapEffect(TimedMapEffect& state, int32_t elapsed) {
  if (!state.IsAlive()) return;
  if ((state.effect->flags & SceneEffect::kFinished) != 0) {
    state.StopAndClear();
    return;
  }
  if (state.remaining <= 0) return;
  state.remaining -= elapsed;
  if (state.remaining <= 0) state.StopAndClear();
}

void TimedMapEffectTick() { TickTimedMapEffect(TimedMapEffectState(), AppFrameElapsedTime()); }

namespace testing_clock_glue {
void SetRemoveFromPlay(void (*remove)(bushou*)) { g_removeFromPlay = remove != nullptr ? remove : &RulesRemoveFromPlay; }
}  // namespace testing_clock_glue
