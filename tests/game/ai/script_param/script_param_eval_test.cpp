// Evaluation: the operators, truncation of the result, parameter calls,
// and the thread and context slots.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/ai/script_params.h"
#include "game/base/random.h"
#include "tests/game/ai/script_param/script_param_fixture.h"
#include "tests/support/log_text.h"

namespace {

using sp_test::Bi;
using sp_test::Heap;
using sp_test::Op;
using sp_test::ScriptParamTest;

struct OperatorCase {
  const char* what;
  std::vector<int32_t> tokens;
  int32_t expected;
};

TEST_F(ScriptParamTest, Operators) {
  const int32_t nan[] = {Op(29), -1};  // square root of -1
  const std::vector<OperatorCase> cases = {
      {"3 + 4", {Op(1), 3, 4}, 7},
      {"3 - 4: first minus second", {Op(2), 3, 4}, -1},
      {"6 * 7", {Op(3), 6, 7}, 42},
      {"7 / 2 truncates", {Op(4), 7, 2}, 3},
      {"-7 / 2 truncates toward zero", {Op(4), -7, 2}, -3},
      {"5 / 0", {Op(4), 5, 0}, 1},
      {"5 % 0", {Op(5), 5, 0}, 0},
      {"-7 % 3 keeps the sign of the first", {Op(5), -7, 3}, -1},
      {"choice of 0", {Op(6), 0, 10, 20}, 20},
      {"choice of 1", {Op(6), 1, 10, 20}, 10},
      {"choice of not-a-number takes the third", {Op(6), nan[0], nan[1], 10, 20}, 20},
      {"and", {Op(7), 1, 0}, 0},
      {"and of not-a-number", {Op(7), nan[0], nan[1], 2}, 1},
      {"or", {Op(8), 0, 3}, 1},
      {"xor", {Op(9), 6, 3}, 5},
      {"not 0", {Op(10), 0}, 1},
      {"not of not-a-number", {Op(10), nan[0], nan[1]}, 0},
      {"equal", {Op(11), 2, 2}, 1},
      {"not equal", {Op(12), 2, 3}, 1},
      {"not-a-number differs from itself", {Op(12), nan[0], nan[1], nan[0], nan[1]}, 1},
      {"greater", {Op(13), 3, 2}, 1},
      {"less", {Op(14), 3, 2}, 0},
      {"greater or equal", {Op(15), 2, 2}, 1},
      {"less or equal", {Op(16), 3, 2}, 0},
      {"max of equals", {Op(17), 5, 5}, 5},
      {"max", {Op(17), 3, 9}, 9},
      {"min", {Op(18), 3, 9}, 3},
      {"operator 19", {Op(19)}, INT32_MIN},
      {"operator 20", {Op(20)}, 0},
      {"absolute", {Op(24), -5}, 5},
      {"power", {Op(25), 2, 10}, 1024},
      {"floor of -3.5", {Op(26), Op(4), -7, 2}, -4},
      {"ceil of 3.5", {Op(27), Op(4), 7, 2}, 4},
      {"round 2.5 away from zero", {Op(28), Op(4), 5, 2}, 3},
      {"round -2.5 away from zero", {Op(28), Op(4), -5, 2}, -3},
      {"square root", {Op(29), 16}, 4},
      {"not-a-number result", {nan[0], nan[1]}, INT32_MIN},
      {"above the int32 range", {Op(3), 65536, 65536}, INT32_MIN},
      {"below the int32 range", {Op(3), -65536, 65536}, INT32_MIN},
      {"the largest literal (as a float)", {0x1FFFFFFF}, 536870912},
      {"a negative literal", {-123456}, -123456},
      {"0x20000000 is built-in 0, not a literal", {Bi(0), 1}, 44},
  };
  for (const OperatorCase& c : cases) {
    EXPECT_EQ(Value(c.tokens, {0, 44}), c.expected) << c.what;
  }
}

TEST_F(ScriptParamTest, RandomOperators) {
  SetRandomSeed(12345);
  for (int32_t i = 0; i < 50; ++i) {
    const int32_t v = Value({Op(22), 6});
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 6);
  }
  // A range below 2 does not advance the generator.
  const uint32_t seed = GetRandomSeed();
  EXPECT_EQ(Value({Op(22), 1}), 0);
  EXPECT_EQ(GetRandomSeed(), seed);
  // The keyed and seeded forms are the game's stateless draws.
  EXPECT_EQ(Value({Op(23), 100, 77}), RandomFromKeys(100, 1, 77, 0, 0, 0));
  EXPECT_EQ(Value({Op(30), 100, 77}), RandomFromSeed(100, 77));
  EXPECT_EQ(Value({Op(30), 100, 77}), Value({Op(30), 100, 77}));
  EXPECT_EQ(GetRandomSeed(), seed);
}

