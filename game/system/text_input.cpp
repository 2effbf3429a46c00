#include "game/system/text_input.h"

#include "platform/core/not_built_yet.h"

bool TextInput::Start(win::HWND, int32_t) {
  NOT_BUILT_YET("system/TextInput::Start");
  return false;
}
void TextInput::Stop() { NOT_BUILT_YET("system/TextInput::Stop"); }
