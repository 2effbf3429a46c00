#include "game/base/buffer_compressor.h"

#include <algorithm>
#include <bit>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/system/engine_heap.h"

namespace {

using engine::AllocatorInterface;
using engine::AllocInfo;

const AllocInfo kCompressAllocInfo{engine::kDefaultAllocTag, 0, 0};

// Window geometry of the match finder. Text positions 8,192 .. 16,383 are
// the leaves of the tree; 1 .. 8,191 are internal nodes; 8,192 + c is the
// root of the strings that begin with byte c.
constexpr int32_t kWindow = 8192;
constexpr int32_t kMaxMatch = 512;
constexpr int32_t kThreshold = 3;
constexpr int32_t kTextBytes = 2 * kWindow + kMaxMatch;    // 16,896
constexpr int32_t kNodeEntries = kWindow + 256;            // 8,448
constexpr int32_t kLinkEntries = 2 * kWindow;              // 16,384
constexpr int32_t kHashBase = 2 * kWindow;                 // first hash bucket
constexpr int32_t kBuckets = 32768;                        // at most 16,383 children at a time
constexpr int32_t kNextEntries = kHashBase + kBuckets;
constexpr int32_t kLoadAt = kWindow + kMaxMatch;           // 8,704
constexpr int32_t kNil = 0;
static_assert(kNextEntries <= 65536, "tree links are 16-bit");

// The largest prefix of a number code that a block can hold: values stay
// below 2^33, far above any distance or length of a 32-bit block.
constexpr int kMaxCodeOrder = 32;

uint32_t LoadLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void StoreLe32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

// Most-significant-bit-first writer; bits that would pass the end of the
// buffer are dropped and the writer remembers that it ran full.
class BitWriter {
 public:
  BitWriter(uint8_t* begin, uint32_t capacity) : begin_(begin), cur_(begin), end_(begin + capacity) {}

  // n <= 32.
  void Put(uint32_t bits, int n) {
    acc_ = (acc_ << n) | bits;
    count_ += n;
    while (count_ >= 8) {
      count_ -= 8;
      Emit(static_cast<uint8_t>(acc_ >> count_));
    }
  }

  // N(v): o - 1 one bits and a zero bit, then v - (2^o - 2) in o bits,
  // where o is the largest order >= 1 with 2^o - 2 <= v.
  void PutNumber(uint32_t v) {
    const int order = std::bit_width(static_cast<uint64_t>(v) + 2) - 1;
    const uint32_t base = (1u << order) - 2;
    Put(base, order);
    Put(v - base, order);
  }

  void Finish() {
    if (count_ > 0) {
      Emit(static_cast<uint8_t>(acc_ << (8 - count_)));
      count_ = 0;
    }
  }

  bool Full() const { return full_; }
  uint32_t Length() const { return static_cast<uint32_t>(cur_ - begin_); }

 private:
  void Emit(uint8_t b) {
    if (cur_ < end_) {
      *cur_++ = b;
    } else {
      full_ = true;
    }
  }

  uint8_t* begin_;
  uint8_t* cur_;
  uint8_t* end_;
  uint64_t acc_ = 0;
  int count_ = 0;
  bool full_ = false;
};

// The match finder: a Patricia tree over the strings that start at the last
// 8,191 positions, giving for each position the longest earlier match (at
// most 512 bytes) and, among the longest, the latest one. Both follow from
// the text alone, whatever the tree looked like before the window's first
// position, so independent finders that each start one window ahead of
// their stretch of the input find exactly what one finder running over the
// whole input would.
//
// The text buffer follows one schedule for every finder: the window slides
// (its upper half moves down and up to 8,192 new bytes are loaded above it)
// when the position reaches 16,384, that is 7,680 + 8,192 k bytes into the
// input. Past the end of the input the buffer still holds older bytes; the
// comparisons read them, so a finder rebuilds them exactly (Prefill).
// Finders of different threads lie side by side: each keeps to its own
// cache lines.
class alignas(64) MatchFinder {
 public:
  // Bytes of work memory one finder needs.
  static constexpr uint64_t kBytes = kTextBytes + 2 * (3 * uint64_t{kNodeEntries} + 2 * uint64_t{kLinkEntries} +
                                                       uint64_t{kNextEntries} + kWindow + kMaxMatch);

