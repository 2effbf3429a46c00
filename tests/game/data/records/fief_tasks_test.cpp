// The draw of a district's next fief task, the choice into slot 0, the
// castle construction a task starts and the AI's tasks for a castle's
// own district.

#include "game/data/records/fief_tasks.h"

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/records/castle.h"
#include "game/data/records/district_sweep.h"
#include "game/data/records/world_collections.h"
#include "tests/support/district_world.h"

namespace {

using district_test::DistrictWorldTest;

// The AI's answers: a target for one task type and a planned construction.
struct AiStandIn : WorldAiLink {
  int32_t targetType = -1;
  int32_t target = -1;
  int32_t planned[3] = {-1, -1, -1};
  int32_t PickFiefTaskTarget(province*, int32_t type) override { return type == targetType ? target : -1; }
  void PlanConstruction(castle*, int32_t* facility, int32_t* freeSlot, int32_t* upgradeSlot) override {
    *facility = planned[0];
    *freeSlot = planned[1];
    *upgradeSlot = planned[2];
  }
};

class FiefTaskTest : public DistrictWorldTest {
 protected:
  void SetUp() override {
    DistrictWorldTest::SetUp();
    ai_ = &WorldAi();
    SetWorldAiLink(&stand_in_);
    district_ = Ruled(0, home_);
    Expr(148, "10 + arg(0) * 20");
    // Types 1 and 2 share grouping key 5, type 3 has key 2.
    for (int32_t t = 0; t < 4; ++t) world().GetDistrictAction(t)->scope = 0;
    world().GetDistrictAction(1)->grouping_key = 5;
    world().GetDistrictAction(2)->grouping_key = 5;
    world().GetDistrictAction(3)->grouping_key = 2;
  }
  void TearDown() override {
    SetWorldAiLink(ai_);
    DistrictWorldTest::TearDown();
  }
  static std::vector<int32_t> Types(const ActionCandidateList& list) {
    std::vector<int32_t> types;
    for (const auto& c : list.Items()) types.push_back(c.Type());
    return types;
  }

  AiStandIn stand_in_;
  WorldAiLink* ai_ = nullptr;
  province* district_ = nullptr;
};

TEST_F(FiefTaskTest, TheDrawTakesTheGroupsInKeyOrderAndKeepsEveryWeightedCandidate) {
  ActionCandidateList candidates;
  candidates.Add(1, 4, 0);
  candidates.Add(3, 5, 0);
  candidates.Add(2, 6, 0);
  ActionCandidateList result;
  DrawFiefTaskCandidates(candidates, result, district_);
  ASSERT_EQ(result.Count(), 3);
  EXPECT_EQ(result.Items()[0].Type(), 3);  // key 2 before key 5
  std::vector<int32_t> rest = {result.Items()[1].Type(), result.Items()[2].Type()};
  std::sort(rest.begin(), rest.end());
  EXPECT_EQ(rest, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(result.Items()[0].weight, 10);

  // A task already under way weighs 30.
  district_->task_types[1] = 1;
  district_->task_targets[1] = 4;
  ActionCandidateList again;
  DrawFiefTaskCandidates(candidates, again, district_);
  for (const auto& c : again.Items()) EXPECT_EQ(c.weight, c.Type() == 1 ? 30 : 10);

  // A repeated development task is taken alone.
  district_->task_types[2] = 0;
  district_->task_targets[2] = 3;
  candidates.Add(0, 3, 0);
  ActionCandidateList alone;
  DrawFiefTaskCandidates(candidates, alone, district_);
  EXPECT_EQ(Types(alone), (std::vector<int32_t>{0}));

  // Without any weight nothing is drawn.
  Param(148, 0);
  ActionCandidateList none;
  ActionCandidateList fresh;
  fresh.Add(1, 4, 0);
  DrawFiefTaskCandidates(fresh, none, district_);
  EXPECT_TRUE(none.Empty());
}

TEST_F(FiefTaskTest, WithNothingToChooseSlotZeroIsEmptied) {
  district_->task_types[0] = 1;
  district_->task_targets[0] = 3;
  district_->task_days[0] = 4;
  ChooseNextFiefTask(district_, 0, 0, 0);
  EXPECT_EQ(district_->task_types[0], -1);
  EXPECT_EQ(district_->task_targets[0], -1);
  EXPECT_EQ(district_->task_settlement, 255);
}

TEST_F(FiefTaskTest, AConstructionUpgradesOrBuildsWhatTheAiPlans) {
  castle* here = home_;
  here->province_index = 0;
  district_->castle_here = here;
  world().GetFacility(4)->id = 4;
  world().GetFacility(4)->first = 1;
  // An upgrade slot without a facility: nothing is built.
  stand_in_.planned[0] = 4;
  stand_in_.planned[1] = 2;
  stand_in_.planned[2] = 5;
  here->slot_state[5] = 3;
  EXPECT_EQ(StartCastleConstruction(district_, 20), 10);
  EXPECT_EQ(here->slot_state[5], 3);
  // A new building goes into the free slot.
  here->slot_state[2] = 1;
  EXPECT_EQ(StartCastleConstruction(district_, 6), 2);
  EXPECT_EQ(here->slot_state[2], 2);
  EXPECT_EQ(here->slot_facility[2], 4);
  // No plan: 10.
  stand_in_.planned[0] = -1;
  EXPECT_EQ(StartCastleConstruction(district_, 6), 10);
  EXPECT_EQ(StartCastleConstruction(nullptr, 6), 10);
}

TEST_F(FiefTaskTest, TheAiGivesAComputerCastlesOwnDistrictItsTask) {
  home_->province_index = 0;
  district_->castle_here = home_;
  district_->holder = Retainer(100, corps_);  // a head officer is no computer officer
  stand_in_.targetType = 10;
  stand_in_.target = 7;
  AdvanceTasks(DistrictActionContext::For(district_), 0);
  EXPECT_EQ(district_->task_types[0], 10);
  EXPECT_EQ(district_->task_targets[0], 7);

  // The player's own officer is left to choose for himself.
  district_->task_types[0] = -1;
  play().player = district_->holder;
  AdvanceTasks(DistrictActionContext::For(district_), 0);
  EXPECT_EQ(district_->task_types[0], -1);
}

TEST_F(FiefTaskTest, AFinishedDevelopmentRefreshesThePlayersMarkers) {
  PlayerLeads();
  AdvanceTasks(DistrictActionContext::For(district_), 1);
  EXPECT_EQ(rec_.markers, (std::vector<int32_t>{7, 8}));
}

}  // namespace
