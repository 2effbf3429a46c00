#pragma once
// The buffered text log: a process-wide log that queues lines in memory and
// writes them to its file when flushed. The application binds it at
// start-up to "ZORA26.txt" in the product's documents folder and ends it
// with the marker "\r\nlog end.". Nothing in the program queues lines, so
// the file receives only what EndLog writes.
//
// The file is shared with the UTF-16 log file: binding never truncates it
// and every write goes to the file's end as it is at that moment (the log
// file keeps writing after the binding), so neither log destroys the
// other's text.

#include <cstdint>
#include <string>

#include "platform/win/sync.h"

class File;

class LogBuffer {
 public:
  // The log, built on first use; destroyed at exit (which ends it).
  static LogBuffer& GetInstance();

  // Binds the output file, replacing any earlier one. On failure
  // "<path> failed to create file" goes to the log file and the log keeps
  // no output.
  void CreateFile(const std::string& path);
  // 0 when the application runs without a log file.
  void SetCapacity(int32_t n);
  int32_t GetCapacity();
  // Writes and drops the queued lines.
  void Flush();
  // Final flush, the end marker, and the file is closed.
  void EndLog();

  bool HasOutput();

 private:
  struct Line;
  LogBuffer();
  ~LogBuffer();
  LogBuffer(const LogBuffer&) = delete;
  LogBuffer& operator=(const LogBuffer&) = delete;
  void DropLines();
  void SeekToEnd();

  File* output_ = nullptr;  // owned
  std::string path_;        // of the output
  Line* lines_ = nullptr;   // ring sentinel, engine heap category 9
  uint64_t lineCount_ = 0;
  int32_t capacity_ = 500;
  win::CriticalSection lock_;
};
