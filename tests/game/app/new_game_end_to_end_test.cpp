// A new game end to end, the way the title starts it: the chosen clan's
// lord becomes the player, the play-start task turns the scenario into a
// running game, and the in-game phase runs the clock at the top speed for a
// game year. Then a save, a load and another month, against the same run
// without the load, and against a second run from the same seed. The
// sample world's story events run along, and its officers come of age
// and die.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/game_phase.h"
#include "game/app/game_phase_table.h"
#include "game/ai/script_param/script_param_args.h"
#include "game/ai/script_param/script_param_system.h"
#include "game/app/title_phase.h"
#include "game/base/game_arena.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/play_data.h"
#include "game/data/save/save_files.h"
#include "game/data/save/world_load.h"
#include "game/events/event_manager.h"
#include "game/rules/game_clock.h"
#include "game/system/system_start_steps.h"
#include "tests/support/sample_world.h"
#include "tests/support/world_body.h"

namespace {

constexpr int32_t kHoursPerMonth = 30 * 24;
constexpr int32_t kSlot = 5;

int64_t Hours(const GameDate& d) {
  return ((static_cast<int64_t>(d.year) * 12 + (d.month - 1)) * 30 + (d.day - 1)) * 24 + d.hour;
}

class NewGameEndToEnd : public SampleWorldFixture {
 protected:
  void SetUp() override {
    SampleWorldFixture::SetUp();
    if (IsSkipped()) return;
    StartWorkerThread();
    CreateGamePhases();
    // The sample's script parameters, as the game's start-up reads them.
    ScriptParamSystem* params = ScriptParamSystem::GetInstance();
    ASSERT_NE(params, nullptr);
    ScriptParamSystem::Init(params, kScriptParamCount, 32768, GetArenaHeap(25));
    params->LoadScriptParamsFrom(ZORA26_SAMPLE_FOLDER);
    InstallScriptParamEvaluator();
  }
  void TearDown() override {
    GamePhaseManager::GetInstance().ResetForTesting();
    SampleWorldFixture::TearDown();
  }
  static CWorldDatabase& world() { return TestWorld(); }
  static GamePhaseManager& phases() { return GamePhaseManager::GetInstance(); }

  // Scenario 1, clan 0, its lord the player, the fixed seed, no autosave;
  // the clock phase current at speed 3.
  static void Start() {
    phases().ResetForTesting();
    ASSERT_NO_FATAL_FAILURE(NewRepeatableGame());
    daimyou* clan = world().GetDaimyou(0);
    ASSERT_NE(clan, nullptr);
    auto* title = static_cast<TitlePhase*>(GetGamePhase(2));
    title->selection.clan = clan;
    title->selection.leader = clan->lord;
    title->RunGameStart();
    ASSERT_EQ(world().play_data->player, clan->lord);
    ASSERT_EQ(world().play_data->castle_b, clan->lord->GetCastle()) << "play started";
    SetTimeSpeedSetting(3);
    ChangePhase(5);
    phases().Update();
    ASSERT_EQ(phases().GetCurrentPhase(), GetGamePhase(5));
  }

  // Phase updates until the clock has moved `hours` hours.
  static void Play(int32_t hours) {
    const int64_t target = Hours(world().play_data->current_date) + hours;
    for (int32_t i = 0; i < hours * 2 && Hours(world().play_data->current_date) < target; ++i) phases().Update();
    ASSERT_EQ(Hours(world().play_data->current_date), target) << "the clock stopped";
  }

  // A year of play, a save, optionally a load, a month more.
  static std::vector<uint8_t> Run(bool load) {
    Start();
    Play(12 * kHoursPerMonth);
    SaveWorldToSlot(world(), kSlot);
    if (load) {
      world().ResetWorld(0);
      EXPECT_EQ(world().LoadGame(kSlot, nullptr), 1);
    }
    Play(kHoursPerMonth);
    return WorldBody();
  }
};

// Both runs save after the year: a stream pass sets the log store's
// modified word, so only the load tells them apart.
TEST_F(NewGameEndToEnd, AYearSavedLoadedAndAMonthMoreEndsAsTheUnbrokenRunAndTwoRunsAgree) {
  const std::vector<uint8_t> unbroken = Run(false);
  ASSERT_FALSE(HasFatalFailure());
  // The sample world's story events ran on the way (data/sample/flow): the
  // spring council set progress flag 8, the autumn muster counted once,
  // four seasons of 90 days passed in 13 months and the long peace marked
  // slot flag 0.
  EventManager* events = EventManager::GetInstance();
  ASSERT_NE(events, nullptr);
  ASSERT_NE(events->flowFiles[0], nullptr) << "FLOW/story.bsf was loaded";
  EXPECT_EQ(EventManager::TestFlag(8), 1);
  EXPECT_EQ(events->slots[0].vars[0], 1);
  EXPECT_EQ(events->globalVars[0], 1);
  EXPECT_EQ(events->slots[0].vars[1], 4);
  EXPECT_EQ(events->slots[0].slotFlags & 1u, 1u);
  // The library's conditions on castles, clans and officers: the allied
  // envoy came, the rival's pact stayed silent, the elder's counsel came
  // once.
  EXPECT_EQ(EventManager::TestFlag(9), 1);
  EXPECT_EQ(EventManager::TestFlag(10), 0);
  EXPECT_EQ(EventManager::TestFlag(11), 1);
  EXPECT_EQ(events->globalVars[2], 1);
  // The clan's standing: the renown was counted once, the boast never.
  EXPECT_EQ(EventManager::TestFlag(12), 1);
  EXPECT_EQ(EventManager::TestFlag(13), 0);
  EXPECT_EQ(events->globalVars[3], 1);
  // The sample's officers not yet in play at the start: at the new year of
  // 1561 the two lords' sons born in 1545 and 1546 appear and enter their
  // fathers' service, the Hoshizuki daughter born in 1561 is in play with
  // her family, and the son born in 1562 waits.
  const int32_t statuses[][2] = {{21, 7}, {22, 7}, {23, 1}, {24, 0}};
  for (const auto& [index, status] : statuses) {
    bushou* o = world().GetBushou(index);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->status, status) << "officer " << index;
  }
  EXPECT_EQ(world().GetBushou(21)->GetClan(), world().GetDaimyou(0));
  EXPECT_EQ(world().GetBushou(22)->GetClan(), world().GetDaimyou(2));
  // The face schedule's row of 1561 changed officer 2's portrait.
  EXPECT_EQ(world().GetBushou(2)->face_b, 40);
  // And a clan lord begot a daughter, who came of age at once as a
  // family member of his clan.
  bushou* daughter = world().GetBushou(4863);
  ASSERT_TRUE(daughter->IsValid());
  ASSERT_NE(daughter->father, nullptr);
  EXPECT_EQ(daughter->father->GetClan()->lord, daughter->father);
  EXPECT_TRUE(daughter->IsFemale());
  EXPECT_EQ(daughter->status, 6);
  // And the Kurogane lord's aged aunt died in the autumn of 1560.
  EXPECT_EQ(world().GetBushou(25)->status, 13) << "her death year was 1560";
  EXPECT_FALSE(world().officerList.contains(world().GetBushou(25)));
  const std::vector<uint8_t> again = Run(false);
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<uint8_t> loaded = Run(true);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(FirstDifference(unbroken, again), static_cast<size_t>(-1)) << "two runs from one seed differ";
  EXPECT_EQ(FirstDifference(unbroken, loaded), static_cast<size_t>(-1)) << "the load changed the run";
}

}  // namespace
