#include "game/app/loading_phase.h"

#include "platform/core/not_built_yet.h"

bool IsLoadingInProgress() {
  NOT_BUILT_YET("IsLoadingInProgress");
  return false;
}

void ReapLoaderThread() { NOT_BUILT_YET("ReapLoaderThread"); }