TEST_F(ScriptParamTest, OnlyTheChosenBranchIsEvaluated) {
  SetRandomSeed(99);
  const uint32_t seed = GetRandomSeed();
  EXPECT_EQ(Value({Op(6), 1, 5, Op(22), 100}), 5);
  EXPECT_EQ(GetRandomSeed(), seed);
  EXPECT_EQ(Value({Op(6), 0, Op(22), 100, 7}), 7);
  EXPECT_EQ(GetRandomSeed(), seed);
  // Both operands of and / or are evaluated.
  Value({Op(7), 0, Op(22), 100});
  EXPECT_NE(GetRandomSeed(), seed);
}

TEST_F(ScriptParamTest, IndexOutsideTheTableGivesZeroAndFreesTheSlot) {
  const int32_t thread = ScriptParamSystem::GetThreadSlot();
  for (int32_t index : {-1, kScriptParamCount, INT32_MIN}) {
    const int32_t context = ScriptParamSystem::TakeContextSlot(thread);
    ASSERT_EQ(context, 0);
    EXPECT_EQ(system_.Evaluate(index, thread, context), 0);
  }
  // Slots outside their ranges read nothing.
  EXPECT_EQ(system_.Evaluate(0, -1, 0), 0);
  EXPECT_EQ(system_.Evaluate(0, 0, kScriptParamContextSlots), 0);
}

TEST_F(ScriptParamTest, ParameterCallsShareTheCallersArgumentsAndSlot) {
  Set(12, {Op(1), Bi(0), 1, 1000});
  Set(13, {Op(3), Op(21), 12, 2});
  EXPECT_EQ(Eval(13, {0, 77}), 2154);
  // A call of an empty parameter, or outside the table, gives 0.
  Set(14, {Op(1), Op(21), 15, Op(21), -3});
  EXPECT_EQ(Eval(14), 0);

  // The inner evaluation does not free the caller's context slot.
  const int32_t thread = ScriptParamSystem::GetThreadSlot();
  const int32_t context = ScriptParamSystem::TakeContextSlot(thread);
  ScriptParamArg* args = ClearScriptParamArgs(thread, context);
  args[1].value = 5;
  ScriptParamEvalState state{thread, context, 0, 0};
  EXPECT_FLOAT_EQ(system_.EvaluateNode(system_.GetEntry(13)->Root(), state), 2010.0f);
  EXPECT_EQ(ScriptParamSystem::TakeContextSlot(thread), context + 1);
}

// The cuts of parameter calls, each read back from the log file of a home
// folder of the test's own.
class ScriptParamCallTest : public ScriptParamTest {
 protected:
  void SetUp() override {
    ScriptParamTest::SetUp();
    home_ = std::make_unique<ScopedLogHome>();
    testing_script_params::ForgetReportedCuts();
  }
  void TearDown() override {
    home_.reset();
    testing_script_params::ForgetReportedCuts();
    ScriptParamTest::TearDown();
  }
  std::string Log() const { return home_->Log(); }
  // Parameters first .. first + length - 1, each 1 plus the next, the last 1.
  void Chain(int32_t first, int32_t length) {
    for (int32_t i = first; i < first + length - 1; ++i) Set(i, {Op(1), 1, Op(21), i + 1});
    Set(first + length - 1, {1});
  }
  std::unique_ptr<ScopedLogHome> home_;
};

TEST_F(ScriptParamCallTest, ACallThatClosesACycleAnswersZeroAndIsLogged) {
  Set(20, {Op(1), 1, Op(21), 20});
  EXPECT_EQ(Eval(20), 1);
  // Through another parameter, from either end.
  Set(21, {Op(21), 22});
  Set(22, {Op(1), 2, Op(21), 21});
  EXPECT_EQ(Eval(21), 2);
  EXPECT_EQ(Eval(22), 2);
  // Two calls of itself per level end as well.
  Set(23, {Op(1), Op(1), 1, Op(21), 23, Op(21), 23});
  EXPECT_EQ(Eval(23), 1);
  const std::string log = Log();
  EXPECT_NE(log.find("script parameter 20: the call of parameter 20 is cut (a cycle)"), std::string::npos) << log;
  EXPECT_NE(log.find("script parameter 22: the call of parameter 21 is cut (a cycle)"), std::string::npos) << log;
  // Once per parameter, however often it is cut.
  Eval(20);
  EXPECT_EQ(Log(), log);
}

