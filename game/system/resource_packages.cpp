#include "game/system/resource_packages.h"

#include <lz4.h>

#include <atomic>
#include <cstring>
#include <limits>

#include "game/base/game_arena.h"
#include "game/base/buffer_compressor.h"
#include "game/base/file.h"
#include "game/base/log_file.h"
#include "game/base/memory_file.h"
#include "game/base/inflate_chunks.h"
#include "lib/qwinsys/qd3dapp.h"
#include "platform/win/sync.h"
#include "platform/win/thread.h"

namespace {

struct PackageSpec {
  const char* file;
  bool localised;
};

constexpr PackageSpec kPackages[kResourcePackageCount] = {
    {"/res_eff.bin", false},   {"/res_else.bin", false},  {"/res_shader.bin", false},
    {"/res_grp.bin", false},   {"/res_face.bin", false},  {"/res_still.bin", false},
    {"/res_stage.bin", false}, {"/res_event.bin", false}, {"/res_nature.bin", false},
    {"/res_lang.bin", true},   {"/res_exp.bin", false},   {"/res_lang_exp.bin", true},
};

// The first resource id of every package, and the end of the last range.
constexpr uint32_t kFirstIds[kResourcePackageCount + 1] = {0,   13,  263, 290,  462,  469, 488,
                                                           789, 1261, 1484, 1526, 1552, 1556};

constexpr uint32_t kHeaderBytes = 16;
constexpr uint32_t kPackagedMagic = 0x4B4E494Cu;  // "LINK"

std::unique_ptr<ResourcePackages> g_packages;
std::string g_gameFolder;
// Packages read from bytes in memory instead of their files (tests).
struct PackageBytes {
  const uint8_t* data = nullptr;
  uint32_t size = 0;
};
PackageBytes g_packageBytes[kResourcePackageCount];
std::atomic<int32_t> g_locking{0};
win::CriticalSection g_outer;
win::CriticalSection g_inner;
win::CriticalSection g_guard;
std::atomic<win::DWORD> g_guardOwner{0};
std::atomic<int32_t> g_useCount{0};

// How often this thread is inside each lock through Enter...Lock, so that a
// Leave never leaves what was not entered.
thread_local int32_t t_outerDepth = 0;
thread_local int32_t t_innerDepth = 0;

uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Enters a lock for one call when locking is on, and leaves it at the end
// of the call only when it entered it.
class CallLock {
 public:
  explicit CallLock(win::CriticalSection& section) {
    if (g_locking.load() != 0) {
      section.Enter();
      section_ = &section;
    }
  }
  ~CallLock() {
    if (section_ != nullptr) section_->Leave();
  }
  CallLock(const CallLock&) = delete;
  CallLock& operator=(const CallLock&) = delete;