  // memory: kBytes, 2-byte aligned, owned by the caller.
  explicit MatchFinder(uint8_t* memory) {
    text_ = memory;
    auto* tables = reinterpret_cast<uint16_t*>(memory + kTextBytes);
    level_ = tables;
    childCount_ = level_ + kNodeEntries;
    position_ = childCount_ + kNodeEntries;
    parent_ = position_ + kNodeEntries;
    prev_ = parent_ + kLinkEntries;
    next_ = prev_ + kLinkEntries;
    pathSlot_ = next_ + kNextEntries;
    path_ = pathSlot_ + kWindow;
  }

  // Stores the match of each position x in [begin, end) as out[x - begin]
  // (see Record). begin is 0 or at least one window past the first slide.
  void Run(const uint8_t* input, uint32_t length, uint32_t begin, uint32_t end, uint32_t* out) {
    // Start one window early so that the tree holds the whole window at
    // begin; from the input's start there is nothing earlier to hold.
    const uint32_t first = begin == 0 ? 0 : begin - kWindow;
    Reset();
    Prefill(input, length, first);
    matchLen_ = 0;
    Insert();
    if (first == begin) out[0] = Record();
    for (uint32_t x = first + 1; x < end; ++x) {
      if (++pos_ == kLinkEntries) Slide(input, length);
      Delete();
      Insert();
      if (x >= begin) out[x - begin] = Record();
    }
  }

  // A position's match as one word: the length in the low half, the
  // distance back in the high half (0 below the shortest match).
  static uint32_t Length(uint32_t record) { return record & 0xFFFF; }
  static uint32_t Distance(uint32_t record) { return record >> 16; }

 private:
  uint32_t Record() const {
    const auto len = static_cast<uint32_t>(matchLen_);
    return matchLen_ < kThreshold ? len : len | static_cast<uint32_t>(pos_ - matchPos_) << 16;
  }

  void Reset() {
    std::memset(parent_, 0, kLinkEntries * sizeof(uint16_t));
    std::memset(next_ + kHashBase, 0, (kNextEntries - kHashBase) * sizeof(uint16_t));
    for (int32_t i = kWindow; i < kNodeEntries; ++i) level_[i] = 1;
    for (int32_t i = 1; i < kWindow - 1; ++i) next_[i] = static_cast<uint16_t>(i + 1);
    next_[kWindow - 1] = kNil;
    avail_ = 1;
    std::memset(pathSlot_, 0, kWindow * sizeof(uint16_t));
    pathLength_ = 0;
  }

  // Fills the buffer as it stands when the position reaches input byte
  // first: at the very start, or just after a slide. Buffer byte i then
  // holds input byte base + i; where that lies past the end, the byte one
  // window earlier is still there (and before the start, zero).
  void Prefill(const uint8_t* input, uint32_t length, uint32_t first) {
    int64_t base;
    if (first == 0) {
      pos_ = kLoadAt;
      base = -int64_t{kLoadAt};
    } else {
      pos_ = kWindow;
      base = int64_t{first} - kWindow;
    }
    for (int32_t i = 0; i < kTextBytes; ++i) {
      int64_t x = base + i;
      while (x >= length) x -= kWindow;
      text_[i] = x < 0 ? 0 : input[x];
    }
    loaded_ = static_cast<uint32_t>(std::min<int64_t>(length, base + kTextBytes));
  }

  void Slide(const uint8_t* input, uint32_t length) {
    std::memmove(text_, text_ + kWindow, kWindow + kMaxMatch);
    const uint32_t n = std::min<uint32_t>(length - loaded_, kWindow);
    std::memcpy(text_ + kLoadAt, input + loaded_, n);
    loaded_ += n;
    pos_ = kWindow;
  }