TEST_F(ScriptParamCallTest, ChainsWithoutACycleRunDeepAndTheSameParameterMayBeCalledTwice) {
  Chain(100, 200);
  EXPECT_EQ(Eval(100), 200);
  // A parameter called by two operands of one expression is no cycle.
  Set(30, {Op(1), Op(21), 31, Op(21), 31});
  Set(31, {Op(3), Op(21), 32, 2});
  Set(32, {7});
  EXPECT_EQ(Eval(30), 28);
  EXPECT_EQ(Log().find("is cut"), std::string::npos) << Log();
}

TEST_F(ScriptParamCallTest, CallsPastTheBoundsAreCutAndLogged) {
  Chain(400, kScriptParamMaxCallDepth + 50);
  EXPECT_EQ(Eval(400), kScriptParamMaxCallDepth + 1);
  EXPECT_NE(Log().find("is cut (too deep)"), std::string::npos) << Log();
  // Twenty-one levels of two calls each: two million calls, past the
  // bound of one evaluation, whose work stays bounded.
  for (int32_t i = 1000; i < 1021; ++i) Set(i, {Op(1), Op(21), i + 1, Op(21), i + 1});
  Set(1021, {1});
  const int32_t value = Eval(1000);
  EXPECT_GT(value, 0);
  EXPECT_LT(value, 1 << 21);
  EXPECT_NE(Log().find("is cut (too many calls)"), std::string::npos) << Log();
}

TEST_F(ScriptParamTest, FiveNestedEvaluationsUseContextSlotsZeroToFour) {
  const int32_t thread = ScriptParamSystem::GetThreadSlot();
  for (int32_t c = 0; c < kScriptParamContextSlots; ++c) EXPECT_EQ(ScriptParamSystem::TakeContextSlot(thread), c);
  // A sixth is refused rather than given a slot in use.
  EXPECT_EQ(ScriptParamSystem::TakeContextSlot(thread), -1);
  EXPECT_EQ(ClearScriptParamArgs(thread, -1), nullptr);
  EXPECT_EQ(GetScriptParamSystem()->Evaluate(0, thread, -1), 0);
  ScriptParamSystem::FreeContextSlot(thread, 2);
  EXPECT_EQ(ScriptParamSystem::TakeContextSlot(thread), 2);
  EXPECT_EQ(ScriptParamSystem::TakeContextSlot(-1), -1);
  EXPECT_EQ(ScriptParamSystem::TakeContextSlot(kScriptParamThreadSlots), -1);
}

