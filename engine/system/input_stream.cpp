#include "engine/system/input_stream.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "engine/system/qvgl_system.h"

namespace engine {

// ---- InputStream ----

uint64_t InputStream::Skip(uint64_t count) {
  uint64_t skipped = 0;
  uint8_t b;
  while (skipped < count && ReadByte(&b)) ++skipped;
  return skipped;
}

uint64_t InputStream::Read(void* destination, uint64_t offset, uint64_t count) {
  auto* d = static_cast<uint8_t*>(destination) + offset;
  uint64_t stored = 0;
  while (stored < count && ReadByte(d + stored)) ++stored;
  return stored;
}

const void* InputStream::GetPointer(uint64_t) { return nullptr; }

// ---- MemoryStream ----

bool MemoryStream::Open(const void* data, uint64_t offset, uint64_t size) {
  if (data == nullptr) return false;
  data_ = static_cast<const uint8_t*>(data) + offset;
  size_ = size;
  position_ = 0;
  return true;
}

void MemoryStream::Close() {
  data_ = nullptr;
  size_ = 0;
  position_ = 0;
}

uint64_t MemoryStream::Skip(uint64_t count) {
  const uint64_t n = std::min(size_ - position_, count);
  position_ += n;
  return n;
}

bool MemoryStream::ReadByte(uint8_t* out) {
  if (position_ >= size_) return false;
  *out = data_[position_++];
  return true;
}

uint64_t MemoryStream::Read(void* destination, uint64_t offset, uint64_t count) {
  const uint64_t n = std::min(size_ - position_, count);
  if (n > 0) std::memcpy(static_cast<uint8_t*>(destination) + offset, data_ + position_, n);
  position_ += n;
  return n;
}

const void* MemoryStream::GetPointer(uint64_t count) {
  if (size_ - position_ < count) return nullptr;
  return data_ + position_;
}

uint64_t MemoryStream::Seek(uint64_t position) {
  position_ = std::min(position, size_);
  return position_;
}

// ---- FileInputStream ----

namespace {

QvglFileSystem* CurrentFileSystem() {
  QvglSystem* system = QvglSystem::GetCurrent();
  return system != nullptr ? system->FileSystem() : nullptr;
}

}  // namespace

FileInputStream::~FileInputStream() { FileInputStream::Close(); }

bool FileInputStream::Open(const char* path, uint32_t mode, int32_t priority, QvglFsInfo* info) {
  Close();
  if (QvglFileSystem::Open(CurrentFileSystem(), path, mode | kFsModeRead, priority, &handle_, info, false) == 0) {
    return true;
  }
  handle_ = 0;
  return false;
}

void FileInputStream::Close() {
  if (handle_ != 0) {
    QvglFileSystem::Close(CurrentFileSystem(), &handle_, false);
    handle_ = 0;
  }
}

uint64_t FileInputStream::GetSize() { return QvglFileSystem::GetSize(CurrentFileSystem(), handle_); }

uint64_t FileInputStream::Skip(uint64_t count) {
  QvglFileSystem* fs = CurrentFileSystem();
  const uint64_t before = QvglFileSystem::Tell(fs, handle_);
  const auto offset = static_cast<int64_t>(std::min<uint64_t>(count, INT64_MAX));
  uint64_t after = 0;
  if (QvglFileSystem::Seek(fs, handle_, offset, 1, &after, false) != 0 || after < before) return 0;
  return after - before;
}

bool FileInputStream::ReadByte(uint8_t* out) {
  uint64_t count = 0;
  return QvglFileSystem::Read(CurrentFileSystem(), handle_, out, 1, &count, false) == 0 && count == 1;
}

uint64_t FileInputStream::Read(void* destination, uint64_t offset, uint64_t count) {
  uint64_t done = 0;
  if (QvglFileSystem::Read(CurrentFileSystem(), handle_, static_cast<uint8_t*>(destination) + offset, count, &done,
                           false) != 0) {
    return 0;
  }
  return done;
}

// ---- ZlibChunkCodec ----

namespace {

// The scratch region: carved front to back, never freed piece by piece.
struct Scratch {
  uint8_t* base;
  uint64_t used;
  uint64_t capacity;

  void* Take(uint64_t bytes) {
    const uint64_t at = (used + 15) & ~uint64_t{15};  // zlib keeps pointers in what it allocates
    if (at > capacity || bytes > capacity - at) return nullptr;
    used = at + bytes;
    return base + at;
  }
};

voidpf ScratchAlloc(voidpf opaque, uInt items, uInt size) {
  const uint64_t bytes = uint64_t{items} * size;
  void* p = static_cast<Scratch*>(opaque)->Take(bytes);
  if (p != nullptr) std::memset(p, 0, bytes);
  return p;
}

void ScratchFree(voidpf, voidpf) {}

bool ReadLength(InputStream* stream, uint64_t* consumed, uint32_t* length) {
  uint8_t b[4];
  const uint64_t got = stream->Read(b, 0, 4);
  *consumed += got;
  if (got < 4) return false;
  *length = uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
  return true;
}

}  // namespace

uint64_t ZlibChunkCodec::WorkAreaSize(uint64_t compressedBytes) {
  return static_cast<uint64_t>(static_cast<float>(compressedBytes) * 1.2f + 10240.0f);
}

bool ZlibChunkCodec::Decode(void* destination, uint64_t* size, InputStream* stream, uint64_t* consumed, void* scratch,
                            uint64_t scratchCapacity) {
  uint64_t ignored = 0;
  if (consumed == nullptr) consumed = &ignored;
  *consumed = 0;
  if (stream == nullptr || size == nullptr) return false;
  uint32_t length = 0;
  if (!ReadLength(stream, consumed, &length)) return false;
  if (length == 0) return true;

  Scratch region{static_cast<uint8_t*>(scratch), 0, scratch != nullptr ? scratchCapacity : 0};
  auto* chunk = static_cast<uint8_t*>(region.Take(length));
  if (chunk == nullptr) return false;
  *consumed += stream->Read(chunk, 0, length);
  if (*consumed != 4 + uint64_t{length}) return false;

  z_stream z;
  std::memset(&z, 0, sizeof z);
  z.next_in = chunk;
  z.avail_in = length;
  z.next_out = static_cast<Bytef*>(destination);
  z.avail_out = static_cast<uInt>(std::min<uint64_t>(*size, UINT32_MAX));
  z.zalloc = &ScratchAlloc;
  z.zfree = &ScratchFree;
  z.opaque = &region;
  if (inflateInit_(&z, ZLIB_VERSION, static_cast<int>(sizeof z)) != Z_OK) return false;
  const bool ok = inflate(&z, Z_FINISH) == Z_STREAM_END;
  if (ok) *size = z.total_out;
  inflateEnd(&z);
  return ok;
}

int64_t ZlibChunkCodec::SkipChunks(int64_t count, InputStream* stream, uint64_t* consumed) {
  uint64_t ignored = 0;
  if (consumed == nullptr) consumed = &ignored;
  *consumed = 0;
  for (int64_t i = 0; i < count; ++i) {
    uint32_t length = 0;
    if (stream == nullptr || !ReadLength(stream, consumed, &length)) return -i;
    const uint64_t skipped = stream->Skip(length);
    *consumed += skipped;
    if (skipped < length) return -i;
  }
  return count;
}

}  // namespace engine
