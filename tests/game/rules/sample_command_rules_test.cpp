// The sample world's tribe standings, trade parameters, treasure and
// daily-chance formulas and the castle menu's refusals after a new game.

#include <gtest/gtest.h>

#include <string>

#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/play_data.h"
#include "game/rules/castle_commands.h"
#include "game/rules/tribe_policy_lists.h"
#include "game/rules/tribe_standings.h"
#include "game/rules/value_formulas.h"
#include "tests/support/sample_game.h"
#include "tests/support/test_messages.h"

namespace {

class SampleCommandRulesTest : public SampleGameFixture {
 protected:
  static CWorldDatabase& world() { return TestWorld(); }
  void TearDown() override {
    if (world().play_data != nullptr) world().play_data->player = nullptr;
    SampleGameFixture::TearDown();
  }
};

// The Kumoi folk favour Kurogane first and Amasaki second.
TEST_F(SampleCommandRulesTest, TribeStandings) {
  const tribe* kumoi = world().GetTribe(0);
  ASSERT_TRUE(IsValidPtr(kumoi));
  EXPECT_EQ(GetStandingRank(kumoi, world().GetDaimyou(2)), 0);
  EXPECT_EQ(GetStandingRank(kumoi, world().GetDaimyou(0)), 1);
  EXPECT_EQ(GetStandingRank(kumoi, world().GetDaimyou(1)), -1);
  vlib::ptr_list<tribe*> list;
  CollectTribesForCorps(list, world().GetDaimyou(0)->GetFirstCorps(), 0);
  EXPECT_EQ(list.size(), 1u);
  CollectTribesForCorps(list, world().GetDaimyou(1)->GetFirstCorps(), 0);
  EXPECT_TRUE(list.empty());
}

TEST_F(SampleCommandRulesTest, TradeFiguresAndAmounts) {
  gundan* corps = world().GetDaimyou(0)->GetFirstCorps();
  ASSERT_TRUE(IsValidPtr(corps));
  int32_t figures[4] = {};
  GetTradeFigures(corps, figures);
  for (int32_t f : figures) EXPECT_GE(f, 10);
  int32_t reason = 99;
  const int32_t food = CheckTrade(corps, 0, &reason, 1, 0);
  EXPECT_GT(food, 9) << reason;
  EXPECT_EQ(reason, -1);
  // The castle holds no food at the start: nothing to sell.
  EXPECT_EQ(CheckTrade(corps, 2, &reason, 1, 0), 0);
  EXPECT_EQ(reason, 0);
  castle* seat = world().GetDaimyou(0)->lord->GetCastle();
  seat->stock = 5000;
  EXPECT_GT(CheckTrade(corps, 2, &reason, 1, 0), 9);
  EXPECT_EQ(reason, -1);
  seat->stock = 0;
}

TEST_F(SampleCommandRulesTest, ChanceAndCommands) {
  const bushou* lord = world().GetDaimyou(0)->lord;
  EXPECT_FALSE(PassesDailyChance(lord, 0));
  // No clan has organised its fiefs at the start: the menu says which
  // policy it takes.
  world().play_data->player = world().GetDaimyou(0)->lord;
  char16_t message[kCommandMessageSize] = {};
  EXPECT_FALSE(CanUseCorpsCommand(message));
  EXPECT_EQ(std::u16string(message), test_support::Msg(28319));
  EXPECT_FALSE(CanUseCommandA(world().GetCastle(1), message));
}

}  // namespace
