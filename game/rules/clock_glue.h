#pragma once
// Small operations that bind the world database to the phases and the
// frame loop: the clean-up of user-made officers at a game start, the
// repair of the player's corps lists after a load, the clans' date stamp
// after a load, the reset of the selection records, the clock's hourly
// advance and the HUD's pending step.

#include <cstdint>

#include "game/data/records/game_date.h"
#include "game/data/save/world_load.h"

class bushou;
class SceneEffect;
struct ObjectRef;

// The timed map effect: a weak reference to a scene effect (pointer and
// serial) and the time it has left, in the frame step's time unit.
struct TimedMapEffect {
  SceneEffect* effect = nullptr;
  uint32_t serial = 0;
  int32_t remaining = 0;

  bool IsAlive() const;
  // Stops the effect and forgets it.
  void StopAndClear();
};
// The one timed map effect the map plays at a time.
TimedMapEffect& TimedMapEffectState();
// One frame of the timed effect: a finished effect is stopped; otherwise
// its remaining time goes down by the frame's elapsed time and the effect
// is stopped when none is left.
void TickTimedMapEffect(TimedMapEffect& state, int32_t elapsed);
// The frame step's call with the application's elapsed frame time.
void TimedMapEffectTick();

// Advances the clock one hour: 0 on a change of month, else 1; 0 without a
// play data (the clock takes that as a month change).
int32_t AdvanceClockHour();
// Takes the user-made officers 5133-6132 out of play and wipes them, then
// removes officers of categories 1 and 9 from the world's officer lists.
void ClearUserMadeOfficers();
// RepairPlayerCastleCorps (the load driver) and ResetSelectionState (the
// read frame) are declared with the read frame's steps in world_load.h.
// Every clan of the clan list takes the current date and hour.
void StampClanDates();
// The map HUD's pending step when the HUD exists, phase 5 is current and
// the HUD reports a pending step; else 0.
int32_t RunHudStepIfShown();

// The rules' global date marker.
GameDate& RulesDateMarker();
// The selection records of the command layer and the map HUD; null while
// those layers do not exist.
ObjectRef* CommandSelectionRef();
ObjectRef* HudSelectionRef();

namespace testing_clock_glue {
// Replaces the take-out-of-play of an officer (null restores the rules').
void SetRemoveFromPlay(void (*remove)(bushou*));
}  // namespace testing_clock_glue