 private:
  win::CriticalSection* section_ = nullptr;
};

// The scratch buffer of every read.
uint8_t* Scratch(uint64_t size) {
  return static_cast<uint8_t*>(GameArena::GetInstance().GetScratch(size));
}
uint64_t ScratchCapacity() { return GameArena::GetInstance().GetScratchSize(); }

// The file position of a byte of an entry, when the file can address it.
bool EntryPosition(uint64_t blockSize, uint64_t blocks, uint64_t offset, int32_t* position) {
  const uint64_t at = blockSize * blocks + offset;
  if (at > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
  *position = static_cast<int32_t>(at);
  return true;
}

// Reads size bytes of a resource entry from offset into the scratch buffer
// (under the inner lock).
int32_t ReadEntry(uint32_t id, uint64_t offset, uint64_t size, bool whole, void** data, uint32_t* outSize) {
  CallLock lock(g_inner);
  ResourcePackages* p = ResourcePackages::GetInstance();
  if (p == nullptr || id >= p->GetTotal()) return 0;
  int32_t package = -1;
  uint32_t entry = 0;
  ResourcePackages::Locate(id, &package, &entry);
  if (package < 0 || entry >= p->GetEntryCount(package)) return 0;
  const uint8_t* header = p->GetHeader(package);
  const uint64_t blockSize = U32(header + 8);
  const uint64_t blocks = U32(header + kHeaderBytes + 8ull * entry);
  const uint64_t entrySize = U32(header + kHeaderBytes + 8ull * entry + 4);
  if (entrySize == 0) return 0;
  if (whole) {
    offset = 0;
    size = entrySize;
  }
  if (size == 0 || offset > entrySize || size > entrySize - offset) return 0;
  int32_t position = 0;
  if (!EntryPosition(blockSize, blocks, offset, &position)) return 0;
  uint8_t* buffer = Scratch(size);
  if (buffer == nullptr) return 0;
  File* file = p->GetFile(package);
  if (file->Seek(position, 0) != position) return 0;
  if (file->Read(buffer, static_cast<uint32_t>(size)) != size) return 0;
  *data = buffer;
  if (outSize != nullptr) *outSize = static_cast<uint32_t>(size);
  return 1;
}

// Reads a loose file (a range, or all of it from offset 0 when whole) into
// the scratch buffer.
int32_t ReadLoose(const char* path, uint32_t offset, uint32_t size, bool whole, void** data, uint32_t* outSize,
                  int32_t* missing) {
  CallLock lock(g_inner);
  if (path == nullptr) return 0;
  File file;
  if (!file.Open(path, 1)) {
    if (missing != nullptr) *missing = 1;
    return 0;
  }
  const uint64_t fileSize = file.GetSize();
  if (whole) {
    offset = 0;
    size = static_cast<uint32_t>(fileSize);
  }
  uint8_t* buffer = nullptr;
  bool ok = size > 0 && uint64_t{offset} + size <= fileSize;
  if (ok) buffer = Scratch(size);
  ok = ok && buffer != nullptr;
  if (ok && offset != 0) ok = file.Seek(static_cast<int32_t>(offset), 0) == static_cast<int32_t>(offset);
  ok = ok && file.Read(buffer, size) == size;
  file.Close();
  if (!ok) return 0;
  *data = buffer;
  if (outSize != nullptr) *outSize = size;
  return 1;
}

// Where an expansion of data[0 .. size) may write in the scratch buffer:
// directly behind the data when they lie in it, else from its start.
uint8_t* OutputBehind(const void* data, uint64_t size, uint64_t* room) {
  uint8_t* base = Scratch(0);
  const uint64_t capacity = ScratchCapacity();
  if (base == nullptr) return nullptr;
  const auto* d = static_cast<const uint8_t*>(data);
  uint8_t* out = base;
  if (d >= base && d < base + capacity) {
    const uint64_t used = static_cast<uint64_t>(d - base) + size;
    if (used > capacity) return nullptr;
    out = base + used;
  }
  *room = capacity - static_cast<uint64_t>(out - base);
  return out;
}

// The buffer-compressor envelope of data already in the scratch buffer.
int32_t ExpandPacked(void* data, uint32_t size, void** out, uint32_t* outSize) {
  CallLock lock(g_inner);
  uint64_t room = 0;
  uint8_t* dest = OutputBehind(data, size, &room);
  if (dest == nullptr) return 0;
  const uint32_t capacity = static_cast<uint32_t>(std::min<uint64_t>(room, std::numeric_limits<uint32_t>::max()));
  void* expanded = nullptr;
  uint32_t expandedSize = 0;
  const int32_t rc = DecompressInto(data, size, &expanded, &expandedSize, dest, capacity);
  if (rc == kCompressBadMagic) {
    // Not compressed: the data as they are, copied behind themselves.
    if (size > capacity) return 0;
    std::memmove(dest, data, size);
    *out = dest;
    if (outSize != nullptr) *outSize = size;
    return 1;
  }
  if (rc != kCompressDone) return 0;
  *out = expanded;
  if (outSize != nullptr) *outSize = expandedSize;
  return 1;
}

}  // namespace

// ------------------------------------------------------------------ opening

ResourcePackages::~ResourcePackages() {
  for (auto& f : files_) {
    if (f != nullptr) f->Close();
  }
}

ResourcePackages* ResourcePackages::GetInstance() { return g_packages.get(); }

std::string ResourcePackages::GetPackagePath(int32_t package) {
  if (package < 0 || package >= kResourcePackageCount) return {};
  std::string folder = "RES";
  if (kPackages[package].localised) {
    switch (qd3dapp::GetLanguage()) {
      case 0: folder = "RES_JP"; break;
      case 1: folder = "RES_TC"; break;
      case 2: folder = "RES_SC"; break;
      default: break;
    }
  }
  return folder + kPackages[package].file;
}

void ResourcePackages::Locate(uint32_t id, int32_t* package, uint32_t* entry) {
  for (int32_t i = 0; i < kResourcePackageCount; ++i) {
    if (id >= kFirstIds[i] && id < kFirstIds[i + 1]) {
      if (package != nullptr) *package = i;
      if (entry != nullptr) *entry = id - kFirstIds[i];
      return;
    }
  }
}

int32_t ResourcePackages::Open() {
  if (g_packages != nullptr) return 1;
  std::unique_ptr<ResourcePackages> p(new ResourcePackages);
  for (int32_t i = 0; i < kResourcePackageCount; ++i) {
    std::string path = g_gameFolder.empty() ? std::string() : g_gameFolder + "/";
    path += GetPackagePath(i);
    const PackageBytes& bytes = g_packageBytes[i];
    std::unique_ptr<File> file;
    if (bytes.data != nullptr) {
      file = std::make_unique<MemoryFile>(bytes.data, bytes.size);
    } else {
      file = std::make_unique<File>();
      file->Open(path.c_str(), 1);
    }
    uint8_t head[kHeaderBytes];
    if (!file->IsOpen() || file->Read(head, 8) != 8 || U32(head) != kPackagedMagic) {
      file->Close();
      WriteLog(nullptr, "ResourcePackages: cannot open %s\n", path.c_str());
      return 0;
    }
    const uint64_t count = U32(head + 4);
    const uint64_t fileSize = file->GetSize();
    const uint64_t headerBytes = kHeaderBytes + 8 * count;
    // The entry table must lie inside the file; a larger count is damage,
    // not a reason to allocate.
    if (headerBytes > fileSize) {
      file->Close();
      WriteLog(nullptr, "ResourcePackages: %s is damaged\n", path.c_str());
      return 0;
    }
    std::unique_ptr<uint8_t[]> header(new uint8_t[headerBytes]);
    if (file->Seek(0, 0) != 0 || file->Read(header.get(), static_cast<uint32_t>(headerBytes)) != headerBytes) {
      file->Close();
      return 0;
    }
    // Every entry must lie inside the file, at a position a read can reach.
    const uint64_t blockSize = U32(header.get() + 8);
    for (uint64_t e = 0; e < count; ++e) {
      const uint64_t blocks = U32(header.get() + kHeaderBytes + 8 * e);
      const uint64_t size = U32(header.get() + kHeaderBytes + 8 * e + 4);
      const uint64_t start = blockSize * blocks;
      if (size != 0 && (start > fileSize || size > fileSize - start ||
                        start > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))) {
        file->Close();
        WriteLog(nullptr, "ResourcePackages: %s is damaged\n", path.c_str());
        return 0;
      }
    }
    p->total_ += static_cast<uint32_t>(std::min<uint64_t>(count, kResourceIdCount));
    p->headers_[i] = std::move(header);
    p->files_[i] = std::move(file);
    p->fileSizes_[i] = fileSize;
  }
  g_packages = std::move(p);
  g_useCount.store(0);
  return 1;
}

