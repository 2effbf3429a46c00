#include "game/platform/code_page.h"

#include "lib/qwinsys/qd3dapp.h"
#include "platform/win/codepage.h"

int GetLanguageCodePage() {
  switch (qd3dapp::GetLanguage()) {
    case 1: return 950;
    case 2: return 936;
    case 3: return 1252;
    default: return 932;
  }
}

const char* GetLocaleName() {
  switch (qd3dapp::GetLanguage()) {
    case 1: return "chinese-traditional_taiwan.950";
    case 2: return "chinese-simplified_china.936";
    case 3: return "english_usa.1252";
    default: return "japanese_japan.932";
  }
}

int WholeCharacterLength(const char* text, int length, int codePage) {
  int i = 0;
  while (i < length) {
    if (win::IsDBCSLeadByteEx(static_cast<uint32_t>(codePage), static_cast<uint8_t>(text[i]))) {
      if (i + 1 >= length) return i;
      i += 2;
    } else {
      ++i;
    }
  }
  return length;
}
