#include "game/base/code_page.h"

#include <cstring>

#include "game/base/temp_string_ring.h"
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

namespace {

uint32_t ResolveCodePage(int codePage) {
  return static_cast<uint32_t>(codePage == -1 ? GetLanguageCodePage() : codePage);
}

}  // namespace

int ToWide(const char* text, int codePage, char16_t* buffer, int capacity) {
  if (buffer == nullptr || capacity <= 0) return -1;
  std::memset(buffer, 0, static_cast<size_t>(capacity) * sizeof(char16_t));
  if (text == nullptr) return -1;
  if (*text == '\0') return 0;
  // With the terminator: the count includes it, 0 means no room or failure.
  int n = win::MultiByteToWideChar(ResolveCodePage(codePage), text, -1, buffer, capacity);
  if (n <= 0) {
    std::memset(buffer, 0, static_cast<size_t>(capacity) * sizeof(char16_t));
    return -1;
  }
  return n - 1;
}

const char16_t* ToWide(const char* text, int codePage) {
  char16_t* buffer = reinterpret_cast<char16_t*>(TempStringRing::GetInstance().NextBuffer());
  ToWide(text, codePage, buffer, TempStringRing::kBufferBytes / static_cast<int>(sizeof(char16_t)));
  return buffer;
}

const char* ToNarrow(const char16_t* text, int codePage, char* buffer, int size) {
  if (buffer == nullptr) {
    buffer = TempStringRing::GetInstance().NextNarrow();
    size = TempStringRing::kNarrowBytes;
  } else if (size > 0) {
    std::memset(buffer, 0, static_cast<size_t>(size));
  }
  if (size <= 0) return "";
  if (text == nullptr || *text == 0) return buffer;
  int n = win::WideCharToMultiByte(ResolveCodePage(codePage), text, -1, buffer, size);
  if (n <= 0) std::memset(buffer, 0, static_cast<size_t>(size));
  return buffer;
}
