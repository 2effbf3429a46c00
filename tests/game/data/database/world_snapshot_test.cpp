// The in-memory snapshot: its buffer, and the game written into it and
// read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/data/records/bushou.h"
#include "game/base/save_archive.h"
#include "game/data/database/log_data.h"
#include "game/data/database/world_links.h"
#include "game/data/records/play_data.h"
#include "game/data/save/game_serialize.h"
#include "game/data/save/world_load.h"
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
  EXPECT_EQ(w.SaveToMemory(), 0);
  EXPECT_EQ(w.LoadFromMemory(), 0);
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
  ASSERT_EQ(w.SaveToMemory(), 1);
  EXPECT_EQ(w.snapshot_flag, 0);
  EXPECT_TRUE(w.ErrorText().empty());

  o->merit = 1;
  o->family_name_id = 99;
  w.play_data->current_date = GameDate(1570, 1, 1, 0);
  ASSERT_EQ(w.LoadFromMemory(), 1);
  EXPECT_EQ(o->merit, 4321);
  EXPECT_EQ(o->family_name_id, 10);
  EXPECT_EQ(w.play_data->current_date, GameDate(1560, 5, 6, 7));
  // The restore's reset marks the world as restored until the next reset.
  EXPECT_EQ(w.snapshot_flag, 1);
}

// The snapshot holds the whole game and the phase data as a save's body
// holds them, then the int32 43.
TEST_F(SnapshotTest, TheSnapshotIsTheGameThePhasesAndTheMarker) {
  CWorldDatabase& w = world();
  ASSERT_EQ(w.AllocateSnapshotBuffer(), 1);
  MakeValidOfficer(w, 12)->merit = 99;
  // Every pass of the log store marks it written; it is already.
  w.log_store->modified = 1;
  ASSERT_EQ(w.SaveToMemory(), 1);
  std::vector<uint8_t> expected(4608000);
  SaveGameJob job;
  SaveArchive archive(239);
  ASSERT_TRUE(archive.OpenMemory(expected.data(), static_cast<uint32_t>(expected.size()), kSaveArchiveWrite, false));
  SerializeWorld(&job, archive);
  const uint32_t worldBytes = archive.GetSize();
  WorldApp().SerializePhases(archive);
  const uint32_t body = archive.GetSize();
  archive.Close();
  ASSERT_GT(worldBytes, 0u);
  const auto* snapshot = static_cast<const uint8_t*>(w.SnapshotBuffer());
  EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + worldBytes, snapshot));
  EXPECT_EQ(snapshot[body] | snapshot[body + 1] << 8 | snapshot[body + 2] << 16 | snapshot[body + 3] << 24, 43);
}

}  // namespace
