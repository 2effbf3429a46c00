#include "game/base/file.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "engine/system/qvgl_file_system.h"
#include "engine/system/qvgl_system.h"
#include "game/base/error_text.h"
#include "game/base/log_file.h"
#include "game/base/paths.h"
#include "platform/win/codepage.h"

using engine::QvglFileSystem;
using engine::QvglFsHandle;

namespace {

constexpr int32_t kPriority = 2;

QvglFsHandle EngineHandle(int64_t handle) { return static_cast<QvglFsHandle>(handle); }

// Polls the engine while the handle's request is in the given state; the
// state it ends in.
int32_t WaitWhile(QvglFileSystem* fs, QvglFsHandle handle, int32_t pending) {
  for (;;) {
    int32_t state = QvglFileSystem::GetStatus(fs, handle, nullptr);
    if (state != pending) return state;
    win::Sleep(0);
  }
}

CalendarTime FromEngineTime(const engine::QvglFsDateTime& t) {
  CalendarTime c;
  c.Set(t.year, t.month, t.day, t.hour, t.minute, t.second);
  return c;
}

// Size and times of the engine's record; a creation or access time that
// reads as the timestamp 0 is taken from the write time.
void TakeEngineInfo(const engine::QvglFsInfo& info, FileInfo* out) {
  out->size = info.size;
  out->written = FromEngineTime(info.written);
  out->created = FromEngineTime(info.created);
  out->accessed = FromEngineTime(info.accessed);
  if (out->created.ToTimestamp() == 0) out->created = out->written;
  if (out->accessed.ToTimestamp() == 0) out->accessed = out->written;
}

// A time of the current entry, as a calendar record or raw.
bool EntryTime(const win::FindData* entry, win::FileTime win::FindData::*field, CalendarTime* out) {
  if (entry == nullptr) return false;
  *out = CalendarTime::FromFileTime(entry->*field);
  return true;
}

bool EntryTimeRaw(const win::FindData* entry, win::FileTime win::FindData::*field, win::FileTime* out) {
  if (entry == nullptr) return false;
  *out = entry->*field;
  return true;
}

void CopyPath(char* out, size_t room, const char* path) {
  size_t n = std::min(std::strlen(path), room - 1);
  std::memcpy(out, path, n);
  out[n] = 0;
}

}  // namespace

// ---- CalendarTime ----

CalendarTime CalendarTime::FromFileTime(win::FileTime time) {
  CalendarTime c;
  win::FileTime local = 0;
  if (!win::FileTimeToLocalFileTime(time, &local)) {
    LogLastError("FileTimeToLocalFileTime !");
    return c;
  }
  win::SystemTime st{};
  if (!win::FileTimeToSystemTime(local, &st)) {
    LogLastError("FileTimeToSystemTime !");
    return c;
  }
  return FromSystemTime(st);
}

CalendarTime CalendarTime::FromSystemTime(const win::SystemTime& time) {
  CalendarTime c;
  c.Set(time.year, time.month, time.day, time.hour, time.minute, time.second);
  return c;
}

CalendarTime CalendarTime::Now() {
  win::SystemTime st = win::GetLocalTime();
  std::tm t{};
  t.tm_sec = st.second;
  t.tm_min = st.minute;
  t.tm_hour = st.hour;
  t.tm_mday = st.day;
  t.tm_mon = st.month - 1;
  t.tm_year = st.year - 1900;
  t.tm_isdst = -1;
  std::mktime(&t);  // fills the weekday, the day of the year and the daylight flag
  CalendarTime c;
  c.second = t.tm_sec;
  c.minute = t.tm_min;
  c.hour = t.tm_hour;
  c.day = t.tm_mday;
  c.month = t.tm_mon;
  c.year = t.tm_year;
  c.weekday = t.tm_wday;
  c.yearDay = t.tm_yday;
  c.daylight = t.tm_isdst;
  return c;
}

void CalendarTime::Set(int32_t y, int32_t mo, int32_t d, int32_t h, int32_t mi, int32_t s) {
  Clear();
  year = y;
  month = mo;
  day = d;
  hour = h;
  minute = mi;
  second = s;
}

int64_t CalendarTime::ToTimestamp() const {
  std::tm t{};
  t.tm_sec = second;
  t.tm_min = minute;
  t.tm_hour = hour;
  t.tm_mday = day;
  t.tm_mon = month > 0 ? month - 1 : month;
  t.tm_year = year - 1900;
  t.tm_wday = weekday;
  t.tm_yday = yearDay;
  t.tm_isdst = daylight;
  return static_cast<int64_t>(std::mktime(&t));
}

// ---- File ----

File::File() = default;

