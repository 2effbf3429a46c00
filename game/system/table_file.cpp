#include "game/system/table_file.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "engine/system/input_stream.h"
#include "game/base/game_arena.h"
#include "game/base/file.h"
#include "game/system/resource_packages.h"

namespace {

constexpr uint32_t kNoCell = std::numeric_limits<uint32_t>::max();

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// True when a NUL-terminated UTF-16 text starts at offset `at` of the block,
// on a 2-byte boundary, and ends inside it.
bool IsTextAt(const uint8_t* block, uint64_t size, uint64_t at) {
  if ((reinterpret_cast<uintptr_t>(block) + at) % alignof(char16_t) != 0) return false;
  for (uint64_t p = at; p + 2 <= size; p += 2) {
    if (block[p] == 0 && block[p + 1] == 0) return true;
  }
  return false;
}

}  // namespace

const char16_t* EmptyText() {
  static const char16_t kEmpty[1] = {0};
  return kEmpty;
}

uint32_t XlColumnWidth(uint8_t type) {
  switch (type) {
    case 0: case 1: case 4: case 7: return 4;
    case 2: case 5: return 2;
    case 3: case 6: return 1;
    default: return 0;
  }
}

// ---------------------------------------------------------------- MsgTable

bool MsgTable::Check(const uint8_t* block, uint64_t size, std::vector<uint32_t>* columnOffsets) {
  columnOffsets->clear();
  if (block == nullptr || size < kXlHeaderBytes) return false;
  if (U16(block) != kXlMagic || U16(block + 2) != kXlVersion) return false;
  const uint64_t count = U16(block + 8);
  const uint64_t recordSize = U16(block + 10);
  const uint64_t dataOffset = U32(block + 12);
  // Every byte between the header and the records is a column's type code.
  if (dataOffset < kXlHeaderBytes || dataOffset > size) return false;
  if (count * recordSize > size - dataOffset) return false;

  const uint64_t columns = dataOffset - kXlHeaderBytes;
  columnOffsets->reserve(columns);
  uint64_t at = 0;
  for (uint64_t c = 0; c < columns; ++c) {
    const uint32_t width = XlColumnWidth(block[kXlHeaderBytes + c]);
    columnOffsets->push_back(at + width <= recordSize ? static_cast<uint32_t>(at) : kNoCell);
    at += width;
  }
  // Every text cell must name a terminated text inside the block.
  for (uint64_t c = 0; c < columns; ++c) {
    if (block[kXlHeaderBytes + c] != 0 || (*columnOffsets)[c] == kNoCell) continue;
    for (uint64_t r = 0; r < count; ++r) {
      const uint64_t value = U32(block + dataOffset + r * recordSize + (*columnOffsets)[c]);
      if (!IsTextAt(block, size, dataOffset + value)) return false;
    }
  }
  return true;
}

bool MsgTable::IsValidBlock(const void* block, uint64_t size) {
  std::vector<uint32_t> offsets;
  return Check(static_cast<const uint8_t*>(block), size, &offsets);
}

int32_t MsgTable::LoadFile(const char* path) {
  if (data_ != nullptr || path == nullptr) return 0;
  File file;
  if (!file.Open(path, 1)) return 0;
  const uint64_t fileSize = file.GetSize();
  if (fileSize == 0 || fileSize > std::numeric_limits<uint32_t>::max()) {
    file.Close();
    return 0;
  }
  // One byte more than the file and never fewer than 8, the first 8 zeroed,
  // so a short file cannot be mistaken for a header.
  const uint64_t blockSize = std::max<uint64_t>(fileSize + 1, 8);
  auto* block = new (std::nothrow) uint8_t[blockSize];
  if (block == nullptr) {
    file.Close();
    return 0;
  }
  std::memset(block, 0, 8);
  const uint32_t got = file.Read(block, static_cast<uint32_t>(fileSize));
  file.Close();
  if (got != fileSize) {
    delete[] block;
    return 0;
  }
  std::vector<uint32_t> offsets;
  if (!Check(block, fileSize, &offsets)) {
    delete[] block;
    return 0;
  }
  data_ = block;
  size_ = fileSize;
  ownsBlock_ = true;
  valid_ = true;
  columnOffsets_ = std::move(offsets);
  return 1;
}

