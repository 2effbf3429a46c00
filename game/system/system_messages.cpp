#include "game/system/system_messages.h"

#include "platform/core/not_built_yet.h"

const char16_t* GetSystemMessage(int) {
  NOT_BUILT_YET("GetSystemMessage");
  return u"";
}