const uint8_t* ResourcePackages::GetHeader(int32_t package) const {
  return package >= 0 && package < kResourcePackageCount ? headers_[package].get() : nullptr;
}

uint32_t ResourcePackages::GetEntryCount(int32_t package) const {
  const uint8_t* h = GetHeader(package);
  return h != nullptr ? U32(h + 4) : 0;
}

File* ResourcePackages::GetFile(int32_t package) const {
  return package >= 0 && package < kResourcePackageCount ? files_[package].get() : nullptr;
}

// -------------------------------------------------------------------- locks

int32_t ResourcePackages::EnterOuterLock() {
  if (g_locking.load() == 0) return 0;
  g_outer.Enter();
  ++t_outerDepth;
  return 1;
}

int32_t ResourcePackages::EnterInnerLock() {
  if (g_locking.load() == 0) return 0;
  g_inner.Enter();
  ++t_innerDepth;
  return 1;
}

void ResourcePackages::LeaveOuterLock() {
  if (t_outerDepth == 0) return;
  --t_outerDepth;
  g_outer.Leave();
}

void ResourcePackages::LeaveInnerLock() {
  if (t_innerDepth == 0) return;
  --t_innerDepth;
  g_inner.Leave();
}

void ResourcePackages::SetLocking(bool on) { g_locking.store(on ? 1 : 0); }
bool ResourcePackages::IsLocking() { return g_locking.load() != 0; }

