// The expression store: set-up, the node pool, building a record's tokens
// into a placed tree and giving its nodes back.

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/ai/script_param/script_param_fixture.h"

namespace {

using sp_test::Bi;
using sp_test::Heap;
using sp_test::Op;
using sp_test::ScriptParamTest;

std::vector<int32_t> Depths(const ScriptParamExpr& entry) {
  std::vector<int32_t> out;
  for (const ScriptParamNode* n = &entry.head; n != nullptr; n = n->next) out.push_back(n->depth);
  return out;
}

TEST_F(ScriptParamTest, EveryParameterStartsEmptyAndEvaluatesToZero) {
  EXPECT_EQ(system_.GetCount(), kScriptParamCount);
  EXPECT_TRUE(system_.IsReady());
  for (int32_t i : {0, 1, 1700, kScriptParamCount - 1}) {
    const ScriptParamExpr* entry = system_.GetEntry(i);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->head.token, kScriptParamEmptyToken);
    EXPECT_EQ(entry->head.depth, -1);
    EXPECT_FALSE(entry->HasExpression());
    EXPECT_EQ(Eval(i), 0);
  }
  EXPECT_EQ(system_.GetEntry(kScriptParamCount), nullptr);
  EXPECT_EQ(system_.GetPool().Capacity(), kNodes);
  EXPECT_EQ(system_.GetPool().UsedCount(), 0);
}

TEST_F(ScriptParamTest, BuildingPlacesTheTreeByDepth) {
  Set(1, {5});
  EXPECT_EQ(system_.GetEntry(1)->head.token, Op(0));
  EXPECT_EQ(Depths(*system_.GetEntry(1)), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(Eval(1), 5);

  Set(2, {Op(1), 3, 4});
  EXPECT_EQ(Depths(*system_.GetEntry(2)), (std::vector<int32_t>{0, 1, 2, 2}));
  EXPECT_EQ(Eval(2), 7);

  // (2 * 3) + 4: the second operand of the sum is found past the product.
  Set(3, {Op(1), Op(3), 2, 3, 4});
  const ScriptParamExpr& e = *system_.GetEntry(3);
  EXPECT_EQ(Depths(e), (std::vector<int32_t>{0, 1, 2, 3, 3, 2}));
  const ScriptParamNode* sum = e.Root();
  EXPECT_EQ(sum->FindOperand(0)->token, Op(3));
  EXPECT_EQ(sum->FindOperand(1)->token, 4);
  EXPECT_EQ(sum->FindOperand(2), nullptr);
  EXPECT_EQ(Eval(3), 10);

  // A choice whose branches are trees of their own.
  Set(4, {Op(6), Op(13), Bi(0), 0, 10, Op(3), 2, 50, Op(2), 0, 1});
  EXPECT_EQ(Eval(4, {11}), 100);
  EXPECT_EQ(Eval(4, {9}), -1);
}

TEST_F(ScriptParamTest, TokensAfterACompleteTreeStayUnplaced) {
  Set(5, {Op(24), -8, 6, 7});
  EXPECT_EQ(Depths(*system_.GetEntry(5)), (std::vector<int32_t>{0, 1, 2, -1, -1}));
  EXPECT_EQ(Eval(5), 8);
  EXPECT_EQ(system_.GetPool().UsedCount(), 4);
}

TEST_F(ScriptParamTest, ReleasingGivesEveryNodeBack) {
  // Literal 0 nodes go back like any other.
  Set(6, {Op(1), 0, Op(3), 0, 7});
  EXPECT_EQ(system_.GetPool().UsedCount(), 5);
  Set(6, {Op(2), 9, 0});
  EXPECT_EQ(system_.GetPool().UsedCount(), 3);
  EXPECT_EQ(Eval(6), 9);
  system_.ReleaseChain(system_.GetEntry(6));
  EXPECT_EQ(system_.GetPool().UsedCount(), 0);
  EXPECT_FALSE(system_.GetEntry(6)->HasExpression());
  EXPECT_EQ(system_.GetEntry(6)->head.token, kScriptParamEmptyToken);
  EXPECT_EQ(Eval(6), 0);
}

TEST(ScriptParamStore, AnExhaustedPoolDropsTokensAndEvaluationStaysInTheChain) {
  Heap heap(1u << 20);
  ScriptParamSystem system;
  ASSERT_TRUE(system.Init(10, 3, &heap.pool()));
  const std::vector<int32_t> tokens = {Op(1), Op(1), 3, 4, 5};
  ASSERT_EQ(system.BuildExpression(system.GetEntry(0), tokens.data(), 5), 1);
  int32_t stored = 0;
  for (const ScriptParamNode* n = system.GetEntry(0)->Root(); n != nullptr; n = n->next) ++stored;
  EXPECT_EQ(stored, 3);
  EXPECT_EQ(system.GetPool().FreeCount(), 0);
  // (3 + missing) + missing: a missing operand reads as INT32_MIN, and the
  // sum leaves the int32 range.
  testing_script_params::ResetSlots();
  EXPECT_EQ(sp_test::EvaluateWith(system, 0), INT32_MIN);
}

TEST(ScriptParamStore, InitFailsWithoutRoomAndStartsOverWhenRepeated) {
  EXPECT_EQ(kScriptParamStartupError, 8192);
  // The heaps outlive the system, which gives its blocks back to them.
  Heap small(256u << 10);
  Heap heap(4u << 20);
  ScriptParamSystem system;
  EXPECT_FALSE(system.Init(kScriptParamCount, kScriptParamNodeCount, nullptr));
  EXPECT_EQ(ScriptParamSystem::Init(&system, kScriptParamCount, kScriptParamNodeCount, nullptr), 0);
  EXPECT_EQ(ScriptParamSystem::Init(nullptr, kScriptParamCount, kScriptParamNodeCount, nullptr), 0);

  // Room for the table but not for the nodes, then for neither.
  EXPECT_FALSE(system.Init(kScriptParamCount, kScriptParamNodeCount, &small.pool()));
  EXPECT_FALSE(system.Init(100000, 16, &small.pool()));
  EXPECT_EQ(system.GetPool().Capacity(), 0);

  ASSERT_EQ(ScriptParamSystem::Init(&system, kScriptParamCount, kScriptParamNodeCount, &heap.pool()), 1);
  const std::vector<int32_t> tokens = {Op(1), 1, 2};
  system.BuildExpression(system.GetEntry(7), tokens.data(), 3);
  EXPECT_EQ(system.GetPool().UsedCount(), 3);
  ASSERT_TRUE(system.Init(50, 10, &heap.pool()));
  EXPECT_EQ(system.GetCount(), 50);
  EXPECT_EQ(system.GetPool().UsedCount(), 0);
  EXPECT_FALSE(system.GetEntry(7)->HasExpression());
}

}  // namespace
