#include "game/data/save_files.h"

#include "platform/core/not_built_yet.h"

int32_t FinishSaveWrite(CWorldDatabase*, SaveGameJob*) {
  NOT_BUILT_YET("FinishSaveWrite");
  return -300;  // nothing can be written yet
}

void SetLastSaveError(CWorldDatabase*, int32_t) { NOT_BUILT_YET("SetLastSaveError"); }