void BeginPackageUse() { g_useCount.fetch_add(1); }
void EndPackageUse() { g_useCount.fetch_sub(1); }

PackageUseGuard::PackageUseGuard() {
  const win::DWORD self = win::GetCurrentThreadId();
  if (g_useCount.load() > 0 && g_guardOwner.load() != self) {
    g_guard.Enter();
    g_guardOwner.store(self);
    entered_ = true;
  }
}

PackageUseGuard::~PackageUseGuard() {
  if (!entered_) return;
  g_guardOwner.store(0);
  g_guard.Leave();
}

// -------------------------------------------------------------------- reads

int32_t ResourcePackages::Read(uint32_t id, void** data, uint32_t* size) {
  return ReadEntry(id, 0, 0, true, data, size);
}

int32_t ResourcePackages::ReadRange(uint32_t id, uint32_t offset, uint32_t size, void** data, uint32_t* outSize) {
  return ReadEntry(id, offset, size, false, data, outSize);
}

int32_t ResourcePackages::ReadSubEntry(uint32_t id, uint32_t index, void** data, uint32_t* size) {
  CallLock lock(g_outer);
  void* entry = nullptr;
  uint32_t entrySize = 0;
  if (Read(id, &entry, &entrySize) == 0 || entrySize < 4) return 0;
  const auto* e = static_cast<const uint8_t*>(entry);
  const uint64_t count = U32(e);
  if (index >= count || 4 + 8 * (uint64_t{index} + 1) > entrySize) return 0;
  const uint64_t offset = U32(e + 4 + 8ull * index);
  const uint64_t length = U32(e + 8 + 8ull * index);
  if (offset == 0 || offset > entrySize || length > entrySize - offset) return 0;
  *data = const_cast<uint8_t*>(e + offset);
  if (size != nullptr) *size = static_cast<uint32_t>(length);
  return 1;
}

int32_t ResourcePackages::ReadFile(const char* path, void** data, uint32_t* size) {
  return ReadLoose(path, 0, 0, true, data, size, nullptr);
}

int32_t ResourcePackages::ReadFileRange(const char* path, uint32_t offset, uint32_t size, void** data,
                                        uint32_t* outSize) {
  return ReadLoose(path, offset, size, false, data, outSize, nullptr);
}

int32_t ResourcePackages::ExpandLz4(const void* data, uint32_t size, void** out, uint32_t* outSize) {
  CallLock lock(g_inner);
  if (data == nullptr || size < kLz4EnvelopeBytes) return 0;
  const auto* d = static_cast<const uint8_t*>(data);
  if ((d[0] & 1) == 0) {
    *out = const_cast<uint8_t*>(d + kLz4EnvelopeBytes);
    if (outSize != nullptr) *outSize = size - kLz4EnvelopeBytes;
    return 1;
  }
  uint64_t room = 0;
  uint8_t* dest = OutputBehind(data, size, &room);
  if (dest == nullptr || room == 0) return 0;
  const int limit = static_cast<int>(std::min<uint64_t>(room, static_cast<uint64_t>(LZ4_MAX_INPUT_SIZE)));
  const int n = LZ4_decompress_safe(reinterpret_cast<const char*>(d + kLz4EnvelopeBytes),
                                    reinterpret_cast<char*>(dest), static_cast<int>(size - kLz4EnvelopeBytes), limit);
  if (n <= 0) return 0;
  *out = dest;
  if (outSize != nullptr) *outSize = static_cast<uint32_t>(n);
  return 1;
}

