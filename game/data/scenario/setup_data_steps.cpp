#include "game/data/scenario/setup_data_steps.h"

#include "game/data/files/item_data_files.h"
#include "game/data/save/load_steps.h"
#include "game/data/scenario/scenario_start.h"
#include "platform/core/not_built_yet.h"

bool AreWorkersIdle() {
  NOT_BUILT_YET("data/AreWorkersIdle");
  return true;
}
void StopBattleViewAndHighlights() { NOT_BUILT_YET("data/StopBattleViewAndHighlights"); }
void ResetSetUpOfficerTables() { NOT_BUILT_YET("data/ResetSetUpOfficerTables"); }
// The downloadable traits, tactics and treasures first (the edited officers
// placed afterwards may name them), then the user-made officer range is
// emptied for the officers the set-up places.
void PrepareScenarioSetUp() {
  NOT_BUILT_YET("data/ReadEditFilesKind3");
  LoadTokuseiDataFiles();
  LoadSenpouDataFiles();
  LoadKahouDataFiles();
  ClearUserMadeOfficers();
}
void RefreshClanTables() { NOT_BUILT_YET("data/RefreshClanTables"); }
void SetPlayerCastleFromClan(daimyou*) { NOT_BUILT_YET("data/SetPlayerCastleFromClan"); }
bool WorldAllowsSystemFileSave() {
  NOT_BUILT_YET("data/WorldAllowsSystemFileSave");
  return false;
}
// The chosen clan's scenario becomes a running game.
void PrepareNewGameWorld() { BeginPlay(); }
void PrepareNewGameWorldSecondPass() { NOT_BUILT_YET("data/PrepareNewGameWorldSecondPass"); }
void RefreshWorldLists() { NOT_BUILT_YET("data/RefreshWorldLists"); }