int32_t MsgTable::Attach(const void* block, uint64_t size) {
  if (block == nullptr) return 0;
  if (ownsBlock_) delete[] data_;
  data_ = static_cast<const uint8_t*>(block);
  size_ = size;
  ownsBlock_ = false;
  valid_ = Check(data_, size_, &columnOffsets_);
  if (!valid_) columnOffsets_.clear();
  return valid_ ? 1 : 0;
}

void MsgTable::Release(int32_t owned) {
  // Only a block the table read itself can be freed here; an attached
  // block belongs to whoever attached it.
  if (owned != 0 && ownsBlock_) delete[] data_;
  data_ = nullptr;
  size_ = 0;
  valid_ = false;
  ownsBlock_ = false;
  columnOffsets_.clear();
}

uint32_t MsgTable::GetRecordCount() const { return valid_ ? U16(data_ + 8) : 0; }
uint32_t MsgTable::GetRecordSize() const { return valid_ ? U16(data_ + 10) : 0; }

uint8_t MsgTable::GetColumnType(uint32_t column) const {
  return valid_ && column < columnOffsets_.size() ? data_[kXlHeaderBytes + column] : 0xFF;
}

const void* MsgTable::GetCell(uint32_t record, uint32_t column) const {
  if (!valid_ || record >= U16(data_ + 8) || column >= columnOffsets_.size()) return nullptr;
  const uint32_t offset = columnOffsets_[column];
  if (offset == kNoCell || XlColumnWidth(data_[kXlHeaderBytes + column]) == 0) return nullptr;
  return data_ + U32(data_ + 12) + uint64_t{record} * U16(data_ + 10) + offset;
}

const char16_t* MsgTable::GetText(uint32_t record, uint32_t column) const {
  if (GetColumnType(column) != 0) return EmptyText();
  const auto* cell = static_cast<const uint8_t*>(GetCell(record, column));
  if (cell == nullptr) return EmptyText();
  // Checked when the block was bound: the text lies inside it, aligned and
  // terminated.
  return reinterpret_cast<const char16_t*>(data_ + U32(data_ + 12) + U32(cell));
}

// --------------------------------------------------------- OffsetTableFile

bool OffsetTableFile::IsValidImage(const void* data, uint64_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  if (p == nullptr || size < 4) return false;
  const uint64_t count = U32(p);
  if (count > (size - 4) / 8) return false;
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t offset = U32(p + 4 + 8 * i);
    const uint64_t length = U32(p + 8 + 8 * i);
    if (offset > size || length > size - offset) return false;
  }
  return true;
}

void OffsetTableFile::Load(const char* path) {
  void* expanded = nullptr;
  uint32_t expandedSize = 0;
  const bool read = path != nullptr && ResourcePackages::ReadFileLz4(path, &expanded, &expandedSize) != 0 &&
                    IsValidImage(expanded, expandedSize);
  uint8_t* block = nullptr;
  if (read) {
    block = static_cast<uint8_t*>(ArenaAlloc(kMessageFileArenaCategory, expandedSize));
    if (block == nullptr) return;
    engine::MemoryStream stream;
    stream.Open(expanded, 0, expandedSize);
    stream.Read(block, 0, expandedSize);
    stream.Close();
  }
  Release();
  data_ = block;
  size_ = read ? expandedSize : 0;
  owned_ = 1;
}

void OffsetTableFile::Release() {
  if (owned_ != 0 && data_ != nullptr) ArenaFree(kMessageFileArenaCategory, const_cast<uint8_t*>(data_));
  owned_ = 0;
  data_ = nullptr;
  size_ = 0;
}

uint32_t OffsetTableFile::GetCount() const { return data_ != nullptr ? U32(data_) : 0; }

const uint8_t* OffsetTableFile::GetEntry(uint32_t i) const {
  if (i >= GetCount()) return nullptr;
  return data_ + U32(data_ + 4 + 8ull * i);
}

uint32_t OffsetTableFile::GetEntrySize(uint32_t i) const {
  return i < GetCount() ? U32(data_ + 8 + 8ull * i) : 0;
}
