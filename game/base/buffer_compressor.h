#pragma once
// The block compressor of save data and language packages.
//
// A dictionary coder over an 8 KiB window (Patricia-tree match finder,
// one-step lazy matching) whose tokens are written with a universal
// variable-length number code. Literals are coded by their frequency rank;
// the rank table travels in the block header. The encoder is exact: the
// same input always gives the same block, in every build.
//
// Block layout (little-endian):
//   0   magic 4C 57 43 1A
//   4   uncompressed size (never 0)
//   8   stream length
//   12  symbol table: entry r is the byte whose frequency rank is r
//   268 bit stream, most significant bit first, last byte zero-padded
//
// Every call keeps its state on its own, so compressions and
// decompressions may run on several threads at once. A compression of more
// than about 128 KiB also shares its match finding with up to three threads
// of its own, started and ended inside the call; only the calling thread
// uses the allocator. The block is the same whatever the threads' number
// or timing.

#include <cstdint>

namespace engine {
class AllocatorInterface;
}

constexpr uint32_t kCompressMagic = 0x1A43574Cu;
constexpr uint32_t kCompressHeaderBytes = 268;

// Result codes of the three calls.
enum CompressResult : int32_t {
  kCompressDone = 0,
  kCompressNotSmaller = 1,  // the stream would not be shorter than the input
  kCompressNoMemory = 2,    // an allocation failed, or the destination is too small
  kCompressBadMagic = 3,
  kCompressCorrupt = 4,     // the stream does not decode to the stated size
  kCompressBadArgument = 6,
};

// Where the compressor reports progress (once per 8 KiB window and at the
// end) when the caller wants to show it.
class CompressProgressTarget {
 public:
  virtual ~CompressProgressTarget() = default;
  virtual void SendProgress(uint32_t message, uint64_t wparam, int64_t lparam) = 0;
};

// Compresses length bytes. On kCompressDone *outBlock is a new block from
// the allocator (the caller frees it with the allocator's Free) and
// *outBlockSize its size. The work memory (0.25 to 0.8 MB on one thread,
// about 4 MB for a large input shared among threads, which falls back to
// fewer threads when the allocator has no room for that) is taken from the
// same allocator for the length of the call.
int32_t CompressBuffer(const void* data, uint32_t length, void** outBlock, uint32_t* outBlockSize,
                       CompressProgressTarget* progress, uint32_t progressMessage,
                       engine::AllocatorInterface* allocator);

// Expands a block into a new buffer from the allocator. The two int32
// values are accepted and ignored.
int32_t DecompressBuffer(const void* block, uint32_t blockSize, void** outData, uint32_t* outSize,
                         int32_t unused1, int32_t unused2, engine::AllocatorInterface* allocator);

// Expands a block into the caller's destination; *outData = destination.
int32_t DecompressInto(const void* block, uint32_t blockSize, void** outData, uint32_t* outSize,
                       void* destination, uint32_t capacity);
