#pragma once
// Record streams byte by byte: hand-made fixtures (little-endian, field by
// field, as the forms lay them out) and one record written or read through
// its form at a version.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/base/save_archive.h"

namespace stream_test {

using Bytes = std::vector<uint8_t>;

// Hand-made stream fixtures, little-endian.
class ByteWriter {
 public:
  ByteWriter& u8(uint32_t v) {
    bytes_.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  ByteWriter& u16(uint32_t v) { return u8(v).u8(v >> 8); }
  ByteWriter& u32(uint32_t v) { return u16(v).u16(v >> 16); }
  ByteWriter& u64(uint64_t v) { return u32(static_cast<uint32_t>(v)).u32(static_cast<uint32_t>(v >> 32)); }
  ByteWriter& date(int32_t y, int32_t m, int32_t d, int32_t h) { return u16(static_cast<uint32_t>(y)).u8(m).u8(d).u8(h); }
  ByteWriter& empty_date() { return date(0, 1, 1, 0); }
  ByteWriter& repeat(int n, uint32_t width, uint32_t v) {
    for (int i = 0; i < n; ++i) width == 1 ? u8(v) : width == 2 ? u16(v) : u32(v);
    return *this;
  }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

// Writes a record at a version into bytes.
template <class T>
inline Bytes WriteRecord(T& record, int32_t version = 239, bool fixed = false) {
  Bytes buffer(1024 * 1024);
  SaveArchive out(version);
  out.OpenMemory(buffer.data(), static_cast<uint32_t>(buffer.size()), kSaveArchiveWrite, fixed);
  EXPECT_TRUE(record.Serialize(out));
  buffer.resize(out.GetSize());
  return buffer;
}

// Reads a record from bytes; the result and the bytes consumed.
template <class T>
inline bool ReadRecord(T& record, Bytes bytes, int32_t version = 239, uint32_t* consumed = nullptr, bool fixed = false) {
  SaveArchive in(version);
  in.OpenMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), kSaveArchiveRead, fixed);
  const bool ok = record.Serialize(in);
  if (consumed != nullptr) *consumed = in.GetSize();
  return ok;
}

}  // namespace stream_test
