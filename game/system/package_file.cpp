#include "game/system/package_file.h"

#include <algorithm>
#include <cstring>

#include "game/system/resource_packages.h"

namespace {

// Bytes of a package header before its entry table.
constexpr uint32_t kPackageHeaderBytes = 16;

uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

// ---- PackageFile ----

bool PackageFile::Open(const char*, uint32_t) { return false; }

bool PackageFile::TouchAt(uint32_t) { return false; }

uint32_t PackageFile::Write(const void*, uint32_t) { return 0; }

bool PackageFile::Entry(uint32_t* startBlocks, uint32_t* size, uint32_t* blockSize, int32_t* package) const {
  ResourcePackages* packages = ResourcePackages::GetInstance();
  if (packages == nullptr || resource_ >= kNoResource) return false;
  int32_t p = -1;
  uint32_t entry = 0;
  ResourcePackages::Locate(resource_, &p, &entry);
  const uint8_t* header = packages->GetHeader(p);
  // The table of a damaged package may hold fewer entries than its range.
  if (header == nullptr || entry >= packages->GetEntryCount(p)) return false;
  const uint8_t* e = header + kPackageHeaderBytes + 8ull * entry;
  *startBlocks = ReadU32(e);
  *size = ReadU32(e + 4);
  *blockSize = ReadU32(header + 8);
  *package = p;
  return true;
}

bool PackageFile::OpenResource(uint32_t id) {
  if (ResourcePackages::GetInstance() == nullptr || id >= kNoResource) return false;
  uint32_t previous = resource_;
  resource_ = id;
  uint32_t start, size, blockSize;
  int32_t package;
  if (!Entry(&start, &size, &blockSize, &package)) {
    resource_ = previous;
    return false;
  }
  position_ = 0;
  return true;
}

void PackageFile::Close() {
  handle_ = -1;
  resource_ = kNoResource;
  position_ = 0;
}

uint32_t PackageFile::GetSize() {
  uint32_t start, size, blockSize;
  int32_t package;
  return Entry(&start, &size, &blockSize, &package) ? size : 0;
}

int32_t PackageFile::Seek(int32_t offset, int32_t origin) {
  ResourcePackages* packages = ResourcePackages::GetInstance();
  if (packages == nullptr) return 0;
  uint32_t start, size, blockSize;
  int32_t package;
  if (!Entry(&start, &size, &blockSize, &package)) return -1;
  if (origin == 1) {
    position_ += static_cast<uint32_t>(offset);
  } else if (origin == 2) {
    if (size != 0) position_ = size - 1;
  } else if (origin == 0) {
    position_ = static_cast<uint32_t>(offset);
  }
  File* file = packages->GetFile(package);
  uint64_t at = static_cast<uint64_t>(start) * blockSize + position_;
  if (file != nullptr && at <= static_cast<uint64_t>(INT32_MAX)) file->Seek(static_cast<int32_t>(at), 0);
  return offset;
}

uint32_t PackageFile::Read(void* buffer, uint32_t count) { return Read(buffer, count, 0); }

uint32_t PackageFile::Read(void* buffer, uint32_t count, int32_t) {
  uint32_t start, size, blockSize;
  int32_t package;
  if (!Entry(&start, &size, &blockSize, &package) || position_ >= size) return 0;
  uint32_t n = std::min(count, size - position_);
  void* data = nullptr;
  uint32_t got = 0;
  if (n == 0 || ResourcePackages::ReadRange(resource_, position_, n, &data, &got) == 0) return 0;
  got = std::min(got, n);
  std::memcpy(buffer, data, got);
  position_ += got;
  return got;
}
