// The sample world's settlement kinds, fief-task types and lord's orders
// after a new game: the builder carries the records and the districts'
// villages, and the district rules act on them with the game folder's
// script parameters.

#include <gtest/gtest.h>

#include <string>

#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/district_sweep.h"
#include "game/data/records/fief_tasks.h"
#include "game/data/records/gundan.h"
#include "game/data/records/lords_order_rules.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/province.h"
#include "game/data/records/record_helpers.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/village_orders.h"
#include "game/data/records/world_collections.h"
#include "tests/support/sample_game.h"

namespace {

class SampleDistrictsTest : public SampleGameFixture {
 protected:
  static CWorldDatabase& world() { return TestWorld(); }
  // Hanasato: fields at 4 and 6, a market at 3, an open site, a gold mine
  // at 2.
  static province* Hanasato() { return world().GetProvince(0); }
  static void Days(int32_t n) {
    for (int32_t d = 0; d < n; ++d) {
      for (int32_t hour = 1; hour <= 4; ++hour) DailyProvinceSweep(hour);
    }
  }
};

TEST_F(SampleDistrictsTest, TheRecordsAndTheVillagesAreLoaded) {
  const settlement* fields = world().GetSettlement(0);
  ASSERT_TRUE(IsValidPtr(fields));
  EXPECT_EQ(fields->type, 0);
  EXPECT_EQ(GetSettlementFigureA(fields), 300);  // money
  EXPECT_EQ(GetSettlementFigureB(fields), 10);   // labour
  const settlement* mine = world().GetSettlement(2);
  EXPECT_EQ(SettlementEffectId(*mine, 0), 1);
  EXPECT_EQ(SettlementEffectValue(*mine, 0), 200);
  EXPECT_GT(SettlementEffectId(*mine, 1), 13);  // none
  EXPECT_FALSE(IsValidPtr(world().GetSettlement(10)));  // not authored

  const province* d = Hanasato();
  EXPECT_EQ(d->GetSlotSettlementIndex(0), 0);
  EXPECT_EQ(d->GetSlotLevel(0), 4);
  EXPECT_EQ(d->GetSlotLevel(1), 6);
  EXPECT_EQ(d->GetSlotSettlementIndex(2), 1);
  EXPECT_EQ(d->GetSlotSettlementIndex(3), 19);
  EXPECT_EQ(d->GetSlotLevel(3), 10);  // a site always reads developed
  EXPECT_EQ(d->GetSlotLevel(4), 2);
  EXPECT_EQ(d->slots[5], nullptr);

  const district_action* special = world().GetDistrictAction(8);
  ASSERT_TRUE(IsValidPtr(special));
  EXPECT_EQ(special->growth_ability, 3);
  EXPECT_EQ(special->growth_amount, 3);
  EXPECT_EQ(world().GetDistrictAction(11)->growth_ability, 255);  // rest grows nothing

  const lords_order* mineOrder = world().GetLordsOrder(2);
  ASSERT_TRUE(IsValidPtr(mineOrder));
  EXPECT_EQ(LordsOrderWork(*mineOrder), 800);
  EXPECT_EQ(LordsOrderSettlementKind(*mineOrder), 2);
  EXPECT_TRUE(LordsOrderHasFlag(*mineOrder, 1));
  EXPECT_EQ(LordsOrderEffectKind(*mineOrder, 1), 7);
  EXPECT_EQ(LordsOrderEffectKind(*mineOrder, 2), -1);
  EXPECT_EQ(LordsOrderMaxPercent(*world().GetLordsOrder(0)), 60);
}

TEST_F(SampleDistrictsTest, TheFiefTaskDrawFollowsTheGroupingKeys) {
  province* d = Hanasato();
  ActionCandidateList candidates;
  candidates.Add(9, 1, 0);  // scouting: group 4
  candidates.Add(2, 1, 0);  // a scheme: group 2
  candidates.Add(1, -1, 0);  // the watch: group 1
  ActionCandidateList drawn;
  DrawFiefTaskCandidates(candidates, drawn, d);
  ASSERT_EQ(drawn.Count(), 3);
  EXPECT_EQ(drawn.Items()[0].Type(), 1);
  EXPECT_EQ(drawn.Items()[1].Type(), 2);
  EXPECT_EQ(drawn.Items()[2].Type(), 9);
}

TEST_F(SampleDistrictsTest, ADevelopmentOrderCompletesOverTheDays) {
  province* d = Hanasato();
  castle* ruling = d->controlling_castle;
  ASSERT_NE(ruling, nullptr);
  gundan* corps = ruling->corps.Get();
  ASSERT_TRUE(IsValidPtr(corps));
  ASSERT_TRUE(CanCorpsDevelopVillages(corps, d, 0));

  OrderDevelopment(corps, d, 0, world().GetSettlement(0), 0);
  EXPECT_EQ(d->selected_slot, 0);
  const int32_t days = d->development_countdown;
  ASSERT_GT(days, 1);
  ASSERT_LT(days, 255);
  Days(days - 1);
  EXPECT_EQ(d->GetSlotLevel(0), 4);  // not yet
  EXPECT_EQ(d->development_countdown, 1);
  Days(1);
  EXPECT_EQ(d->development_countdown, 0);
  EXPECT_GT(d->GetSlotLevel(0), 4);
}

TEST_F(SampleDistrictsTest, AFiefTaskCountsDownDayByDay) {
  province* d = Hanasato();
  d->task_types[1] = 1;  // the watch over the roads
  d->task_targets[1] = -1;
  d->task_days[1] = 6;
  Days(4);
  EXPECT_EQ(d->task_days[1], 2);
  EXPECT_EQ(d->task_types[1], 1);
}

TEST_F(SampleDistrictsTest, EveryFiefTaskTypeTakesWeeksForTheActingOfficer) {
  province* d = Hanasato();
  for (int32_t type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 21}) {
    const int32_t days = GetTaskDuration(d, type);
    EXPECT_GE(days, 10) << type;
    EXPECT_LE(days, 120) << type;
  }
  EXPECT_EQ(GetTaskDuration(d, 50), 0);
  EXPECT_EQ(GetTaskDuration(nullptr, 1), 0);
}

