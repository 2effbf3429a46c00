// The adders of a castle's stock and a corps' funds and reserve, the
// armies-here list, and the unit groups' allocator.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/castle.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "game/data/records/play_data.h"
#include "game/data/records/record_helpers.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "tests/support/scoped_evaluator.h"
#include "tests/support/test_world.h"

namespace {

// Parameter 163 (a castle's stock capacity) answers the test's cap.
class CapEvaluator : public ScriptParamEvaluator {
 public:
  int32_t Evaluate(int32_t n, const ScriptParamArg (&)[kScriptParamArgCount]) override { return n == 163 ? cap : 0; }
  int32_t cap = 0;
};

class RecordAddersTest : public WorldTest {
 protected:
  CapEvaluator evaluator_;
  ScopedEvaluator scoped_{&evaluator_};
};

TEST_F(RecordAddersTest, StockStaysWithinItsCapacity) {
  gundan* corps = nullptr;
  LedClan(100, &corps);
  castle* c = OwnedCastle(2, corps);
  struct Case {
    int32_t cap, before, amount, after;
  } const cases[] = {
      {0, 0, 5000, 0},                  // no capacity: nothing is kept
      {20000, 15000, 8000, 20000},      // up to the capacity
      {20000, 15000, -20000, 0},        // not below 0
      {20000, 15000, 1000, 16000},
      {-500, 0, -2000, -500},           // a negative capacity is the floor; the setter refuses it
      {2000000, 900000, 500000, 900000}, // above 1,000,000 the setter refuses the value
  };
  for (const Case& k : cases) {
    evaluator_.cap = k.cap;
    c->stock = k.before;
    AddStock(c, k.amount, -1);
    const int32_t expected = k.after < 0 ? k.before : k.after;
    EXPECT_EQ(c->stock, expected) << k.cap << " " << k.before << " " << k.amount;
  }
}

TEST_F(RecordAddersTest, FundsAndReserveStopAtTheirCaps) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(100, &corps);
  ASSERT_NE(clan, nullptr);
  corps->money = 9999800;
  play().SetPlayerOfficer(clan->lord);
  AddFundsCounted(corps, 500, 3);
  EXPECT_EQ(corps->money, 10000000);
  EXPECT_EQ(MonthlyLedger(play())[3][0], 500) << "the amount asked for is counted, not the change";
  play().SetPlayerOfficer(nullptr);
  AddFundsCounted(corps, -20000000, -1);
  EXPECT_EQ(corps->money, 0);
  bushou* retainer = Retainer(101, corps);
  AddFundsOf(retainer, 1234, -1);
  EXPECT_EQ(corps->money, 1234) << "the corps the officer serves";
  AddFoodOf(retainer, 2000000000);
  EXPECT_EQ(corps->muskets, 9999999);
  AddFoodOf(retainer, -2000000000);
  EXPECT_EQ(corps->muskets, 0);
  AddFundsOf(nullptr, 10, -1);
  AddFoodOf(nullptr, 10);
}

// This month's counter moves within 0-99,999,999; a counter outside 0-13
// changes nothing.
TEST_F(RecordAddersTest, StatisticsCountersStayWithinTheirRange) {
  struct Case {
    int32_t counter, before, amount, after;
  } const cases[] = {
      {0, 0, 500, 500},
      {13, 99999000, 5000, 99999999},
      {5, 100, -300, 0},
      {7, 2147483000, 2000000000, 99999999},  // no overflow on the way
      {7, 50, -2147483647 - 1, 0},
  };
  for (const Case& k : cases) {
    LedgerTable& ledger = MonthlyLedger(play());
    ledger[k.counter][0] = k.before;
    ledger[k.counter][1] = 11;
    AddPlayStatistic(k.counter, k.amount);
    EXPECT_EQ(ledger[k.counter][0], k.after) << k.counter << " " << k.before << " " << k.amount;
    EXPECT_EQ(ledger[k.counter][1], 11) << "last month stays";
  }
  int32_t before[kLedgerRows][kLedgerMonths];
  std::memcpy(before, MonthlyLedger(play()), sizeof before);
  for (int32_t counter : {-1, 14, 1000}) AddPlayStatistic(counter, 5);
  EXPECT_EQ(std::memcmp(before, MonthlyLedger(play()), sizeof before), 0);
}

TEST_F(RecordAddersTest, AnArmyIsListedOnceWhileItsReferenceLives) {
  gundan* corps = nullptr;
  LedClan(100, &corps);
  province* d = District(7, nullptr);
  unit* army = Unit(corps);
  AddArmyHere(d, army);
  AddArmyHere(d, army);
  EXPECT_EQ(d->armies_here.size(), 1u);
  // A stale reference (the record handed out again) counts as absent.
  world().ReleaseUnit(army);
  unit* again = Unit(corps);
  ASSERT_EQ(again, army);
  AddArmyHere(d, again);
  EXPECT_EQ(d->armies_here.size(), 2u);
  d->armies_here.clear();
}

TEST_F(RecordAddersTest, UnitGroupsCountFromOneAndRunOutAfter350) {
  CWorldDatabase& w = world();
  for (kind35* group : w.kind35_table) group->serial = 0;
  w.kind35List.clear();
  UnitGroupSerialCounter() = 0;
  std::vector<kind35*> taken;
  for (int32_t i = 0; i < kind35::kCapacity; ++i) {
    kind35* group = w.AllocUnitGroup();
    ASSERT_NE(group, nullptr) << i;
    taken.push_back(group);
  }
  EXPECT_EQ(taken[0], w.kind35_table[0]);
  EXPECT_EQ(taken[0]->serial, 1u);
  EXPECT_EQ(taken[349]->serial, 350u);
  EXPECT_EQ(w.AllocUnitGroup(), nullptr);
  EXPECT_EQ(UnitGroupSerialCounter(), 350) << "a failed allocation changes nothing";
  EXPECT_EQ(w.kind35List.size(), 350u);
  // The counter wraps past -1 to 1, never to 0.
  w.ReleaseKind35(taken[10]);
  UnitGroupSerialCounter() = -1;
  EXPECT_EQ(w.AllocUnitGroup(), taken[10]);
  EXPECT_EQ(taken[10]->serial, 1u);
  UnitGroupSerialCounter() = 0x7FFFFFFF;
  w.ReleaseKind35(taken[20]);
  EXPECT_EQ(w.AllocUnitGroup(), taken[20]);
  EXPECT_EQ(taken[20]->serial, 0x80000000u) << "no signed overflow";
  for (kind35* group : w.kind35_table) group->serial = 0;
  w.kind35List.clear();
  UnitGroupSerialCounter() = 0;
}

}  // namespace
