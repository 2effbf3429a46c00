#include "game/base/inflate_chunks.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

// zlib's allocations come from the work area behind the output, top-down
// free is never needed: the state lives for one call.
struct WorkHeap {
  uint8_t* next;
  uint8_t* end;
};

voidpf WorkAlloc(voidpf opaque, uInt items, uInt size) {
  auto* heap = static_cast<WorkHeap*>(opaque);
  const uint64_t bytes = (uint64_t{items} * size + 15) & ~uint64_t{15};
  if (bytes > static_cast<uint64_t>(heap->end - heap->next)) return Z_NULL;
  void* p = heap->next;
  heap->next += bytes;
  return p;
}

void WorkFree(voidpf, voidpf) {}

uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

int32_t InflateChunks(const void* src, uint32_t srcSize, void** outData, uint32_t* outSize, void* work,
                      uint32_t workSize) {
  if (src == nullptr || work == nullptr || outData == nullptr || outSize == nullptr || srcSize < 8) return 0;
  const auto* in = static_cast<const uint8_t*>(src);
  const uint32_t expanded = U32(in);
  const uint32_t chunk = U32(in + 4);
  if (chunk == 0 || expanded > workSize) return 0;
  auto* out = static_cast<uint8_t*>(work);
  WorkHeap heap{out + ((uint64_t{expanded} + 15) & ~uint64_t{15}), out + workSize};
  if (heap.next > heap.end) return 0;

  z_stream z{};
  z.zalloc = WorkAlloc;
  z.zfree = WorkFree;
  z.opaque = &heap;
  if (inflateInit(&z) != Z_OK) return 0;

  uint64_t inAt = 8;
  uint32_t produced = 0;
  bool ok = true;
  while (ok && produced < expanded) {
    const uint32_t want = std::min(chunk, expanded - produced);
    if (inflateReset(&z) != Z_OK) {
      ok = false;
      break;
    }
    z.next_in = const_cast<Bytef*>(in + inAt);
    z.avail_in = static_cast<uInt>(srcSize - inAt);
    z.next_out = out + produced;
    z.avail_out = want;
    const int rc = inflate(&z, Z_FINISH);
    const uint32_t got = want - z.avail_out;
    if (got == 0) {
      // Not a stream: the chunk is stored as it is.
      if (srcSize - inAt < want) {
        ok = false;
        break;
      }
      std::memmove(out + produced, in + inAt, want);
      inAt += want;
      produced += want;
      continue;
    }
    if (rc != Z_STREAM_END || got != want) {
      ok = false;
      break;
    }
    inAt = static_cast<uint64_t>(z.next_in - in);
    produced += got;
  }
  inflateEnd(&z);
  if (!ok) return 0;
  *outData = out;
  *outSize = expanded;
  return 1;
}
