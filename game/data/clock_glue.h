#pragma once
// Small operations that bind the world database to the phases and the
// frame loop: the clean-up of user-made officers at a game start, the
// repair of the player's corps lists after a load, the clans' date stamp
// after a load, the reset of the selection records, the clock's hourly
// advance and the HUD's pending step.

#include <cstdint>

#include "game/data/game_date.h"
#include "game/data/world_load.h"

class bushou;
struct ObjectRef;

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
