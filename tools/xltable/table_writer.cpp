#include "tools/xltable/table_writer.h"

#include <cstring>
#include <nlohmann/json.hpp>

namespace xltable {
namespace {

bool Fail(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
  return false;
}

void PutLe(uint8_t* at, uint64_t value, uint32_t width) {
  for (uint32_t i = 0; i < width; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

uint32_t ColumnWidth(uint8_t type) {
  switch (type) {
    case 0: case 1: case 4: case 7: return 4;
    case 2: case 5: return 2;
    case 3: case 6: return 1;
    default: return 0;
  }
}

bool ColumnTypeFromName(std::string_view name, uint8_t* type) {
  static constexpr struct {
    const char* name;
    uint8_t type;
  } kNames[] = {{"text", kText}, {"i32", kInt32}, {"i16", kInt16}, {"i8", kInt8},
                {"u32", kUInt32}, {"u16", kUInt16}, {"u8", kUInt8}, {"f32", kFloat}};
  for (const auto& n : kNames) {
    if (name == n.name) {
      *type = n.type;
      return true;
    }
  }
  return false;
}

TableBuilder::TableBuilder(std::vector<uint8_t> columns) : columns_(std::move(columns)) {
  for (uint8_t type : columns_) {
    cellOffsets_.push_back(recordSize_);
    recordSize_ += ColumnWidth(type);
  }
}

size_t TableBuilder::AddRecord() {
  records_.emplace_back(recordSize_, 0);
  texts_.emplace_back(columns_.size());
  return records_.size() - 1;
}

bool TableBuilder::SetText(size_t record, size_t column, std::u16string_view text) {
  if (record >= records_.size() || column >= columns_.size() || columns_[column] != kText) return false;
  texts_[record][column] = std::u16string(text);
  return true;
}

bool TableBuilder::SetInt(size_t record, size_t column, int64_t value) {
  if (record >= records_.size() || column >= columns_.size()) return false;
  const uint8_t type = columns_[column];
  if (type == kText || type == kFloat || ColumnWidth(type) == 0) return false;
  PutLe(records_[record].data() + cellOffsets_[column], static_cast<uint64_t>(value), ColumnWidth(type));
  return true;
}

bool TableBuilder::SetFloat(size_t record, size_t column, float value) {
  if (record >= records_.size() || column >= columns_.size() || columns_[column] != kFloat) return false;
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  PutLe(records_[record].data() + cellOffsets_[column], bits, 4);
  return true;
}

bool TableBuilder::Build(Bytes* out, std::string* error) const {
  if (records_.size() > UINT16_MAX) return Fail(error, "more than 65535 records");
  if (recordSize_ > UINT16_MAX) return Fail(error, "record wider than 65535 bytes");
  // The records start on a 4-byte boundary, the texts on a 2-byte one.
  const uint64_t dataOffset = (kTableHeaderBytes + columns_.size() + 3) / 4 * 4;
  if (columns_.size() > dataOffset - kTableHeaderBytes) return Fail(error, "bad column count");
  const uint64_t recordsBytes = uint64_t{recordSize_} * records_.size();
  uint64_t textAt = (recordsBytes + 1) / 2 * 2;  // from the data offset

  Bytes block(dataOffset + textAt, 0);
  block[0] = 'X';
  block[1] = 'L';
  PutLe(&block[2], kTableVersion, 2);
  PutLe(&block[8], records_.size(), 2);
  PutLe(&block[10], recordSize_, 2);
  PutLe(&block[12], dataOffset, 4);
  for (size_t c = 0; c < columns_.size(); ++c) block[kTableHeaderBytes + c] = columns_[c];
  // Columns beyond the count of type bytes do not exist: the type bytes
  // fill the space up to the data offset with a width-0 code.
  for (size_t c = kTableHeaderBytes + columns_.size(); c < dataOffset; ++c) block[c] = 0xFF;

  for (size_t r = 0; r < records_.size(); ++r) {
    uint8_t* rec = block.data() + dataOffset + uint64_t{recordSize_} * r;
    std::memcpy(rec, records_[r].data(), recordSize_);
    for (size_t c = 0; c < columns_.size(); ++c) {
      if (columns_[c] != kText) continue;
      if (textAt > UINT32_MAX) return Fail(error, "texts beyond 4 GiB");
      PutLe(rec + cellOffsets_[c], textAt, 4);
      const std::u16string& text = texts_[r][c];
      const size_t at = block.size();
      block.resize(at + 2 * (text.size() + 1), 0);
      for (size_t i = 0; i < text.size(); ++i) PutLe(&block[at + 2 * i], text[i], 2);
      textAt += 2 * (text.size() + 1);
      rec = block.data() + dataOffset + uint64_t{recordSize_} * r;  // the block may have moved
    }
  }
  *out = std::move(block);
  return true;
}

bool BuildTextTable(const std::vector<std::u16string>& texts, Bytes* out, std::string* error) {
  TableBuilder table({kText});
  for (const std::u16string& text : texts) table.SetText(table.AddRecord(), 0, text);
  return table.Build(out, error);
}

bool BuildOffsetTable(const std::vector<Bytes>& subFiles, Bytes* out, std::string* error) {
  if (subFiles.size() > (UINT32_MAX - 4) / 8) return Fail(error, "too many sub-files");
  Bytes file(4 + 8 * subFiles.size(), 0);
  PutLe(file.data(), subFiles.size(), 4);
  for (size_t i = 0; i < subFiles.size(); ++i) {
    file.resize((file.size() + 3) / 4 * 4, 0);
    if (file.size() > UINT32_MAX || subFiles[i].size() > UINT32_MAX) return Fail(error, "file beyond 4 GiB");
    PutLe(&file[4 + 8 * i], file.size(), 4);
    PutLe(&file[8 + 8 * i], subFiles[i].size(), 4);
    file.insert(file.end(), subFiles[i].begin(), subFiles[i].end());
  }
  if (file.size() > UINT32_MAX) return Fail(error, "file beyond 4 GiB");
  *out = std::move(file);
  return true;
}

bool BuildOffsetTableFile(const std::vector<Bytes>& subFiles, bool compress, Bytes* out, std::string* error) {
  Bytes table;
  if (!BuildOffsetTable(subFiles, &table, error)) return false;
  *out = linkpack::MakeLz4Envelope(table.data(), table.size(), compress);
  return true;
}

bool Utf8ToUtf16(std::string_view text, std::u16string* out) {
  std::u16string result;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<uint8_t>(text[i]);
    uint32_t cp;
    size_t n;
    if (b < 0x80) {
      cp = b;
      n = 1;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      n = 2;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      n = 3;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      n = 4;
    } else {
      return false;
    }
    if (i + n > text.size()) return false;
    for (size_t k = 1; k < n; ++k) {
      const auto c = static_cast<uint8_t>(text[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      result.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      result.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      result.push_back(static_cast<char16_t>(cp));
    }
    i += n;
  }
  *out = std::move(result);
  return true;
}

bool BuildTableFromJson(const std::string& json, Bytes* out, std::string* error) {
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return Fail(error, "not a JSON object");
  const auto columns = doc.find("columns");
  const auto records = doc.find("records");
  if (columns == doc.end() || !columns->is_array()) return Fail(error, "\"columns\" must be an array");
  if (records == doc.end() || !records->is_array()) return Fail(error, "\"records\" must be an array");
  std::vector<uint8_t> types;
  for (const auto& c : *columns) {
    uint8_t type;
    if (!c.is_string() || !ColumnTypeFromName(c.get<std::string>(), &type)) {
      return Fail(error, "unknown column type " + c.dump());
    }
    types.push_back(type);
  }
  TableBuilder table(types);
  for (const auto& rec : *records) {
    if (!rec.is_array() || rec.size() != types.size()) {
      return Fail(error, "record " + std::to_string(table.RecordCount()) + " does not match the columns");
    }
    const size_t r = table.AddRecord();
    for (size_t c = 0; c < types.size(); ++c) {
      const auto& cell = rec[c];
      bool ok = false;
      if (types[c] == kText) {
        std::u16string text;
        ok = cell.is_string() && Utf8ToUtf16(cell.get<std::string>(), &text) && table.SetText(r, c, text);
      } else if (types[c] == kFloat) {
        ok = cell.is_number() && table.SetFloat(r, c, cell.get<float>());
      } else {
        ok = cell.is_number_integer() && table.SetInt(r, c, cell.get<int64_t>());
      }
      if (!ok) return Fail(error, "bad cell at record " + std::to_string(r) + ", column " + std::to_string(c));
    }
  }
  return table.Build(out, error);
}

}  // namespace xltable
