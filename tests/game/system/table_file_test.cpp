#include "game/system/table_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/system_test_env.h"
#include "tools/xltable/table_writer.h"

namespace {

using xltable::Bytes;

std::u16string Str(const char16_t* s) { return s; }

// A table of a 1-byte column, a text column and a 16-bit column.
Bytes MixedTable() {
  xltable::TableBuilder t({xltable::kInt8, xltable::kText, xltable::kInt16});
  for (int r = 0; r < 3; ++r) {
    const size_t rec = t.AddRecord();
    t.SetInt(rec, 0, -r);
    t.SetText(rec, 1, r == 1 ? u"" : u"織田 " + std::u16string(1, static_cast<char16_t>(u'0' + r)));
    t.SetInt(rec, 2, 1000 + r);
  }
  Bytes block;
  std::string error;
  EXPECT_TRUE(t.Build(&block, &error)) << error;
  return block;
}

uint32_t U32At(const Bytes& b, size_t at) {
  uint32_t v;
  std::memcpy(&v, &b[at], 4);
  return v;
}

TEST(MsgTableTest, ReadsTypedColumnsOfAWrittenTable) {
  const Bytes block = MixedTable();
  MsgTable table;
  ASSERT_EQ(table.Attach(block.data(), block.size()), 1);
  EXPECT_EQ(table.GetRecordCount(), 3u);
  EXPECT_EQ(table.GetRecordSize(), 7u);
  EXPECT_EQ(table.GetDataSize(), 21u);
  EXPECT_EQ(Str(table.GetText(0, 1)), u"織田 0");
  EXPECT_EQ(Str(table.GetText(1, 1)), u"");
  EXPECT_EQ(Str(table.GetText(2, 1)), u"織田 2");
  // The text cell lies one byte into the record, behind the 1-byte column.
  const auto* rec = static_cast<const uint8_t*>(table.GetCell(2, 0));
  EXPECT_EQ(static_cast<const uint8_t*>(table.GetCell(2, 1)), rec + 1);
  EXPECT_EQ(static_cast<int8_t>(*rec), -2);
  int16_t v;
  std::memcpy(&v, table.GetCell(2, 2), 2);
  EXPECT_EQ(v, 1002);
  // Not a text column, a record or column outside: the empty text.
  EXPECT_EQ(table.GetText(0, 2), EmptyText());
  EXPECT_EQ(table.GetText(3, 1), EmptyText());
  EXPECT_EQ(table.GetText(0, 9), EmptyText());
  EXPECT_EQ(table.GetCell(3, 0), nullptr);
  table.Release(0);
  EXPECT_EQ(table.Data(), nullptr);
  EXPECT_EQ(table.GetText(0, 1), EmptyText());
}

TEST(MsgTableTest, DamagedBlocksAreKeptButGiveNothing) {
  const Bytes good = MixedTable();
  const uint32_t dataOffset = U32At(good, 12);
  struct Case {
    const char* what;
    size_t at;
    std::vector<uint8_t> bytes;
    size_t keep;  // bytes of the block passed (0: all)
  };
  const Case cases[] = {
      {"magic", 0, {'X', 'M'}, 0},
      {"version", 2, {18, 0}, 0},
      {"record count beyond the block", 8, {0xFF, 0x00}, 0},
      {"data offset beyond the block", 12, {0xFF, 0xFF, 0, 0}, 0},
      {"text offset beyond the block", dataOffset + 1, {0xF0, 0xFF, 0, 0}, 0},
      {"text offset odd", dataOffset + 1, {0x15, 0, 0, 0}, 0},
      {"unterminated text", 0, {'X'}, good.size() - 2},
      {"header cut", 0, {'X'}, 10},
  };
  for (const Case& c : cases) {
    Bytes block = good;
    std::memcpy(&block[c.at], c.bytes.data(), c.bytes.size());
    const size_t size = c.keep != 0 ? c.keep : block.size();
    MsgTable table;
    EXPECT_EQ(table.Attach(block.data(), size), 0) << c.what;
    EXPECT_EQ(table.Data(), block.data()) << c.what;
    EXPECT_EQ(table.GetText(0, 1), EmptyText()) << c.what;
    EXPECT_EQ(table.GetCell(0, 0), nullptr) << c.what;
    EXPECT_EQ(table.GetRecordCount(), 0u) << c.what;
  }
  MsgTable table;
  EXPECT_EQ(table.Attach(nullptr, 10), 0);
}

TEST(MsgTableTest, LoadsALooseFileOnce) {
  const std::string path = test_support::GameHome() + "/tables/mixed.bin";
  ASSERT_TRUE(test_support::WriteFile(path, MixedTable()));
  MsgTable table;
  ASSERT_EQ(table.LoadFile(path.c_str()), 1);
  const void* first = table.Data();
  EXPECT_EQ(table.LoadFile(path.c_str()), 0);
  EXPECT_EQ(table.Data(), first);
  EXPECT_EQ(Str(table.GetText(2, 1)), u"織田 2");
  table.Release(1);

  Bytes wrong = MixedTable();
  wrong[2] = 20;
  ASSERT_TRUE(test_support::WriteFile(path, wrong));
  EXPECT_EQ(table.LoadFile(path.c_str()), 0);
  EXPECT_EQ(table.Data(), nullptr);
  EXPECT_EQ(table.LoadFile((path + ".none").c_str()), 0);
}

TEST(MsgTableTest, TableFromItsReadableSource) {
  Bytes block;
  std::string error;
  ASSERT_TRUE(xltable::BuildTableFromJson(
      R"({"columns": ["u8", "text", "i32", "f32"], "records": [[7, "甲斐", -5, 1.5], [255, "", 70000, 0]]})", &block,
      &error))
      << error;
  MsgTable table;
  ASSERT_EQ(table.Attach(block.data(), block.size()), 1);
  EXPECT_EQ(Str(table.GetText(0, 1)), u"甲斐");
  EXPECT_EQ(*static_cast<const uint8_t*>(table.GetCell(1, 0)), 255);
  int32_t i;
  std::memcpy(&i, table.GetCell(1, 2), 4);
  EXPECT_EQ(i, 70000);
  float f;
  std::memcpy(&f, table.GetCell(0, 3), 4);
  EXPECT_EQ(f, 1.5f);
  EXPECT_FALSE(xltable::BuildTableFromJson(R"({"columns": ["text"], "records": [[1]]})", &block, &error));
  EXPECT_FALSE(xltable::BuildTableFromJson(R"({"columns": ["i64"], "records": []})", &block, &error));
}

TEST(OffsetTableFileTest, SubFilesOfALoadedFile) {
  std::vector<Bytes> subs;
  for (int i = 0; i < 5; ++i) subs.push_back(Bytes(static_cast<size_t>(3 + i * 100), static_cast<uint8_t>(i)));
  for (bool compress : {false, true}) {
    Bytes file;
    std::string error;
    ASSERT_TRUE(xltable::BuildOffsetTableFile(subs, compress, &file, &error)) << error;
    const std::string path = test_support::GameHome() + "/tables/five.bin";
    ASSERT_TRUE(test_support::WriteFile(path, file));
    OffsetTableFile f;
    f.Load(path.c_str());
    ASSERT_NE(f.Data(), nullptr) << compress;
    EXPECT_TRUE(f.IsOwned());
    EXPECT_EQ(f.GetCount(), 5u);
    EXPECT_EQ(f.GetEntrySize(0), 3u);
    uint32_t offset;
    std::memcpy(&offset, f.Data() + 4 + 8 * 3, 4);
    EXPECT_EQ(f.GetEntry(3), f.Data() + offset);
    EXPECT_EQ(f.GetEntry(4)[302], 4);
    EXPECT_EQ(f.GetEntry(5), nullptr);
    EXPECT_EQ(f.GetEntrySize(5), 0u);
    f.Release();
    EXPECT_EQ(f.Data(), nullptr);
  }
}

TEST(OffsetTableFileTest, DamagedOrMissingFilesLoadNothing) {
  const std::string path = test_support::GameHome() + "/tables/bad.bin";
  Bytes table;
  std::string error;
  ASSERT_TRUE(xltable::BuildOffsetTable({Bytes(10, 1), Bytes(10, 2)}, &table, &error));
  Bytes lying = table;
  lying[12] = 0xF0;  // entry 1 starts beyond the file
  Bytes counted = table;
  counted[1] = 0x10;  // a count beyond the table
  for (const Bytes& inner : {lying, counted}) {
    ASSERT_TRUE(test_support::WriteFile(path, linkpack::MakeLz4Envelope(inner.data(), inner.size(), false)));
    OffsetTableFile f;
    f.Load(path.c_str());
    EXPECT_EQ(f.Data(), nullptr);
    EXPECT_TRUE(f.IsOwned());
    EXPECT_EQ(f.GetCount(), 0u);
  }
  OffsetTableFile f;
  f.Load((path + ".none").c_str());
  EXPECT_EQ(f.Data(), nullptr);
  EXPECT_FALSE(OffsetTableFile::IsValidImage(table.data(), 3));
  EXPECT_TRUE(OffsetTableFile::IsValidImage(table.data(), table.size()));
}

}  // namespace
