// The in-memory snapshot: its buffer, and the game written into it and
// read back.

#include <gtest/gtest.h>

#include <cstdint>

#include "game/data/records/bushou.h"
#include "game/data/records/play_data.h"
#include "tests/support/test_world.h"

namespace {

class SnapshotTest : public WorldTest {
 protected:
  void TearDown() override {
    world().FreeSnapshotBuffer();
    WorldTest::TearDown();
  }
};

TEST_F(SnapshotTest, WithoutABufferNothingHappens) {
  CWorldDatabase& w = world();
  ASSERT_EQ(w.SnapshotBuffer(), nullptr);
  bushou* o = MakeValidOfficer(w, 12);
  EXPECT_EQ(w.SaveSnapshot(), 0);
  EXPECT_EQ(w.RestoreSnapshot(), 0);
  EXPECT_EQ(o->family_name_id, 10);  // the world was not reset
  EXPECT_EQ(w.snapshot_flag, 0);
}

TEST_F(SnapshotTest, TheBufferIsMadeOnce) {
  CWorldDatabase& w = world();
  ASSERT_EQ(w.AllocateSnapshotBuffer(), 1);
  const void* first = w.SnapshotBuffer();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(w.AllocateSnapshotBuffer(), 1);
  EXPECT_EQ(w.SnapshotBuffer(), first);
  w.FreeSnapshotBuffer();
  EXPECT_EQ(w.SnapshotBuffer(), nullptr);
  w.FreeSnapshotBuffer();  // a second free does nothing
}

TEST_F(SnapshotTest, TheGameComesBackFromTheSnapshot) {
  CWorldDatabase& w = world();
  ASSERT_EQ(w.AllocateSnapshotBuffer(), 1);
  bushou* o = MakeValidOfficer(w, 12);
  o->merit = 4321;
  w.play_data->current_date = GameDate(1560, 5, 6, 7);
  ASSERT_EQ(w.SaveSnapshot(), 1);
  EXPECT_EQ(w.snapshot_flag, 0);
  EXPECT_TRUE(w.ErrorText().empty());

  o->merit = 1;
  o->family_name_id = 99;
  w.play_data->current_date = GameDate(1570, 1, 1, 0);
  ASSERT_EQ(w.RestoreSnapshot(), 1);
  EXPECT_EQ(o->merit, 4321);
  EXPECT_EQ(o->family_name_id, 10);
  EXPECT_EQ(w.play_data->current_date, GameDate(1560, 5, 6, 7));
  // The restore's reset marks the world as restored until the next reset.
  EXPECT_EQ(w.snapshot_flag, 1);
}

}  // namespace
