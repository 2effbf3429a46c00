#include "game/ui/save_thread.h"

#include "platform/core/not_built_yet.h"

bool IsSaveThreadSaving() {
  NOT_BUILT_YET("ui/IsSaveThreadSaving");
  return false;
}
