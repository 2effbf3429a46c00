#include "game/base/save_archive.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/system/engine_heap.h"
#include "game/base/buffer_compressor.h"
#include "game/base/file.h"
#include "platform/core/not_built_yet.h"
#include "platform/store/remote_storage.h"
#include "platform/win/atomic_write.h"
#include "platform/win/codepage.h"
#include "platform/win/file.h"

namespace {

const engine::AllocInfo kSaveHeapInfo{engine::kDefaultAllocTag, 0, 0};

// Strings up to these byte counts are moved through a buffer on the stack.
constexpr uint32_t kShortNarrowBytes = 1024;
constexpr uint32_t kShortWideBytes = 2048;

std::atomic<SaveArchiveMemory*> g_memory{nullptr};
std::atomic<SaveArchiveTransform> g_transform{nullptr};

void ApplyTransform(uint32_t seed, void* data, uint32_t length) {
  const SaveArchiveTransform transform = g_transform.load();
  if (transform == nullptr) {
    NOT_BUILT_YET("data/DataFileStream::Transform");
    return;
  }
  transform(seed, data, length);
}

}  // namespace

void SetSaveArchiveMemory(SaveArchiveMemory* memory) { g_memory.store(memory); }
SaveArchiveMemory* GetSaveArchiveMemory() { return g_memory.load(); }
void SetSaveArchiveTransform(SaveArchiveTransform transform) { g_transform.store(transform); }

SaveArchive::SaveArchive(int32_t version) : version_(version) {}

SaveArchive::~SaveArchive() { Close(); }

engine::AllocatorInterface* SaveArchive::Heap() const {
  if (heap_ != nullptr) return heap_;
  SaveArchiveMemory* memory = GetSaveArchiveMemory();
  return memory != nullptr ? memory->CurrentSaveHeap() : nullptr;
}

// The steps Open and OpenFile share before the storage is read.
void SaveArchive::OpenStorage(int32_t mode, bool sizeCheck, int32_t* readSize) {
  SaveArchiveMemory* memory = GetSaveArchiveMemory();
  heap_ = memory != nullptr ? memory->GetSaveHeap(kSaveHeapBytes) : nullptr;
  holdsSaveHeap_ = true;
  memoryMode_ = false;
  mode_ = mode;
  sizeCheck_ = sizeCheck;
  if (*readSize != -1 && mode != kSaveArchiveRead) *readSize = -1;
}

// Read mode: one block that will hold the whole data.
bool SaveArchive::TakeFirstBlock(uint32_t size) {
  auto* block = heap_ != nullptr ? static_cast<uint8_t*>(heap_->Alloc(size, &kSaveHeapInfo)) : nullptr;
  if (block == nullptr) return false;
  blockBegin_ = cursor_ = block;
  blockEnd_ = block + size;
  blocks_.push_back(block);
  blockSizes_.push_back(mode_ == kSaveArchiveRead ? size : 0);
  return true;
}

bool SaveArchive::Open(const char* name, int32_t mode, bool sizeCheck, uint32_t seed, uint32_t blockSize,
                       int32_t readSize, int32_t* failure) {
  int32_t dummy;
  if (failure == nullptr) failure = &dummy;
  OpenStorage(mode, sizeCheck, &readSize);
  if (!name_.empty()) {
    *failure = kSaveArchiveAlreadyNamed;
    return false;
  }
  name_ = name != nullptr ? name : "";

  if (mode == kSaveArchiveRead) {
    const int32_t size = readSize != -1 ? readSize : store::RemoteStorage::GetFileSize(name_.c_str());
    if (size <= 0) {
      *failure = kSaveArchiveEmpty;
      return false;
    }
    blockSize_ = blockUsed_ = static_cast<uint32_t>(size);
    if (!TakeFirstBlock(blockSize_)) {
      *failure = kSaveArchiveNoRoom;
      return false;
    }
    // A short read would leave part of the block unset: it fails like a
    // read that returned nothing.
    if (store::RemoteStorage::FileRead(name_.c_str(), blockBegin_, size) != size) {
      Release();
      *failure = kSaveArchiveReadFailed;
      return false;
    }
    if (seed != 0) ApplyTransform(seed, blockBegin_, blockUsed_);
  } else {
    blockSize_ = blockSize;
    blockUsed_ = 0;
    if (!TakeFirstBlock(blockSize_)) {
      *failure = kSaveArchiveNoRoom;
      return false;
    }
  }
  seed_ = seed;
  *failure = kSaveArchiveOpened;
  return true;
}

