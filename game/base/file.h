#pragma once
// The game's files: blocking file objects over the engine's asynchronous
// file system, directory search, and file times as calendar records.
//
// A File issues one engine request per call and waits for it, so callers
// see an ordinary blocking file. Paths are UTF-8 of at most 255 bytes; '\'
// and '/' both separate folders. Files are 32-bit: positions and sizes are
// uint32_t. Nothing throws; failures are reported by the results named
// below. A File or FileFinder belongs to one thread at a time.
//
// Open flags (bits 0-1 pass through as the access):
//   1 read, 2 write, 3 both;
//   0x1000 create when writing (replacing an existing file unless 0x2000);
//   0x2000 with 0x1000: keep an existing file;
//   0x100 use the engine's block cache; 0x200 reserved;
//   0x10 and 0x20 are accepted and have no effect.
// In use: 1 and 17 (read), 4114 (write, creating), 4131 then 35 (a log
// that is created, then reopened for reading and writing).
//
// Example:
//   File file;
//   if (file.Open(path, 1)) {
//     uint32_t size = file.GetSize();
//     std::vector<uint8_t> data(size);
//     bool whole = file.Read(data.data(), size) == size;
//     file.Close();
//   }

#include <cstdint>
#include <string>

#include "platform/win/clock.h"
#include "platform/win/file.h"

namespace engine {
class QvglFileSystem;
}

// Calendar time in the C library's field order.
struct CalendarTime {
  int32_t second = 0;
  int32_t minute = 0;
  int32_t hour = 0;
  int32_t day = 0;
  int32_t month = 0;  // 1-12 from file and system times, 0-11 from Now
  int32_t year = 0;   // full year from file and system times, since 1900 from Now
  int32_t weekday = 0;
  int32_t yearDay = 0;
  int32_t daylight = 0;

  // Local time of a file time; all zero (and a log line) when it cannot be
  // converted.
  static CalendarTime FromFileTime(win::FileTime time);
  static CalendarTime FromSystemTime(const win::SystemTime& time);
  // The local time now in the C library's own convention (years since
  // 1900, months 0-11, every field set).
  static CalendarTime Now();
  void Set(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second);
  // Seconds since 1970 of the (full-year, 1-12 month) record as local time;
  // -1 when it cannot be represented.
  int64_t ToTimestamp() const;
  bool IsEarlier(const CalendarTime& other) const { return ToTimestamp() < other.ToTimestamp(); }
  bool IsLater(const CalendarTime& other) const { return ToTimestamp() > other.ToTimestamp(); }
  void Clear() { *this = CalendarTime{}; }
};
static_assert(sizeof(CalendarTime) == 36);

struct FileInfo {
  CalendarTime created;
  CalendarTime written;
  CalendarTime accessed;
  int64_t size = 0;
  char path[260] = {};

  std::string GetPath() const { return path; }
};

class File {
 public:
  File();
  virtual ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // The position (0 when it cannot be read).
  virtual uint32_t Tell();
  // The part of the path after its last '/', ':' or '\'.
  virtual std::string GetName();
  virtual std::string GetPath();
  // Stores the path without opening anything; 0.
  virtual int32_t SetPath(const char* path);
  // False for an empty path, else Open.
  virtual bool OpenString(const std::string& path, uint32_t flags);
  // Opens the file (see the flags above). A failure writes "file:" and
  // "failed to open file" to the log file; the File stays closed.
  virtual bool Open(const char* path, uint32_t flags);
  // origin 0 start, 1 current, 2 end; a position beyond the end is kept.
  // The new position, or -1 when refused.
  virtual int32_t Seek(int32_t offset, int32_t origin);
  // Writes one byte 0xFF at the position and seeks back to it; false when
  // the byte could not be written.
  virtual bool TouchAt(uint32_t position);
  // The size; the position is left where it was.
  virtual uint32_t GetSize();
  // Bytes read (fewer at the end of the file), 0 on failure.
  virtual uint32_t Read(void* buffer, uint32_t count);
  // Bytes written (all of them), 0 on failure.
  virtual uint32_t Write(const void* buffer, uint32_t count);
  // Closes the engine handle and clears the path, keeping the open flag;
  // null.
  virtual File* Release();
  // True when open and no request is pending.
  virtual bool IsIdle();
  virtual void Close();

  // The path, and for an open file its size and times; false when the
  // engine cannot describe the open file.
  bool GetInfo(FileInfo* out);
  bool IsOpen() const { return open_ != 0; }

  // The engine's open mode of a set of open flags.
  static uint32_t ModeFromFlags(uint32_t flags);

 protected:
  // The engine system's file system; null when there is none.
  static engine::QvglFileSystem* FileSystem();
  void ClearPath();

  int64_t handle_ = -1;  // -1: closed
  int32_t open_ = 0;
  char path_[256] = {};
};

// The information of a file or folder named by path, from a listing of it;
// false when nothing is found (the empty path fails at once).
bool GetFileInfo(const std::string& path, FileInfo* out);
bool GetFileInfo(const char* path, FileInfo* out);

// Directory search. Iterate as:
//   if (finder.FindFirst("dir/*.dat")) {
//     bool more;
//     do { more = finder.FindNext(); use(finder.GetFileName()); } while (more);
//   }
// The entry FindFirst found becomes current at the first FindNext; after
// the FindNext that returns false the last entry is current.
class FileFinder {
 public:
  FileFinder() = default;
  virtual ~FileFinder();
  FileFinder(const FileFinder&) = delete;
  FileFinder& operator=(const FileFinder&) = delete;

  // UTF-8 name of the current entry ("" without one).
  virtual std::string GetFileName();
  // The search folder, a '\' unless it ends in a separator, then the name.
  virtual std::string GetFilePath();
  virtual std::string GetFileUrl();
  virtual std::string GetRoot();
  // False without a current entry.
  virtual bool GetWriteTime(CalendarTime* out);
  virtual bool GetWriteTimeRaw(win::FileTime* out);
  virtual bool GetAccessTime(CalendarTime* out);
  virtual bool GetAccessTimeRaw(win::FileTime* out);
  virtual bool GetCreationTime(CalendarTime* out);
  virtual bool GetCreationTimeRaw(win::FileTime* out);
  // True when the current entry has any attribute bit of mask.
  virtual bool HasAttribute(uint32_t mask);
  // A directory named "." or "..".
  virtual bool IsDotEntry();
  // Starts a search (null: "*.*"); the search folder becomes the pattern's
  // absolute folder. On failure the platform's error stays the last error.
  virtual bool FindFirst(const char* pattern);
  virtual bool FindNext();
  virtual void Close();

  bool IsDirectory() { return HasAttribute(win::FILE_ATTRIBUTE_DIRECTORY); }

 private:
  win::FindData* current_ = nullptr;
  win::FindData* next_ = nullptr;
  win::FindHandle search_ = nullptr;
  int32_t reserved_ = 0;
  std::string root_;
  win::FindData records_[2] = {};
};
