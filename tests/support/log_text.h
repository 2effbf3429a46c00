#pragma once
// The text of the program's log file in a test home folder: UTF-16LE after
// its byte-order mark, line ends as '\n', as UTF-8 for the assertions; and
// a home folder of a test's own for the log to go to.

#include <stdlib.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/base/log_file.h"
#include "platform/win/codepage.h"
#include "tests/support/temp_home.h"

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

// ZORA26_HOME in a fresh folder with the log folder made and the log
// started afresh, for as long as the object lives; the old home comes back
// after.
class ScopedLogHome {
 public:
  ScopedLogHome() { testing_log::Reset(); }
  ~ScopedLogHome() { testing_log::Reset(); }
  ScopedLogHome(const ScopedLogHome&) = delete;
  ScopedLogHome& operator=(const ScopedLogHome&) = delete;

  const std::string& Folder() const { return home_.path(); }
  std::string Log() const { return ReadLogText(home_.path()); }

 private:
  test_support::ScopedHome home_{"zora_log"};
};
