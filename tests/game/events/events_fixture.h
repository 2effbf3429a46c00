#pragma once
// What the event tests share: the world (emptied around each test, the
// fixed tables too: WorldTest) with a play-data date and all flow slots
// enabled, the event manager in its start state, flow scripts compiled by
// the flow compiler and loaded from a temporary game folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/data/database/world_database.h"
#include "game/data/records/play_data.h"
#include "game/data/scenario/scenario_data.h"
#include "game/events/event_host.h"
#include "game/events/event_manager.h"
#include "game/events/talk_player.h"
#include "game/system/game_options.h"
#include "tests/support/game_home.h"
#include "tests/support/test_world.h"
#include "tools/flowc/flow_compiler.h"

namespace events_test {

inline std::vector<uint8_t> Compile(const std::string& source) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(flowc::CompileSource(source, &bytes, &error)) << error;
  return bytes;
}

// A game folder of its own for the flow files of one test.
inline std::string FlowFolder() {
  static int serial = 0;
  const std::string dir = WorldHome() + "/flow-game-" + std::to_string(++serial);
  std::filesystem::create_directories(dir + "/FLOW");
  return dir;
}

class EventsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldHome();
    WorldTest::SetUp();
    saved_ = SystemData::GetInstance().GetCurrentOptions();
    CreateEventManager();
    manager_ = EventManager::GetInstance();
    ASSERT_NE(manager_, nullptr);
    FreeFlowFiles(manager_);
    manager_->InitState();
    play_data* p = world().play_data;
    p->current_date = GameDate(1560, 3, 1, 0);
    p->start_date = GameDate(1560, 3, 1, 0);
    p->value_after_player = -1;  // every flow slot enabled
    p->play_flags = 1;
    ClearTalkRequests();
  }
  void TearDown() override {
    FreeFlowFiles(manager_);
    manager_->InitState();
    SystemData::GetInstance().SetCurrentOptions(saved_);
    testing_scenario::SetGameFolder("");
    WorldTest::TearDown();
  }

  static void SetOption(int32_t id, int32_t value) {
    GameOptions options = SystemData::GetInstance().GetCurrentOptions();
    options.Set(id, value);
    SystemData::GetInstance().SetCurrentOptions(options);
  }

  // Writes the files into a new game folder and loads them.
  void Load(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files) {
    const std::string folder = FlowFolder();
    for (const auto& [name, bytes] : files) ASSERT_TRUE(test_support::WriteFile(folder + "/FLOW/" + name, bytes));
    testing_scenario::SetGameFolder(folder);
    LoadFlowScripts(manager_);
  }
  void LoadSource(const std::string& source) { Load({{"test.bsf", Compile(source)}}); }

  play_data& data() { return play(); }
  EventManager& m() { return *manager_; }

  EventManager* manager_ = nullptr;
  GameOptions saved_;
};

// Statement or condition words laid end to end.
inline std::vector<int32_t> Words(std::initializer_list<int32_t> words) { return std::vector<int32_t>(words); }

}  // namespace events_test
