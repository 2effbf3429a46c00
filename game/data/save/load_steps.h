#pragma once
// Small steps over the world that a game's set-up, the read frame and the
// load driver run: the clean-up of user-made officers at a game start, the
// repair of the player's corps lists and the clans' date stamp after a
// load, the reset of the selection records and the rules' date marker.

#include "game/data/records/game_date.h"

class bushou;

// Takes the user-made officers 5133-6132 out of play and wipes them, then
// removes officers of categories 1 and 9 from the world's officer lists.
void ClearUserMadeOfficers();
// RepairPlayerCastleCorps (the load driver) and ResetSelectionState (the
// read frame) are declared with the read frame's steps in world_load.h.
// Every clan of the clan list takes the current date and hour.
void StampClanDates();

// The rules' global date marker.
GameDate& RulesDateMarker();

namespace testing_clock_glue {
// Replaces the take-out-of-play of an officer (null restores the record's
// own).
void SetRemoveFromPlay(void (*remove)(bushou*));
}  // namespace testing_clock_glue
