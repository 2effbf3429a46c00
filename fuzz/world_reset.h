#pragma once
// For the fuzz targets that read into the whole world. Between inputs the
// world is emptied as a new game empties it (ResetWorldChangedRecords),
// but a record is visited only when the input changed it: each table's
// block is compared with a copy of its bytes taken after the first reset,
// and a record whose bytes are as they were is left alone. Resetting all
// twenty thousand records took most of each input's time.
//
// A record's own bytes hold everything it owns (its lists' and vectors'
// heads, its map pieces), so an input that changed a record changed its
// bytes. Blocks are compared with the C library's comparison chunk by
// chunk, records only inside changed chunks. None of this is the reader's
// code: it is left out of the coverage the fuzzer steers by, so that its
// loops neither cost a run's feature collection nor look like findings.

#include <dlfcn.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/data/database/partial_reset.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_tables.h"

#define ZORA26_FUZZ_HARNESS __attribute__((no_sanitize("coverage")))

namespace fuzz {

class WorldReset {
 public:
  // Empties the world once and keeps the bytes of every table the reset
  // visits. Each table's records lie in one block, in order.
  ZORA26_FUZZ_HARNESS explicit WorldReset(CWorldDatabase* world) : world_(world) {
    world_->ResetWorld(0);
#define ZORA26_KEEP_TABLE(Type, table, Lookup, capacity, life, reset)                                    \
  if constexpr (world_tables::reset != world_tables::kKept) {                                           \
    const char* first = reinterpret_cast<const char*>(world_->table[0]);                                \
    const char* second = reinterpret_cast<const char*>(world_->table[1]);                               \
    const char* last = reinterpret_cast<const char*>(world_->table[(capacity) - 1]);                    \
    if (first != nullptr && second != nullptr && last != nullptr) Keep(first, last + (second - first) - first); \
  }
    ZORA26_WORLD_TABLES(ZORA26_KEEP_TABLE)
#undef ZORA26_KEEP_TABLE
  }

  // Every record reset, as a new game does it.
  void All() { world_->ResetWorld(0); }
  // Only the records whose bytes changed are visited; the rest of the
  // world is emptied all the same.
  ZORA26_FUZZ_HARNESS void Changed() { ResetWorldChangedRecords(*world_, 0, &NextChanged, this); }

 private:
  static constexpr size_t kChunk = 4096;

  struct Block {
    const uint8_t* begin;
    std::vector<uint8_t> kept;
    std::vector<uint8_t> dirty;  // per chunk, from the last walk's start
  };

  ZORA26_FUZZ_HARNESS void Keep(const void* begin, size_t bytes) {
    const auto* b = static_cast<const uint8_t*>(begin);
    blocks_.push_back(Block{b, std::vector<uint8_t>(b, b + bytes), std::vector<uint8_t>((bytes + kChunk - 1) / kChunk, 1)});
  }

  // The table's block: compared chunk by chunk when a walk starts (from 0),
  // then searched for the next changed record in changed chunks only.
  ZORA26_FUZZ_HARNESS static size_t NextChanged(const void* first, size_t bytes, size_t count, size_t from,
                                                void* user) {
    auto* self = static_cast<WorldReset*>(user);
    const auto* p = static_cast<const uint8_t*>(first);
    Block* block = self->last_;
    if (block == nullptr || block->begin != p) {
      block = nullptr;
      for (Block& b : self->blocks_) {
        if (b.begin == p) block = &b;
      }
      self->last_ = block;
    }
    // A table of no kept block: every record, as by ResetWorld.
    if (block == nullptr || block->kept.size() != bytes * count) return from;
    const uint8_t* kept = block->kept.data();
    const size_t total = block->kept.size();
    if (from == 0) {
      for (size_t c = 0; c < block->dirty.size(); ++c) {
        const size_t at = c * kChunk;
        block->dirty[c] = Same(p + at, kept + at, std::min(kChunk, total - at)) ? 0 : 1;
      }
    }
    size_t i = from;
    while (i < count) {
      // On to the first record that reaches into a changed chunk.
      size_t c = i * bytes / kChunk;
      while (c < block->dirty.size() && block->dirty[c] == 0) ++c;
      if (c == block->dirty.size()) return count;
      i = std::max(i, c * kChunk / bytes);
      if (i >= count) return count;
      const size_t at = i * bytes;
      if (!Same(p + at, kept + at, bytes)) return i;
      ++i;
    }
    return count;
  }

  // The C library's own comparison, not the sanitizer's or the fuzzer's
  // version of it: the comparison is the harness's, not the reader's, and
  // megabytes are compared after each input.
  ZORA26_FUZZ_HARNESS static bool Same(const uint8_t* a, const uint8_t* b, size_t n) {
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
