#include "game/data/world_view.h"

#include "game/data/world_database.h"
#include "platform/core/not_built_yet.h"

void ClearHighlightSelections() { NOT_BUILT_YET("ClearHighlightSelections"); }
void ReleaseWorldView(int32_t) { NOT_BUILT_YET("ReleaseWorldView"); }
bool IsBattleModeActive() {
  NOT_BUILT_YET("IsBattleModeActive");
  return false;
}
bool IsBattleModeSet() {
  NOT_BUILT_YET("IsBattleModeSet");
  return false;
}
void CreateWorldDatabase() { CWorldDatabase::CreateInstance(); }
void SaveDataFrameStep() { NOT_BUILT_YET("SaveDataFrameStep"); }
void LoadFixedTable1550() { NOT_BUILT_YET("LoadFixedTable1550"); }
