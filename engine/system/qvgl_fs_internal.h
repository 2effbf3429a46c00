#pragma once
// The records behind the file system's handles, mounts and device threads,
// and the routines the file-system calls, the device threads and the path
// code share. Only the file system's own sources include this header.
//
// Locks are taken in this order and never in reverse: file-system lock,
// device lock, slot lock, open-file record lock, mount lock (the block
// cache's lock comes inside a slot lock). No lock is held while a caller
// waits for a request or while a device thread calls the platform.

#include <atomic>
#include <cstdint>

#include "engine/system/qvgl_file_system.h"
#include "platform/win/file.h"
#include "platform/win/sync.h"
#include "platform/win/thread.h"

namespace engine {

constexpr int32_t kFsPathChars = 1024;
constexpr int32_t kFsMountNameChars = 256;
constexpr int32_t kFsPriorityCount = 8;

// Result codes.
constexpr int32_t kFsErrArgument = -1;
constexpr int32_t kFsErrHasFileSystem = -2;
constexpr int32_t kFsErrStarted = -3;
constexpr int32_t kFsErrNoMountRecord = -4;
constexpr int32_t kFsErrNoRecord = -5;
constexpr int32_t kFsErrPath = -6;
constexpr int32_t kFsErrNameInUse = -7;
constexpr int32_t kFsErrPending = -8;
constexpr int32_t kFsErrNoDevice = -10;
constexpr int32_t kFsErrOpenTwice = -11;
constexpr int32_t kFsErrNotStarted = -12;
constexpr int32_t kFsErrFailed = -14;
constexpr int32_t kFsErrText = -15;
constexpr int32_t kFsErrHandle = -16;
constexpr int32_t kFsErrThread = -17;
constexpr int32_t kFsErrKind = -18;
constexpr int32_t kFsErrNotOpen = -19;
constexpr int32_t kFsErrShort = -21;
constexpr int32_t kFsErrNoRead = -22;
constexpr int32_t kFsErrNoWrite = -23;
constexpr int32_t kFsErrNoMatch = -24;
constexpr int32_t kFsErrNotFound = -26;
constexpr int32_t kFsErrPlatform = -28;
constexpr int32_t kFsErrExists = -34;

// Slot kinds.
constexpr int32_t kSlotFree = -1;
constexpr int32_t kSlotFile = 0;
constexpr int32_t kSlotListing = 1;

// Open-file record uses.
constexpr int32_t kRecordFree = 0;
constexpr int32_t kRecordFile = 1;
constexpr int32_t kRecordListing = 2;

struct QvglFsMount {
  int32_t index = -1;  // -1: a device's own mount for native paths
  char16_t name[kFsMountNameChars] = {};
  char16_t root[kFsPathChars] = {};              // drive path, e.g. "C:"
  char16_t currentDirectory[kFsPathChars] = {};  // below the root, '/' separators
  QvglFsDevice* device = nullptr;                // null while the record is free
  QvglFsSlot* firstHandle = nullptr;
  int32_t tag = 0;
  win::CriticalSection lock;
  QvglFsMount* prev = nullptr;  // free list or list in use
  QvglFsMount* next = nullptr;
};

struct QvglFsSlot {
  int32_t index = 0;
  std::atomic<uint64_t> handle{0};  // 0 when free
  int32_t kind = kSlotFree;
  int32_t state = kFsIdle;
  QvglFsMount* mount = nullptr;
  std::atomic<int32_t> priority{2};  // the device thread re-sorts by it without the slot lock
  uint32_t mode = 0;
  QvglFsFile* file = nullptr;
  uint64_t size = 0;
  uint64_t position = 0;
  uint8_t* buffer = nullptr;  // for a listing: the QvglFsInfo to fill
  uint64_t remaining = 0;
  uint64_t transferPosition = 0;
  int32_t error = 0;
  QvglFsSlot* queuePrev = nullptr;
  QvglFsSlot* queueNext = nullptr;
  int32_t queue = -1;  // the device queue it waits in, -1 none
  QvglFsSlot* mountPrev = nullptr;
  QvglFsSlot* mountNext = nullptr;
  bool inMountList = false;
  win::CriticalSection lock;
  win::Event done{true, true};  // manual reset; set while no request is outstanding
};

struct QvglFsFile {
  win::CriticalSection lock;
  int32_t use = kRecordFree;
  uint32_t mode = 0;
  win::FileHandle os = nullptr;      // the open file, null when none
  win::FindHandle search = nullptr;  // the open search of a listing
  char16_t path[kFsPathChars] = {};  // below the mount root, '/' separators
  QvglFsDateTime created{};
  QvglFsDateTime written{};
  QvglFsDateTime accessed{};
  uint64_t end = 0;
  int32_t medium = 0;
  QvglFsMount* mount = nullptr;
  int32_t useCount = -1;  // 0 or below: free
};

struct QvglFsDevice {
  QvglFileSystem* fs = nullptr;
  int32_t index = 0;  // 0 disc, 1 hard disk, 2 network
  QvglFsMount pseudoMount;
  bool running = false;
  uint64_t firstReadChunk = 0;
  uint64_t nextReadChunk = 0;
  uint64_t firstWriteChunk = 0;
  uint64_t nextWriteChunk = 0;
  int32_t readBurst = 0;
  int32_t writeBurst = 0;
  QvglFsHandle lastHandle = 0;
  int32_t consecutive = 0;
  uint64_t lastPosition = 0;
  win::Thread* thread = nullptr;
  win::Event wake{false, false};
  QvglFsSlot* head[kFsPriorityCount] = {};
  QvglFsSlot* tail[kFsPriorityCount] = {};
  win::CriticalSection lock;
};

struct QvglFsInternal {
  // ---- file-system level (qvgl_file_system.cpp) ----
  static win::CriticalSection& Lock(QvglFileSystem* fs) { return fs->lock_; }
  static bool Started(QvglFileSystem* fs) { return fs->started_ != 0; }
  // The slot a handle names, or null when the value cannot be one of this
  // file system's handles. Its current handle must still be compared.
  static QvglFsSlot* SlotOf(QvglFileSystem* fs, QvglFsHandle handle);
  static QvglFsSlot* SlotAt(QvglFileSystem* fs, int32_t index);
  static QvglFsFile* FileAt(QvglFileSystem* fs, int32_t index);
  // Next handle for a slot (address * 8 plus the shared sequence number).
  static QvglFsHandle DrawHandle(QvglFileSystem* fs, QvglFsSlot* slot);