  // The bucket of node's child for byte c. The children of one node lie
  // in different buckets (c is added last), so a child is known by its
  // parent alone.
  static int32_t Hash(int32_t node, uint8_t c) {
    return kHashBase + static_cast<int32_t>(((static_cast<uint32_t>(node) * 0x9E3779B1u >> 17) + c) & (kBuckets - 1));
  }

  int32_t Child(int32_t q, uint8_t c) {
    int32_t r = next_[Hash(q, c)];
    parent_[kNil] = static_cast<uint16_t>(q);  // sentinel: the chain ends at kNil
    while (parent_[r] != q) r = next_[r];
    return r;
  }

  void MakeChild(int32_t q, uint8_t c, int32_t r) {
    const int32_t h = Hash(q, c);
    const int32_t t = next_[h];
    next_[h] = static_cast<uint16_t>(r);
    next_[r] = static_cast<uint16_t>(t);
    prev_[t] = static_cast<uint16_t>(r);
    prev_[r] = static_cast<uint16_t>(h);
    parent_[r] = static_cast<uint16_t>(q);
    ++childCount_[q];
  }

  // Node n takes old's place in old's sibling chain.
  void TakePlace(int32_t n, int32_t old) {
    int32_t t = prev_[old];
    prev_[n] = static_cast<uint16_t>(t);
    next_[t] = static_cast<uint16_t>(n);
    t = next_[old];
    next_[n] = static_cast<uint16_t>(t);
    prev_[t] = static_cast<uint16_t>(n);
  }

  void Unlink(int32_t node) {
    const int32_t t = prev_[node];
    const int32_t u = next_[node];
    next_[t] = static_cast<uint16_t>(u);
    prev_[u] = static_cast<uint16_t>(t);
  }

  void Split(int32_t old) {
    const int32_t n = avail_;
    avail_ = next_[n];
    childCount_[n] = 0;
    TakePlace(n, old);
    parent_[n] = parent_[old];
    level_[n] = static_cast<uint16_t>(matchLen_);
    PathPush(n);
    MakeChild(n, text_[matchPos_ + matchLen_], old);
    MakeChild(n, text_[pos_ + matchLen_], pos_);
  }

  // The latest string below an inner node is its position; every node on
  // a new string's path takes the new position. Those of the latest path
  // share one stamp instead: the path of the next string mostly runs along
  // it for a long way, and then only the nodes where the two differ are
  // visited, not every node up to the root.
  void PathPush(int32_t node) {
    path_[pathLength_++] = static_cast<uint16_t>(node);
    pathSlot_[node] = static_cast<uint16_t>(pathLength_);
  }

  // Writes the shared stamp into the nodes of the path from index from on
  // and shortens the path to from nodes.
  void PathCut(int32_t from) {
    for (int32_t i = from; i < pathLength_; ++i) {
      position_[path_[i]] = static_cast<uint16_t>(pathStamp_);
      pathSlot_[path_[i]] = 0;
    }
    pathLength_ = from;
  }

  // Makes the path the one from the root down to q (an inner node or a
  // root), all of whose nodes take stamp p: the nodes above q up to the
  // first one on the latest path, then that path's nodes from there up.
  void PathTo(int32_t q, int32_t p) {
    int32_t depth = 0;
    int32_t t = q;
    while (t < kWindow && pathSlot_[t] == 0) {
      climb_[depth++] = static_cast<uint16_t>(t);
      t = parent_[t];
    }
    PathCut(t < kWindow ? pathSlot_[t] : 0);
    while (depth > 0) PathPush(climb_[--depth]);
    pathStamp_ = p;
  }

