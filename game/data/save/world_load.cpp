#include "game/data/save/world_load.h"

#include "game/data/database/world_database.h"
#include "platform/core/not_built_yet.h"

void ApplyFaceEditPack() { NOT_BUILT_YET("data/ApplyFaceEditPack"); }
