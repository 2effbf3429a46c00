#pragma once
// The engine's asynchronous file system.
//
// A caller opens a path and gets an opaque 64-bit handle. Opens, reads,
// writes, flushes and closes become requests that one device thread per
// device class (disc, hard disk, network) carries out, a chunk at a time.
// Each call either waits for its request or returns as soon as it is
// queued; the caller then polls GetStatus. Paths are resolved through mount
// points or taken as native paths; an optional block cache keeps recently
// used file data in memory.
//
// The whole file system lives in one memory block its owner supplies
// (RequiredSize bytes); nothing is allocated after Create.
//
// Results: 0 (or a count) for success, a negative code for failure:
//   -1 bad argument            -2 a file system exists already
//   -3 already started/bound   -4 no free mount record
//   -5 no free file or slot    -6 path cannot be resolved
//   -7 mount name in use       -8 a request is pending / requests remain
//  -10 no running device       -12 not started
//  -14 cannot queue / failed  -15 text conversion or buffer too small
//  -16 invalid handle         -17 device thread cannot be made
//  -18 wrong kind of handle   -19 handle not open
//  -21 short transfer         -22 no read access
//  -23 no write access        -24 no matching entry
//  -26 file not found         -28 other platform error
//  -34 already exists
// A handle whose request failed keeps its code for every later read, write,
// seek or flush until it is closed. The game's own handles all go through
// File; everything here may be called from any thread, but two threads must
// not use one handle for different requests at once.

#include <cstddef>
#include <cstdint>

#include "platform/win/sync.h"
#include "platform/win/types.h"

namespace engine {

struct QvglFsConfig {
  int32_t flags;
  int32_t fileCount;        // files open at once (above 0)
  int32_t mountCount;       // mount records
  int32_t threadPriority;   // platform priority of the device threads, -2..2
  int32_t blockCacheBytes;  // with kFsBlockCache
  int32_t stagingEntries;   // with kFsStagingArea; callers pass 0
};

// Configuration flags.
constexpr int32_t kFsDiscDevice = 0x1;
constexpr int32_t kFsHardDiskDevice = 0x2;
constexpr int32_t kFsNetworkDevice = 0x4;
constexpr int32_t kFsSlashStyle = 0x10000;          // mount names "/name", else "name:"
constexpr int32_t kFsMountCurrentDrive = 0x20000;   // mount the current directory's drive at start
constexpr int32_t kFsNativePaths = 0x40000;         // allow paths no mount resolves
constexpr int32_t kFsBlockCache = 0x80000;
constexpr int32_t kFsStagingArea = 0x100000;        // reserved area, used by nothing
constexpr int32_t kFsUtf8 = 0x200000;               // paths in UTF-8, else the ANSI code page

// Open mode bits.
constexpr uint32_t kFsModeRead = 0x1;
constexpr uint32_t kFsModeWrite = 0x2;
constexpr uint32_t kFsModeCreate = 0x4;      // create when writing
constexpr uint32_t kFsModeKeep = 0x8;        // with create: keep an existing file
constexpr uint32_t kFsModeCached = 0x40;     // use the block cache
constexpr uint32_t kFsModeNativeOnly = 0x1000;
constexpr uint32_t kFsModeMountOnly = 0x2000;

// Request states reported by GetStatus.
constexpr int32_t kFsIdle = 0;
constexpr int32_t kFsFinished = 1;
constexpr int32_t kFsOpenPending = 2;
constexpr int32_t kFsClosePending = 3;
constexpr int32_t kFsReadPending = 4;
constexpr int32_t kFsWritePending = 5;
constexpr int32_t kFsFlushPending = 6;
constexpr int32_t kFsFailed = 8;

// The address of the handle's request slot times 8 plus a 5-bit sequence
// number, so every valid handle is at least 64.
using QvglFsHandle = uint64_t;
// What callers store for "no handle".
constexpr QvglFsHandle kNoFsHandle = ~static_cast<QvglFsHandle>(0);

// Local time.
struct QvglFsDateTime {
  uint16_t year;
  uint8_t month;  // 1..12
  uint8_t day;
  uint8_t hour;
  uint8_t minute;
  uint8_t second;
  uint8_t zero;
};
static_assert(sizeof(QvglFsDateTime) == 8);

struct QvglFsInfo {
  int32_t kind;    // 1 file, 2 directory
  int32_t medium;  // 4 disc, 2 hard disk, 0 network
  int64_t size;
  QvglFsDateTime created;
  QvglFsDateTime written;
  QvglFsDateTime accessed;
  char name[1024];  // mount name + path, in the file system's code page
};
static_assert(sizeof(QvglFsInfo) == 1064);
static_assert(offsetof(QvglFsInfo, size) == 8 && offsetof(QvglFsInfo, created) == 16 &&
              offsetof(QvglFsInfo, written) == 24 && offsetof(QvglFsInfo, accessed) == 32 &&
              offsetof(QvglFsInfo, name) == 40);

struct QvglFsSlot;
struct QvglFsFile;
struct QvglFsMount;
struct QvglFsDevice;
class QvglFsBlockCache;
struct QvglFsInternal;

class QvglFileSystem {
 public:
  // Bytes of the memory block a file system with this configuration needs.
  static uint64_t RequiredSize(const QvglFsConfig& config);
  // Builds and starts the file system inside memory and stores it in *out;
  // 0 on success. -1 for a null out or memory or a block below
  // RequiredSize; otherwise the start-up's code with *out left null.
  static int32_t Create(QvglFileSystem** out, const QvglFsConfig& config, void* memory, uint64_t size);
  // Stops the file system; returns the memory block it was built in (null
  // for a null file system). No request may be pending.
  static void* Destroy(QvglFileSystem* fs);