bool SaveArchive::OpenFile(File* file, int32_t mode, bool sizeCheck, uint32_t blockSize, int32_t readSize) {
  OpenStorage(mode, sizeCheck, &readSize);
  file_ = file;
  if (file == nullptr || !file->IsOpen()) return false;
  if (mode == kSaveArchiveRead) {
    const uint32_t size = readSize != -1 ? static_cast<uint32_t>(readSize) : file->GetSize();
    if (size == 0 || static_cast<int32_t>(size) < 0) return false;
    blockSize_ = blockUsed_ = size;
    if (!TakeFirstBlock(size)) return false;
    // A short read would leave part of the block unset.
    if (file->Read(blockBegin_, size) != size) {
      Release();
      return false;
    }
    file->Seek(0, 0);
  } else {
    blockSize_ = blockSize;
    blockUsed_ = 0;
    if (!TakeFirstBlock(blockSize_)) return false;
  }
  return true;
}

bool SaveArchive::OpenMemory(void* buffer, uint32_t size, int32_t mode, bool sizeCheck) {
  sizeCheck_ = sizeCheck;
  memoryMode_ = true;
  mode_ = mode;
  file_ = nullptr;
  blockSize_ = size;
  cursor_ = blockBegin_ = static_cast<uint8_t*>(buffer);
  blockEnd_ = blockBegin_ + size;
  blockUsed_ = mode == kSaveArchiveRead ? size : 0;
  blockSizes_.assign(1, blockUsed_);
  return true;
}

uint32_t SaveArchive::ReadBytes(void* destination, uint32_t n) {
  if (n == 0) return 0;
  if (cursor_ >= blockEnd_ || BytesLeft() < n) {
    ++errorCount_;
    return 0;
  }
  if (errorCount_ != 0) {
    std::memset(destination, 0, n);
    return n;
  }
  std::memcpy(destination, cursor_, n);
  cursor_ += n;
  return n;
}

// Closes the full current block and makes a fresh one current.
bool SaveArchive::OpenNewBlock() {
  engine::AllocatorInterface* heap = Heap();
  if (heap == nullptr || blockSize_ == 0) return false;
  auto* block = static_cast<uint8_t*>(heap->Alloc(blockSize_, &kSaveHeapInfo));
  if (block == nullptr) return false;
  blockSizes_.back() = blockUsed_;
  blockUsed_ = 0;
  blockBegin_ = cursor_ = block;
  blockEnd_ = block + blockSize_;
  blocks_.push_back(block);
  blockSizes_.push_back(0);
  return true;
}

bool SaveArchive::WriteBytes(const void* source, uint32_t n) {
  if (n == 0) return true;
  if (errorCount_ != 0) return false;
  const auto* src = static_cast<const uint8_t*>(source);
  if (memoryMode_) {
    // The caller's buffer is the only room: what does not fit is dropped.
    const uint32_t fit = static_cast<uint32_t>(std::min<uint64_t>(BytesLeft(), n));
    if (fit > 0) std::memcpy(cursor_, src, fit);
    cursor_ += fit;
    blockUsed_ += fit;
    return fit == n;
  }
  uint32_t remaining = n;
  while (remaining > 0) {
    if (cursor_ > blockEnd_) return false;
    const uint32_t k = static_cast<uint32_t>(std::min<uint64_t>(BytesLeft(), remaining));
    if (k > 0) std::memcpy(cursor_, src, k);
    cursor_ += k;
    src += k;
    blockUsed_ += k;
    remaining -= k;
    // A block is opened as soon as the previous one is exactly full.
    if ((remaining > 0 || cursor_ == blockEnd_) && !OpenNewBlock()) return false;
  }
  return true;
}

bool SaveArchive::IsScalarSize(const void*, uint32_t n) { return n == 1 || n == 2 || n == 4 || n == 8; }

bool SaveArchive::Serialize(void* value, uint32_t n) {
  if (sizeCheck_) IsScalarSize(value, n);
  if (IsReading()) return ReadBytes(value, n) != 0 || n == 0;
  return WriteBytes(value, n);
}

bool SaveArchive::CheckInt(int32_t expected) {
  if (errorCount_ != 0) return false;
  int32_t value = expected;
  Serialize(&value, sizeof value);
  return errorCount_ == 0 && value == expected;
}