File::~File() {
  if (handle_ != -1 && open_ != 0) Close();
}

QvglFileSystem* File::FileSystem() {
  engine::QvglSystem* system = engine::QvglSystem::GetCurrent();
  return system != nullptr ? system->FileSystem() : nullptr;
}

void File::ClearPath() { std::memset(path_, 0, sizeof path_); }

uint32_t File::ModeFromFlags(uint32_t flags) {
  return (flags & 3) | ((flags >> 12 << 2) & 0xF) | ((flags >> 8 << 6) & 0xFF);
}

uint32_t File::Tell() {
  uint64_t position = 0;
  QvglFileSystem::Seek(FileSystem(), EngineHandle(handle_), 0, 1, &position, true);
  return static_cast<uint32_t>(position);
}

std::string File::GetName() {
  FileInfo info;
  GetInfo(&info);
  char name[sizeof info.path];
  if (GetBaseName(info.path, name, sizeof name) != 0) return std::string();
  return name;
}

std::string File::GetPath() {
  FileInfo info;
  GetInfo(&info);
  return info.path;
}

int32_t File::SetPath(const char* path) {
  ClearPath();
  if (path != nullptr) CopyPath(path_, sizeof path_, path);
  return 0;
}

bool File::OpenString(const std::string& path, uint32_t flags) {
  if (path.empty()) return false;
  return Open(path.c_str(), flags);
}

bool File::Open(const char* path, uint32_t flags) {
  open_ = 0;
  handle_ = -1;
  ClearPath();
  QvglFileSystem* fs = FileSystem();
  bool ok = false;
  // A longer path would not fit the path field: refused rather than cut,
  // so that it can never name another file.
  if (path != nullptr && std::strlen(path) < sizeof path_) {
    CopyPath(path_, sizeof path_, path);
    QvglFsHandle h = 0;
    if (QvglFileSystem::Open(fs, path, ModeFromFlags(flags), kPriority, &h, nullptr, true) == 0) {
      if (WaitWhile(fs, h, engine::kFsOpenPending) == engine::kFsFinished) {
        handle_ = static_cast<int64_t>(h);
        open_ = 1;
        ok = true;
      } else {
        QvglFileSystem::Close(fs, &h, false);
      }
    }
  }
  if (!ok) {
    WriteLogText(nullptr, "file:");
    WriteLogText(nullptr, "failed to open file\n");
  }
  return ok;
}

int32_t File::Seek(int32_t offset, int32_t origin) {
  uint64_t position = 0;
  // Kept beyond the end, so that TouchAt can reserve room there.
  if (QvglFileSystem::Seek(FileSystem(), EngineHandle(handle_), offset, origin, &position, true) != 0) return -1;
  return static_cast<int32_t>(position);
}

bool File::TouchAt(uint32_t position) {
  Seek(static_cast<int32_t>(position), 0);
  const uint8_t mark = 0xFF;
  if (Write(&mark, 1) != 1) return false;
  Seek(static_cast<int32_t>(position), 0);
  return true;
}

uint32_t File::GetSize() {
  uint32_t position = Tell();
  uint32_t size = static_cast<uint32_t>(Seek(0, 2));
  Seek(static_cast<int32_t>(position), 0);
  return size;
}

uint32_t File::Read(void* buffer, uint32_t count) {
  if (count == 0) return 0;
  QvglFileSystem* fs = FileSystem();
  QvglFsHandle h = EngineHandle(handle_);
  uint64_t got = 0;
  if (QvglFileSystem::Read(fs, h, buffer, count, &got, true) != 0) return 0;
  if (WaitWhile(fs, h, engine::kFsReadPending) != engine::kFsFinished) return 0;
  return static_cast<uint32_t>(got);
}

uint32_t File::Write(const void* buffer, uint32_t count) {
  if (count == 0) return 0;
  uint64_t put = 0;
  if (QvglFileSystem::Write(FileSystem(), EngineHandle(handle_), buffer, count, &put, false) != 0) return 0;
  return static_cast<uint32_t>(put);
}

File* File::Release() {
  if (handle_ != -1) {
    QvglFsHandle h = EngineHandle(handle_);
    QvglFileSystem::Close(FileSystem(), &h, false);
    handle_ = -1;
  }
  ClearPath();
  return nullptr;
}

bool File::IsIdle() {
  if (open_ == 0) return false;
  int32_t state = QvglFileSystem::GetStatus(FileSystem(), EngineHandle(handle_), nullptr);
  return state < engine::kFsOpenPending || state > engine::kFsFlushPending;
}

void File::Close() {
  if (open_ == 0) return;
  QvglFsHandle h = EngineHandle(handle_);
  QvglFileSystem::Close(FileSystem(), &h, false);
  handle_ = -1;
  open_ = 0;
  ClearPath();
}

