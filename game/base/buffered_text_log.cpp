#include "game/base/buffered_text_log.h"

#include <cstdint>
#include <new>

#include "engine/system/engine_heap.h"
#include "game/base/file.h"
#include "game/base/log_file.h"

namespace {

// Lines and their ring live in this engine heap category.
constexpr int kLineCategory = 9;

// Open flags: read and write of an existing file; read and write, creating
// the file when it does not exist.
constexpr uint32_t kOpenExisting = 35;
constexpr uint32_t kOpenCreate = 4131;

constexpr char kEndMarker[] = "\r\nlog end.";

}  // namespace

struct LogBuffer::Line {
  Line* next;
  Line* prev;
  std::string text;
};

LogBuffer& LogBuffer::GetInstance() {
  static LogBuffer log;
  return log;
}

LogBuffer::LogBuffer() {
  void* memory = engine::EngineAlloc(kLineCategory, sizeof(Line), alignof(Line));
  if (memory != nullptr) {
    lines_ = new (memory) Line{nullptr, nullptr, std::string()};
    lines_->next = lines_->prev = lines_;
  }
}

LogBuffer::~LogBuffer() {
  EndLog();
  DropLines();
  if (lines_ != nullptr) {
    lines_->~Line();
    engine::EngineFree(kLineCategory, lines_);
    lines_ = nullptr;
  }
}

void LogBuffer::DropLines() {
  if (lines_ == nullptr) return;
  for (Line* line = lines_->next; line != lines_;) {
    Line* next = line->next;
    line->~Line();
    engine::EngineFree(kLineCategory, line);
    line = next;
  }
  lines_->next = lines_->prev = lines_;
  lineCount_ = 0;
}

void LogBuffer::CreateFile(const std::string& path) {
  win::CriticalSectionGuard guard(lock_);
  delete output_;
  output_ = new File;
  path_ = path;
  // An existing file is kept: the UTF-16 log file may already hold the
  // start-up report.
  if (output_->Open(path.c_str(), kOpenExisting) || output_->Open(path.c_str(), kOpenCreate)) return;
  WriteLog(nullptr, "%s failed to create file", path.c_str());
  delete output_;
  output_ = nullptr;
  path_.clear();
}

// The engine knows the file's size as it was at the open plus what this log
// wrote itself; the log file has gone on writing to the same file since.
// The listing gives the size it has now, and writing starts there.
void LogBuffer::SeekToEnd() {
  FileInfo info;
  if (GetFileInfo(path_, &info) && info.size >= 0 && info.size <= INT32_MAX) {
    output_->Seek(static_cast<int32_t>(info.size), 0);
  } else {
    output_->Seek(0, 2);
  }
}

void LogBuffer::SetCapacity(int32_t n) {
  win::CriticalSectionGuard guard(lock_);
  capacity_ = n;
}

int32_t LogBuffer::GetCapacity() {
  win::CriticalSectionGuard guard(lock_);
  return capacity_;
}

bool LogBuffer::HasOutput() {
  win::CriticalSectionGuard guard(lock_);
  return output_ != nullptr;
}

void LogBuffer::Flush() {
  win::CriticalSectionGuard guard(lock_);
  if (output_ != nullptr && lineCount_ > 0) {
    SeekToEnd();
    for (Line* line = lines_->next; line != lines_; line = line->next) {
      output_->Write(line->text.data(), static_cast<uint32_t>(line->text.size()));
    }
    output_->IsIdle();
  }
  DropLines();
}

void LogBuffer::EndLog() {
  win::CriticalSectionGuard guard(lock_);
  Flush();
  if (output_ == nullptr) return;
  SeekToEnd();
  output_->Write(kEndMarker, sizeof kEndMarker - 1);
  output_->Close();
  delete output_;
  output_ = nullptr;
  path_.clear();
}