template <typename Char>
bool SaveArchive::SerializeText(std::basic_string<Char>& s) {
  constexpr uint32_t kUnit = sizeof(Char);
  constexpr uint32_t kShortBytes = kUnit == 1 ? kShortNarrowBytes : kShortWideBytes;
  uint32_t length = 0;
  if (!IsReading()) {
    const size_t chars = std::char_traits<Char>::length(s.c_str());
    length = chars == 0 ? 0 : static_cast<uint32_t>(chars + 1);  // the terminator is stored
  }
  if (!Serialize(&length, sizeof length)) {
    ++errorCount_;
    return false;
  }
  if (length == 0) {
    if (IsReading()) s.clear();
    return true;
  }
  const uint64_t bytes = uint64_t{length} * kUnit;

  if (!IsReading()) {
    // c_str() holds the characters up to the first terminator and that
    // terminator: exactly the stored form.
    if (!Serialize(const_cast<Char*>(s.c_str()), static_cast<uint32_t>(bytes))) {
      ++errorCount_;
      return false;
    }
    return true;
  }

  // A stored length beyond the data left is damage, not a string.
  if (errorCount_ == 0 && bytes > BytesLeft()) {
    ++errorCount_;
    return false;
  }
  s.clear();
  Char shortBuffer[kShortBytes / kUnit];
  Char* buffer = shortBuffer;
  SaveArchiveMemory* memory = GetSaveArchiveMemory();
  if (bytes > kShortBytes) {
    buffer = memory != nullptr ? static_cast<Char*>(memory->AllocScratch(bytes)) : nullptr;
    if (buffer == nullptr) {
      ++errorCount_;
      return false;
    }
  }
  const bool ok = Serialize(buffer, static_cast<uint32_t>(bytes));
  if (ok) {
    size_t chars = 0;
    while (chars < length && buffer[chars] != Char(0)) ++chars;  // an embedded terminator ends the text
    s.assign(buffer, chars);
  } else {
    ++errorCount_;
  }
  if (buffer != shortBuffer) memory->FreeScratch(buffer);
  return ok;
}

bool SaveArchive::SerializeString(std::string& s) { return SerializeText(s); }
bool SaveArchive::SerializeWString(std::u16string& s) { return SerializeText(s); }

uint32_t SaveArchive::GetSize() const {
  if (IsReading()) return static_cast<uint32_t>(cursor_ - blockBegin_);
  if (memoryMode_) return blockUsed_;
  uint64_t total = blockUsed_;
  for (size_t i = 0; i + 1 < blockSizes_.size(); ++i) total += blockSizes_[i];
  return static_cast<uint32_t>(total);
}

bool SaveArchive::JoinBlocks() {
  if (memoryMode_) return true;
  if (blockSizes_.empty()) return false;
  blockSizes_.back() = blockUsed_;
  if (blocks_.size() == 1) {
    // Already one piece: only the bounds move to the data's end.
    cursor_ = blockEnd_ = blockBegin_ + blockUsed_;
    return true;
  }
  uint64_t total = 0;
  for (uint32_t size : blockSizes_) total += size;
  engine::AllocatorInterface* heap = Heap();
  if (heap == nullptr || total > UINT32_MAX) return false;
  auto* joined = static_cast<uint8_t*>(heap->Alloc(total, &kSaveHeapInfo));
  if (joined == nullptr) return false;
  uint8_t* p = joined;
  for (size_t i = 0; i < blocks_.size(); ++i) {
    std::memcpy(p, blocks_[i], blockSizes_[i]);
    p += blockSizes_[i];
    heap->Free(blocks_[i]);
  }
  blocks_.assign(1, joined);
  blockSizes_.assign(1, static_cast<uint32_t>(total));
  blockUsed_ = static_cast<uint32_t>(total);
  blockBegin_ = joined;
  cursor_ = blockEnd_ = joined + total;
  return true;
}

void SaveArchive::Rewind() {
  JoinBlocks();
  errorCount_ = 0;
  blockUsed_ = 0;
  cursor_ = blockBegin_;
  if (!memoryMode_ && !blocks_.empty()) {
    blocks_.assign(1, blockBegin_);
    blockSizes_.assign(1, 0);
  }
}

void SaveArchive::Release() {
  file_ = nullptr;
  blockBegin_ = cursor_ = blockEnd_ = nullptr;
  SaveArchiveMemory* memory = GetSaveArchiveMemory();
  if (holdsSaveHeap_) {
    if (memory != nullptr) memory->DestroySaveHeap();
  } else if (engine::AllocatorInterface* heap = Heap()) {
    for (uint8_t* block : blocks_) heap->Free(block);
  }
  heap_ = nullptr;
  holdsSaveHeap_ = false;
  blocks_.clear();
  blockSizes_.clear();
}