  // Inserts the string at pos_ and leaves the longest earlier match in
  // matchLen_ and matchPos_.
  void Insert() {
    const int32_t p = pos_;
    uint16_t* const parent = parent_;
    const uint16_t* const position = position_;
    const uint16_t* const level = level_;
    const uint8_t* const text = text_;
    int32_t len = matchLen_;
    int32_t mpos = matchPos_;
    int32_t q;
    int32_t r;
    if (len >= 4) {
      // The previous match, one byte shorter, is still a prefix here.
      --len;
      r = (mpos + 1) | kWindow;
      while ((q = parent[r]) == kNil) r = next_[r];
      while (level[q] >= len) {
        r = q;
        q = parent[q];
      }
      PathTo(q, p);
    } else {
      q = text[p] + kWindow;
      PathTo(q, p);
      const uint8_t c = text[p + 1];
      r = Child(q, c);
      if (r == kNil) {
        MakeChild(q, c, p);
        matchLen_ = 1;
        return;
      }
      len = 2;
    }
    for (;;) {
      int32_t limit;
      if (r >= kWindow) {
        limit = kMaxMatch;
        mpos = r;
      } else {
        limit = level[r];
        mpos = position[r];
      }
      if (mpos >= p) mpos -= kWindow;
      const uint8_t* t1 = text + p + len;
      const uint8_t* t2 = text + mpos + len;
      while (len < limit) {
        if (*t1 != *t2) {
          matchLen_ = len;
          matchPos_ = mpos;
          Split(r);
          return;
        }
        ++len;
        ++t1;
        ++t2;
      }
      if (len >= kMaxMatch) break;
      PathPush(r);
      q = r;
      r = Child(q, *t1);
      if (r == kNil) {
        MakeChild(q, *t1, p);
        matchLen_ = len;
        matchPos_ = mpos;
        return;
      }
      ++len;
    }
    matchLen_ = len;
    matchPos_ = mpos;
    // A full-length match: the new leaf takes the old one's place.
    TakePlace(p, r);
    parent[p] = static_cast<uint16_t>(q);
    parent[r] = kNil;
    next_[r] = static_cast<uint16_t>(p);  // lets a later Insert find its way from r to pos_
  }

  // Removes the leaf of the slot that leaves the window.
  void Delete() {
    if (parent_[pos_] == kNil) return;
    Unlink(pos_);
    const int32_t r = parent_[pos_];
    parent_[pos_] = kNil;
    if (r >= kWindow || --childCount_[r] > 1) return;
    // r has one child left: it takes r's place and r is freed.
    if (pathSlot_[r] != 0) PathCut(0);
    int32_t t = position_[r];
    if (t >= pos_) t -= kWindow;
    const int32_t s = Child(r, text_[t + level_[r]]);
    Unlink(s);
    TakePlace(s, r);
    parent_[s] = parent_[r];
    parent_[r] = kNil;
    next_[r] = static_cast<uint16_t>(avail_);
    avail_ = r;
  }

  uint8_t* text_;
  uint16_t* level_;
  uint16_t* childCount_;
  uint16_t* position_;
  uint16_t* parent_;
  uint16_t* prev_;
  uint16_t* next_;
  uint16_t* pathSlot_;  // 1 + index in path_ of an inner node on the path, else 0
  uint16_t* path_;      // the latest path, from below the root down
  uint16_t climb_[kMaxMatch];
  int32_t pathLength_ = 0;
  int32_t pathStamp_ = 0;

