#pragma once
// A new game on the build's sample world: the game folder set, the options
// kept and put back, and the world emptied afterwards.

#include <gtest/gtest.h>

#include <string>

#include "game/data/database/world_database.h"
#include "game/data/save/post_load_fixup.h"
#include "game/data/scenario/scenario_data.h"
#include "game/system/game_options.h"
#include "tests/support/test_world.h"

class SampleWorldFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    WorldHome();
    if (std::string(ZORA26_SAMPLE_FOLDER).empty()) GTEST_SKIP() << "no sample folder";
    saved_ = SystemData::GetInstance().GetCurrentOptions();
    testing_scenario::SetGameFolder(ZORA26_SAMPLE_FOLDER);
    GetProvinceAnchors().clear();
  }
  void TearDown() override {
    SystemData::GetInstance().SetCurrentOptions(saved_);
    testing_scenario::SetGameFolder("");
    GetProvinceAnchors().clear();
    TestWorld().ResetWorld(0);
    TestWorld().scenario_number = -1;
  }
  static void SetOption(int32_t id, int32_t value) {
    GameOptions options = SystemData::GetInstance().GetCurrentOptions();
    options.Set(id, value);
    SystemData::GetInstance().SetCurrentOptions(options);
  }

  GameOptions saved_;
};