bool SaveArchive::WriteOut() {
  if (IsReading()) {
    cursor_ = blockEnd_;
    return true;
  }
  if (GetSize() == 0) return true;
  if (!JoinBlocks()) return false;
  const uint32_t length = blockUsed_;
  if (!name_.empty()) {
    if (seed_ != 0) {
      ApplyTransform(seed_, blockBegin_, length);
      seed_ = 0;
    }
    const bool ok = store::RemoteStorage::FileWrite(name_.c_str(), blockBegin_, static_cast<int32_t>(length));
    name_.clear();
    Rewind();
    return ok;
  }
  if (file_ != nullptr) {
    if (!WriteFileTarget(blockBegin_, length)) return false;
    Rewind();
    return true;
  }
  return true;
}

// Replaces the File's file as a whole: the data goes to a new file that is
// renamed over it, so the previous contents survive anything that stops the
// write half-way. The File's own handle is left as it is.
bool SaveArchive::WriteFileTarget(const uint8_t* data, uint32_t length) {
  std::string path;
  if (!win::ToPosixPath(win::Utf8ToUtf16(file_->GetPath()), &path)) return false;
  if (!win::WriteFileAtomically(path, data, length)) return false;
  file_->IsIdle();
  return true;
}

bool SaveArchive::Flush() {
  if (name_.empty() && file_ == nullptr) return false;
  return WriteOut();
}

bool SaveArchive::Finish() {
  if (name_.empty() && file_ == nullptr) {
    ++errorCount_;
    file_ = nullptr;
    return false;
  }
  const bool ok = WriteOut();
  if (!ok) ++errorCount_;
  file_ = nullptr;
  return ok;
}

void SaveArchive::Close() {
  if (file_ != nullptr) {
    if (!WriteOut()) ++errorCount_;
    file_ = nullptr;
  }
  Release();
  std::vector<uint8_t*>().swap(blocks_);
  std::vector<uint32_t>().swap(blockSizes_);
  name_.clear();
}

bool SaveArchive::Compress(uint32_t headerLength) {
  engine::AllocatorInterface* heap = Heap();
  if (heap == nullptr || !JoinBlocks()) return false;
  const uint32_t total = GetSize();
  if (headerLength > total || blockBegin_ + headerLength > blockEnd_ || blocks_.size() > 1) return false;
  uint8_t* body = blockBegin_ + headerLength;
  const uint32_t bodyLength = total - headerLength;
  void* output = nullptr;
  uint32_t outputLength = 0;
  const int32_t result = CompressBuffer(body, bodyLength, &output, &outputLength, nullptr, 0, heap);
  if (result == kCompressNotSmaller) return true;  // stored as it is
  if (result != kCompressDone) return false;
  const uint64_t newTotal = uint64_t{headerLength} + outputLength;
  if (newTotal <= bodyLength) {
    std::memcpy(body, output, outputLength);
  } else {
    auto* block = static_cast<uint8_t*>(heap->Alloc(newTotal, &kSaveHeapInfo));
    if (block == nullptr) {
      heap->Free(output);
      return false;
    }
    std::memcpy(block, blockBegin_, headerLength);
    std::memcpy(block + headerLength, output, outputLength);
    for (uint8_t* old : blocks_) heap->Free(old);
    blocks_.assign(1, block);
    blockBegin_ = block;
    blockEnd_ = block + newTotal;
  }
  heap->Free(output);
  blockUsed_ = static_cast<uint32_t>(newTotal);
  cursor_ = blockBegin_ + newTotal;
  blockSizes_.assign(1, blockUsed_);
  return true;
}

bool SaveArchive::Decompress() {
  engine::AllocatorInterface* heap = Heap();
  if (!IsReading() || heap == nullptr) return false;
  const auto consumed = static_cast<uint32_t>(cursor_ - blockBegin_);
  const auto rest = static_cast<uint32_t>(blockEnd_ - cursor_);
  void* output = nullptr;
  uint32_t outputLength = 0;
  const int32_t result = DecompressBuffer(cursor_, rest, &output, &outputLength, 0, 0, heap);
  if (result == kCompressBadMagic) return true;  // stored uncompressed
  if (result != kCompressDone) return false;
  const uint64_t newTotal = uint64_t{consumed} + outputLength;
  auto* block = newTotal <= UINT32_MAX ? static_cast<uint8_t*>(heap->Alloc(newTotal, &kSaveHeapInfo)) : nullptr;
  if (block == nullptr) {
    heap->Free(output);
    return false;
  }
  std::memcpy(block, blockBegin_, consumed);
  std::memcpy(block + consumed, output, outputLength);
  heap->Free(output);
  for (uint8_t* old : blocks_) heap->Free(old);
  blocks_.assign(1, block);
  blockBegin_ = block;
  cursor_ = block + consumed;
  blockEnd_ = block + newTotal;
  blockUsed_ = blockSize_ = static_cast<uint32_t>(newTotal);
  blockSizes_.assign(1, blockUsed_);
  return true;
}
