// The records behind the handles, the request starters and the device
// threads that carry the requests out.
#include <algorithm>

#include "engine/system/qvgl_fs_block_cache.h"
#include "engine/system/qvgl_fs_internal.h"
#include "platform/win/clock.h"

namespace engine {

namespace {

using Internal = QvglFsInternal;

struct DeviceConstants {
  uint64_t firstRead, nextRead, write;
  int32_t readBurst, writeBurst;
  int32_t medium;
  const char* threadName;
};

// Disc, hard disk, network.
constexpr DeviceConstants kDevices[3] = {
    {0x20000, 0x40000, 0, 30, 0, 4, "QvglFsThread_Disc"},
    {0x80000, 0x80000, 0x80000, 10, 10, 2, "QvglFsThread_Hdd"},
    {0x80000, 0x80000, 0x80000, 10, 10, 0, "QvglFsThread_Nw"},
};

bool IsPending(int32_t state) { return state >= kFsOpenPending && state <= 7; }

// ---- device queues (device lock held) ----

void Unqueue(QvglFsDevice* d, QvglFsSlot* s) {
  if (s->queue < 0) return;
  int32_t q = s->queue;
  if (s->queuePrev != nullptr) {
    s->queuePrev->queueNext = s->queueNext;
  } else {
    d->head[q] = s->queueNext;
  }
  if (s->queueNext != nullptr) {
    s->queueNext->queuePrev = s->queuePrev;
  } else {
    d->tail[q] = s->queuePrev;
  }
  s->queuePrev = s->queueNext = nullptr;
  s->queue = -1;
}

void Enqueue(QvglFsDevice* d, QvglFsSlot* s, int32_t q) {
  s->queue = q;
  s->queueNext = nullptr;
  s->queuePrev = d->tail[q];
  if (d->tail[q] != nullptr) {
    d->tail[q]->queueNext = s;
  } else {
    d->head[q] = s;
  }
  d->tail[q] = s;
}

bool QueuesEmpty(const QvglFsDevice* d) {
  for (QvglFsSlot* h : d->head) {
    if (h != nullptr) return false;
  }
  return true;
}

// Appends the slot to the queue of its priority and wakes the thread; false
// when the device is stopped or the priority is outside 0..7.
bool Queue(QvglFsDevice* d, QvglFsSlot* s) {
  if (d == nullptr) return false;
  win::CriticalSectionGuard guard(d->lock);
  int32_t priority = s->priority;
  if (!d->running || priority < 0 || priority >= kFsPriorityCount) return false;
  Enqueue(d, s, priority);
  d->wake.Set();
  return true;
}

QvglFsDevice* DeviceOf(const QvglFsSlot* s) { return s->mount != nullptr ? s->mount->device : nullptr; }

// Queues a request whose fields are stored; a refusal fails the slot.
int32_t QueueOrFail(QvglFsSlot* s) {
  if (Queue(DeviceOf(s), s)) return 0;
  win::CriticalSectionGuard guard(s->lock);
  s->state = kFsFailed;
  s->error = kFsErrFailed;
  s->done.Set();
  return kFsErrFailed;
}

// Ends the request at the head of a queue (device lock held): finished
// for 0, failed with the code otherwise.
void Finish(QvglFsDevice* d, QvglFsSlot* s, int32_t rc) {
  win::CriticalSectionGuard guard(s->lock);
  Unqueue(d, s);
  s->state = rc == 0 ? kFsFinished : kFsFailed;
  s->error = rc;
  s->done.Set();
}

// The common state check of reads, writes and flushes (slot lock held).
int32_t CheckReady(const QvglFsSlot* s) {
  if (s->state == kFsIdle) return kFsErrNotOpen;
  if (IsPending(s->state)) return kFsErrPending;
  if (s->state == kFsFailed) return s->error;
  return 0;
}

// Closes the record's file after a failed or short transfer; later
// requests find no file.
void DropOsFile(QvglFsSlot* s) {
  win::FileHandle os = nullptr;
  {
    win::CriticalSectionGuard slotGuard(s->lock);
    win::CriticalSectionGuard fileGuard(s->file->lock);
    os = s->file->os;
    s->file->os = nullptr;
  }
  if (os != nullptr) win::CloseHandle(os);
}

int32_t PlatformFailure() {
  int32_t rc = Internal::MapPlatformError(win::GetLastError());
  return rc != 0 ? rc : kFsErrPlatform;
}

// ---- serving requests (device lock left around platform calls) ----

int32_t OpenFileNow(QvglFsDevice* d, QvglFsSlot* s) {
  char16_t native[kFsPathChars];
  uint32_t mode;
  {
    win::CriticalSectionGuard slotGuard(s->lock);
    win::CriticalSectionGuard fileGuard(s->file->lock);
    if (!Internal::BuildNativePath(s->mount, s->file->path, native, kFsPathChars)) return kFsErrText;
    mode = s->mode;
  }
  win::DWORD access, share;
  switch (mode & 3) {
    case 1: access = win::GENERIC_READ; share = win::FILE_SHARE_READ; break;
    case 2: access = win::GENERIC_WRITE; share = 0; break;
    case 3: access = win::GENERIC_READ | win::GENERIC_WRITE; share = 0; break;
    default: return kFsErrArgument;
  }
  bool replaces = (access & win::GENERIC_WRITE) != 0 && (mode & kFsModeCreate) != 0 && (mode & kFsModeKeep) == 0;
  win::DWORD disposition = win::OPEN_EXISTING;
  if ((access & win::GENERIC_WRITE) != 0 && (mode & kFsModeCreate) != 0) {
    disposition = (mode & kFsModeKeep) != 0 ? win::OPEN_ALWAYS : win::CREATE_ALWAYS;
  }
  win::FileHandle os = win::CreateFile(native, access, share, disposition, win::FILE_ATTRIBUTE_NORMAL);
  if (os == nullptr) return PlatformFailure();
  int64_t size = 0;
  win::FileTime created = 0, accessed = 0, written = 0;
  // A file just replaced is empty; otherwise ask for its size.
  if ((!replaces && !win::GetFileSizeEx(os, &size)) || !win::GetFileTime(os, &created, &accessed, &written)) {
    int32_t rc = PlatformFailure();
    win::CloseHandle(os);
    return rc;
  }
  win::CriticalSectionGuard slotGuard(s->lock);
  win::CriticalSectionGuard fileGuard(s->file->lock);
  s->file->os = os;
  s->file->created = Internal::DateTimeOf(created);
  s->file->written = Internal::DateTimeOf(written);
  s->file->accessed = Internal::DateTimeOf(accessed);
  s->file->end = static_cast<uint64_t>(size);
  s->size = static_cast<uint64_t>(size);
  s->position = 0;
  (void)d;
  return 0;
}

int32_t OpenListingNow(QvglFsDevice* d, QvglFsSlot* s) {
  char16_t native[kFsPathChars];
  char16_t name[kFsPathChars] = {};
  QvglFsInfo* info;
  {
    win::CriticalSectionGuard slotGuard(s->lock);
    win::CriticalSectionGuard fileGuard(s->file->lock);
    if (!Internal::BuildNativePath(s->mount, s->file->path, native, kFsPathChars)) return kFsErrText;
    if (!FsCopyText(name, kFsPathChars, s->mount->name)) return kFsErrText;
    int32_t n = FsTextLength(name);
    if (!FsCopyText(name + n, kFsPathChars - n, s->file->path)) return kFsErrText;
    info = reinterpret_cast<QvglFsInfo*>(s->buffer);
  }
  win::FindData entry{};
  win::FindHandle search = win::FindFirstFile(native, &entry);
  if (search == nullptr) return PlatformFailure();
  if (info != nullptr) {
    // The name: mount name and path with the pattern replaced by the entry.
    int32_t cut = 0;
    for (int32_t i = 0; name[i] != 0; ++i) {
      if (name[i] == u'/') cut = i + 1;
    }
    name[cut] = 0;
    QvglFsInfo out{};
    out.kind = (entry.attributes & win::FILE_ATTRIBUTE_DIRECTORY) != 0 ? 2 : 1;
    out.medium = Internal::MediumOf(d);
    out.size = static_cast<int64_t>((static_cast<uint64_t>(entry.fileSizeHigh) << 32) | entry.fileSizeLow);
    out.created = Internal::DateTimeOf(entry.creationTime);
    out.written = Internal::DateTimeOf(entry.lastWriteTime);
    out.accessed = Internal::DateTimeOf(entry.lastAccessTime);
    if (!FsCopyText(name + cut, kFsPathChars - cut, entry.fileName) ||
        !Internal::ToNarrow(name, out.name, sizeof out.name)) {
      win::FindClose(search);
      return kFsErrText;
    }
    *info = out;
  }
  win::CriticalSectionGuard slotGuard(s->lock);
  win::CriticalSectionGuard fileGuard(s->file->lock);
  s->file->search = search;
  return 0;
}

void ServeOpen(QvglFsDevice* d, QvglFsSlot* s) {
  d->lock.Leave();
  int32_t rc = s->kind == kSlotListing ? OpenListingNow(d, s) : OpenFileNow(d, s);
  d->lock.Enter();
  d->lastHandle = s->handle.load();
  d->consecutive = 0;
  d->lastPosition = 0;
  Finish(d, s, rc);
}

void ServeClose(QvglFsDevice* d, QvglFsSlot* s) {
  d->lock.Leave();
  int32_t rc = 0;
  {
    win::CriticalSectionGuard guard(s->lock);
    if (s->kind != kSlotFile && s->kind != kSlotListing) rc = kFsErrKind;
  }
  // A handle whose open failed, or whose file was dropped after a failed
  // transfer, has nothing left to close.
  if (rc == 0) Internal::CloseOsObjects(s);
  d->lock.Enter();
  d->lastHandle = 0;
  win::CriticalSectionGuard guard(s->lock);
  Unqueue(d, s);
  if (rc != 0) {
    s->state = kFsFailed;
    s->error = rc;
    s->done.Set();
    return;
  }
  s->state = kFsIdle;
  Internal::FreeSlot(s);
}

// The next chunk of a transfer, taken under the slot lock.
struct Chunk {
  win::FileHandle os = nullptr;
  uint8_t* buffer = nullptr;
  uint64_t at = 0;
  win::DWORD n = 0;
  QvglFsBlockCache* cache = nullptr;  // set when the file uses the block cache
  char16_t native[kFsPathChars];
};

// 1 when the chunk is to be moved; 0 when the request is done without the
// platform (nothing left, or a read the cache served whole); below 0 on
// failure.
int64_t TakeChunk(QvglFsDevice* d, QvglFsSlot* s, uint64_t size, bool read, Chunk* c) {
  win::CriticalSectionGuard guard(s->lock);
  if (s->remaining == 0) {
    s->buffer = nullptr;
    return 0;
  }
  QvglFsBlockCache* cache = QvglFileSystem::BlockCache(d->fs);
  win::CriticalSectionGuard fileGuard(s->file->lock);
  if (cache != nullptr && (s->mode & kFsModeCached) != 0 &&
      Internal::BuildNativePath(s->mount, s->file->path, c->native, kFsPathChars)) {
    c->cache = cache;
  }
  if (read && c->cache != nullptr && c->cache->Lookup(c->native, s->transferPosition, s->remaining, s->buffer)) {
    s->position += s->remaining;
    s->remaining = 0;
    s->buffer = nullptr;
    return 0;
  }
  c->os = s->file->os;
  if (c->os == nullptr) return kFsErrPlatform;
  c->n = static_cast<win::DWORD>(std::min(size, s->remaining));
  c->buffer = s->buffer;
  c->at = s->transferPosition;
  return 1;
}

// Moves the request on by the bytes of a chunk (slot lock held); 0 when
// nothing remains, else the bytes left.
int64_t Advance(QvglFsSlot* s, win::DWORD moved) {
  s->remaining -= moved;
  if (s->remaining == 0) {
    s->buffer = nullptr;
    return 0;
  }
  s->buffer += moved;
  s->transferPosition += moved;
  return static_cast<int64_t>(s->remaining);
}

// One chunk of a read: 0 done, below 0 failed, above 0 bytes left.
int64_t ReadStep(QvglFsDevice* d, QvglFsSlot* s, uint64_t size) {
  Chunk c;
  if (int64_t rc = TakeChunk(d, s, size, true, &c); rc <= 0) return rc;
  win::DWORD got = 0;
  if (!win::ReadFile(c.os, c.buffer, c.n, &got, c.at) && win::GetLastError() != 0) {
    int32_t rc = PlatformFailure();
    DropOsFile(s);
    return rc;
  }
  if (got != c.n) {
    DropOsFile(s);
    return kFsErrShort;
  }
  win::CriticalSectionGuard guard(s->lock);
  if (c.cache != nullptr) c.cache->Store(c.native, c.at, c.buffer, got, false);
  s->position += got;
  return Advance(s, got);
}

// One chunk of a write; a short write keeps the file open.
int64_t WriteStep(QvglFsDevice* d, QvglFsSlot* s, uint64_t size) {
  Chunk c;
  if (int64_t rc = TakeChunk(d, s, size, false, &c); rc <= 0) return rc;
  win::DWORD put = 0;
  if (!win::WriteFile(c.os, c.buffer, c.n, &put, c.at)) {
    int32_t rc = PlatformFailure();
    DropOsFile(s);
    return rc;
  }
  win::CriticalSectionGuard guard(s->lock);
  {
    win::CriticalSectionGuard fileGuard(s->file->lock);
    s->file->end = std::max(s->file->end, c.at + put);
  }
  s->position += put;
  s->size = std::max(s->size, s->position);
  if (put != c.n) {
    Advance(s, put);
    return kFsErrShort;
  }
  if (c.cache != nullptr) c.cache->Store(c.native, c.at, c.buffer, put, true);
  return Advance(s, put);
}

void ServeTransfer(QvglFsDevice* d, QvglFsSlot* s, bool write) {
  QvglFsHandle handle = s->handle.load();
  uint64_t position;
  {
    win::CriticalSectionGuard guard(s->lock);
    position = s->position;
  }
  bool continues = handle == d->lastHandle && position == d->lastPosition;
  uint64_t chunk = write ? (continues ? d->nextWriteChunk : d->firstWriteChunk)
                         : (continues ? d->nextReadChunk : d->firstReadChunk);
  d->lock.Leave();
  int64_t step = write ? WriteStep(d, s, chunk) : ReadStep(d, s, chunk);
  d->lock.Enter();
  if (continues) {
    d->consecutive += 1;
  } else {
    d->lastHandle = handle;
    d->consecutive = 1;
  }
  win::CriticalSectionGuard guard(s->lock);
  d->lastPosition = s->position;
  if (step <= 0) {
    Finish(d, s, static_cast<int32_t>(step));
    return;
  }
  // After a burst the request makes way for the next one of its priority.
  if (d->consecutive >= (write ? d->writeBurst : d->readBurst)) {
    if (s->queueNext != nullptr) {
      int32_t q = s->queue;
      Unqueue(d, s);
      Enqueue(d, s, q);
    } else {
      d->consecutive = 0;
    }
  }
}

void ServeFlush(QvglFsDevice* d, QvglFsSlot* s) {
  d->lock.Leave();
  win::FileHandle os;
  {
    win::CriticalSectionGuard guard(s->lock);
    win::CriticalSectionGuard fileGuard(s->file->lock);
    os = s->file->os;
  }
  int32_t rc = os == nullptr ? kFsErrPlatform : (win::FlushFileBuffers(os) ? 0 : PlatformFailure());
  d->lock.Enter();
  d->lastHandle = 0;
  Finish(d, s, rc);
}

// One pass of the thread loop (device lock held).
void ServeOnce(QvglFsDevice* d) {
  // Requests whose priority changed move to the queue of their new one.
  for (int32_t q = kFsPriorityCount - 1; q >= 0; --q) {
    for (QvglFsSlot* s = d->head[q]; s != nullptr;) {
      QvglFsSlot* next = s->queueNext;
      int32_t p = s->priority;
      if (p != q) {
        Unqueue(d, s);
        // A priority outside 0..7 fails the request.
        if (p < 0 || p >= kFsPriorityCount) {
          Finish(d, s, kFsErrFailed);
        } else {
          Enqueue(d, s, p);
        }
      }
      s = next;
    }
  }
  QvglFsSlot* s = nullptr;
  for (int32_t q = kFsPriorityCount - 1; q >= 0 && s == nullptr; --q) s = d->head[q];
  if (s == nullptr) return;
  int32_t state;
  {
    win::CriticalSectionGuard guard(s->lock);
    state = s->state;
  }
  switch (state) {
    case kFsOpenPending: ServeOpen(d, s); break;
    case kFsClosePending: ServeClose(d, s); break;
    case kFsReadPending: ServeTransfer(d, s, false); break;
    case kFsWritePending: ServeTransfer(d, s, true); break;
    case kFsFlushPending: ServeFlush(d, s); break;
    default: Finish(d, s, kFsErrFailed); break;
  }
}

win::DWORD DeviceThread(void* param) {
  auto* d = static_cast<QvglFsDevice*>(param);
  win::SetCurrentThreadName(kDevices[d->index].threadName);
  for (;;) {
    d->wake.Wait(win::INFINITE);
    win::CriticalSectionGuard guard(d->lock);
    if (!d->running) return 0;
    ServeOnce(d);
    if (!QueuesEmpty(d)) d->wake.Set();
  }
}

}  // namespace

// ---- devices ----

int32_t QvglFsInternal::MediumOf(const QvglFsDevice* device) { return kDevices[device->index].medium; }

int32_t QvglFsInternal::StartDevice(QvglFileSystem* fs, QvglFsDevice* d, int32_t index, int32_t priority) {
  const DeviceConstants& k = kDevices[index];
  d->fs = fs;
  d->index = index;
  d->firstReadChunk = k.firstRead;
  d->nextReadChunk = k.nextRead;
  d->firstWriteChunk = k.write;
  d->nextWriteChunk = k.write;
  d->readBurst = k.readBurst;
  d->writeBurst = k.writeBurst;
  d->pseudoMount.index = -1;
  d->pseudoMount.device = d;
  if (d->running) return kFsErrStarted;
  d->thread = win::Thread::Create(&DeviceThread, d, 0x20000, true);
  if (d->thread == nullptr) return kFsErrThread;
  d->thread->SetPriority(priority);
  d->running = true;
  d->thread->Resume();
  return 0;
}

void QvglFsInternal::StopDevice(QvglFsDevice* d) {
  if (d->thread == nullptr) return;
  for (;;) {
    {
      win::CriticalSectionGuard guard(d->lock);
      if (QueuesEmpty(d)) {
        d->running = false;
        d->wake.Set();
        break;
      }
    }
    // Requests are still queued: let the thread finish them first.
    win::Sleep(1);
  }
  d->thread->Wait(win::INFINITE);
  win::Thread::Close(d->thread);
  d->thread = nullptr;
  d->pseudoMount.device = nullptr;
}

// ---- open-file records and slots ----

QvglFsFile* QvglFsInternal::ClaimFile(QvglFileSystem* fs, uint32_t mode, const char16_t* path,
                                      QvglFsDevice* device, QvglFsMount* mount, bool listing) {
  for (int32_t i = 0;; ++i) {
    QvglFsFile* f = FileAt(fs, i);
    if (f == nullptr) return nullptr;
    win::CriticalSectionGuard guard(f->lock);
    if (f->useCount > 0) continue;
    f->mode = listing ? 0 : mode;
    f->os = nullptr;
    f->search = nullptr;
    if (!FsCopyText(f->path, kFsPathChars, path)) f->path[0] = 0;
    f->created = f->written = f->accessed = QvglFsDateTime{};
    f->end = 0;
    f->medium = listing || device == nullptr ? 0 : MediumOf(device);
    f->mount = mount;
    f->use = listing ? kRecordListing : kRecordFile;
    f->useCount = 1;
    return f;
  }
}

void QvglFsInternal::ReleaseFile(QvglFsFile* f) {
  win::CriticalSectionGuard guard(f->lock);
  f->useCount -= 1;
  if (f->useCount <= 0) {
    f->use = kRecordFree;
    f->os = nullptr;
    f->search = nullptr;
    f->mount = nullptr;
  }
}

QvglFsSlot* QvglFsInternal::FindFreeSlot(QvglFileSystem* fs) {
  for (int32_t i = 0;; ++i) {
    QvglFsSlot* s = SlotAt(fs, i);
    if (s == nullptr) return nullptr;
    win::CriticalSectionGuard guard(s->lock);
    if (s->handle.load() == 0) return s;
  }
}

int32_t QvglFsInternal::SetUpSlot(QvglFileSystem* fs, QvglFsSlot* s, QvglFsFile* f, QvglFsMount* mount,
                                  uint32_t mode, int32_t priority, bool listing) {
  win::CriticalSectionGuard guard(s->lock);
  if (s->handle.load() != 0) return kFsErrFailed;
  {
    win::CriticalSectionGuard fileGuard(f->lock);
    if (f->use != (listing ? kRecordListing : kRecordFile) || f->useCount > 1) return kFsErrFailed;
  }
  if (mount != nullptr) {
    win::CriticalSectionGuard mountGuard(mount->lock);
    if (s->inMountList) return kFsErrFailed;
    s->mountPrev = nullptr;
    s->mountNext = mount->firstHandle;
    if (mount->firstHandle != nullptr) mount->firstHandle->mountPrev = s;
    mount->firstHandle = s;
    s->inMountList = true;
  }
  s->mount = mount;
  s->mode = listing ? 0 : mode;
  s->file = f;
  s->priority = priority;
  s->kind = listing ? kSlotListing : kSlotFile;
  s->state = kFsIdle;
  s->error = 0;
  s->size = s->position = s->remaining = s->transferPosition = 0;
  s->buffer = nullptr;
  s->handle = DrawHandle(fs, s);
  s->done.Set();
  return 0;
}

void QvglFsInternal::FreeSlot(QvglFsSlot* s) {
  if (s->file != nullptr) ReleaseFile(s->file);
  if (s->inMountList && s->mount != nullptr) {
    win::CriticalSectionGuard mountGuard(s->mount->lock);
    if (s->mountPrev != nullptr) {
      s->mountPrev->mountNext = s->mountNext;
    } else {
      s->mount->firstHandle = s->mountNext;
    }
    if (s->mountNext != nullptr) s->mountNext->mountPrev = s->mountPrev;
  }
  s->mountPrev = s->mountNext = nullptr;
  s->inMountList = false;
  s->handle = 0;
  s->kind = kSlotFree;
  s->state = kFsIdle;
  s->priority = 2;
  s->error = 0;
  s->mode = 0;
  s->file = nullptr;
  s->mount = nullptr;
  s->size = s->position = s->remaining = s->transferPosition = 0;
  s->buffer = nullptr;
  s->done.Set();
}

void QvglFsInternal::CloseOsObjects(QvglFsSlot* s) {
  win::FileHandle os = nullptr;
  win::FindHandle search = nullptr;
  {
    win::CriticalSectionGuard guard(s->lock);
    if (s->file == nullptr) return;
    win::CriticalSectionGuard fileGuard(s->file->lock);
    if (s->file->useCount == 1) {
      os = s->file->os;
      search = s->file->search;
      s->file->os = nullptr;
      s->file->search = nullptr;
    }
  }
  if (os != nullptr) win::CloseHandle(os);
  if (search != nullptr) win::FindClose(search);
}

// ---- request starters ----

int32_t QvglFsInternal::StartOpen(QvglFsSlot* s, QvglFsHandle handle, QvglFsInfo* info) {
  {
    win::CriticalSectionGuard guard(s->lock);
    if (s->handle.load() != handle) return kFsErrHandle;
    if (s->state == kFsFinished) return kFsErrOpenTwice;
    if (IsPending(s->state)) return kFsErrPending;
    if (s->state == kFsFailed) return kFsErrKind;
    if (s->kind == kSlotFile && (s->mode & 3) != kFsModeRead) {
      if ((s->mode & kFsModeWrite) == 0) return kFsErrArgument;
      QvglFsDevice* d = DeviceOf(s);
      if (d == nullptr || !DeviceWrites(d)) return kFsErrNoWrite;
    }
    if (s->kind == kSlotListing) s->buffer = reinterpret_cast<uint8_t*>(info);
    s->state = kFsOpenPending;
    s->done.Reset();
  }
  return QueueOrFail(s);
}

int32_t QvglFsInternal::StartRead(QvglFsSlot* s, QvglFsHandle handle, int64_t position, void* buffer,
                                  uint64_t count, uint64_t* cut) {
  {
    win::CriticalSectionGuard guard(s->lock);
    if (s->handle.load() != handle) return kFsErrHandle;
    if (int32_t rc = CheckReady(s); rc != 0) return rc;
    if (s->kind != kSlotFile) return kFsErrKind;
    if ((s->mode & 3) != 1 && (s->mode & 3) != 3) return kFsErrNoRead;
    if (position < -1) return kFsErrArgument;
    uint64_t at = position == -1 ? s->position : static_cast<uint64_t>(position);
    uint64_t n = s->size > at ? std::min(count, s->size - at) : 0;
    if (n > 0 && buffer == nullptr) return kFsErrArgument;
    s->buffer = static_cast<uint8_t*>(buffer);
    s->remaining = n;
    s->transferPosition = at;
    s->state = kFsReadPending;
    s->done.Reset();
    *cut = n;
  }
  return QueueOrFail(s);
}

int32_t QvglFsInternal::StartWrite(QvglFsSlot* s, QvglFsHandle handle, int64_t position, const void* buffer,
                                   uint64_t count, bool allowBeyondEnd) {
  {
    win::CriticalSectionGuard guard(s->lock);
    if (s->handle.load() != handle) return kFsErrHandle;
    if (int32_t rc = CheckReady(s); rc != 0) return rc;
    if (s->kind != kSlotFile) return kFsErrKind;
    if ((s->mode & kFsModeWrite) == 0) return kFsErrNoWrite;
    if (position < -1) return kFsErrArgument;
    uint64_t at = s->position;
    if (position != -1) {
      at = static_cast<uint64_t>(position);
      if (at > s->size && !allowBeyondEnd) at = s->size;
    }
    if (count > 0 && buffer == nullptr) return kFsErrArgument;
    s->buffer = static_cast<uint8_t*>(const_cast<void*>(buffer));  // only read by the write steps
    s->remaining = count;
    s->transferPosition = at;
    s->state = kFsWritePending;
    s->done.Reset();
  }
  return QueueOrFail(s);
}

int32_t QvglFsInternal::StartFlush(QvglFsSlot* s, QvglFsHandle handle) {
  {
    win::CriticalSectionGuard guard(s->lock);
    if (s->handle.load() != handle) return kFsErrHandle;
    if (s->state == kFsFlushPending) return 0;
    if (int32_t rc = CheckReady(s); rc != 0) return rc;
    if (s->kind != kSlotFile) return kFsErrKind;
    if ((s->mode & kFsModeWrite) == 0) return kFsErrNoWrite;
    s->state = kFsFlushPending;
    s->done.Reset();
  }
  return QueueOrFail(s);
}

int32_t QvglFsInternal::StartClose(QvglFsSlot* s, QvglFsHandle handle, bool listing, bool* closedNow) {
  *closedNow = false;
  {
    win::CriticalSectionGuard guard(s->lock);
    if (s->handle.load() != handle) return kFsErrHandle;
    // A failed handle (its open failed, or a transfer dropped its file) is
    // closed like any other: that is the only way to free it.
    if (IsPending(s->state)) return kFsErrPending;
    if (s->kind != (listing ? kSlotListing : kSlotFile)) return kFsErrKind;
    QvglFsDevice* d = DeviceOf(s);
    if (d == nullptr || !DeviceWrites(d)) {
      CloseOsObjects(s);
      FreeSlot(s);
      *closedNow = true;
      return 0;
    }
    s->state = kFsClosePending;
    s->done.Reset();
  }
  return QueueOrFail(s);
}

// ---- errors and times ----

int32_t QvglFsInternal::MapPlatformError(win::DWORD error) {
  switch (error) {
    case win::ERROR_SUCCESS: return 0;
    case win::ERROR_FILE_NOT_FOUND: return kFsErrNotFound;
    case win::ERROR_NO_MORE_FILES: return kFsErrNoMatch;
    case win::ERROR_BAD_ARGUMENTS: return kFsErrArgument;
    case win::ERROR_ALREADY_EXISTS: return kFsErrExists;
    default: return kFsErrPlatform;
  }
}

QvglFsDateTime QvglFsInternal::DateTimeOf(win::FileTime time) {
  QvglFsDateTime out{};
  win::FileTime local = 0;
  win::SystemTime st{};
  if (!win::FileTimeToLocalFileTime(time, &local) || !win::FileTimeToSystemTime(local, &st)) return out;
  out.year = st.year;
  out.month = static_cast<uint8_t>(st.month);
  out.day = static_cast<uint8_t>(st.day);
  out.hour = static_cast<uint8_t>(st.hour);
  out.minute = static_cast<uint8_t>(st.minute);
  out.second = static_cast<uint8_t>(st.second);
  return out;
}

}  // namespace engine
