#include "game/screens/proposal_screens.h"

#include "platform/core/not_built_yet.h"

int32_t GetSpecialActionName(const kind21*, const char16_t**) {
  NOT_BUILT_YET("GetSpecialActionName");
  return 0;
}
