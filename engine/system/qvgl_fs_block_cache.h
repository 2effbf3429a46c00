#pragma once
// The file system's block cache: recently read or written pieces of files
// in blocks of 32 KiB, so that a repeated read of the same bytes needs no
// disk access. A block holds a valid range of one window of a file (a
// block-aligned stretch); the byte at file position x lies at offset
// x mod block size of the block. Blocks of one window merge when their
// ranges come to touch. Files are told apart by their platform path.
//
// The cache lives in an area of the file system's block and allocates
// nothing. Only the device threads use it; it has its own lock.

#include <cstdint>

#include "platform/win/sync.h"

namespace engine {

class QvglFsBlockCache {
 public:
  static constexpr uint64_t kBlockBytes = 0x8000;

  // Bytes of the cache area for a configured size: the header, then the
  // size rounded up to a multiple of 64.
  static uint64_t AreaSize(int32_t bytes);
  // Bytes one block costs besides its data (its descriptor).
  static uint64_t DescriptorBytes();
  // Lays the cache over an area of AreaSize(bytes) bytes; null (and the
  // area unused) when not one block fits.
  static QvglFsBlockCache* Create(void* area, int32_t bytes);
  // Switches the cache off.
  void Destroy();

  // Copies count bytes of the file from position into out when every one
  // of them is cached; false (out partly written) otherwise.
  bool Lookup(const char16_t* path, uint64_t position, uint64_t count, uint8_t* out);
  // Takes in bytes just read from or written to the file. Written bytes
  // replace cached ones; read bytes only fill gaps.
  void Store(const char16_t* path, uint64_t position, const uint8_t* data, uint64_t count, bool written);

  int32_t BlockCount() const { return count_; }
  int32_t ScanLimit() const { return scanLimit_; }
  int32_t UsedBlockCount();

  // XOR of 32-bit words made of two UTF-16 units each (the first in the low
  // half); a last unpaired unit is a word on its own.
  static uint32_t PathHash(const char16_t* path);

 private:
  struct Block;
  QvglFsBlockCache() = default;
  ~QvglFsBlockCache() = default;

  Block* FindTouching(const char16_t* path, uint32_t hash, uint64_t a, uint64_t end);
  void StorePiece(const char16_t* path, uint32_t hash, uint64_t a, const uint8_t* data, uint64_t g, bool written);
  void Absorb(Block* into);
  Block* TakeBlock();
  void Unlink(Block* b);
  void PushMostRecent(Block* b);
  void Clear(Block* b);

  Block* blocks_ = nullptr;  // null while off
  Block* mostRecent_ = nullptr;
  Block* leastRecent_ = nullptr;
  Block* free_ = nullptr;
  int32_t blockSize_ = 0;
  int32_t scanLimit_ = 0;
  int32_t count_ = 0;
  win::CriticalSection lock_;
};

}  // namespace engine
