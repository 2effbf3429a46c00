// The condition evaluator: record sizes, groups, negation, the opcodes
// outside the language, and the feasibility, opening-check and dependency
// modes; the engine-state and clock conditions.

#include <gtest/gtest.h>

#include <vector>

#include "game/data/database/type_tables.h"
#include "game/events/event_manager.h"
#include "game/events/flow_condition.h"
#include "tests/game/events/events_fixture.h"

namespace {

using events_test::EventsTest;

// Condition records laid out as words.
struct Block {
  std::vector<int32_t> words;
  const FlowCondition* record() const { return reinterpret_cast<const FlowCondition*>(words.data()); }
};

Block Group(int32_t opcode, bool negate, std::initializer_list<std::vector<int32_t>> members) {
  Block b;
  std::vector<int32_t> area;
  for (const auto& m : members) area.insert(area.end(), m.begin(), m.end());
  b.words = {opcode, negate ? 1 : 0, static_cast<int32_t>(members.size()), static_cast<int32_t>(area.size())};
  b.words.insert(b.words.end(), area.begin(), area.end());
  return b;
}

int32_t Eval(const Block& b, int32_t mode = kConditionEvaluate, int32_t preset = 0) {
  int32_t r = preset;
  EvaluateFlowCondition(b.record(), &r, mode);
  return r;
}

class FlowConditionTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    LoadSource(R"({"slot": 1, "events": [{"kind": 0}]})");
    m().evaluatingEvent = m().flowFiles[1]->Event(0);
  }
};

TEST(FlowConditionSizes, EveryOpcodeOfTheLanguageHasItsSizeAndNothingElseHasOne) {
  struct Case {
    int32_t opcode;
    int32_t bytes;
  } cases[] = {{0, 20},    {10, 20},     {30, 12},     {350, 8},     {682, 20},   {1173, 12}, {926, 32},
               {794, 28},  {90051, 24},  {90002, 24},  {90000, 20},  {2581, 16},  {1, 0},     {99997, 0}};
  for (const Case& c : cases) EXPECT_EQ(FlowConditionSize(c.opcode), c.bytes) << c.opcode;
  int32_t known = 0;
  for (int32_t op = 0; op < 100000; ++op) known += FlowConditionSize(op) != 0 ? 1 : 0;
  EXPECT_EQ(known, 289) << "287 conditions and the two groups";
}

TEST(FlowStatementSizes, NinetyNineOpcodesWithTheirSizes) {
  int32_t known = 0;
  for (int32_t op = 0; op < 10000; ++op) known += FlowStatementSize(op) != 0 ? 1 : 0;
  EXPECT_EQ(known, 99);
  const int32_t unknown[] = {77, 0};
  EXPECT_EQ(NextFlowStatement(reinterpret_cast<const FlowStatement*>(unknown)),
            reinterpret_cast<const FlowStatement*>(unknown));
  EXPECT_EQ(FlowStatementSize(505), 32);
  EXPECT_EQ(FlowStatementSize(840), 4);
  EXPECT_EQ(FlowStatementSize(2521), 24);
}

TEST(CompareOpCodes, AnyOtherCodeIsFalse) {
  EXPECT_EQ(CompareOp(1, 2, 0), 1);
  EXPECT_EQ(CompareOp(2, 2, 1), 1);
  EXPECT_EQ(CompareOp(2, 2, 2), 1);
  EXPECT_EQ(CompareOp(2, 2, 3), 1);
  EXPECT_EQ(CompareOp(2, 2, 4), 0);
  EXPECT_EQ(CompareOp(3, 2, 4), 1);
  EXPECT_EQ(CompareOp(2, 2, 5), 0);
  EXPECT_EQ(CompareOp(2, 2, -1), 0);
}

