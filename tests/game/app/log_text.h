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
  ScopedLogHome() {
    char tmpl[] = "/tmp/zora_log_XXXXXX";
    if (mkdtemp(tmpl) != nullptr) home_ = tmpl;
    const char* old = std::getenv("ZORA26_HOME");
    hadOld_ = old != nullptr;
    if (hadOld_) old_ = old;
    setenv("ZORA26_HOME", home_.c_str(), 1);
    std::filesystem::create_directories(home_ + "/Quorvane/ZORA26");
    testing_log::Reset();
  }
  ~ScopedLogHome() {
    testing_log::Reset();
    if (hadOld_) {
      setenv("ZORA26_HOME", old_.c_str(), 1);
    } else {
      unsetenv("ZORA26_HOME");
    }
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
  }
  ScopedLogHome(const ScopedLogHome&) = delete;
  ScopedLogHome& operator=(const ScopedLogHome&) = delete;

  const std::string& Folder() const { return home_; }
  std::string Log() const { return ReadLogText(home_); }

 private:
  std::string home_;
  std::string old_;
  bool hadOld_ = false;
};