TEST_F(SampleDistrictsTest, ADrawnFiefTaskTakesItsDurationAndCountsDown) {
  // The draw over the candidates the district would offer; slot 0 takes
  // the first as the task chooser does.
  province* d = Hanasato();
  ActionCandidateList candidates;
  candidates.Add(9, 1, 0);
  candidates.Add(1, -1, 0);
  ActionCandidateList drawn;
  DrawFiefTaskCandidates(candidates, drawn, d);
  ASSERT_FALSE(drawn.Empty());
  const int32_t type = drawn.Items().front().Type();
  d->task_types[0] = static_cast<int8_t>(type);
  d->task_targets[0] = static_cast<int16_t>(drawn.Items().front().Target());
  const int32_t days = GetTaskDuration(d, type);
  ASSERT_GT(days, 3);
  d->task_days[0] = static_cast<uint8_t>(days);
  Days(3);
  EXPECT_EQ(d->task_types[0], type);
  EXPECT_EQ(d->task_days[0], days - 3);
}

TEST_F(SampleDistrictsTest, AHeldDistrictChoosesAndStartsAFiefTaskThroughTheDailySweep) {
  // Ishizue, ruled from Shiratsuru, given to a retainer of the clan: the
  // sweep finds its first slot empty and the holder takes up the clearing
  // of a field village.
  province* d = world().GetProvince(1);
  ASSERT_EQ(d->castle_here, nullptr);
  bushou* holder = world().GetBushou(2);
  ASSERT_TRUE(IsValidPtr(holder));
  ASSERT_EQ(holder->GetClan(), d->controlling_castle->GetOwnerClan());
  ASSERT_FALSE(IsClanLord(holder));

  // Its head officer alone takes up nothing.
  Days(1);
  EXPECT_EQ(d->task_types[0], -1);

  d->holder = holder;
  Days(1);
  ASSERT_EQ(d->task_types[0], 0);
  const int32_t slot = d->task_targets[0];
  ASSERT_GE(slot, 0);
  EXPECT_EQ(d->GetSlotSettlementIndex(slot), 0);
  EXPECT_LT(d->GetSlotLevel(slot), 10);
  const int32_t days = d->task_days[0];
  EXPECT_EQ(days, GetTaskDuration(d, 0));
  Days(2);
  EXPECT_EQ(d->task_types[0], 0);
  EXPECT_EQ(d->task_days[0], days - 2);
}

TEST_F(SampleDistrictsTest, ALordsOrderCompletesOnTheSampleDistrict) {
  // Irrigation works: effect 6 raises the first open village of slots 0-4.
  province* d = Hanasato();
  castle* home = d->home_castle;
  ASSERT_TRUE(IsValidPtr(home));
  bushou* officer = home->GetCastleLord();
  ASSERT_TRUE(IsValidPtr(officer));
  LordsOrderSlot* slot = &home->lords_order_slots[1];
  slot->Reset();
  slot->target = d;
  slot->officer = officer;
  slot->order_type = 1;
  slot->progress = LordsOrderWork(*world().GetLordsOrder(1));
  LordsOrder::Complete(slot);
  EXPECT_EQ(d->GetSlotLevel(0), 10);
  EXPECT_EQ(d->GetSlotLevel(1), 6);
  EXPECT_FALSE(slot->IsSet());
}

}  // namespace
