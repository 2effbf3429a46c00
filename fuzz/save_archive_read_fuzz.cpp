// Runs a small program of serializer reads over arbitrary archive bytes.
// Input: one byte n, then n operation bytes, then the archive's data.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_heap.h"
#include "game/base/save_archive.h"

namespace {

// The arena's side of the archive over the fuzz heap, which is never
// destroyed.
class FuzzArchiveMemory : public SaveArchiveMemory {
 public:
  engine::AllocatorInterface* GetSaveHeap(uint64_t) override { return fuzz::Exact(); }
  engine::AllocatorInterface* CurrentSaveHeap() override { return fuzz::Exact(); }
  void DestroySaveHeap() override {}
  void* AllocScratch(uint64_t size) override { return std::malloc(size); }
  void FreeScratch(void* block) override { std::free(block); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzArchiveMemory memory;
  SetSaveArchiveMemory(&memory);
  if (size == 0 || size > (4u << 20)) return 0;
  const size_t ops = data[0] % 33;
  if (size < 1 + ops) return 0;
  // A copy of exactly the archive's size, so a read past it is caught.
  std::vector<uint8_t> stored(data + 1 + ops, data + size);
  {
    SaveArchive a(0);
    a.OpenMemory(stored.data(), static_cast<uint32_t>(stored.size()), kSaveArchiveRead, (data[0] & 0x80) != 0);
    for (size_t i = 0; i < ops; ++i) {
      const uint8_t op = data[1 + i];
      switch (op % 7) {
        case 0: {
          uint8_t buffer[16];
          const uint32_t n = 1 + (op >> 3) % 16;
          const uint32_t got = a.ReadBytes(buffer, n);
          if (got != 0 && got != n) std::abort();
          break;
        }
        case 1:
          a.CheckInt(0x3130'5A52);
          break;
        case 2: {
          std::string s;
          a.SerializeString(s);
          break;
        }
        case 3: {
          std::u16string s;
          a.SerializeWString(s);
          break;
        }
        case 4:
          a.Decompress();
          break;
        case 5: {
          std::vector<uint8_t> buffer(1 + (op >> 3) * 997);
          a.ReadBytes(buffer.data(), static_cast<uint32_t>(buffer.size()));
          break;
        }
        default: {
          int32_t value = 0;
          a.Serialize(&value, 4);
          if (a.ErrorCount() != 0 && value != 0) std::abort();  // zeros after an error
          break;
        }
      }
    }
  }
  if (fuzz::Exact()->UsedBlockCount() != 0) std::abort();
  return 0;
}
