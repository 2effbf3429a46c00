#include "game/screens/option_pages.h"

#include "platform/core/not_built_yet.h"

const OptionPageRow* GetOptionPageDefaults(int32_t, int32_t* count) {
  NOT_BUILT_YET("screens/GetOptionPageDefaults");
  if (count != nullptr) *count = 0;
  return nullptr;
}

bool OptionRowApplies(int32_t, int32_t, int32_t) {
  NOT_BUILT_YET("screens/OptionRowApplies");
  return false;
}
