#include "game/app/autosave_row.h"

#include "platform/core/not_built_yet.h"

void RunAutosaveRow() { NOT_BUILT_YET("TryAutosave"); }
