#pragma once
// For the fuzz targets that read into the whole world. Between inputs the
// world is emptied as a new game empties it (ResetWorldChangedRecords),
// but a record is reset only when the input changed it: each record the
// reset visits is compared with a copy of its bytes taken after the first
// reset, and one whose bytes are as they were is left alone. Resetting all
// twenty thousand records took most of each input's time.
//
// A record's own bytes hold everything it owns (its lists' and vectors'
// heads), so an input that changed a record changed its bytes. Blocks are
// compared with the C library's comparison chunk by chunk, records only
// inside changed chunks.

#include <dlfcn.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/data/database/partial_reset.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_tables.h"

namespace fuzz {

class WorldReset {
 public:
  // Empties the world once and keeps the bytes of every table the reset
  // visits. Each table's records lie in one block, in order.
  explicit WorldReset(CWorldDatabase* world) : world_(world) {
    world_->ResetWorld(0);
#define ZORA26_KEEP_TABLE(Type, table, Lookup, capacity, life, reset)                            \
  if constexpr (world_tables::reset != world_tables::kKept) {                                   \
    const char* first = reinterpret_cast<const char*>(world_->table[0]);                        \
    const char* second = reinterpret_cast<const char*>(world_->table[1]);                       \
    const char* last = reinterpret_cast<const char*>(world_->table[(capacity) - 1]);            \
    if (first != nullptr && second != nullptr && last != nullptr) Keep(first, last + (second - first)); \
  }
    ZORA26_WORLD_TABLES(ZORA26_KEEP_TABLE)
#undef ZORA26_KEEP_TABLE
  }

  // Every record reset, as a new game does it.
  void All() { world_->ResetWorld(0); }
  // Only the records whose bytes changed are reset; the rest of the world
  // is emptied all the same.
  void Changed() { ResetWorldChangedRecords(*world_, 0, &IsChanged, this); }

 private:
  // Blocks are compared in chunks first; a record is compared only where a
  // chunk it lies in changed.
  static constexpr size_t kChunk = 4096;

  struct Block {
    const uint8_t* begin;
    const uint8_t* end;
    std::vector<uint8_t> kept;
    std::vector<uint8_t> dirty;  // per chunk, from the last whole-block test
  };

  void Keep(const char* begin, const char* end) {
    const auto* b = reinterpret_cast<const uint8_t*>(begin);
    const auto* e = reinterpret_cast<const uint8_t*>(end);
    blocks_.push_back(Block{b, e, std::vector<uint8_t>(b, e), std::vector<uint8_t>((e - b + kChunk - 1) / kChunk, 1)});
  }

  // Asked first about a table's whole block, then about its records.
  static bool IsChanged(const void* record, size_t bytes, void* user) {
    auto* self = static_cast<WorldReset*>(user);
    const auto* p = static_cast<const uint8_t*>(record);
    Block* block = self->last_;
    if (block == nullptr || p < block->begin || p + bytes > block->end) {
      block = nullptr;
      for (Block& b : self->blocks_) {
        if (p >= b.begin && p + bytes <= b.end) block = &b;
      }
      self->last_ = block;
    }
    // A record of no kept block is reset, as by ResetWorld.
    if (block == nullptr) return true;
    const size_t offset = static_cast<size_t>(p - block->begin);
    const uint8_t* kept = block->kept.data();
    if (p == block->begin && bytes == block->kept.size()) {
      bool any = false;
      for (size_t c = 0; c < block->dirty.size(); ++c) {
        const size_t from = c * kChunk;
        const size_t n = std::min(kChunk, bytes - from);
        block->dirty[c] = Same(p + from, kept + from, n) ? 0 : 1;
        any = any || block->dirty[c] != 0;
      }
      return any;
    }
    bool dirty = false;
    for (size_t c = offset / kChunk; c <= (offset + bytes - 1) / kChunk && !dirty; ++c) dirty = block->dirty[c] != 0;
    return dirty && !Same(p, kept + offset, bytes);
  }

  // The C library's own comparison, not the sanitizer's or the fuzzer's
  // version of it: the comparison is the harness's, not the reader's, and
  // megabytes are compared after each input.
  static bool Same(const uint8_t* a, const uint8_t* b, size_t n) {
    using Compare = int (*)(const void*, const void*, size_t);
    static const Compare compare = [] {
      auto f = reinterpret_cast<Compare>(dlsym(RTLD_NEXT, "memcmp"));
      if (f == nullptr) std::abort();
      return f;
    }();
    return compare(a, b, n) == 0;
  }

  CWorldDatabase* world_;
  std::vector<Block> blocks_;
  Block* last_ = nullptr;
};

}  // namespace fuzz
