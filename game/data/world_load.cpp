#include "game/data/world_load.h"

#include "game/data/world_database.h"
#include "platform/core/not_built_yet.h"

void RefreshWorld(int32_t) { NOT_BUILT_YET("RefreshWorld"); }
void PrepareScenarioState() { NOT_BUILT_YET("PrepareScenarioState"); }
void ApplyFaceEditPack() { NOT_BUILT_YET("ApplyFaceEditPack"); }
