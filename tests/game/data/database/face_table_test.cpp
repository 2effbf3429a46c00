// The face table over the rows of resource 1550: groups, substitutes,
// values, the preferred variant and the faces of a group.

#include "game/data/database/face_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/data/database/id_map_table.h"

namespace {

class FaceTableTest : public ::testing::Test {
 protected:
  void TearDown() override { IdMapTable::GetInstance().SetForTesting({}); }
  struct Row {
    int16_t group;
    int8_t type;
    int16_t substitute;
    uint16_t flags;
    int16_t value;
  };
  // Row i of the table is rows[i]; rows past them are empty (group 0).
  static void Use(const std::vector<Row>& rows, int32_t count) {
    std::vector<uint8_t> bytes(static_cast<size_t>(count) * 16, 0);
    for (size_t i = 0; i < rows.size(); ++i) {
      uint8_t* p = &bytes[i * 16];
      auto put16 = [p](int at, int32_t v) {
        p[at] = static_cast<uint8_t>(v);
        p[at + 1] = static_cast<uint8_t>(v >> 8);
      };
      put16(0, static_cast<int32_t>(i));
      put16(2, rows[i].group);
      p[4] = static_cast<uint8_t>(rows[i].type);
      put16(6, rows[i].substitute);
      put16(8, rows[i].flags);
      put16(12, rows[i].value);
    }
    IdMapTable::GetInstance().SetForTesting(bytes);
  }
};

TEST_F(FaceTableTest, FieldsOfAnEntry) {
  Use({{7, 30, 3, 0, 120}, {7, 0, -1, 1, -5}}, 2);
  EXPECT_EQ(GetFaceGroup(0), 7);
  EXPECT_EQ(GetFaceSubstitute(0), 3);
  EXPECT_EQ(GetFaceValue(0), 120);
  EXPECT_EQ(GetFaceValue(1), -5);
  EXPECT_FALSE(FaceHasType3Image(0));
  EXPECT_TRUE(FaceHasType3Image(1));
  // Past the count and negative: none.
  EXPECT_EQ(GetFaceGroup(2), -1);
  EXPECT_EQ(GetFaceSubstitute(2), -1);
  EXPECT_EQ(GetFaceSubstitute(-1), -1);
  EXPECT_FALSE(FaceHasType3Image(2));
}

TEST_F(FaceTableTest, ThePreferredVariant) {
  // Rows 0 and 2 share type (30 reads as 0) and group 5; row 2 is
  // preferred. Row 1 has another group, row 3 another type.
  Use({{5, 30, -1, 0, 0}, {6, 0, -1, 4, 0}, {5, 0, -1, 4, 0}, {5, 1, -1, 0, 0}}, 4);
  EXPECT_EQ(FindFaceVariant(0), 2);
  EXPECT_EQ(FindFaceVariant(2), 2);  // preferred itself
  EXPECT_EQ(FindFaceVariant(3), 3);  // none of its type
  EXPECT_EQ(FaceTable::GetFlaggedVariant(0), 2);
  EXPECT_EQ(FaceTable::GetPlainVariant(2), 0);
  EXPECT_EQ(FaceTable::GetPlainVariant(0), 0);
  EXPECT_EQ(FaceTable::GetFlaggedVariant(-1), -1);
}

TEST_F(FaceTableTest, FacesOfAGroup) {
  std::vector<Row> rows(5001, Row{9, 0, -1, 0, 0});
  rows[1] = {4, 0, -1, 1, 0};      // type 3 image
  rows[2] = {4, 0, -1, 0, 0};      // without
  rows[3] = {4, 0, -1, 1 | 2, 0};  // type 3 image, excluded
  rows[5000] = {4, 0, -1, 2, 0};   // an edit face: always taken
  Use(rows, 5001);
  std::vector<int32_t> out = {99};
  CollectFacesOfGroup(out, 4, 0, 0);
  EXPECT_EQ(out, (std::vector<int32_t>{1, 2, 3, 5000}));
  CollectFacesOfGroup(out, 4, 1, 0);
  EXPECT_EQ(out, (std::vector<int32_t>{1, 3, 5000}));
  CollectFacesOfGroup(out, 4, 1, 1);
  EXPECT_EQ(out, (std::vector<int32_t>{1, 5000}));
  CollectFacesOfGroup(out, -1, 0, 0);
  EXPECT_TRUE(out.empty());
}

}  // namespace
