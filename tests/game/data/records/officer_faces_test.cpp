// The face schedule: rows apply by the clock in their year or up to a
// scene's date, only while the officer still shows the old face.

#include <gtest/gtest.h>

#include "game/data/database/face_table.h"
#include "game/data/records/bushou.h"
#include "game/data/records/officer_faces.h"
#include "tests/support/test_world.h"

namespace {

class FaceScheduleTest : public PlayWorldTest {
 protected:
  // The sample rows' officers with no face yet.
  void Faceless() {
    for (int32_t i : {2, 3, 4}) {
      bushou* o = Officer(i);
      o->face_a = o->face_base = o->face_b = o->face_b2 = -1;
    }
  }
};

TEST_F(FaceScheduleTest, TheClockAppliesItsYearsRowsOnceAndNeverAnEventsRow) {
  Faceless();
  play().current_date = GameDate(1561, 1, 1, 1);
  EXPECT_EQ(ApplyFaceSchedule(0, 0, 0), 1);
  bushou* o = world().GetBushou(2);
  EXPECT_EQ(o->face_a, 40);
  EXPECT_EQ(o->face_b, 40);
  EXPECT_EQ(ApplyFaceSchedule(0, 0, 0), 0) << "a second run changes nothing";
  EXPECT_EQ(world().GetBushou(3)->face_a, -1) << "another year's row";
  play().current_date = GameDate(1563, 1, 1, 1);
  EXPECT_EQ(ApplyFaceSchedule(0, 0, 0), 0) << "the event-only row of 1563 is not the clock's";
  EXPECT_EQ(world().GetBushou(4)->face_a, -1);
}

TEST_F(FaceScheduleTest, ASceneAppliesEveryRowUpToItsDate) {
  Faceless();
  play().current_date = GameDate(1560, 3, 1, 0);
  EXPECT_EQ(ApplyFaceSchedule(1, 1563, 7), 1);
  EXPECT_EQ(world().GetBushou(4)->face_a, -1) << "a month before the row's date";
  EXPECT_EQ(world().GetBushou(3)->face_a, 41);
  EXPECT_EQ(ApplyFaceSchedule(1, 1563, 8), 1);
  EXPECT_EQ(world().GetBushou(4)->face_a, 42) << "the event's row applies from its month";
  // Both pairs change even when base face B is another face.
  bushou* o = world().GetBushou(3);
  o->face_a = o->face_base = o->face_b = -1;
  o->face_b2 = 7;
  EXPECT_EQ(ApplyFaceSchedule(1, 1562, 1), 1);
  EXPECT_EQ(o->face_b, 41);
}

TEST_F(FaceScheduleTest, PresetsSetThePairsTheirModesName) {
  Faceless();
  FacePresets() = {{2, 0, 40}, {3, 1, 41}, {4, 2, 42}, {5, 1, 43}, {9999, 2, 44}};  // officer 5 is not valid
  world().GetBushou(5)->family_name_id = -1;
  world().GetBushou(5)->face_a = -1;
  EXPECT_TRUE(ApplyFacePresets());
  FacePresets().clear();
  const bushou* b = world().GetBushou(2);
  EXPECT_EQ(b->face_b, FaceTable::GetPlainVariant(40));
  EXPECT_EQ(b->face_b2, FaceTable::GetPlainVariant(40));
  EXPECT_EQ(b->face_a, -1);
  const bushou* a = world().GetBushou(3);
  EXPECT_EQ(a->face_a, FaceTable::GetFlaggedVariant(41));
  EXPECT_EQ(a->face_base, FaceTable::GetFlaggedVariant(41));
  EXPECT_EQ(a->face_b, -1);
  const bushou* both = world().GetBushou(4);
  EXPECT_EQ(both->face_a, FaceTable::GetFlaggedVariant(42));
  EXPECT_EQ(both->face_b, FaceTable::GetPlainVariant(42));
  EXPECT_EQ(world().GetBushou(5)->face_a, -1);
}

}  // namespace