  uint32_t loaded_ = 0;  // input bytes in the buffer so far
  int32_t pos_ = 0;
  int32_t matchLen_ = 0;
  int32_t matchPos_ = 0;
  int32_t avail_ = 1;
};

// The input is cut into stretches that start where the window slides, so
// that a finder can start on any of them one window ahead. Stretch 0 starts
// at 0; stretch k > 0 at 7,680 + 8,192 (16 k - 1). Their matches are found
// by up to kMaxFinders threads at once (the compressing thread is one) and
// written out in order by the compressing thread.
constexpr uint32_t kFirstSlide = kWindow - kMaxMatch;  // 7,680
constexpr uint32_t kStretchWindows = 16;
constexpr uint32_t kStretchBytes = kStretchWindows * kWindow;
constexpr uint32_t kMaxFinders = 4;

uint64_t StretchBegin(uint32_t k) {
  return k == 0 ? 0 : kFirstSlide + uint64_t{kWindow} * (uint64_t{kStretchWindows} * k - 1);
}

uint32_t StretchCount(uint32_t length) {
  const auto first = static_cast<uint32_t>(StretchBegin(1));
  return length <= first ? 1 : 2 + (length - first - 1) / kStretchBytes;
}

// The finders, their threads and the ring of slots their matches go to.
// Stretch k goes to slot k % slots; it is taken only once stretch
// k - slots has been written out, so the memory stays fixed.
class MatchSchedule {
 public:
  MatchSchedule(const uint8_t* input, uint32_t length, uint32_t finders, uint32_t slots, uint8_t* memory)
      : input_(input), length_(length), count_(StretchCount(length)), slots_(slots) {
    slotRecords_ = std::min<uint64_t>(length, kStretchBytes);
    records_ = reinterpret_cast<uint32_t*>(memory);
    uint8_t* finderMemory = memory + uint64_t{slots} * slotRecords_ * 4;
    finders_.reserve(finders);
    for (uint32_t i = 0; i < finders; ++i) finders_.emplace_back(finderMemory + i * MatchFinder::kBytes);
    for (uint32_t i = 0; i < slots; ++i) ready_[i] = kNone;
  }

  ~MatchSchedule() { Stop(); }
  MatchSchedule(const MatchSchedule&) = delete;
  MatchSchedule& operator=(const MatchSchedule&) = delete;

  // Bytes of work memory for the given numbers of finders and slots.
  static uint64_t Bytes(uint32_t length, uint32_t finders, uint32_t slots) {
    return uint64_t{slots} * std::min<uint64_t>(length, kStretchBytes) * 4 + finders * MatchFinder::kBytes;
  }

  // With more than one finder, starts a thread for each, and the caller
  // only writes out (it never waits behind a stretch of its own while the
  // next one to write is ready). Fewer threads when the system refuses
  // some; with none, the caller finds every stretch itself in Acquire.
  void Start() {
    if (finders_.size() < 2) return;
    for (uint32_t i = 0; i < finders_.size(); ++i) {
      try {
        threads_.emplace_back([this, i] { Work(&finders_[i]); });
      } catch (const std::system_error&) {
        break;
      }
    }
  }

  // The matches of stretch k, waiting for them (or, without threads,
  // finding them here). Stretches are acquired in order; acquiring k
  // releases k - 1.
  const uint32_t* Acquire(uint32_t k) {
    std::unique_lock<std::mutex> lock(mutex_);
    released_ = k;
    changed_.notify_all();
    while (ready_[k % slots_] != k) {
      if (threads_.empty()) {
        const uint32_t j = nextClaim_++;
        lock.unlock();
        Find(&finders_[0], j);
        lock.lock();
        ready_[j % slots_] = j;
        changed_.notify_all();
      } else {
        changed_.wait(lock);
      }
    }
    return records_ + uint64_t{k % slots_} * slotRecords_;
  }

  // Ends the threads; stretches not yet taken are left.
  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
      changed_.notify_all();
    }
    for (std::thread& t : threads_) t.join();
    threads_.clear();
  }

 private:
  static constexpr uint32_t kNone = ~0u;
  static constexpr uint32_t kMaxSlots = kMaxFinders + 2;

  void Find(MatchFinder* finder, uint32_t k) {
    const uint32_t end = k + 1 < count_ ? static_cast<uint32_t>(StretchBegin(k + 1)) : length_;
    finder->Run(input_, length_, static_cast<uint32_t>(StretchBegin(k)), end,
                records_ + uint64_t{k % slots_} * slotRecords_);
  }

  void Work(MatchFinder* finder) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      while (!stopping_ && nextClaim_ < count_ && nextClaim_ >= released_ + slots_) changed_.wait(lock);
      if (stopping_ || nextClaim_ >= count_) return;
      const uint32_t k = nextClaim_++;
      lock.unlock();
      Find(finder, k);
      lock.lock();
      ready_[k % slots_] = k;
      changed_.notify_all();
    }
  }

  const uint8_t* input_;
  uint32_t length_;
  uint32_t count_;
  uint32_t slots_;
  uint64_t slotRecords_ = 0;
  uint32_t* records_ = nullptr;
  std::vector<MatchFinder> finders_;
  std::vector<std::thread> threads_;

  std::mutex mutex_;
  std::condition_variable changed_;
  uint32_t nextClaim_ = 0;  // the next stretch nobody has taken
  uint32_t released_ = 0;   // stretches below this one are written out
  uint32_t ready_[kMaxSlots];
  bool stopping_ = false;
};