bool File::GetInfo(FileInfo* out) {
  *out = FileInfo{};
  CopyPath(out->path, sizeof out->path, path_);
  if (handle_ == -1 || open_ == 0) return true;
  engine::QvglFsInfo info{};
  if (QvglFileSystem::GetInfo(FileSystem(), EngineHandle(handle_), &info) != 0) return false;
  TakeEngineInfo(info, out);
  return true;
}

// ---- information by path ----

bool GetFileInfo(const std::string& path, FileInfo* out) {
  if (path.empty()) {
    *out = FileInfo{};
    return false;
  }
  return GetFileInfo(path.c_str(), out);
}

bool GetFileInfo(const char* path, FileInfo* out) {
  *out = FileInfo{};
  if (path == nullptr) return false;
  engine::QvglSystem* system = engine::QvglSystem::GetCurrent();
  QvglFileSystem* fs = system != nullptr ? system->FileSystem() : nullptr;
  engine::QvglFsInfo info{};
  QvglFsHandle h = 0;
  if (QvglFileSystem::OpenDirectory(fs, path, 0, kPriority, &info, &h, false) != 0) return false;
  CopyPath(out->path, sizeof out->path, path);
  TakeEngineInfo(info, out);
  QvglFileSystem::CloseDirectory(fs, &h, false);
  return true;
}

// ---- FileFinder ----

FileFinder::~FileFinder() { Close(); }

std::string FileFinder::GetFileName() {
  return current_ != nullptr ? win::Utf16ToUtf8(current_->fileName) : std::string();
}

std::string FileFinder::GetFilePath() {
  std::string path = root_;
  if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += '\\';
  return path + GetFileName();
}

std::string FileFinder::GetFileUrl() { return "file://" + GetFilePath(); }

std::string FileFinder::GetRoot() { return root_; }

bool FileFinder::GetWriteTime(CalendarTime* out) { return EntryTime(current_, &win::FindData::lastWriteTime, out); }

bool FileFinder::GetWriteTimeRaw(win::FileTime* out) {
  return EntryTimeRaw(current_, &win::FindData::lastWriteTime, out);
}

bool FileFinder::GetAccessTime(CalendarTime* out) { return EntryTime(current_, &win::FindData::lastAccessTime, out); }

bool FileFinder::GetAccessTimeRaw(win::FileTime* out) {
  return EntryTimeRaw(current_, &win::FindData::lastAccessTime, out);
}

bool FileFinder::GetCreationTime(CalendarTime* out) { return EntryTime(current_, &win::FindData::creationTime, out); }

bool FileFinder::GetCreationTimeRaw(win::FileTime* out) {
  return EntryTimeRaw(current_, &win::FindData::creationTime, out);
}

bool FileFinder::HasAttribute(uint32_t mask) { return current_ != nullptr && (current_->attributes & mask) != 0; }

bool FileFinder::IsDotEntry() {
  if (current_ == nullptr || (current_->attributes & win::FILE_ATTRIBUTE_DIRECTORY) == 0) return false;
  std::u16string_view name(current_->fileName);
  return name == u"." || name == u"..";
}

bool FileFinder::FindFirst(const char* pattern) {
  Close();
  root_.clear();
  next_ = &records_[0];
  char16_t wide[win::MAX_PATH];
  if (win::MultiByteToWideChar(win::CP_UTF8, pattern != nullptr ? pattern : "*.*", -1, wide, win::MAX_PATH) == 0) {
    Close();
    win::SetLastError(win::ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  search_ = win::FindFirstFile(wide, next_);
  if (search_ == nullptr) {
    win::DWORD error = win::GetLastError();
    Close();
    win::SetLastError(error);
    return false;
  }
  char16_t full[win::MAX_PATH];
  win::DWORD n = win::GetFullPathName(wide, win::MAX_PATH, full);
  root_ = n > 0 && n < win::MAX_PATH ? win::Utf16ToUtf8(std::u16string_view(full, n)) : win::Utf16ToUtf8(wide);
  size_t cut = root_.find_last_of("\\/");
  if (cut != std::string::npos) root_.erase(cut);
  return true;
}

bool FileFinder::FindNext() {
  if (search_ == nullptr) return false;
  win::FindData* former = current_ != nullptr ? current_ : (next_ == &records_[0] ? &records_[1] : &records_[0]);
  current_ = next_;
  next_ = former;
  return win::FindNextFile(search_, next_);
}

void FileFinder::Close() {
  if (search_ != nullptr) win::FindClose(search_);
  search_ = nullptr;
  current_ = nullptr;
  next_ = nullptr;
}
