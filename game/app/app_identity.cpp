// The game's names given to the application base.

#include "game/app/user_data_folder.h"
#include "game/app/zora26app.h"
#include "platform/core/not_built_yet.h"

namespace {
const char* const kProduct[4] = {"ZORA26", "ZORA26_TC", "ZORA26_SC", "ZORA26_EN"};
const char16_t* const kProductWide[4] = {u"ZORA26", u"ZORA26_TC", u"ZORA26_SC", u"ZORA26_EN"};
int LanguageIndex() {
  int l = qd3dapp::GetLanguage();
  return (l >= 0 && l <= 3) ? l : 0;
}
}  // namespace

const char* GetLanguageProductName() { return kProduct[LanguageIndex()]; }
const char* zora26app::GetProductName() { return GetLanguageProductName(); }
const char16_t* zora26app::GetProductFolderName() { return kProductWide[LanguageIndex()]; }
const char16_t* zora26app::GetWindowClassName() { return u"QV_ZORAVELA26_WINDOW"; }
const char* zora26app::GetMutexName() { return "QV_ZORAVELA26_MUTEX"; }
const char16_t* zora26app::GetTitle() {
  // One title for the two Chinese editions, another for Japanese and English.
  int l = LanguageIndex();
  return (l == 1 || l == 2) ? u"ZORAVELA 26" : u"Zoravela 26";
}
const char* zora26app::GetConfigKeyName() { return "Configs"; }

void zora26app::GetFrameInterval(int32_t* interval, int32_t* second) {
  if (ThirtyFrameMode() != 0) {
    if (interval != nullptr) *interval = 33;
    if (second != nullptr) *second = 200;
    return;
  }
  qd3dapp::GetFrameInterval(interval, second);
}

int32_t zora26app::Render() {
  NOT_BUILT_YET("app/zora26app::Render");
  return 0;
}