// Writes the tokens: one-step lazy matching over the found matches. A match
// is taken at a position unless the next position has a longer one; the
// window slides (and progress is reported) at the same positions as the
// finder's buffer.
void WriteTokens(MatchSchedule* schedule, const uint8_t* input, uint32_t length, const uint8_t* rank,
                 BitWriter* out, CompressProgressTarget* progress, uint32_t message) {
  constexpr uint32_t kShortest = kThreshold;
  uint32_t stretch = 0;
  uint64_t stretchBegin = 0;
  uint64_t stretchEnd = StretchBegin(1);
  const uint32_t* records = schedule->Acquire(0);
  // The match at x, cut to the bytes left.
  auto at = [&](uint32_t x) {
    if (x >= length) return uint32_t{0};
    while (x >= stretchEnd) {
      ++stretch;
      stretchBegin = stretchEnd;
      stretchEnd = StretchBegin(stretch + 1);
      records = schedule->Acquire(stretch);
    }
    const uint32_t record = records[x - stretchBegin];
    const uint32_t left = length - x;
    return MatchFinder::Length(record) > left ? (record & ~uint32_t{0xFFFF}) | left : record;
  };
  // Slides up to and including position x.
  auto slides = [](uint32_t x) { return x < kFirstSlide ? 0 : (x - kFirstSlide) / kWindow + 1; };
  // Moves from x to x + n: progress once for every slide on the way.
  auto advance = [&](uint32_t x, uint32_t n) {
    if (progress != nullptr) {
      for (uint32_t k = slides(x); k < slides(x + n); ++k) progress->SendProgress(message, 0, 0);
    }
    return at(x + n);
  };

  uint32_t x = 0;
  uint32_t match = at(0);
  while (x < length && !out->Full()) {
    const uint32_t last = match;
    const uint32_t lastLen = MatchFinder::Length(last);
    match = advance(x, 1);
    ++x;
    if (MatchFinder::Length(match) > lastLen || lastLen < kShortest) {
      out->PutNumber(rank[input[x - 1]]);
    } else {
      out->PutNumber(MatchFinder::Distance(last) + 256);
      out->PutNumber(lastLen - kShortest);
      match = advance(x, lastLen - 1);
      x += lastLen - 1;
    }
  }
}

// Frequency ranks: the exchange order below is what the block header
// stores, so it must not become a different (e.g. stable) sort.
void RankBytes(const uint8_t* data, uint32_t length, uint8_t symbol[256], uint8_t rank[256]) {
  // Four partial counts keep successive bytes from waiting on each other.
  uint32_t part[4][256] = {};
  uint32_t i = 0;
  for (; i + 4 <= length; i += 4) {
    ++part[0][data[i]];
    ++part[1][data[i + 1]];
    ++part[2][data[i + 2]];
    ++part[3][data[i + 3]];
  }
  for (; i < length; ++i) ++part[0][data[i]];
  uint32_t count[256];
  for (int b = 0; b < 256; ++b) count[b] = part[0][b] + part[1][b] + part[2][b] + part[3][b];
  for (int i = 0; i < 256; ++i) symbol[i] = static_cast<uint8_t>(i);
  for (int k = 0; k < 255; ++k) {
    for (int j = k + 1; j < 256; ++j) {
      if (count[k] < count[j]) {
        std::swap(count[k], count[j]);
        std::swap(symbol[k], symbol[j]);
      }
    }
  }
  for (int r = 0; r < 256; ++r) rank[symbol[r]] = static_cast<uint8_t>(r);
}