TEST_F(FlowConditionTest, GroupsNegationAndUnknownOpcodes) {
  EXPECT_EQ(Eval(Group(ConditionOr, false, {})), 1) << "an empty OR is true";
  EXPECT_EQ(Eval(Group(ConditionAnd, false, {})), 1) << "an empty AND is true";
  m().progressFlags = 1u << 4;
  const std::vector<int32_t> flag4 = {30, 0, 4};
  const std::vector<int32_t> flag5 = {30, 0, 5};
  EXPECT_EQ(Eval(Group(ConditionAnd, false, {flag4, flag5})), 0);
  EXPECT_EQ(Eval(Group(ConditionOr, false, {flag5, flag4})), 1);
  EXPECT_EQ(Eval(Group(ConditionOr, true, {flag5, flag4})), 0) << "the group's own negation";
  const std::vector<int32_t> notFlag5 = {30, 1, 5};
  EXPECT_EQ(Eval(Group(ConditionAnd, false, {flag4, notFlag5})), 1);

  // An opcode outside the language: the result stays as preset, a negate
  // flag inverts it, and the walk stays on the record.
  const int32_t unknown[] = {12345, 1, 0, 0};
  int32_t r = 0;
  const FlowCondition* next = EvaluateFlowCondition(reinterpret_cast<const FlowCondition*>(unknown), &r, 0);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(next, reinterpret_cast<const FlowCondition*>(unknown));
  r = 7;
  EXPECT_EQ(EvaluateFlowCondition(nullptr, &r, 0), nullptr);
  EXPECT_EQ(r, 1) << "a null record holds";

  // Fixed sizes: the same next address every time.
  const int32_t twice[] = {1173, 0, 0, 682, 0, 0, 0, 0};
  const auto* first = reinterpret_cast<const FlowCondition*>(twice);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(EvaluateFlowCondition(first, &r, 0), reinterpret_cast<const FlowCondition*>(twice + 3));
  }
}

TEST_F(FlowConditionTest, SlotStateAndGlobalVariables) {
  FlowSlotState& s = m().slots[1];
  s.vars[3] = 12;
  s.vars[4] = 20;
  s.slotFlags = 1u << 2;
  s.SetFired(300, true);
  s.hours[7] = 40;
  m().globalVars[2] = 0x1234;
  struct Case {
    const char* name;
    std::vector<int32_t> words;
    int32_t want;
  } cases[] = {
      {"variable 3 at least 12", {10, 0, 3, 3, 12}, 1},
      {"variable 3 above 12", {10, 0, 3, 4, 12}, 0},
      {"variable 32 does not exist", {10, 0, 32, 3, -5}, 0},
      {"variable 3 below variable 4", {20, 0, 3, 0, 4}, 1},
      {"slot flag 34 is bit 2", {31, 0, 34}, 1},
      {"fired flag 300", {40, 0, 300}, 1},
      {"fired flag 512", {40, 0, 512}, 0},
      {"timer 7 at least 40", {0, 0, 7, 3, 40}, 1},
      {"global variable 2, low byte 0x34", {105, 0, 2, 2, 0x34}, 1},
      {"global variable 16 reads 0", {105, 0, 16, 2, 0}, 1},
      {"global variable -1 reads 0", {105, 0, -1, 2, 0}, 1},
  };
  for (const Case& c : cases) {
    int32_t r = 0;
    EvaluateFlowCondition(reinterpret_cast<const FlowCondition*>(c.words.data()), &r, 0);
    EXPECT_EQ(r, c.want) << c.name;
  }
  m().evaluatingEvent = nullptr;
  int32_t r = 1;
  const int32_t timer[] = {0, 0, 7, 3, 40};
  EvaluateFlowCondition(reinterpret_cast<const FlowCondition*>(timer), &r, 0);
  EXPECT_EQ(r, 0) << "no event is being evaluated";
}

TEST_F(FlowConditionTest, DatesMonthsAndDaysSinceTheStart) {
  data().start_date = GameDate(1560, 3, 10, 0);
  data().current_date = GameDate(1561, 1, 5, 0);
  struct Case {
    const char* name;
    std::vector<int32_t> words;
    int32_t want;
  } cases[] = {
      {"1561-1 at least 1560-12", {310, 0, 1560, 12, 3}, 1},
      {"1561-1 below 1561-1", {310, 0, 1561, 1, 0}, 0},
      {"month 1 equal", {311, 0, 1, 2}, 1},
      {"range ends included", {312, 0, 1560, 6, 1561, 1}, 1},
      {"December to February", {313, 0, 12, 2}, 1},
      {"May to May is every month", {313, 0, 5, 5}, 1},
      {"March to April", {313, 0, 3, 4}, 0},
      {"day 5 at most 5", {340, 0, 1, 5}, 1},
      {"days since the start: 10 x 30 + 5 - 10 = 295", {351, 0, 2, 295}, 1},
  };
  for (const Case& c : cases) {
    int32_t r = 0;
    EvaluateFlowCondition(reinterpret_cast<const FlowCondition*>(c.words.data()), &r, 0);
    EXPECT_EQ(r, c.want) << c.name;
  }
  data().current_date = GameDate(1560, 3, 1, 0);
  const int32_t before[] = {351, 0, 2, 0};
  int32_t r = 1;
  EvaluateFlowCondition(reinterpret_cast<const FlowCondition*>(before), &r, 0);
  EXPECT_EQ(r, 0) << "today lies before the start";
}