TEST_F(ScriptParamTest, AnEleventhThreadTakesSlotZero) {
  std::vector<int32_t> slots;
  for (int32_t i = 0; i < 11; ++i) {
    int32_t first = -1;
    int32_t again = -1;
    std::thread t([&] {
      first = ScriptParamSystem::GetThreadSlot();
      again = ScriptParamSystem::GetThreadSlot();
    });
    t.join();
    EXPECT_EQ(first, again);
    slots.push_back(first);
  }
  EXPECT_EQ(slots, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
}

TEST_F(ScriptParamTest, SettersStoreFromSlotKAndStopAtTheLastArgument) {
  const int32_t thread = ScriptParamSystem::GetThreadSlot();
  const int32_t context = ScriptParamSystem::TakeContextSlot(thread);
  ScriptParamArg* args = ClearScriptParamArgs(thread, context);
  args[7].ref.SetBattleUnit(args);
  SetScriptParamIntArgs3(thread, context, 6, 1, 2, 3);
  EXPECT_EQ(args[6].value, 1);
  EXPECT_EQ(args[7].value, 2);
  EXPECT_TRUE(args[7].ref.IsNull());
  int marker = 0;
  SetScriptParamRefInt2(thread, context, 1, &marker, 8, 9);
  EXPECT_EQ(args[1].ref.kind, 7);
  EXPECT_EQ(args[1].ref.target.pointer, &marker);
  EXPECT_EQ(args[1].ref.target.serial, 0u);
  EXPECT_EQ(args[1].value, 0);
  EXPECT_EQ(args[2].value, 8);
  EXPECT_EQ(args[3].value, 9);
  SetScriptParamIntArgs5(thread, context, 0, 10, 11, 12, 13, 14);
  SetScriptParamRefInt4(thread, context, 4, nullptr, 5, 6, 7, 8);
  EXPECT_EQ(args[3].value, 13);
  EXPECT_TRUE(args[4].ref.IsNull());
  EXPECT_EQ(args[5].value, 5);
  EXPECT_EQ(args[7].value, 7);
  // Six ints from slot 2: the object there cleared, slot 1 untouched.
  args[2].ref.SetBattleUnit(args);
  SetScriptParamIntArgs6(thread, context, 2, 21, 22, 23, 24, 25, 26);
  EXPECT_EQ(args[1].value, 11);
  EXPECT_TRUE(args[2].ref.IsNull());
  for (int32_t k = 2; k < 8; ++k) EXPECT_EQ(args[k].value, 19 + k);
  SetScriptParamIntArgs(thread, -1, 0, 1, 2);  // out of range: nothing
  ScriptParamSystem::FreeContextSlot(thread, context);
}

// ---- The evaluators of the process-wide system ----

class GlobalScriptParams : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_script_params::ResetSlots();
    ASSERT_TRUE(GetScriptParamSystem()->Init(kScriptParamCount, 1024, &heap_.pool()));
    // Parameter 100: arg0 * 1000 + arg1 + arg5; parameter 101: whether the
    // reference of the argument that argument 0 names is null.
    sp_test::SetTokens(*GetScriptParamSystem(), 100,
                       {Op(1), Op(1), Op(3), Bi(0), 0, 1000, Bi(0), 1, Bi(0), 5});
    sp_test::SetTokens(*GetScriptParamSystem(), 101, {Bi(2), Bi(0), 0});
  }
  void TearDown() override {
    GetScriptParamSystem()->Init(0, 0, nullptr);
    testing_script_params::ResetSlots();
  }
  Heap heap_{2u << 20};
};

TEST_F(GlobalScriptParams, EachFormFillsItsSlots) {
  ObjectRef object;
  int marker = 0;
  object.SetBattleUnit(&marker);
  EXPECT_EQ(GetScriptParam(100), 0);
  EXPECT_EQ(GetScriptParam1(100, 3), 3000);
  EXPECT_EQ(GetScriptParam2(100, 3, 4), 3004);
  EXPECT_EQ(GetScriptParam3(100, 3, 4, 5), 3004);
  EXPECT_EQ(GetScriptParam4(100, 3, 4, 5, 6), 3004);
  EXPECT_EQ(GetScriptParam5(100, 3, 4, 5, 6, 7), 3004);
  EXPECT_EQ(GetScriptParam6(100, 3, 4, 5, 6, 7, 8), 3012);
  EXPECT_EQ(GetScriptParamRef(100, object), 0);
  EXPECT_EQ(GetScriptParamForObject(100, object, 4), 4);
  EXPECT_EQ(GetScriptParamRef5(100, object, 4, 0, 0, 0, 9), 13);
  EXPECT_EQ(GetScriptParamIntRefRefInt(100, 2, object, object, 1), 2000);
  EXPECT_EQ(GetScriptParamIntRefRefInt2(100, 2, object, object, 1, 1), 2000);
  // The object goes to slot 0; every slot not filled is cleared.
  EXPECT_EQ(GetScriptParamRef(101, object), 0);
  EXPECT_EQ(GetScriptParam1(101, 0), 1);
  EXPECT_EQ(GetScriptParam2(101, 1, 0), 1);
  EXPECT_EQ(GetScriptParam(999999), 0);
}

TEST_F(GlobalScriptParams, ThreadsEvaluatingAtOnceKeepTheirArguments) {
  // Twelve threads: more than there are thread slots, so some share one.
  constexpr int32_t kThreads = 12;
  std::atomic<int32_t> wrong{0};
  std::vector<std::thread> threads;
  for (int32_t t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &wrong] {
      for (int32_t i = 0; i < 2000; ++i) {
        if (GetScriptParam2(100, t, i % 1000) != t * 1000 + i % 1000) wrong.fetch_add(1);
      }
    });
  }
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
