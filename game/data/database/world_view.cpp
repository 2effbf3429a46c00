#include "game/data/database/world_view.h"

#include "game/data/database/world_links.h"
#include "game/data/database/id_map_table.h"
#include "game/data/database/state_tests.h"
#include "game/data/database/world_database.h"
#include "platform/core/not_built_yet.h"

void ClearHighlightSelections() { NOT_BUILT_YET("data/ClearHighlightSelections"); }
void ReleaseWorldView(int32_t) { NOT_BUILT_YET("data/ReleaseWorldView"); }
bool IsBattleModeActive() { return !IsOutsideBattleState(WorldBattle().FieldStateNumber()); }
bool IsBattleModeSet() { return WorldBattle().FieldStateNumber() != 0; }
void CreateWorldDatabase() { CWorldDatabase::CreateInstance(); }
// The database's one hook in the frame: the timed map effect counts down.
void SaveDataFrameStep() { WorldApp().TimedMapEffectStep(); }
void LoadFixedTable1550() { IdMapTable::GetInstance().Load(); }