TEST_F(FlowConditionTest, FeasibilityRetiresWhatCanNoLongerComeTrue) {
  data().current_date = GameDate(1562, 6, 1, 0);
  // A single record without a rule is infeasible; inside an AND it is
  // skipped.
  const Block flag = {{30, 0, 1}};
  EXPECT_EQ(Eval(flag, kConditionFeasibility), 0);
  EXPECT_EQ(Eval(Group(ConditionAnd, false, {{30, 0, 1}}), kConditionFeasibility), 1);
  // An OR with a member outside the set stays feasible.
  EXPECT_EQ(Eval(Group(ConditionOr, false, {{30, 0, 1}, {310, 0, 1500, 1, 0}}), kConditionFeasibility), 1);
  // A date already passed: "before 1561-1" can no longer hold; "at least"
  // always can.
  EXPECT_EQ(Eval(Group(ConditionOr, false, {{310, 0, 1561, 1, 0}}), kConditionFeasibility), 0);
  EXPECT_EQ(Eval(Group(ConditionAnd, false, {{310, 0, 1561, 1, 3}}), kConditionFeasibility), 1);
  EXPECT_EQ(Eval(Group(ConditionAnd, false, {{312, 0, 1560, 1, 1561, 12}}), kConditionFeasibility), 0);
  // Status 13 stays feasible even without its officer.
  EXPECT_EQ(Eval(Group(ConditionAnd, false, {{710, 0, 5000, 13}}), kConditionFeasibility), 1);
  EXPECT_EQ(Eval(Group(ConditionAnd, false, {{710, 0, 5000, 7}}), kConditionFeasibility), 0);
  // Timer 0 counting up: "at least" stays feasible, "below" once reached
  // does not (the timer's event record of table entry 8 has id 1).
  kind32* record = world().GetKind32(0);
  record->id = 1;
  m().slots[1].hours[8] = 10;
  EXPECT_EQ(Eval(Group(ConditionAnd, false, {{0, 0, 8, 3, 20}}), kConditionFeasibility), 1);
  EXPECT_EQ(Eval(Group(ConditionAnd, false, {{0, 0, 8, 0, 5}}), kConditionFeasibility), 0);
  EXPECT_EQ(Eval(Group(ConditionAnd, false, {{0, 0, 8, 0, 50}}), kConditionFeasibility), 1) << "holds now";
}

TEST_F(FlowConditionTest, TheOpeningCheckSearchFindsAnUnnegatedConditionAtAnyDepth) {
  const std::vector<int32_t> negated = {350, 1};
  const std::vector<int32_t> plain = {350, 0};
  Block inner = Group(ConditionOr, false, {plain});
  EXPECT_EQ(Eval(Group(ConditionAnd, false, {negated, inner.words}), kConditionOpeningSearch), 1);
  EXPECT_EQ(Eval(Group(ConditionAnd, false, {negated}), kConditionOpeningSearch), 0);
  EXPECT_EQ(Eval(Block{plain}, kConditionOpeningSearch, 7), 7) << "a single record leaves the result";
}

TEST_F(FlowConditionTest, DependencyRegistrationAddsTheActorToTheNamedRecords) {
  kind32* named = world().GetKind32(0);
  kind32* actor = world().GetKind32(1);
  named->id = 100;
  actor->id = 101;
  m().actorEventRecord = actor;
  const Block top = {{1860, 0, 100, 1}};
  Eval(top, kConditionDependencies);
  EXPECT_TRUE(named->list.empty()) << "a record alone at the top registers nothing";
  Eval(Group(ConditionAnd, false, {{1860, 0, 100, 1}, {30, 0, 1}}), kConditionDependencies);
  ASSERT_EQ(named->list.size(), 1u);
  EXPECT_EQ(named->list.begin()->value, actor);
  Eval(Group(ConditionOr, false, {{1860, 0, 100, 0}}), kConditionDependencies);
  EXPECT_EQ(named->list.size(), 1u) << "once";
  m().actorEventRecord = nullptr;
}

TEST_F(FlowConditionTest, EventRecordsOccurredOrNot) {
  kind32* record = world().GetKind32(3);
  record->id = 200;
  record->value_g = 0;
  const Block occurred = {{1860, 0, 200, 1}};
  const Block notYet = {{1860, 0, 200, 0}};
  const Block two = {{1860, 0, 200, 2}};
  EXPECT_EQ(Eval(occurred), 0);
  EXPECT_EQ(Eval(notYet), 1);
  record->SetOccurred(1);
  EXPECT_EQ(Eval(occurred), 1);
  EXPECT_EQ(Eval(two), 0) << "2 is false whatever the state";
}

}  // namespace
