#pragma once
// The text of the program's log file in a test home folder: UTF-16LE after
// its byte-order mark, line ends as '\n', as UTF-8 for the assertions.

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/win/codepage.h"

inline std::string ReadLogText(const std::string& home) {
  std::ifstream in(home + "/Quorvane/ZORA26/ZORA26.txt", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::u16string wide;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    char16_t c =
        static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
    if (c != u'\r') wide += c;
  }
  return win::Utf16ToUtf8(wide);
}
