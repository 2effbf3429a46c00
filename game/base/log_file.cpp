#include "game/base/log_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "game/base/code_page.h"
#include "platform/win/codepage.h"
#include "platform/win/dialog.h"
#include "platform/win/folders.h"

struct LogFile {
  int unused;
};

namespace {

constexpr int kWideChars = 1024;

struct LogState {
  std::mutex lock;  // guards everything below
  std::FILE* file = nullptr;
  bool openAttempted = false;
  char text[kLogLineBytes];
  char16_t wide[kWideChars + 1];  // room for the terminator
  LogFile handle{};
};

LogState& State() {
  static LogState* state = new LogState;  // lives to exit: threads may log late
  return *state;
}

// Writes count UTF-16 units as little-endian bytes, each "\n" as "\r\n",
// then flushes. Called under the lock.
void WriteUnits(LogState& s, const char16_t* units, size_t count) {
  unsigned char out[512];
  size_t used = 0;
  auto put = [&](char16_t c) {
    if (used + 2 > sizeof out) {
      std::fwrite(out, 1, used, s.file);
      used = 0;
    }
    out[used++] = static_cast<unsigned char>(c & 0xFF);
    out[used++] = static_cast<unsigned char>(c >> 8);
  };
  for (size_t i = 0; i < count; ++i) {
    if (units[i] == u'\n') put(u'\r');
    put(units[i]);
  }
  if (used != 0) std::fwrite(out, 1, used, s.file);
  std::fflush(s.file);
}

// Converts length bytes of s.text from the language's code page and writes
// them. Called under the lock.
void ConvertAndWrite(LogState& s, int length) {
  std::memset(s.wide, 0, sizeof s.wide);
  if (length <= 0) return;
  int n = win::MultiByteToWideChar(static_cast<uint32_t>(GetLanguageCodePage()), s.text, length,
                                   s.wide, kWideChars);
  if (n <= 0) return;
  WriteUnits(s, s.wide, static_cast<size_t>(n));
}

}  // namespace

LogHandle OpenLogFile() {
  LogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.openAttempted) {
    s.openAttempted = true;
    if (s.file == nullptr) {
      std::string path = testing_log::LogFilePath();
      if (!path.empty()) {
        // Rewritten at each start, then only ever appended to: the
        // buffered log writes into the same file, and a write at this
        // stream's own position would cover what it added.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0666);
        s.file = fd >= 0 ? ::fdopen(fd, "ab") : nullptr;
        if (s.file == nullptr && fd >= 0) ::close(fd);
        if (s.file != nullptr) {
          static const unsigned char kBom[2] = {0xFF, 0xFE};
          std::fwrite(kBom, 1, sizeof kBom, s.file);
          std::fflush(s.file);
        }
      }
    }
  }
  return &s.handle;
}

void WriteLog(LogHandle handle, const char* format, ...) {
  va_list args;
  va_start(args, format);
  WriteLogV(handle, format, args);
  va_end(args);
}

void WriteLogV(LogHandle, const char* format, va_list args) {
  if (format == nullptr) return;
  LogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.file == nullptr) return;
  int needed = std::vsnprintf(s.text, sizeof s.text, format, args);
  if (needed < 0) return;
  int length = needed;
  if (length >= kLogLineBytes) {
    // Cut: keep only whole characters of what fitted.
    length = WholeCharacterLength(s.text, kLogLineBytes - 1, GetLanguageCodePage());
  }
  ConvertAndWrite(s, length);
}

void WriteLogText(LogHandle, const char* text) {
  if (text == nullptr) return;
  LogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.file == nullptr) return;
  size_t length = std::strlen(text);
  int take = length < static_cast<size_t>(kLogLineBytes) ? static_cast<int>(length)
                                                         : WholeCharacterLength(text, kLogLineBytes - 1,
                                                                                GetLanguageCodePage());
  std::memcpy(s.text, text, static_cast<size_t>(take));
  ConvertAndWrite(s, take);
}

void WriteLogWide(LogHandle, const char16_t* text) {
  if (text == nullptr) return;
  LogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.file == nullptr) return;
  size_t n = 0;
  while (text[n] != 0) ++n;
  WriteUnits(s, text, n);
}

void DebugPrint(const char* format, ...) {
  va_list args;
  va_start(args, format);
  DebugPrintV(format, args);
  va_end(args);
}

void DebugPrintV(const char* format, va_list args) {
  if (format == nullptr) return;
  char buffer[kLogLineBytes];
  int needed = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (needed < 0) return;
  if (needed >= kLogLineBytes) {
    int length = WholeCharacterLength(buffer, kLogLineBytes - 1, GetLanguageCodePage());
    buffer[length] = '\0';
  }
  win::OutputDebugStringA(buffer);
}

namespace testing_log {

void Reset() {
  LogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.file != nullptr) std::fclose(s.file);
  s.file = nullptr;
  s.openAttempted = false;
}

std::string LogFilePath() {
  std::string folder;
  if (win::GetDocumentsFolder(folder) != win::ERROR_SUCCESS) return std::string();
  return folder + "/Quorvane/ZORA26/ZORA26.txt";
}

}  // namespace testing_log
