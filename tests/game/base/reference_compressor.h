#pragma once
// The block compressor's first encoder, kept word for word (only its memory
// comes from calloc here) as the reference that the encoder in use must
// match byte for byte. It is slow: its match finder walks every ancestor of
// the matched node at each position.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "game/base/buffer_compressor.h"

namespace reference_compressor {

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
constexpr int32_t kNextEntries = kHashBase + (kNodeEntries - 1) + (255 << 4) + 1;  // 28,912
constexpr int32_t kLoadAt = kWindow + kMaxMatch;           // 8,704
constexpr int32_t kNil = 0;
static_assert(kNextEntries == 28912);

inline void StoreLe32(uint8_t* p, uint32_t v) {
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

// Everything one compression needs; nothing is shared between calls.
class Encoder {
 public:
  Encoder() = default;
  ~Encoder() {
    for (void* p : {static_cast<void*>(text_), static_cast<void*>(level_), static_cast<void*>(childCount_),
                    static_cast<void*>(position_), static_cast<void*>(parent_), static_cast<void*>(prev_),
                    static_cast<void*>(next_)}) {
      std::free(p);
    }
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  bool AllocateTables() {
    text_ = static_cast<uint8_t*>(Take(kTextBytes));
    level_ = static_cast<int32_t*>(Take(kNodeEntries * 4));
    childCount_ = static_cast<uint32_t*>(Take(kNodeEntries * 4));
    position_ = static_cast<int32_t*>(Take(kNodeEntries * 4));
    parent_ = static_cast<int32_t*>(Take(kLinkEntries * 4));
    prev_ = static_cast<int32_t*>(Take(kLinkEntries * 4));
    next_ = static_cast<int32_t*>(Take(kNextEntries * 4));
    return text_ && level_ && childCount_ && position_ && parent_ && prev_ && next_;
  }

  // Encodes the whole input into out. Stops early once the output is
  // full: the result is then "not smaller" whatever follows.
  void Encode(const uint8_t* input, uint32_t length, const uint8_t* rank, BitWriter* out,
              CompressProgressTarget* progress, uint32_t message) {
    input_ = input;
    inputLeft_ = length;
    out_ = out;
    progress_ = progress;
    message_ = message;

    for (int32_t i = kWindow; i < kNodeEntries; ++i) level_[i] = 1;
    avail_ = 1;
    for (int32_t i = 1; i < kWindow - 1; ++i) next_[i] = i + 1;
    next_[kWindow - 1] = kNil;

    pos_ = kLoadAt;
    const uint32_t first = std::min<uint32_t>(inputLeft_, kWindow);
    std::memcpy(text_ + kLoadAt, input_, first);
    input_ += first;
    inputLeft_ -= first;
    remaining_ = static_cast<int32_t>(first);
    matchLen_ = 0;
    Insert();

    while (remaining_ > 0 && !out_->Full()) {
      const int32_t lastLen = matchLen_;
      int32_t lastPos = matchPos_;
      Advance(&lastPos);
      if (matchLen_ > remaining_) matchLen_ = remaining_;
      if (matchLen_ > lastLen || lastLen < kThreshold) {
        out_->PutNumber(rank[text_[pos_ - 1]]);
      } else {
        out_->PutNumber(static_cast<uint32_t>(pos_ - lastPos + 255));
        out_->PutNumber(static_cast<uint32_t>(lastLen - kThreshold));
        for (int32_t i = 1; i < lastLen; ++i) Advance(&lastPos);
        if (matchLen_ > remaining_) matchLen_ = remaining_;
      }
    }
  }

 private:
  static void* Take(uint64_t bytes) { return std::calloc(bytes, 1); }

  static int32_t Hash(int32_t node, uint8_t c) { return node + (static_cast<int32_t>(c) << 4) + kHashBase; }

  int32_t Child(int32_t q, uint8_t c) {
    int32_t r = next_[Hash(q, c)];
    parent_[kNil] = q;  // sentinel: the chain ends at kNil
    while (parent_[r] != q) r = next_[r];
    return r;
  }

  void MakeChild(int32_t q, uint8_t c, int32_t r) {
    const int32_t h = Hash(q, c);
    const int32_t t = next_[h];
    next_[h] = r;
    next_[r] = t;
    prev_[t] = r;
    prev_[r] = h;
    parent_[r] = q;
    ++childCount_[q];
  }

  // Node n takes old's place in old's sibling chain.
  void TakePlace(int32_t n, int32_t old) {
    int32_t t = prev_[old];
    prev_[n] = t;
    next_[t] = n;
    t = next_[old];
    next_[n] = t;
    prev_[t] = n;
  }

  void Unlink(int32_t node) {
    const int32_t t = prev_[node];
    const int32_t u = next_[node];
    next_[t] = u;
    prev_[u] = t;
  }

  void Split(int32_t old) {
    const int32_t n = avail_;
    avail_ = next_[n];
    childCount_[n] = 0;
    TakePlace(n, old);
    parent_[n] = parent_[old];
    level_[n] = matchLen_;
    position_[n] = pos_;
    MakeChild(n, text_[matchPos_ + matchLen_], old);
    MakeChild(n, text_[pos_ + matchLen_], pos_);
  }

  // Inserts the string at pos_ and leaves the longest earlier match in
  // matchLen_ and matchPos_. (Works on local copies of the state: the
  // tables are int32 too, so the compiler would reload every member after
  // each table store.)
  void Insert() {
    const int32_t p = pos_;
    int32_t* const parent = parent_;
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
      while (level_[q] >= len) {
        r = q;
        q = parent[q];
      }
      for (int32_t t = q; t < kWindow; t = parent[t]) position_[t] = p;
    } else {
      q = text[p] + kWindow;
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
        limit = level_[r];
        mpos = position_[r];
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
      position_[r] = p;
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
    parent[p] = q;
    parent[r] = kNil;
    next_[r] = p;  // lets a later Insert find its way from r to pos_
  }

  // Removes the leaf of the slot that leaves the window.
  void Delete() {
    if (parent_[pos_] == kNil) return;
    Unlink(pos_);
    const int32_t r = parent_[pos_];
    parent_[pos_] = kNil;
    if (r >= kWindow || --childCount_[r] > 1) return;
    // r has one child left: it takes r's place and r is freed.
    int32_t t = position_[r];
    if (t >= pos_) t -= kWindow;
    const int32_t s = Child(r, text_[t + level_[r]]);
    Unlink(s);
    TakePlace(s, r);
    parent_[s] = parent_[r];
    parent_[r] = kNil;
    next_[r] = avail_;
    avail_ = r;
  }

  void Advance(int32_t* lastPos) {
    --remaining_;
    if (++pos_ == kLinkEntries) {
      std::memmove(text_, text_ + kWindow, kWindow + kMaxMatch);
      const uint32_t n = std::min<uint32_t>(inputLeft_, kWindow);
      std::memcpy(text_ + kLoadAt, input_, n);
      input_ += n;
      inputLeft_ -= n;
      remaining_ += static_cast<int32_t>(n);
      pos_ = kWindow;
      *lastPos -= kWindow;
      if (progress_ != nullptr) progress_->SendProgress(message_, 0, 0);
    }
    Delete();
    Insert();
  }

  uint8_t* text_ = nullptr;
  int32_t* level_ = nullptr;
  uint32_t* childCount_ = nullptr;
  int32_t* position_ = nullptr;
  int32_t* parent_ = nullptr;
  int32_t* prev_ = nullptr;
  int32_t* next_ = nullptr;

  const uint8_t* input_ = nullptr;
  uint32_t inputLeft_ = 0;
  BitWriter* out_ = nullptr;
  CompressProgressTarget* progress_ = nullptr;
  uint32_t message_ = 0;
  int32_t pos_ = 0;
  int32_t remaining_ = 0;
  int32_t matchLen_ = 0;
  int32_t matchPos_ = 0;
  int32_t avail_ = 1;
};

// Frequency ranks: the exchange order below is what the block header
// stores, so it must not become a different (e.g. stable) sort.
inline void RankBytes(const uint8_t* data, uint32_t length, uint8_t symbol[256], uint8_t rank[256]) {
  uint32_t count[256] = {};
  for (uint32_t i = 0; i < length; ++i) ++count[data[i]];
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

// The whole block for data, or an empty vector where the encoder answers
// "not smaller".
inline std::vector<uint8_t> Compress(const uint8_t* data, uint32_t length,
                                     CompressProgressTarget* progress = nullptr, uint32_t message = 0) {
  Encoder encoder;
  if (length == 0 || !encoder.AllocateTables()) return {};
  uint8_t symbol[256];
  uint8_t rank[256];
  RankBytes(data, length, symbol, rank);
  std::vector<uint8_t> stream(length);
  BitWriter writer(stream.data(), length);
  encoder.Encode(data, length, rank, &writer, progress, message);
  writer.Finish();
  if (writer.Full() || writer.Length() >= length) return {};
  if (progress != nullptr) progress->SendProgress(message, 0, 0);
  std::vector<uint8_t> block(kCompressHeaderBytes + writer.Length());
  StoreLe32(block.data(), kCompressMagic);
  StoreLe32(block.data() + 4, length);
  StoreLe32(block.data() + 8, writer.Length());
  std::memcpy(block.data() + 12, symbol, 256);
  std::memcpy(block.data() + kCompressHeaderBytes, stream.data(), writer.Length());
  return block;
}

}  // namespace reference_compressor
