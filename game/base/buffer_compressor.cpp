#include "game/base/buffer_compressor.h"

#include <algorithm>
#include <bit>
#include <cstring>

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
constexpr int32_t kNextEntries = kHashBase + (kNodeEntries - 1) + (255 << 4) + 1;  // 28,912
constexpr int32_t kLoadAt = kWindow + kMaxMatch;           // 8,704
constexpr int32_t kNil = 0;
static_assert(kNextEntries == 28912);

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

// Everything one compression needs; nothing is shared between calls.
class Encoder {
 public:
  explicit Encoder(AllocatorInterface* allocator) : allocator_(allocator) {}
  ~Encoder() {
    for (void* p : {static_cast<void*>(text_), static_cast<void*>(level_), static_cast<void*>(childCount_),
                    static_cast<void*>(position_), static_cast<void*>(parent_), static_cast<void*>(prev_),
                    static_cast<void*>(next_)}) {
      if (p != nullptr) allocator_->Free(p);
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
  void* Take(uint64_t bytes) { return allocator_->AllocZeroed(bytes, &kCompressAllocInfo); }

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

  AllocatorInterface* allocator_;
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
void RankBytes(const uint8_t* data, uint32_t length, uint8_t symbol[256], uint8_t rank[256]) {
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
      for (uint64_t i = 0; i < length; ++i) d[i] = s[i];  // overlapping: repeats bytes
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
  Encoder encoder(allocator);
  if (!encoder.AllocateTables()) return kCompressNoMemory;

  const auto* input = static_cast<const uint8_t*>(data);
  uint8_t symbol[256];
  uint8_t rank[256];
  RankBytes(input, length, symbol, rank);

  auto* stream = static_cast<uint8_t*>(allocator->Alloc(length, &kCompressAllocInfo));
  if (stream == nullptr) return kCompressNoMemory;
  BitWriter writer(stream, length);
  encoder.Encode(input, length, rank, &writer, progress, progressMessage);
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