  // Every call below takes the file system first; a null one is not started
  // (-12). atOnce false waits for the request; true returns once it is
  // queued.

  // Opens a file; *out gets the handle (at once: as soon as it is queued).
  // The info record is accepted and not written. priority 0..7, 7 first.
  static int32_t Open(QvglFileSystem* fs, const char* path, uint32_t mode, int32_t priority, QvglFsHandle* out,
                      QvglFsInfo* info, bool atOnce);
  // Opens a listing of a directory whose last component may hold * and ?;
  // the first match goes to the info record. Only the first match is
  // listed.
  static int32_t OpenDirectory(QvglFileSystem* fs, const char* path, uint32_t mode, int32_t priority,
                               QvglFsInfo* info, QvglFsHandle* out, bool atOnce);
  // The variable becomes 0 once the close has finished; it keeps the handle
  // while a close queued at once is pending, and on any error.
  static int32_t Close(QvglFileSystem* fs, QvglFsHandle* handle, bool atOnce);
  static int32_t CloseDirectory(QvglFileSystem* fs, QvglFsHandle* handle, bool atOnce);

  // Reads count bytes from the handle's position (ReadAt: from position,
  // -1 meaning the handle's position). The count is cut to the bytes left
  // before the end and written to *outCount at once (outCount may be null).
  static int32_t Read(QvglFileSystem* fs, QvglFsHandle handle, void* buffer, uint64_t count, uint64_t* outCount,
                      bool atOnce);
  static int32_t ReadAt(QvglFileSystem* fs, QvglFsHandle handle, int64_t position, void* buffer, uint64_t count,
                        uint64_t* outCount, bool atOnce);
  static int32_t Write(QvglFileSystem* fs, QvglFsHandle handle, const void* buffer, uint64_t count,
                       uint64_t* outCount, bool atOnce);
  // origin 0 start, 1 current position, 2 end. Below 0 becomes 0; beyond
  // the size becomes the size unless allowed.
  static int32_t Seek(QvglFileSystem* fs, QvglFsHandle handle, int64_t offset, int32_t origin,
                      uint64_t* outPosition, bool allowBeyondEnd);
  static int32_t Flush(QvglFileSystem* fs, QvglFsHandle handle, bool atOnce);

  // The request state (kFsFinished .. kFsFailed; then *outError = its code);
  // 0 for an invalid or closed handle; -1 when not started.
  static int32_t GetStatus(QvglFileSystem* fs, QvglFsHandle handle, int32_t* outError);
  static int32_t GetInfo(QvglFileSystem* fs, QvglFsHandle handle, QvglFsInfo* out);
  // The position (while a transfer is pending, the one it will reach); 0
  // for an invalid or listing handle.
  static uint64_t Tell(QvglFileSystem* fs, QvglFsHandle handle);
  // The size (while a write is pending, at least where it will reach).
  static uint64_t GetSize(QvglFileSystem* fs, QvglFsHandle handle);
  static int32_t GetPriority(QvglFileSystem* fs, QvglFsHandle handle);
  // Any value is stored; one outside 0..7 makes the next request fail.
  static int32_t SetPriority(QvglFileSystem* fs, QvglFsHandle handle, int32_t priority);

  // Binds a mount name to a drive path ("C:" and below). Names are "/name"
  // in slash style, "name:" in drive style.
  static int32_t Mount(QvglFileSystem* fs, const char16_t* drivePath, const char16_t* name, int32_t tag);
  // Makes the mount the path resolves to the default one, with the path as
  // its current directory.
  static int32_t SetCurrentDirectory(QvglFileSystem* fs, const char16_t* path);

  // Builds base + relative into out (room units with the terminator), every
  // remaining component preceded by the separator; "." is skipped, ".."
  // removes a component. -6 for an empty component, a ".." with nothing
  // left to remove or a control character in the base; -15 when out is too
  // small.
  static int32_t Normalise(const char16_t* base, const char16_t* relative, char16_t* out, int32_t room,
                           char16_t separator);
  // The mount a path names and the path below its root; *outMount null
  // with path "" or "/" for the root of all mounts (slash style).
  static int32_t Resolve(QvglFileSystem* fs, const char16_t* path, QvglFsMount** outMount, char16_t* outPath,
                         int32_t room, char16_t separator);

  // The block cache, null when off.
  static QvglFsBlockCache* BlockCache(QvglFileSystem* fs);

 private:
  friend struct QvglFsInternal;
  QvglFileSystem() = default;
  ~QvglFileSystem() = default;
  int32_t Init(const QvglFsConfig& config, uint8_t* firstFree, uint8_t* end);
  int32_t InitLocked(const QvglFsConfig& config, uint8_t* firstFree, uint8_t* end);
  int32_t Shutdown();

  int32_t started_ = 0;
  QvglFsFile* files_ = nullptr;
  int32_t fileCount_ = 0;
  QvglFsSlot* slots_ = nullptr;
  int32_t slotCount_ = 0;
  uint64_t slotStride_ = 0;
  QvglFsMount* mounts_ = nullptr;
  int32_t mountCount_ = 0;
  QvglFsMount* freeMounts_ = nullptr;
  QvglFsMount* usedMounts_ = nullptr;
  QvglFsDevice* devices_[3] = {nullptr, nullptr, nullptr};  // disc, hard disk, network
  int32_t slashStyle_ = 0;
  int32_t nativePaths_ = 0;
  QvglFsMount* defaultMount_ = nullptr;
  QvglFsBlockCache* blockCache_ = nullptr;
  void* stagingArea_ = nullptr;
  void* block_ = nullptr;
  uint32_t handleCounter_ = 0;
  win::CriticalSection lock_;
};

}  // namespace engine