int32_t ResourcePackages::ReadLz4(uint32_t id, void** data, uint32_t* size) {
  CallLock lock(g_outer);
  void* raw = nullptr;
  uint32_t rawSize = 0;
  return Read(id, &raw, &rawSize) != 0 ? ExpandLz4(raw, rawSize, data, size) : 0;
}

int32_t ResourcePackages::ReadRangeLz4(uint32_t id, uint32_t offset, uint32_t size, void** data,
                                       uint32_t* outSize) {
  CallLock lock(g_outer);
  void* raw = nullptr;
  uint32_t rawSize = 0;
  return ReadRange(id, offset, size, &raw, &rawSize) != 0 ? ExpandLz4(raw, rawSize, data, outSize) : 0;
}

int32_t ResourcePackages::ReadFileLz4(const char* path, void** data, uint32_t* size) {
  CallLock lock(g_outer);
  void* raw = nullptr;
  uint32_t rawSize = 0;
  return ReadFile(path, &raw, &rawSize) != 0 ? ExpandLz4(raw, rawSize, data, size) : 0;
}

int32_t ResourcePackages::ReadFileRangeLz4(const char* path, uint32_t offset, uint32_t size, void** data,
                                           uint32_t* outSize) {
  CallLock lock(g_outer);
  void* raw = nullptr;
  uint32_t rawSize = 0;
  return ReadFileRange(path, offset, size, &raw, &rawSize) != 0 ? ExpandLz4(raw, rawSize, data, outSize) : 0;
}

int32_t ResourcePackages::ReadPacked(uint32_t id, uint32_t offset, uint32_t size, bool whole, void** data,
                                     uint32_t* outSize) {
  CallLock lock(g_outer);
  void* raw = nullptr;
  uint32_t rawSize = 0;
  if (ReadEntry(id, offset, size, whole, &raw, &rawSize) == 0) return 0;
  return ExpandPacked(raw, rawSize, data, outSize);
}

int32_t ResourcePackages::ReadFilePacked(const char* path, uint32_t offset, uint32_t size, bool whole, void** data,
                                         uint32_t* outSize, int32_t* missing) {
  CallLock lock(g_outer);
  if (missing != nullptr) *missing = 0;
  void* raw = nullptr;
  uint32_t rawSize = 0;
  if (ReadLoose(path, offset, size, whole, &raw, &rawSize, missing) == 0) return 0;
  return ExpandPacked(raw, rawSize, data, outSize);
}

int32_t ResourcePackages::ReadInflated(uint32_t id, void** data, uint32_t* size) {
  CallLock outer(g_outer);
  void* raw = nullptr;
  uint32_t rawSize = 0;
  if (Read(id, &raw, &rawSize) == 0 || rawSize < 8) return 0;
  CallLock inner(g_inner);
  auto* entry = static_cast<uint8_t*>(raw);
  const uint32_t expanded = U32(entry);
  const auto compressed = static_cast<int32_t>(U32(entry + 4));
  if (compressed >= 0) {
    *data = entry + 8;
    if (size != nullptr) *size = rawSize - 8;
    return 1;
  }
  const uint64_t work = uint64_t{expanded} + kInflateWorkBytes;
  if (work > std::numeric_limits<uint32_t>::max() || Scratch(uint64_t{rawSize} + 8 + work) == nullptr) return 0;
  void* out = nullptr;
  uint32_t outSize = 0;
  if (InflateChunks(entry + 8, rawSize - 8, &out, &outSize, entry + rawSize, static_cast<uint32_t>(work)) == 0 ||
      outSize != expanded) {
    return 0;
  }
  *data = out;
  if (size != nullptr) *size = outSize;
  return 1;
}

namespace testing_packages {
void Close() { g_packages.reset(); }
void SetPackageBytes(int32_t package, const uint8_t* data, uint32_t size) {
  if (package < 0 || package >= kResourcePackageCount) return;
  g_packageBytes[package] = PackageBytes{data, data != nullptr ? size : 0};
}
void SetGameFolder(const std::string& folder) { g_gameFolder = folder; }
}  // namespace testing_packages
