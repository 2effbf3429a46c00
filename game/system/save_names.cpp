#include "game/system/save_names.h"

#include "lib/qwinsys/qd3dapp.h"

const char* GetSaveLanguageTag() {
  switch (qd3dapp::GetLanguage()) {
    case 1: return "TC";
    case 2: return "SC";
    default: return "";
  }
}
