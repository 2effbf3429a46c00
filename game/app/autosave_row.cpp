#include "game/app/autosave_row.h"

#include "game/data/save/save_files.h"

void RunAutosaveRow() { MonthlyAutoSave(0); }
