// The file system's memory block, start-up and shut-down, and the calls
// callers make on handles.
#include "engine/system/qvgl_file_system.h"

#include <algorithm>
#include <new>

#include "engine/system/qvgl_fs_block_cache.h"
#include "engine/system/qvgl_fs_internal.h"
#include "engine/system/qvgl_system.h"

namespace engine {

namespace {

using Internal = QvglFsInternal;

uint64_t Round64(uint64_t x) { return (x + 63) & ~static_cast<uint64_t>(63); }

// The reserved area: a count and nothing that uses it.
struct QvglFsStagingArea {
  int32_t entries;
};
constexpr uint64_t kStagingEntryBytes = 16;

int32_t DeviceCount(int32_t flags) {
  return ((flags & kFsDiscDevice) != 0) + ((flags & kFsHardDiskDevice) != 0) + ((flags & kFsNetworkDevice) != 0);
}

int32_t MountRecordCount(const QvglFsConfig& c) {
  return std::max(c.mountCount, 0) + ((c.flags & kFsMountCurrentDrive) != 0 ? 1 : 0);
}

uint64_t StagingAreaSize(int32_t entries) {
  return Round64(sizeof(QvglFsStagingArea)) +
         Round64(static_cast<uint64_t>(std::max(entries, 0)) * kStagingEntryBytes);
}

bool IsPending(int32_t state) { return state >= kFsOpenPending && state <= 7; }

// Waits for the slot's request, then reads how it ended.
int32_t WaitRequest(QvglFileSystem* fs, QvglFsSlot* slot, QvglFsHandle handle) {
  slot->done.Wait(win::INFINITE);
  win::CriticalSectionGuard fsGuard(Internal::Lock(fs));
  win::CriticalSectionGuard slotGuard(slot->lock);
  if (slot->handle.load() != handle) return kFsErrFailed;
  if (slot->state == kFsFinished) return 0;
  if (slot->state == kFsFailed) return slot->error;
  return kFsErrFailed;
}

// Frees the slot of a handle whose waited-for open failed.
void FreeFailedOpen(QvglFileSystem* fs, QvglFsSlot* slot, QvglFsHandle handle) {
  win::CriticalSectionGuard fsGuard(Internal::Lock(fs));
  win::CriticalSectionGuard slotGuard(slot->lock);
  if (slot->handle.load() != handle || IsPending(slot->state)) return;
  Internal::CloseOsObjects(slot);
  Internal::FreeSlot(slot);
}

// Splits the path of a listing into its directory part and its pattern
// (the text after the last '/', '\' or ':').
int32_t PatternStart(const char16_t* path) {
  int32_t start = 0;
  for (int32_t i = 0; path[i] != 0; ++i) {
    if (path[i] == u'/' || path[i] == u'\\' || path[i] == u':') start = i + 1;
  }
  return start;
}

bool AppendText(char16_t* out, int32_t room, const char16_t* text) {
  int32_t n = 0;
  while (n < room && out[n] != 0) ++n;
  for (int32_t i = 0; text[i] != 0; ++i) {
    if (n + 1 >= room) return false;
    out[n++] = text[i];
  }
  if (n >= room) return false;
  out[n] = 0;
  return true;
}

}  // namespace

// ---- block and start-up ----

uint64_t QvglFileSystem::RequiredSize(const QvglFsConfig& c) {
  uint64_t files = static_cast<uint64_t>(std::max(c.fileCount, 0));
  uint64_t size = Round64(sizeof(QvglFileSystem));
  if ((c.flags & kFsBlockCache) != 0) size += QvglFsBlockCache::AreaSize(c.blockCacheBytes);
  if ((c.flags & kFsStagingArea) != 0) size += StagingAreaSize(c.stagingEntries);
  size += Round64(files * sizeof(QvglFsFile));
  size += Round64(files * sizeof(QvglFsSlot));
  size += Round64(static_cast<uint64_t>(MountRecordCount(c)) * sizeof(QvglFsMount));
  size += static_cast<uint64_t>(DeviceCount(c.flags)) * Round64(sizeof(QvglFsDevice));
  return size + 256;
}

int32_t QvglFileSystem::Create(QvglFileSystem** out, const QvglFsConfig& config, void* memory, uint64_t size) {
  if (out == nullptr) return kFsErrArgument;
  *out = nullptr;
  if (memory == nullptr || size < RequiredSize(config)) return kFsErrArgument;
  auto* base = reinterpret_cast<uint8_t*>(Round64(reinterpret_cast<uintptr_t>(memory)));
  auto* fs = new (base) QvglFileSystem;
  fs->block_ = memory;
  int32_t rc = fs->Init(config, base + Round64(sizeof(QvglFileSystem)), static_cast<uint8_t*>(memory) + size);
  if (rc != 0) {
    fs->Shutdown();
    fs->~QvglFileSystem();
    return rc;
  }
  *out = fs;
  return 0;
}

void* QvglFileSystem::Destroy(QvglFileSystem* fs) {
  if (fs == nullptr) return nullptr;
  fs->Shutdown();
  void* block = fs->block_;
  fs->~QvglFileSystem();
  return block;
}

int32_t QvglFileSystem::Init(const QvglFsConfig& c, uint8_t* p, uint8_t* end) {
  lock_.Enter();
  int32_t rc = InitLocked(c, p, end);
  lock_.Leave();
  // The start-up mount comes after the lock is left; its failure is
  // ignored.
  if (rc == 0 && (c.flags & kFsMountCurrentDrive) != 0) Internal::MountCurrentDrive(this);
  return rc;
}

int32_t QvglFileSystem::InitLocked(const QvglFsConfig& c, uint8_t* p, uint8_t* end) {
  if (c.fileCount <= 0 || MountRecordCount(c) <= 0 || DeviceCount(c.flags) == 0 || c.threadPriority < -2 ||
      c.threadPriority > 2 || p == nullptr) {
    return kFsErrArgument;
  }
  QvglSystem* system = QvglSystem::GetCurrent();
  if (system != nullptr && system->FileSystem() != nullptr) return kFsErrHasFileSystem;
  if (started_ != 0) return kFsErrStarted;
  (void)end;

  Internal::SetCodePage((c.flags & kFsUtf8) != 0 ? 65001u : 0u);
  if ((c.flags & kFsBlockCache) != 0) {
    blockCache_ = QvglFsBlockCache::Create(p, c.blockCacheBytes);
    if (blockCache_ != nullptr) p += QvglFsBlockCache::AreaSize(c.blockCacheBytes);
  }
  if ((c.flags & kFsStagingArea) != 0) {
    auto* staging = new (p) QvglFsStagingArea;
    staging->entries = c.stagingEntries;
    stagingArea_ = staging;
    p += StagingAreaSize(c.stagingEntries);
  }
  files_ = reinterpret_cast<QvglFsFile*>(p);
  for (int32_t i = 0; i < c.fileCount; ++i) new (&files_[i]) QvglFsFile;
  fileCount_ = c.fileCount;
  p += Round64(static_cast<uint64_t>(c.fileCount) * sizeof(QvglFsFile));

  slots_ = reinterpret_cast<QvglFsSlot*>(p);
  for (int32_t i = 0; i < c.fileCount; ++i) new (&slots_[i]) QvglFsSlot;
  slotCount_ = c.fileCount;
  for (int32_t i = 0; i < slotCount_; ++i) slots_[i].index = i;
  p += Round64(static_cast<uint64_t>(c.fileCount) * sizeof(QvglFsSlot));

  int32_t mounts = MountRecordCount(c);
  mounts_ = reinterpret_cast<QvglFsMount*>(p);
  for (int32_t i = 0; i < mounts; ++i) new (&mounts_[i]) QvglFsMount;
  mountCount_ = mounts;
  for (int32_t i = mounts - 1; i >= 0; --i) {
    mounts_[i].index = i;
    mounts_[i].next = freeMounts_;
    if (freeMounts_ != nullptr) freeMounts_->prev = &mounts_[i];
    freeMounts_ = &mounts_[i];
  }
  p += Round64(static_cast<uint64_t>(mounts) * sizeof(QvglFsMount));

  const int32_t bits[3] = {kFsDiscDevice, kFsHardDiskDevice, kFsNetworkDevice};
  for (int32_t i = 0; i < 3; ++i) {
    if ((c.flags & bits[i]) == 0) continue;
    auto* device = new (p) QvglFsDevice;
    devices_[i] = device;
    p += Round64(sizeof(QvglFsDevice));
    int32_t rc = Internal::StartDevice(this, device, i, c.threadPriority);
    if (rc != 0) return rc;  // Create's clean-up stops what has started
  }
  slashStyle_ = (c.flags & kFsSlashStyle) != 0;
  nativePaths_ = (c.flags & kFsNativePaths) != 0;
  started_ = 1;
  return 0;
}

// Also the clean-up of a start-up that failed half-way: whatever Init made
// is taken down again.
int32_t QvglFileSystem::Shutdown() {
  win::CriticalSectionGuard guard(lock_);
  int32_t rc = started_ != 0 ? 0 : kFsErrNotStarted;
  started_ = 0;
  // Devices first: a request still queued is carried out before its thread
  // stops, so no thread is left working on records that are going away.
  for (QvglFsDevice* device : devices_) {
    if (device != nullptr) Internal::StopDevice(device);
  }
  for (int32_t i = 0; i < slotCount_; ++i) {
    QvglFsSlot* slot = &slots_[i];
    win::CriticalSectionGuard slotGuard(slot->lock);
    if (slot->handle.load() == 0) continue;
    Internal::CloseOsObjects(slot);
    Internal::FreeSlot(slot);
  }
  for (QvglFsMount* m = usedMounts_; m != nullptr; m = m->next) Internal::Unmount(m);
  usedMounts_ = freeMounts_ = defaultMount_ = nullptr;
  for (int32_t i = 0; i < slotCount_; ++i) slots_[i].~QvglFsSlot();
  for (int32_t i = 0; i < fileCount_; ++i) files_[i].~QvglFsFile();
  for (int32_t i = 0; i < mountCount_; ++i) mounts_[i].~QvglFsMount();
  for (QvglFsDevice*& device : devices_) {
    if (device != nullptr) device->~QvglFsDevice();
    device = nullptr;
  }
  slotCount_ = fileCount_ = mountCount_ = 0;
  slots_ = nullptr;
  files_ = nullptr;
  mounts_ = nullptr;
  if (blockCache_ != nullptr) blockCache_->Destroy();
  blockCache_ = nullptr;
  stagingArea_ = nullptr;
  return rc;
}

QvglFsBlockCache* QvglFileSystem::BlockCache(QvglFileSystem* fs) {
  return fs != nullptr ? fs->blockCache_ : nullptr;
}

// ---- internal helpers on the tables ----

QvglFsSlot* QvglFsInternal::SlotOf(QvglFileSystem* fs, QvglFsHandle handle) {
  if (handle < 64 || fs->slots_ == nullptr) return nullptr;
  uintptr_t address = static_cast<uintptr_t>((handle / 64) * 8);
  uintptr_t first = reinterpret_cast<uintptr_t>(fs->slots_);
  uintptr_t last = first + static_cast<uintptr_t>(fs->slotCount_) * sizeof(QvglFsSlot);
  if (address < first || address >= last || (address - first) % sizeof(QvglFsSlot) != 0) return nullptr;
  return reinterpret_cast<QvglFsSlot*>(address);
}

QvglFsSlot* QvglFsInternal::SlotAt(QvglFileSystem* fs, int32_t index) {
  return index >= 0 && index < fs->slotCount_ ? &fs->slots_[index] : nullptr;
}

QvglFsFile* QvglFsInternal::FileAt(QvglFileSystem* fs, int32_t index) {
  return index >= 0 && index < fs->fileCount_ ? &fs->files_[index] : nullptr;
}

QvglFsHandle QvglFsInternal::DrawHandle(QvglFileSystem* fs, QvglFsSlot* slot) {
  QvglFsHandle base = static_cast<QvglFsHandle>(reinterpret_cast<uintptr_t>(slot)) * 8;
  QvglFsHandle handle = 0;
  while (handle == 0) {
    handle = base | (fs->handleCounter_ & 31u);
    fs->handleCounter_ += 1;
  }
  return handle;
}

// ---- opening ----

namespace {

// The native way for a path no mount took: allowed by the configuration or
// by the call's mode.
int32_t ResolveNativeFor(QvglFileSystem* fs, bool nativePaths, const char16_t* path, uint32_t mode,
                         QvglFsMount** mount, QvglFsDevice** device, char16_t* stored) {
  if (!nativePaths && (mode & kFsModeNativeOnly) == 0) return kFsErrPath;
  int32_t rc = Internal::ResolveNative(fs, path, device, stored, kFsPathChars);
  if (rc != 0) return rc;
  *mount = &(*device)->pseudoMount;
  return 0;
}

// Claims an open-file record and a slot for a resolved path and queues the
// open; on failure nothing stays claimed.
int32_t QueueOpen(QvglFileSystem* fs, const char16_t* stored, QvglFsDevice* device, QvglFsMount* mount,
                  uint32_t mode, int32_t priority, bool listing, QvglFsInfo* info, QvglFsSlot** slot,
                  QvglFsHandle* handle) {
  QvglFsFile* file = Internal::ClaimFile(fs, mode, stored, device, mount, listing);
  if (file == nullptr) return kFsErrNoRecord;
  *slot = Internal::FindFreeSlot(fs);
  if (*slot == nullptr) {
    Internal::ReleaseFile(file);
    return kFsErrNoRecord;
  }
  int32_t rc = Internal::SetUpSlot(fs, *slot, file, mount, mode, priority, listing);
  if (rc != 0) {
    Internal::ReleaseFile(file);
    return rc;
  }
  *handle = (*slot)->handle.load();
  rc = Internal::StartOpen(*slot, *handle, info);
  if (rc != 0) {
    win::CriticalSectionGuard slotGuard((*slot)->lock);
    Internal::FreeSlot(*slot);
  }
  return rc;
}

// After a queued open (the file-system lock left): returns at once, or
// waits and frees the slot again when the open failed.
int32_t FinishOpen(QvglFileSystem* fs, QvglFsSlot* slot, QvglFsHandle handle, QvglFsHandle* out, bool atOnce) {
  if (!atOnce) {
    int32_t rc = WaitRequest(fs, slot, handle);
    if (rc != 0) {
      FreeFailedOpen(fs, slot, handle);
      return rc;
    }
  }
  if (out != nullptr) *out = handle;
  return 0;
}

}  // namespace

int32_t QvglFileSystem::Open(QvglFileSystem* fs, const char* path, uint32_t mode, int32_t priority,
                             QvglFsHandle* out, QvglFsInfo*, bool atOnce) {
  if (fs == nullptr) return kFsErrNotStarted;
  QvglFsSlot* slot = nullptr;
  QvglFsHandle handle = 0;
  {
    win::CriticalSectionGuard guard(fs->lock_);
    if (fs->started_ == 0) return kFsErrNotStarted;
    if ((mode & (kFsModeRead | kFsModeWrite)) == 0) return kFsErrArgument;
    char16_t wide[kFsPathChars];
    if (path == nullptr || !Internal::ToWide(path, wide, kFsPathChars)) return kFsErrText;

    QvglFsMount* mount = nullptr;
    QvglFsDevice* device = nullptr;
    char16_t stored[kFsPathChars] = {};
    if ((mode & kFsModeNativeOnly) == 0) {
      int32_t rc = Resolve(fs, wide, &mount, stored, kFsPathChars, u'/');
      if (rc == 0 && mount != nullptr) {
        device = mount->device;
      } else {
        mount = nullptr;
        if (rc != 0 && (mode & kFsModeMountOnly) != 0) return rc;
      }
    }
    if (mount == nullptr) {
      int32_t rc = ResolveNativeFor(fs, fs->nativePaths_ != 0, wide, mode, &mount, &device, stored);
      if (rc != 0) return rc;
    }
    int32_t rc = QueueOpen(fs, stored, device, mount, mode, priority, false, nullptr, &slot, &handle);
    if (rc != 0) return rc;
  }
  return FinishOpen(fs, slot, handle, out, atOnce);
}

int32_t QvglFileSystem::OpenDirectory(QvglFileSystem* fs, const char* path, uint32_t mode, int32_t priority,
                                      QvglFsInfo* info, QvglFsHandle* out, bool atOnce) {
  if (fs == nullptr) return kFsErrNotStarted;
  QvglFsSlot* slot = nullptr;
  QvglFsHandle handle = 0;
  {
    win::CriticalSectionGuard guard(fs->lock_);
    if (fs->started_ == 0) return kFsErrNotStarted;
    char16_t wide[kFsPathChars];
    if (path == nullptr || !Internal::ToWide(path, wide, kFsPathChars)) return kFsErrText;
    int32_t patternAt = PatternStart(wide);
    const char16_t* pattern = wide + patternAt;
    if (pattern[0] == 0) return kFsErrPath;

    QvglFsMount* mount = nullptr;
    QvglFsDevice* device = nullptr;
    char16_t stored[kFsPathChars] = {};
    if ((mode & kFsModeNativeOnly) == 0) {
      char16_t directory[kFsPathChars];
      std::copy(wide, wide + patternAt, directory);
      directory[patternAt] = 0;
      int32_t rc = Resolve(fs, directory, &mount, stored, kFsPathChars, u'/');
      if (rc == 0 && mount == nullptr) {
        // The root of all mounts: the mounts themselves are listed.
        int32_t listed = Internal::OpenMountListing(fs, pattern, info, &handle);
        if (listed == 0 && out != nullptr) *out = handle;
        return listed;
      }
      if (rc == 0) {
        int32_t n = FsTextLength(stored);
        if ((n == 0 || (stored[n - 1] != u'/' && stored[n - 1] != u'\\')) &&
            !AppendText(stored, kFsPathChars, u"/")) {
          return kFsErrText;
        }
        if (!AppendText(stored, kFsPathChars, pattern)) return kFsErrText;
        device = mount->device;
      } else if ((mode & kFsModeMountOnly) != 0) {
        return rc;
      }
    }
    if (mount == nullptr) {
      int32_t rc = ResolveNativeFor(fs, fs->nativePaths_ != 0, wide, mode, &mount, &device, stored);
      if (rc != 0) return rc;
    }
    int32_t rc = QueueOpen(fs, stored, device, mount, 0, priority, true, info, &slot, &handle);
    if (rc != 0) return rc;
  }
  return FinishOpen(fs, slot, handle, out, atOnce);
}

// ---- closing ----

namespace {

int32_t CloseHandleOf(QvglFileSystem* fs, QvglFsHandle* variable, bool atOnce, bool listing) {
  if (fs == nullptr) return kFsErrNotStarted;
  if (variable == nullptr) return kFsErrArgument;
  QvglFsHandle handle = *variable;
  QvglFsSlot* slot = nullptr;
  bool closedNow = false;
  {
    win::CriticalSectionGuard guard(Internal::Lock(fs));
    if (!Internal::Started(fs)) return kFsErrNotStarted;
    slot = Internal::SlotOf(fs, handle);
    if (slot == nullptr) return kFsErrHandle;
    int32_t rc = Internal::StartClose(slot, handle, listing, &closedNow);
    if (rc != 0) return rc;
  }
  if (closedNow) {
    *variable = 0;
    return 0;
  }
  if (atOnce) return 0;
  slot->done.Wait(win::INFINITE);
  win::CriticalSectionGuard guard(Internal::Lock(fs));
  win::CriticalSectionGuard slotGuard(slot->lock);
  if (slot->handle.load() != handle) {
    *variable = 0;
    return 0;
  }
  return slot->state == kFsFailed ? slot->error : kFsErrFailed;
}

}  // namespace

int32_t QvglFileSystem::Close(QvglFileSystem* fs, QvglFsHandle* handle, bool atOnce) {
  return CloseHandleOf(fs, handle, atOnce, false);
}

int32_t QvglFileSystem::CloseDirectory(QvglFileSystem* fs, QvglFsHandle* handle, bool atOnce) {
  return CloseHandleOf(fs, handle, atOnce, true);
}

// ---- transfers ----

int32_t QvglFileSystem::Read(QvglFileSystem* fs, QvglFsHandle handle, void* buffer, uint64_t count,
                             uint64_t* outCount, bool atOnce) {
  return ReadAt(fs, handle, -1, buffer, count, outCount, atOnce);
}

namespace {

// Starts a request on a handle's slot under the file-system lock, then
// waits for it unless asked to return at once.
template <typename F>
int32_t RunRequest(QvglFileSystem* fs, QvglFsHandle handle, bool atOnce, F start) {
  if (fs == nullptr) return kFsErrNotStarted;
  QvglFsSlot* slot = nullptr;
  {
    win::CriticalSectionGuard guard(Internal::Lock(fs));
    if (!Internal::Started(fs)) return kFsErrNotStarted;
    slot = Internal::SlotOf(fs, handle);
    if (slot == nullptr) return kFsErrHandle;
    if (int32_t rc = start(slot); rc != 0) return rc;
  }
  return atOnce ? 0 : WaitRequest(fs, slot, handle);
}

}  // namespace

int32_t QvglFileSystem::ReadAt(QvglFileSystem* fs, QvglFsHandle handle, int64_t position, void* buffer,
                               uint64_t count, uint64_t* outCount, bool atOnce) {
  return RunRequest(fs, handle, atOnce, [&](QvglFsSlot* slot) {
    uint64_t cut = 0;
    int32_t rc = Internal::StartRead(slot, handle, position, buffer, count, &cut);
    if (rc == 0 && outCount != nullptr) *outCount = cut;
    return rc;
  });
}

int32_t QvglFileSystem::Write(QvglFileSystem* fs, QvglFsHandle handle, const void* buffer, uint64_t count,
                              uint64_t* outCount, bool atOnce) {
  return RunRequest(fs, handle, atOnce, [&](QvglFsSlot* slot) {
    int32_t rc = Internal::StartWrite(slot, handle, -1, buffer, count, false);
    if (rc == 0 && outCount != nullptr) *outCount = count;
    return rc;
  });
}

int32_t QvglFileSystem::Flush(QvglFileSystem* fs, QvglFsHandle handle, bool atOnce) {
  return RunRequest(fs, handle, atOnce, [&](QvglFsSlot* slot) { return Internal::StartFlush(slot, handle); });
}

namespace {

// Runs use(slot) under the file-system and slot locks when the handle names
// a slot that still holds it.
template <typename T, typename F>
T WithSlot(QvglFileSystem* fs, QvglFsHandle handle, T notStarted, T invalid, F use) {
  if (fs == nullptr) return notStarted;
  win::CriticalSectionGuard guard(Internal::Lock(fs));
  if (!Internal::Started(fs)) return notStarted;
  QvglFsSlot* slot = Internal::SlotOf(fs, handle);
  if (slot == nullptr) return invalid;
  win::CriticalSectionGuard slotGuard(slot->lock);
  if (slot->handle.load() != handle) return invalid;
  return use(slot);
}

}  // namespace

int32_t QvglFileSystem::Seek(QvglFileSystem* fs, QvglFsHandle handle, int64_t offset, int32_t origin,
                             uint64_t* outPosition, bool allowBeyondEnd) {
  return WithSlot<int32_t>(fs, handle, kFsErrNotStarted, kFsErrHandle, [&](QvglFsSlot* slot) -> int32_t {
    if (origin < 0 || origin > 2) return kFsErrArgument;
    // A pending flush leaves the position alone; the transfers move it.
    if (slot->state == kFsIdle) return kFsErrNotOpen;
    if (slot->state >= kFsOpenPending && slot->state <= kFsWritePending) return kFsErrPending;
    if (slot->state == kFsFailed) return slot->error;
    if (slot->kind != kSlotFile) return kFsErrKind;
    int64_t base = origin == 0 ? 0 : static_cast<int64_t>(origin == 1 ? slot->position : slot->size);
    int64_t target;
    if (__builtin_add_overflow(base, offset, &target)) target = offset < 0 ? 0 : INT64_MAX;
    uint64_t position = target < 0 ? 0 : static_cast<uint64_t>(target);
    if (position > slot->size && !allowBeyondEnd) position = slot->size;
    slot->position = position;
    if (outPosition != nullptr) *outPosition = position;
    return 0;
  });
}

// ---- queries ----

int32_t QvglFileSystem::GetStatus(QvglFileSystem* fs, QvglFsHandle handle, int32_t* outError) {
  return WithSlot<int32_t>(fs, handle, -1, 0, [&](QvglFsSlot* slot) {
    if (slot->state == kFsFailed && outError != nullptr) *outError = slot->error;
    return slot->state;
  });
}

int32_t QvglFileSystem::GetInfo(QvglFileSystem* fs, QvglFsHandle handle, QvglFsInfo* out) {
  if (fs != nullptr && out == nullptr) return fs->started_ != 0 ? kFsErrArgument : kFsErrNotStarted;
  return WithSlot<int32_t>(fs, handle, kFsErrNotStarted, kFsErrHandle, [&](QvglFsSlot* slot) -> int32_t {
    if (slot->kind != kSlotFile) return kFsErrKind;
    QvglFsFile* file = slot->file;
    win::CriticalSectionGuard fileGuard(file->lock);
    char16_t name[kFsPathChars] = {};
    if (slot->mount != nullptr && !FsCopyText(name, kFsPathChars, slot->mount->name)) return kFsErrText;
    if (!AppendText(name, kFsPathChars, file->path)) return kFsErrText;
    QvglFsInfo info{};
    if (!Internal::ToNarrow(name, info.name, sizeof info.name)) return kFsErrText;
    info.kind = 1;
    info.medium = file->medium;
    info.size = static_cast<int64_t>(slot->size);
    info.created = file->created;
    info.written = file->written;
    info.accessed = file->accessed;
    *out = info;
    return 0;
  });
}

uint64_t QvglFileSystem::Tell(QvglFileSystem* fs, QvglFsHandle handle) {
  return WithSlot<uint64_t>(fs, handle, 0, 0, [](QvglFsSlot* slot) -> uint64_t {
    if (slot->kind != kSlotFile) return 0;
    if (slot->state == kFsReadPending || slot->state == kFsWritePending) return slot->position + slot->remaining;
    return slot->position;
  });
}

uint64_t QvglFileSystem::GetSize(QvglFileSystem* fs, QvglFsHandle handle) {
  return WithSlot<uint64_t>(fs, handle, 0, 0, [](QvglFsSlot* slot) -> uint64_t {
    if (slot->kind != kSlotFile) return 0;
    if (slot->state == kFsWritePending) return std::max(slot->size, slot->position + slot->remaining);
    return slot->size;
  });
}

int32_t QvglFileSystem::GetPriority(QvglFileSystem* fs, QvglFsHandle handle) {
  return WithSlot<int32_t>(fs, handle, 2, 2, [](QvglFsSlot* slot) { return slot->priority.load(); });
}

int32_t QvglFileSystem::SetPriority(QvglFileSystem* fs, QvglFsHandle handle, int32_t priority) {
  return WithSlot<int32_t>(fs, handle, kFsErrNotStarted, kFsErrHandle, [&](QvglFsSlot* slot) -> int32_t {
    if (slot->state == kFsIdle) return kFsErrNotOpen;
    slot->priority = priority;
    return 0;
  });
}

}  // namespace engine
