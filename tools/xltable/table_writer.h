#pragma once
// Writers of the typed-column "XL" tables and of the offset-table files that
// pack several sub-files (the message files are offset-table files of XL
// tables inside the 24-byte LZ4 envelope). The game's readers are
// MsgTable and OffsetTableFile (game/system/table_file.h).
//
// XL table block (little-endian): "XL", u16 version 19, u32 0, u16 record
// count, u16 record size, u32 data offset, one type byte per column, then
// the records from the data offset and the UTF-16 texts of the text columns
// after them. A text cell holds the text's offset from the data offset.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/linkpack/package_writer.h"

namespace xltable {

using Bytes = linkpack::Bytes;

enum ColumnType : uint8_t {
  kText = 0,
  kInt32 = 1,
  kInt16 = 2,
  kInt8 = 3,
  kUInt32 = 4,
  kUInt16 = 5,
  kUInt8 = 6,
  kFloat = 7,
};

constexpr uint16_t kTableVersion = 19;
constexpr uint32_t kTableHeaderBytes = 16;

// The width in bytes of a column of this type (0 above 7).
uint32_t ColumnWidth(uint8_t type);
// The type of a column type name ("text", "i32", "i16", "i8", "u32", "u16",
// "u8", "f32"); false for an unknown name.
bool ColumnTypeFromName(std::string_view name, uint8_t* type);

class TableBuilder {
 public:
  explicit TableBuilder(std::vector<uint8_t> columns);

  // Appends a record of zeros (texts empty); its index.
  size_t AddRecord();
  size_t RecordCount() const { return records_.size(); }
  uint32_t RecordSize() const { return recordSize_; }

  // False for a record or column out of range or a column of another kind.
  bool SetText(size_t record, size_t column, std::u16string_view text);
  // Integer columns; the value is stored in the column's width (two's
  // complement, truncated).
  bool SetInt(size_t record, size_t column, int64_t value);
  bool SetFloat(size_t record, size_t column, float value);

  // The block. False with a reason when the records do not fit the 16-bit
  // count and size fields or a text is too long to be addressed.
  bool Build(Bytes* out, std::string* error) const;

 private:
  std::vector<uint8_t> columns_;
  std::vector<uint32_t> cellOffsets_;
  uint32_t recordSize_ = 0;
  std::vector<Bytes> records_;
  std::vector<std::vector<std::u16string>> texts_;  // per record, per column (text columns only used)
};

// A table of one text column, one record per text.
bool BuildTextTable(const std::vector<std::u16string>& texts, Bytes* out, std::string* error);

// An offset-table file: u32 count, {u32 offset, u32 size} per sub-file, then
// the sub-files, each starting on a 4-byte boundary.
bool BuildOffsetTable(const std::vector<Bytes>& subFiles, Bytes* out, std::string* error);

// An offset-table file wrapped in the LZ4 envelope, as the message files and
// the other loose offset-table files are stored.
bool BuildOffsetTableFile(const std::vector<Bytes>& subFiles, bool compress, Bytes* out, std::string* error);

// A table from its readable source: {"columns": ["text", "i32", ...],
// "records": [["name", 12, ...], ...]}; texts are UTF-8 in the source.
bool BuildTableFromJson(const std::string& json, Bytes* out, std::string* error);

// UTF-8 to UTF-16; false for malformed UTF-8.
bool Utf8ToUtf16(std::string_view text, std::u16string* out);

}  // namespace xltable
