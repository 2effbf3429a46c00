#include "game/data/database/world_view.h"

#include "game/battle/battle_scene.h"
#include "game/data/database/id_map_table.h"
#include "game/data/database/state_tests.h"
#include "game/data/database/world_database.h"
#include "game/rules/clock_glue.h"
#include "platform/core/not_built_yet.h"

void ClearHighlightSelections() { NOT_BUILT_YET("ClearHighlightSelections"); }
void ReleaseWorldView(int32_t) { NOT_BUILT_YET("ReleaseWorldView"); }
bool IsBattleModeActive() { return !IsOutsideBattleState(GetBattleFieldStateNumber()); }
bool IsBattleModeSet() { return GetBattleFieldStateNumber() != 0; }
void CreateWorldDatabase() { CWorldDatabase::CreateInstance(); }
// The database's one hook in the frame: the timed map effect counts down.
void SaveDataFrameStep() { TimedMapEffectTick(); }
void LoadFixedTable1550() { IdMapTable::GetInstance().Load(); }
