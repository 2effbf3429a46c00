#pragma once
// The two read-only container formats of the game's bulk texts and fixed
// tables:
//  - an offset-table file: a u32 count, then {u32 offset, u32 size} per
//    sub-file (offsets from the start of the file), then the sub-files;
//  - an "XL" table (MsgTable): fixed-size records with typed columns; a
//    text column holds the offset, from the data offset, of a NUL-terminated
//    UTF-16 string in the same block.
//
// Both are checked when they are loaded or attached: the header, the extent
// of the records and of every sub-file, and every text cell's offset,
// alignment and terminator. A block that fails is not used: every text of
// it is the shared empty text and every cell null, so later reads need no
// checks beyond the record and column ranges.

#include <cstdint>
#include <vector>

// The arena category of loaded message files.
constexpr int32_t kMessageFileArenaCategory = 25;

constexpr uint16_t kXlMagic = 0x4C58;  // the bytes 'X', 'L'
constexpr uint16_t kXlVersion = 19;
constexpr uint32_t kXlHeaderBytes = 16;

// The width in bytes of a column of this type code (0 above 7).
uint32_t XlColumnWidth(uint8_t type);

// The one empty text every failed lookup answers.
const char16_t* EmptyText();

class MsgTable {
 public:
  MsgTable() = default;
  virtual ~MsgTable() = default;  // the block is not freed here; see Release
  MsgTable(const MsgTable&) = delete;
  MsgTable& operator=(const MsgTable&) = delete;

  // Reads a loose table file into a new block of its own. 1 when the whole
  // file was read and it is a valid table. A table that holds data already
  // answers 0 and keeps it.
  int32_t LoadFile(const char* path);
  // Binds a block of size bytes the caller keeps. Null answers 0 and
  // changes nothing. Otherwise the block is kept even when it is not a valid
  // table (answer 0), but then gives no cells and no texts.
  int32_t Attach(const void* block, uint64_t size);
  // Frees the block when owned is nonzero and the table read it itself
  // (LoadFile); an attached block stays its owner's. The table holds nothing
  // after.
  void Release(int32_t owned);

  // Whether a block is bound and passed the checks.
  bool IsValid() const { return valid_; }
  const void* Data() const { return data_; }

  uint32_t GetRecordCount() const;
  uint32_t GetRecordSize() const;
  uint32_t GetDataSize() const { return GetRecordCount() * GetRecordSize(); }
  uint32_t GetColumnCount() const { return static_cast<uint32_t>(columnOffsets_.size()); }
  // The type code of a column, 0xFF outside.
  uint8_t GetColumnType(uint32_t column) const;
  // The cell's address; null for a record or column outside the table or a
  // cell that does not lie inside its record.
  const void* GetCell(uint32_t record, uint32_t column) const;
  // The text of a text cell; the empty text when the table is not valid,
  // the record or column is outside it or the column is not a text column.
  const char16_t* GetText(uint32_t record, uint32_t column) const;

  // The checks of a block, without binding it.
  static bool IsValidBlock(const void* block, uint64_t size);

 private:
  static bool Check(const uint8_t* block, uint64_t size, std::vector<uint32_t>* columnOffsets);

  const uint8_t* data_ = nullptr;
  uint64_t size_ = 0;
  bool valid_ = false;
  bool ownsBlock_ = false;
  // Offset of each column in a record; kNoCell for one that does not fit.
  std::vector<uint32_t> columnOffsets_;
};

class OffsetTableFile {
 public:
  OffsetTableFile() = default;
  ~OffsetTableFile() { Release(); }
  OffsetTableFile(const OffsetTableFile&) = delete;
  OffsetTableFile& operator=(const OffsetTableFile&) = delete;

  // Reads the loose file whole, expands its LZ4 envelope and copies it into
  // a new block of arena category 25. Afterwards owned is 1; data is null
  // when the read, the expansion or the checks failed. A failed allocation
  // leaves the object as it was.
  void Load(const char* path);
  // Frees an owned block; data is null afterwards.
  void Release();

  const uint8_t* Data() const { return data_; }
  uint64_t Size() const { return size_; }
  bool IsOwned() const { return owned_ != 0; }

  // The sub-file count (0 when nothing is loaded).
  uint32_t GetCount() const;
  // Sub-file i, null outside the count.
  const uint8_t* GetEntry(uint32_t i) const;
  // Sub-file i's size, 0 outside the count.
  uint32_t GetEntrySize(uint32_t i) const;

  // The checks of an expanded file: the entry table and every sub-file lie
  // inside the size.
  static bool IsValidImage(const void* data, uint64_t size);

 private:
  const uint8_t* data_ = nullptr;
  uint64_t size_ = 0;
  int32_t owned_ = 0;
};
