#include "game/data/setup_data_steps.h"

#include "game/data/scenario_start.h"
#include "platform/core/not_built_yet.h"

bool AreWorkersIdle() {
  NOT_BUILT_YET("AreWorkersIdle");
  return true;
}
void StopBattleViewAndHighlights() { NOT_BUILT_YET("StopBattleViewAndHighlights"); }
void ResetSetUpOfficerTables() { NOT_BUILT_YET("ResetSetUpOfficerTables"); }
void PrepareScenarioSetUp() { NOT_BUILT_YET("PrepareScenarioSetUp"); }
void RefreshClanTables() { NOT_BUILT_YET("RefreshClanTables"); }
void SetPlayerCastleFromClan(daimyou*) { NOT_BUILT_YET("SetPlayerCastleFromClan"); }
bool WorldAllowsSystemFileSave() {
  NOT_BUILT_YET("WorldAllowsSystemFileSave");
  return false;
}
// The chosen clan's scenario becomes a running game.
void PrepareNewGameWorld() { BeginPlay(); }
void PrepareNewGameWorldSecondPass() { NOT_BUILT_YET("PrepareNewGameWorldSecondPass"); }
void RefreshWorldLists() { NOT_BUILT_YET("RefreshWorldLists"); }