// Most-significant-bit-first reader that never reads past its end.
class BitReader {
 public:
  BitReader(const uint8_t* begin, const uint8_t* end) : p_(begin), end_(end) {}

  // Reads one number code; false at the end of the stream or for a prefix
  // longer than any block can need.
  bool ReadNumber(uint64_t* value) {
    int ones = 0;
    for (;;) {
      Refill();
      if (bits_ == 0) return false;
      const int lead = std::countl_one(acc_);  // bits past bits_ are zero
      ones += lead;
      if (ones >= kMaxCodeOrder) return false;
      if (lead < bits_) {
        Consume(lead + 1);
        break;
      }
      Consume(lead);
    }
    const int order = ones + 1;
    Refill();
    if (bits_ < order) return false;
    const uint64_t rest = acc_ >> (64 - order);
    Consume(order);
    *value = ((uint64_t{1} << order) - 2) + rest;
    return true;
  }

 private:
  void Refill() {
    while (bits_ <= 56 && p_ < end_) {
      acc_ |= static_cast<uint64_t>(*p_++) << (56 - bits_);
      bits_ += 8;
    }
  }
  void Consume(int n) {
    acc_ = n >= 64 ? 0 : acc_ << n;
    bits_ -= n;
  }

  const uint8_t* p_;
  const uint8_t* end_;
  uint64_t acc_ = 0;  // the next bits, left-aligned
  int bits_ = 0;
};

// Header checks shared by both decompress calls. On kCompressDone *size is
// the uncompressed size.
int32_t CheckBlock(const void* block, uint32_t blockSize, uint32_t* size) {
  const auto* b = static_cast<const uint8_t*>(block);
  if (blockSize < 4 || LoadLe32(b) != kCompressMagic) return kCompressBadMagic;
  if (blockSize < kCompressHeaderBytes) return kCompressBadArgument;
  if (uint64_t{LoadLe32(b + 8)} + kCompressHeaderBytes != blockSize) return kCompressBadArgument;
  *size = LoadLe32(b + 4);
  if (*size == 0) return kCompressCorrupt;
  return kCompressDone;
}

// Expands the stream of a checked block into dst (size bytes). Every
// distance and length is checked against what has been produced and what
// is left, so a damaged block can only give kCompressCorrupt.
int32_t DecodeStream(const uint8_t* block, uint32_t blockSize, uint8_t* dst, uint32_t size) {
  const uint8_t* symbols = block + 12;
  BitReader in(block + kCompressHeaderBytes, block + blockSize);
  uint32_t produced = 0;
  while (produced < size) {
    uint64_t v;
    if (!in.ReadNumber(&v)) return kCompressCorrupt;
    if (v < 256) {
      dst[produced++] = symbols[v];
      continue;
    }
    const uint64_t distance = v - 256;
    if (distance == 0 || distance > produced) return kCompressCorrupt;
    uint64_t length;
    if (!in.ReadNumber(&length)) return kCompressCorrupt;
    length += kThreshold;
    if (length > size - produced) return kCompressCorrupt;
    uint8_t* d = dst + produced;
    const uint8_t* s = d - distance;
    if (distance >= length) {
      std::memcpy(d, s, length);
    } else {
      // Overlapping: the last `distance` bytes repeat. Each copy takes what
      // is written so far (whole periods), so the copies double in length.
      std::memcpy(d, s, distance);
      uint64_t done = distance;
      while (done < length) {
        const uint64_t n = std::min(done, length - done);
        std::memcpy(d + done, d, n);
        done += n;
      }
    }
    produced += static_cast<uint32_t>(length);
  }
  return kCompressDone;
}

}  // namespace

