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
// bytes. Only pages that may have been written are compared: the tables'
// pages are read-only until a write to one faults, which leaves the page
// writable ("open"), and open pages are compared after every input. A page
// that stays as it was for a while is made read-only again; one written
// often stays open, as changing a page's protection costs as much as
// comparing a megabyte. Most inputs write a few pages of the world's
// megabytes, which were compared whole after each input before. None of
// this is the reader's code: it is left out of the coverage the fuzzer
// steers by, so that its loops neither cost a run's feature collection
// nor look like findings.

#include <dlfcn.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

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
    Guard();
  }

  // Every record reset, as a new game does it.
  ZORA26_FUZZ_HARNESS void All() {
    // Written whole: all made writable at once rather than page by page,
    // and read-only again at once after.
    for (Pages& r : pages_) Protect(r.begin, r.open.size(), PROT_READ | PROT_WRITE);
    world_->ResetWorld(0);
    for (Pages& r : pages_) {
      Protect(r.begin, r.open.size(), PROT_READ);
      std::fill(r.open.begin(), r.open.end(), 0);
      std::fill(r.quiet.begin(), r.quiet.end(), 0);
    }
  }
  // Only the records whose bytes changed are visited; the rest of the
  // world is emptied all the same.
  ZORA26_FUZZ_HARNESS void Changed() {
    ResetWorldChangedRecords(*world_, 0, &NextChanged, this);
    CloseQuietPages();
  }

 private:
  static constexpr size_t kChunk = 4096;
  // Inputs after which an open page that did not change is closed.
  static constexpr uint16_t kQuietInputs = 64;

  struct Block {
    const uint8_t* begin;
    std::vector<uint8_t> kept;
    std::vector<uint8_t> dirty;  // per chunk, from the last walk's start
    size_t pages = 0;            // the run of pages under the block
  };

  ZORA26_FUZZ_HARNESS void Keep(const void* begin, size_t bytes) {
    const auto* b = static_cast<const uint8_t*>(begin);
    blocks_.push_back(Block{b, std::vector<uint8_t>(b, b + bytes), std::vector<uint8_t>((bytes + kChunk - 1) / kChunk, 1), 0});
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
    uint8_t* dirty = block->dirty.data();
    const size_t chunks = block->dirty.size();
    if (from == 0) {
      // Only the chunks under open pages are compared: the open pages of
      // the block are found with the C library's search, not chunk by
      // chunk (most of a large table's pages are closed).
      Fill(dirty, 0, chunks);
      const uintptr_t page = PageBytes();
      Pages& r = self->pages_[block->pages];
      const auto begin = reinterpret_cast<uintptr_t>(p);
      const size_t firstPage = ((begin & ~(page - 1)) - r.begin) / page;
      const size_t endPage = ((begin + total - 1) & ~(page - 1)) / page - r.begin / page + 1;
      const uint8_t* open = r.open.data();
      size_t next = 0;  // the first chunk not yet compared
      for (size_t at = firstPage; at < endPage;) {
        const auto* hit = static_cast<const uint8_t*>(Find(open + at, 1, endPage - at));
        if (hit == nullptr) break;
        at = static_cast<size_t>(hit - open);
        // The chunks that reach into page at.
        const uintptr_t pageBegin = r.begin + at * page;
        const size_t lo = pageBegin > begin ? (pageBegin - begin) / kChunk : 0;
        const size_t hi = std::min(chunks, (pageBegin + page - begin + kChunk - 1) / kChunk);
        for (size_t c = std::max(lo, next); c < hi; ++c) {
          const size_t off = c * kChunk;
          const size_t n = std::min(kChunk, total - off);
          if (!Same(p + off, kept + off, n)) {
            dirty[c] = 1;
            self->Changed(block->pages, p + off, n);
          }
        }
        next = std::max(next, hi);
        ++at;
      }
    }
    size_t i = from;
    while (i < count) {
      // On to the first record that reaches into a changed chunk.
      const size_t c0 = i * bytes / kChunk;
      if (c0 >= chunks) return count;
      const auto* hit = static_cast<const uint8_t*>(Find(dirty + c0, 1, chunks - c0));
      if (hit == nullptr) return count;
      const size_t c = static_cast<size_t>(hit - dirty);
      i = std::max(i, c * kChunk / bytes);
      if (i >= count) return count;
      const size_t at = i * bytes;
      if (!Same(p + at, kept + at, bytes)) return i;
      ++i;
    }
    return count;
  }

  // The C library's memchr and memset, for the same reason as Same.
  ZORA26_FUZZ_HARNESS static const void* Find(const void* p, int value, size_t n) {
    using Search = const void* (*)(const void*, int, size_t);
    static const Search search = [] {
      auto f = reinterpret_cast<Search>(dlsym(RTLD_NEXT, "memchr"));
      if (f == nullptr) std::abort();
      return f;
    }();
    return search(p, value, n);
  }
  ZORA26_FUZZ_HARNESS static void Fill(void* p, int value, size_t n) {
    using Set = void* (*)(void*, int, size_t);
    static const Set set = [] {
      auto f = reinterpret_cast<Set>(dlsym(RTLD_NEXT, "memset"));
      if (f == nullptr) std::abort();
      return f;
    }();
    set(p, value, n);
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

  // The pages under the tables' blocks, in runs of adjacent pages: for
  // each page, whether it is writable (open) and for how many inputs in a
  // row an open page did not change.
  struct Pages {
    uintptr_t begin;  // page-aligned
    std::vector<uint8_t> open;
    std::vector<uint16_t> quiet;
  };

  ZORA26_FUZZ_HARNESS static size_t PageBytes() {
    static const size_t bytes = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    return bytes;
  }
  ZORA26_FUZZ_HARNESS static void Protect(uintptr_t begin, size_t pages, int protection) {
    if (::mprotect(reinterpret_cast<void*>(begin), pages * PageBytes(), protection) != 0) std::abort();
  }

  // Makes every table page read-only and catches the faults of writes to
  // them; a fault elsewhere goes on to the handler there was before.
  ZORA26_FUZZ_HARNESS void Guard() {
    const uintptr_t page = PageBytes();
    std::vector<std::pair<uintptr_t, uintptr_t>> spans;
    for (const Block& b : blocks_) {
      const auto begin = reinterpret_cast<uintptr_t>(b.begin);
      spans.emplace_back(begin & ~(page - 1), (begin + b.kept.size() + page - 1) & ~(page - 1));
    }
    std::sort(spans.begin(), spans.end());
    for (const auto& [begin, end] : spans) {
      if (!pages_.empty() && begin <= pages_.back().begin + pages_.back().open.size() * page) {
        Pages& r = pages_.back();
        const size_t count = std::max(r.open.size(), (end - r.begin) / page);
        r.open.resize(count, 0);
        r.quiet.resize(count, 0);
      } else {
        pages_.push_back(Pages{begin, std::vector<uint8_t>((end - begin) / page, 0),
                               std::vector<uint16_t>((end - begin) / page, 0)});
      }
    }
    for (Block& b : blocks_) {
      const auto begin = reinterpret_cast<uintptr_t>(b.begin);
      while (b.pages + 1 < pages_.size() && pages_[b.pages + 1].begin <= begin) ++b.pages;
    }
    Instance() = this;
    struct sigaction action = {};
    action.sa_sigaction = &OnFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    if (::sigaction(SIGSEGV, &action, &Previous()) != 0) std::abort();
    for (const Pages& r : pages_) Protect(r.begin, r.open.size(), PROT_READ);
  }

  // Open pages that did not change for kQuietInputs inputs read-only
  // again, in runs.
  ZORA26_FUZZ_HARNESS void CloseQuietPages() {
    for (Pages& r : pages_) {
      size_t closing = 0;  // the start of a run of pages to close
      for (size_t i = 0; i <= r.open.size(); ++i) {
        const bool close = i < r.open.size() && r.open[i] != 0 && ++r.quiet[i] >= kQuietInputs;
        if (close) {
          r.open[i] = 0;
          r.quiet[i] = 0;
          continue;
        }
        if (closing < i) Protect(r.begin + closing * PageBytes(), i - closing, PROT_READ);
        closing = i + 1;
      }
    }
  }

  // The pages under the bytes changed in this input: not quiet.
  ZORA26_FUZZ_HARNESS void Changed(size_t run, const uint8_t* at, size_t n) {
    const uintptr_t page = PageBytes();
    Pages& r = pages_[run];
    const auto first = reinterpret_cast<uintptr_t>(at) & ~(page - 1);
    const auto last = (reinterpret_cast<uintptr_t>(at) + n - 1) & ~(page - 1);
    for (uintptr_t p = first; p <= last; p += page) r.quiet[(p - r.begin) / page] = 0;
  }

  static WorldReset*& Instance() {
    static WorldReset* instance = nullptr;
    return instance;
  }
  static struct sigaction& Previous() {
    static struct sigaction previous = {};
    return previous;
  }

  // A write to a read-only table page: marked and made writable, and the
  // write is made again on return. Any other fault is the previous
  // handler's (the sanitizer's report of a real fault).
  ZORA26_FUZZ_HARNESS static void OnFault(int signal, siginfo_t* info, void* context) {
    const uintptr_t page = PageBytes();
    const auto at = reinterpret_cast<uintptr_t>(info->si_addr) & ~(page - 1);
    if (WorldReset* self = Instance(); self != nullptr && info->si_code == SEGV_ACCERR) {
      for (Pages& r : self->pages_) {
        if (at >= r.begin && at < r.begin + r.open.size() * page) {
          const size_t i = (at - r.begin) / page;
          if (r.open[i] != 0) break;
          r.open[i] = 1;
          r.quiet[i] = 0;
          if (::mprotect(reinterpret_cast<void*>(at), page, PROT_READ | PROT_WRITE) == 0) return;
          break;
        }
      }
    }
    const struct sigaction& previous = Previous();
    if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
      previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
      previous.sa_handler(signal);
    } else {
      ::signal(SIGSEGV, SIG_DFL);  // the fault again, now fatal
    }
  }

  CWorldDatabase* world_;
  std::vector<Block> blocks_;
  Block* last_ = nullptr;
  std::vector<Pages> pages_;
};

}  // namespace fuzz