  // ---- records and requests (qvgl_fs_device.cpp) ----
  static int32_t StartDevice(QvglFileSystem* fs, QvglFsDevice* device, int32_t index, int32_t priority);
  // Stops the thread once its queues are empty.
  static void StopDevice(QvglFsDevice* device);
  static bool DeviceWrites(const QvglFsDevice* device) { return device->firstWriteChunk != 0; }
  static int32_t MediumOf(const QvglFsDevice* device);

  static QvglFsFile* ClaimFile(QvglFileSystem* fs, uint32_t mode, const char16_t* path, QvglFsDevice* device,
                               QvglFsMount* mount, bool listing);
  static void ReleaseFile(QvglFsFile* file);
  static QvglFsSlot* FindFreeSlot(QvglFileSystem* fs);
  static int32_t SetUpSlot(QvglFileSystem* fs, QvglFsSlot* slot, QvglFsFile* file, QvglFsMount* mount,
                           uint32_t mode, int32_t priority, bool listing);
  // Frees a slot under its lock: releases its record, leaves its mount.
  static void FreeSlot(QvglFsSlot* slot);
  // Closes a slot's operating-system objects in the calling thread.
  static void CloseOsObjects(QvglFsSlot* slot);

  static int32_t StartOpen(QvglFsSlot* slot, QvglFsHandle handle, QvglFsInfo* info);
  static int32_t StartRead(QvglFsSlot* slot, QvglFsHandle handle, int64_t position, void* buffer,
                           uint64_t count, uint64_t* cut);
  static int32_t StartWrite(QvglFsSlot* slot, QvglFsHandle handle, int64_t position, const void* buffer,
                            uint64_t count, bool allowBeyondEnd);
  static int32_t StartFlush(QvglFsSlot* slot, QvglFsHandle handle);
  // Queues a close, or closes at once on a device that does not write
  // (*closedNow true then).
  static int32_t StartClose(QvglFsSlot* slot, QvglFsHandle handle, bool listing, bool* closedNow);

  static int32_t MapPlatformError(win::DWORD error);
  static QvglFsDateTime DateTimeOf(win::FileTime time);

  // ---- paths and mounts (qvgl_fs_path.cpp) ----
  // Converts between the configured code page and UTF-16; false on failure.
  static bool ToWide(const char* text, char16_t* out, int32_t room);
  static bool ToNarrow(const char16_t* text, char* out, int32_t room);
  static void SetCodePage(uint32_t codePage);
  // The device of a native path and the path as stored ('/' separators);
  // -6 when none serves it.
  static int32_t ResolveNative(QvglFileSystem* fs, const char16_t* path, QvglFsDevice** device,
                               char16_t* out, int32_t room);
  // Lists the mounts (slash style, a pattern at the root) into info.
  static int32_t OpenMountListing(QvglFileSystem* fs, const char16_t* pattern, QvglFsInfo* info,
                                  QvglFsHandle* out);
  static bool MountNameMatches(const char16_t* pattern, const char16_t* name);
  static int32_t Unmount(QvglFsMount* mount);
  static void MountCurrentDrive(QvglFileSystem* fs);
  // The platform path of a record: mount root + stored path, '\' separators.
  static bool BuildNativePath(const QvglFsMount* mount, const char16_t* path, char16_t* out, int32_t room);
};

// Length of a UTF-16 text, up to its terminator or a control character.
int32_t FsTextLength(const char16_t* text);
bool FsIsControl(char16_t c);
// Copies text into out (room units with the terminator); false when it
// does not fit.
bool FsCopyText(char16_t* out, int32_t room, const char16_t* text);

}  // namespace engine
