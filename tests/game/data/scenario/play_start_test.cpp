#include "game/data/scenario/play_start.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/base/random.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/province.h"
#include "game/system/game_options.h"
#include "tests/support/test_world.h"

namespace {

class PlayStartTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    play().Reset(false);
    saved_ = SystemData::GetInstance().GetCurrentOptions();
  }
  void TearDown() override {
    SystemData::GetInstance().SetCurrentOptions(saved_);
    WorldTest::TearDown();
  }
  void SetFixedSeed(bool on) {
    GameOptions options = SystemData::GetInstance().GetCurrentOptions();
    options.SetFlag(14, on);
    SystemData::GetInstance().SetCurrentOptions(options);
  }
  bushou* Named(int32_t index) {
    bushou* o = world().GetBushou(index);
    o->family_name_id = 1;
    o->given_name_id = 2;
    return o;
  }
  std::vector<daimyou*> TurnOrder() {
    std::vector<daimyou*> out;
    for (auto* n = play().clans.begin(); n != nullptr; n = n->next) out.push_back(vlib::ptr_list<daimyou*>::value(n));
    return out;
  }

  GameOptions saved_;
};

TEST_F(PlayStartTest, FixedSeedGivesTheSameTurnOrderEveryRun) {
  for (int32_t i = 0; i < 12; ++i) Clan(Named(100 + i));
  SetFixedSeed(true);
  EXPECT_EQ(SeedPlayStart(), 0u);
  EXPECT_EQ(play().randomBase, 0u);
  EXPECT_EQ(GetRandomSeed(), 0u);
  OrderClanTurns();
  const std::vector<daimyou*> first = TurnOrder();
  ASSERT_EQ(first.size(), 12u);
  // Keys rise along the order; equal keys keep the lower index first.
  for (size_t i = 1; i < first.size(); ++i) {
    const int32_t a = first[i - 1]->GetIndex(), b = first[i]->GetIndex();
    const int32_t ka = RandomFromKeys(65536, 1, a, 0, 0, 0), kb = RandomFromKeys(65536, 1, b, 0, 0, 0);
    EXPECT_TRUE(ka < kb || (ka == kb && a < b)) << i;
  }
  SeedPlayStart();
  OrderClanTurns();
  EXPECT_EQ(TurnOrder(), first);
}

TEST_F(PlayStartTest, EraFlagsFromTheirDates) {
  struct Case {
    GameDate date;
    uint8_t before2, era1, era2;
  } cases[] = {
      {GameDate(1543, 8, 30, 0), 0, 0, 0}, {GameDate(1543, 9, 1, 0), 0, 1, 0},
      {GameDate(1549, 7, 30, 0), 1, 1, 1},  // before 1 Aug 1549 the second byte stays
      {GameDate(1549, 8, 1, 0), 0, 1, 1},   {GameDate(1500, 1, 1, 0), 1, 0, 1},
      // A 31st is still its own month, though the 30-day count puts it on
      // the next month's 1st.
      {GameDate(1543, 8, 31, 0), 0, 0, 0}, {GameDate(1549, 7, 31, 0), 0, 1, 0},
      {GameDate(1543, 9, 1, 23), 0, 1, 0}, {GameDate(1542, 12, 30, 0), 0, 0, 0},
  };
  for (const Case& c : cases) {
    play().current_date = c.date;
    play().founding[1] = c.before2;
    SetStartDateValues();
    EXPECT_EQ(play().founding[0], c.era1) << c.date.year << "/" << int(c.date.month);
    EXPECT_EQ(play().founding[1], c.era2) << c.date.year << "/" << int(c.date.month);
  }
  // Value B: days from date 2 to today (plus script parameter 2237: 0 here).
  play().date2 = GameDate(1560, 1, 1, 0);
  play().current_date = GameDate(1560, 2, 11, 0);
  SetStartDateValues();
  EXPECT_EQ(play().value_b, 40);
}

TEST_F(PlayStartTest, Kind17RecordStartingThisMonthIsDropped) {
  play().current_date = GameDate(1560, 5, 15, 0);
  bushou* a = Named(10);
  bushou* b = Named(11);
  Corps(Clan(a), a);
  kind17* fresh = world().AllocateKind17();
  ASSERT_NE(fresh, nullptr);
  fresh->officer = a, fresh->lord = b, fresh->type = 1, fresh->value = 7;
  fresh->dates[0] = GameDate(1560, 5, 1, 0);
  kind17* older = world().AllocateKind17();
  older->officer = a, older->lord = b, older->type = 1;
  older->dates[0] = GameDate(1560, 4, 1, 0);
  ASSERT_TRUE(fresh->IsValid());
  ApplyKind17Records();
  EXPECT_FALSE(fresh->IsValid());
  // The slot's reset takes the parties and the value; type and dates stay.
  EXPECT_EQ(fresh->officer, nullptr);
  EXPECT_EQ(fresh->lord, nullptr);
  EXPECT_EQ(fresh->value, 0);
  EXPECT_EQ(fresh->type, 1);
  EXPECT_EQ(DateToDays(fresh->dates[0]), DateToDays(GameDate(1560, 5, 1, 0)));
  // The older one is kept only between two different clans; b has none.
  EXPECT_FALSE(older->IsValid());
  bool listed = false;
  for (auto* n = world().kind17List.begin(); n != nullptr; n = n->next) listed |= vlib::ptr_list<kind17*>::value(n) == fresh;
  EXPECT_FALSE(listed);
}

TEST_F(PlayStartTest, Kind17BetweenTwoClansIsRenewedAndKept) {
  play().current_date = GameDate(1560, 5, 15, 0);
  bushou* a = Named(10);
  bushou* b = Named(11);
  Corps(Clan(a), a);
  Corps(Clan(b), b);
  kind17* record = world().AllocateKind17();
  record->officer = a, record->lord = b, record->type = 1;
  record->dates[0] = GameDate(1559, 12, 1, 0);
  record->dates[1] = GameDate(1561, 1, 1, 0);
  ApplyKind17Records();
  EXPECT_TRUE(record->IsValid());
  record->dates[1] = GameDate(1560, 5, 15, 0);  // ends today: not after it
  ApplyKind17Records();
  EXPECT_FALSE(record->IsValid());
}

TEST_F(PlayStartTest, SoldiersAreStoredOnlyWithinTheirBound) {
  EXPECT_EQ(ComputeSoldierValue(1000, 100, 50, 0, 0), 1650);
  EXPECT_EQ(ComputeSoldierValue(1000, 0, 0, 0, 10), 1650);
  EXPECT_EQ(ComputeSoldierValue(3, 0, 0, 0, 0), 4);  // 4.5 truncated
  province* d = world().GetProvince(7);
  d->soldiers = 123;
  EXPECT_FALSE(StoreProvinceSoldiers(d, 50'001));
  EXPECT_EQ(d->soldiers, 123);
  EXPECT_FALSE(StoreProvinceSoldiers(d, -1));
  EXPECT_TRUE(StoreProvinceSoldiers(d, 50'000));
  EXPECT_EQ(d->soldiers, 50'000);
  EXPECT_TRUE(StoreProvinceSoldiers(d, 0));
  EXPECT_EQ(ComputeSoldierValue(2'000'000'000, 2'000'000'000, 0, 0, 0), -1);
  d->soldiers = 0;
}

}  // namespace
