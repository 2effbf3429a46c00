#include "game/app/clock_glue.h"

#include "game/app/app_services.h"
#include "game/app/game_phase.h"
#include "game/render/scene_effect.h"
#include "game/screens/clock_menu_services.h"

int32_t RunHudStepIfShown() {
  if (!MapHudExists()) return 0;
  GamePhase* phase = GamePhaseManager::GetInstance().GetCurrentPhase();
  if (phase == nullptr || phase->Number() != phase_id::kInGame || !MapHudStepPending()) return 0;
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
