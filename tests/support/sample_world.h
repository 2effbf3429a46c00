#pragma once
// Worlds read from a game folder, as the game reads them: the folder set
// with its battlefields and no map anchors left from another world, and
// everything let go afterwards; a new game on the build's sample world
// with the options kept and put back.

#include <gtest/gtest.h>

#include <string>

#include "game/base/worker_thread.h"
#include "game/data/database/world_database.h"
#include "game/data/save/post_load_fixup.h"
#include "game/data/scenario/scenario_data.h"
#include "game/system/game_options.h"
#include "tests/support/temp_home.h"
#include "tests/support/test_world.h"

#ifndef ZORA26_SAMPLE_FOLDER
#define ZORA26_SAMPLE_FOLDER ""
#endif

// The game reads its world from the folder: the scenario and fixed data
// on a new game, the battlefields now, the map anchors afresh.
inline void UseGameFolder(const std::string& folder) {
  testing_scenario::SetGameFolder(folder);
  const std::string battlefields = folder + "/SCENARIO/btlfld.bin";
  TestWorld().battlefieldData.Release(1);
  TestWorld().battlefieldData.LoadFile(battlefields.c_str());
  GetProvinceAnchors().clear();
}

// No game folder any more, and an empty world without a scenario.
inline void LeaveGameFolder() {
  testing_scenario::SetGameFolder("");
  GetProvinceAnchors().clear();
  TestWorld().battlefieldData.Release(1);
  TestWorld().ResetWorld(0);
  TestWorld().scenario_number = -1;
}

// The worker thread runs the save jobs and the world's reset waits for
// them, as in the game.
inline void StartWorkerThread() {
  if (!WorkerThread::GetInstance().IsRunning()) WorkerThread::GetInstance().Init();
}

class SampleWorldFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Other tests of the program point the home elsewhere for a while.
    test_support::UseHome(WorldHome());
    if (std::string(ZORA26_SAMPLE_FOLDER).empty()) GTEST_SKIP() << "no sample folder";
    saved_ = SystemData::GetInstance().GetCurrentOptions();
    UseGameFolder(ZORA26_SAMPLE_FOLDER);
  }
  void TearDown() override {
    SystemData::GetInstance().SetCurrentOptions(saved_);
    LeaveGameFolder();
  }
  static void SetOption(int32_t id, int32_t value) {
    GameOptions options = SystemData::GetInstance().GetCurrentOptions();
    options.Set(id, value);
    SystemData::GetInstance().SetCurrentOptions(options);
  }

  // A new game of the sample world that another run of the same process
  // repeats byte for byte: the allocation cursors of a fresh process, the
  // repeatable seed (option flag 14) and no autosave (option 66 = 3).
  static void NewRepeatableGame() {
    CWorldDatabase& world = TestWorld();
    world.ResetWorld(0);
    RestoreFreshAllocation(world);
    ASSERT_EQ(world.NewGame(1), 1);
    GameOptions options = SystemData::GetInstance().GetCurrentOptions();
    options.SetFlag(14, true);
    options.Set(66, 3);
    SystemData::GetInstance().SetCurrentOptions(options);
  }

  GameOptions saved_;
};
