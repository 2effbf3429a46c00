#include "game/data/database/id_map_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/data/database/state_tests.h"

namespace {

// A table of rows {value, s2, group, flags, key}.
struct Row {
  int16_t value;
  int16_t s2;
  int8_t group;
  uint16_t flags;
  int16_t key;
};
std::vector<uint8_t> Rows(const std::vector<Row>& rows) {
  std::vector<uint8_t> bytes(rows.size() * 16, 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    uint8_t* p = bytes.data() + i * 16;
    p[0] = static_cast<uint8_t>(rows[i].value), p[1] = static_cast<uint8_t>(rows[i].value >> 8);
    p[2] = static_cast<uint8_t>(rows[i].s2), p[3] = static_cast<uint8_t>(rows[i].s2 >> 8);
    p[4] = static_cast<uint8_t>(rows[i].group);
    p[8] = static_cast<uint8_t>(rows[i].flags), p[9] = static_cast<uint8_t>(rows[i].flags >> 8);
    p[14] = static_cast<uint8_t>(rows[i].key), p[15] = static_cast<uint8_t>(rows[i].key >> 8);
  }
  return bytes;
}

class IdMapTableTest : public ::testing::Test {
 protected:
  void TearDown() override { IdMapTable::GetInstance().SetForTesting({}); }
};

TEST_F(IdMapTableTest, EditFaceRowsAndBounds) {
  IdMapTable& table = IdMapTable::GetInstance();
  table.SetForTesting({});
  EXPECT_EQ(table.RowCount(), 0);
  EXPECT_EQ(IsEntryFlag0(5500), 1);
  EXPECT_EQ(IsEntryFlag0(4999), 0);
  EXPECT_EQ(IsEntryFlag0(6000), 0);
  EXPECT_EQ(IsEntryFlag1(5500), 0);
  // A table large enough to hold row 5500 with every bit set.
  std::vector<Row> rows(5501, Row{0, 0, 0, 0, 0});
  rows[5500].flags = 0xFFFF;
  rows[3].flags = 0x0002 | 0x0010 | 0x0200;
  rows[4].flags = 0x0008;
  rows[4].value = 0x1234;
  table.SetForTesting(Rows(rows));
  EXPECT_EQ(IsEntryFlag3(4), 1);
  EXPECT_EQ(IsEntryFlag3(3), 0);
  EXPECT_EQ(IsEntryFlag3(5501), 0);
  // A row's own bytes: the value's low byte first, the flag word at 8.
  ASSERT_NE(table.GetRow(4), nullptr);
  EXPECT_EQ(table.GetRow(4)[0], 0x34);
  EXPECT_EQ(table.GetRow(4)[1], 0x12);
  EXPECT_EQ(table.GetRow(4)[8], 0x08);
  EXPECT_EQ(table.GetRow(5501), nullptr);
  EXPECT_EQ(table.GetRow(-1), nullptr);
  EXPECT_EQ(table.RowCount(), 5501);
  EXPECT_EQ(IsEntryFlag1(5500), 0);
  EXPECT_EQ(IsEntryFlag4(5500), 1);
  EXPECT_EQ(IsEntryFlag0(3), 0);
  EXPECT_EQ(IsEntryFlag1(3), 1);
  EXPECT_EQ(IsEntryFlag4(3), 1);
  EXPECT_EQ(IsEntryFlag5(3), 0);
  EXPECT_EQ(IsEntryFlag9(3), 1);
  EXPECT_EQ(IsEntryFlagN(3, 33), 1);  // n modulo 32
  EXPECT_EQ(IsEntryFlagN(3, 16), 0);
  EXPECT_EQ(IsEntryFlag4(-1), 0);
  EXPECT_EQ(IsEntryFlag4(5501), 0);
}

TEST_F(IdMapTableTest, TwinRowsAndLookup) {
  IdMapTable& table = IdMapTable::GetInstance();
  table.SetForTesting(Rows({
      {100, 7, 31, 0x0004, 40},  // 0: flagged, group 31 folds to 1
      {101, 7, 1, 0x0004, 41},   // 1: same group and value, but flagged too
      {102, 8, 1, 0x0000, 42},   // 2: other value at byte 2
      {103, 7, 2, 0x0000, 43},   // 3: other group
      {104, 7, 1, 0x0000, 40},   // 4: the twin of 0 (and a second key 40)
      {105, 7, 31, 0x0000, 44},  // 5: also a twin, but later
  }));
  EXPECT_EQ(table.FindTwinRow(0), 4);
  EXPECT_EQ(table.FindTwinRow(1), 4);
  EXPECT_EQ(table.FindTwinRow(2), 2);  // bit 2 clear: itself
  EXPECT_EQ(table.FindTwinRow(-1), -1);
  EXPECT_EQ(table.FindTwinRow(9), 9);
  EXPECT_EQ(table.Lookup(40), 100);  // the first row with the key
  EXPECT_EQ(table.Lookup(43), 103);
  EXPECT_EQ(table.Lookup(99), IdMapTable::kDefaultValue);
  EXPECT_EQ(table.Lookup(6500), 2736);
}

}  // namespace