int32_t CompressBuffer(const void* data, uint32_t length, void** outBlock, uint32_t* outBlockSize,
                       CompressProgressTarget* progress, uint32_t progressMessage,
                       AllocatorInterface* allocator) {
  if (data == nullptr || length == 0 || outBlock == nullptr || outBlockSize == nullptr || allocator == nullptr) {
    return kCompressBadArgument;
  }
  const auto* input = static_cast<const uint8_t*>(data);
  uint8_t symbol[256];
  uint8_t rank[256];
  RankBytes(input, length, symbol, rank);

  // Work memory for as many finders as there are cores and stretches (at
  // most kMaxFinders), or for fewer when the allocator has no room.
  const uint32_t stretches = StretchCount(length);
  uint32_t finders = std::min({kMaxFinders, stretches, std::max(1u, std::thread::hardware_concurrency())});
  uint32_t slots = 0;
  void* work = nullptr;
  for (; finders > 0; --finders) {
    slots = finders == 1 ? 1 : std::min(finders + 2, stretches);
    work = allocator->Alloc(MatchSchedule::Bytes(length, finders, slots), &kCompressAllocInfo);
    if (work != nullptr) break;
  }
  if (work == nullptr) return kCompressNoMemory;

  auto* stream = static_cast<uint8_t*>(allocator->Alloc(length, &kCompressAllocInfo));
  if (stream == nullptr) {
    allocator->Free(work);
    return kCompressNoMemory;
  }
  BitWriter writer(stream, length);
  {
    MatchSchedule schedule(input, length, finders, slots, static_cast<uint8_t*>(work));
    schedule.Start();
    WriteTokens(&schedule, input, length, rank, &writer, progress, progressMessage);
  }
  allocator->Free(work);
  writer.Finish();
  const uint32_t streamLength = writer.Length();
  if (writer.Full() || streamLength >= length) {
    allocator->Free(stream);
    return kCompressNotSmaller;
  }
  if (progress != nullptr) progress->SendProgress(progressMessage, 0, 0);

  const uint32_t blockSize = streamLength + kCompressHeaderBytes;
  if (blockSize < streamLength) {  // a stream of almost 4 GiB
    allocator->Free(stream);
    return kCompressNoMemory;
  }
  auto* block = static_cast<uint8_t*>(allocator->Alloc(blockSize, &kCompressAllocInfo));
  if (block == nullptr) {
    allocator->Free(stream);
    return kCompressNoMemory;
  }
  StoreLe32(block, kCompressMagic);
  StoreLe32(block + 4, length);
  StoreLe32(block + 8, streamLength);
  std::memcpy(block + 12, symbol, 256);
  std::memcpy(block + kCompressHeaderBytes, stream, streamLength);
  allocator->Free(stream);
  *outBlock = block;
  *outBlockSize = blockSize;
  return kCompressDone;
}

int32_t DecompressBuffer(const void* block, uint32_t blockSize, void** outData, uint32_t* outSize, int32_t,
                         int32_t, AllocatorInterface* allocator) {
  if (block == nullptr || blockSize == 0 || outData == nullptr || outSize == nullptr || allocator == nullptr) {
    return kCompressBadArgument;
  }
  uint32_t size = 0;
  const int32_t checked = CheckBlock(block, blockSize, &size);
  if (checked != kCompressDone) return checked;
  auto* data = static_cast<uint8_t*>(allocator->Alloc(size, &kCompressAllocInfo));
  if (data == nullptr) return kCompressNoMemory;
  const int32_t result = DecodeStream(static_cast<const uint8_t*>(block), blockSize, data, size);
  if (result != kCompressDone) {
    allocator->Free(data);
    return result;
  }
  *outData = data;
  *outSize = size;
  return kCompressDone;
}

int32_t DecompressInto(const void* block, uint32_t blockSize, void** outData, uint32_t* outSize,
                       void* destination, uint32_t capacity) {
  if (block == nullptr || blockSize == 0 || outData == nullptr || outSize == nullptr || destination == nullptr) {
    return kCompressBadArgument;
  }
  uint32_t size = 0;
  const int32_t checked = CheckBlock(block, blockSize, &size);
  if (checked != kCompressDone) return checked;
  if (capacity < size) return kCompressNoMemory;
  const int32_t result =
      DecodeStream(static_cast<const uint8_t*>(block), blockSize, static_cast<uint8_t*>(destination), size);
  if (result != kCompressDone) return result;
  *outData = destination;
  *outSize = size;
  return kCompressDone;
}
