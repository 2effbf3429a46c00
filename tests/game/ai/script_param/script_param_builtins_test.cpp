// The built-ins: those that read the arguments themselves, the fallback of
// the object families, and the families over world records.

#include <gtest/gtest.h>

#include "game/ai/script_param/script_param_builtins.h"
#include "game/ai/script_param/script_param_world.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/unit.h"
#include "tests/game/ai/script_param/script_param_fixture.h"
#include "tests/support/test_world.h"

namespace {

using sp_test::Bi;
using sp_test::ScriptParamTest;

class ScriptParamBuiltinTest : public ScriptParamTest {
 protected:
  // Built-in k on argument index, with the arguments set by fill.
  template <class Fill>
  int32_t Builtin(int32_t k, int32_t index, Fill fill) {
    Set(0, {Bi(k), index});
    const int32_t thread = ScriptParamSystem::GetThreadSlot();
    const int32_t context = ScriptParamSystem::TakeContextSlot(thread);
    ScriptParamArg* args = ClearScriptParamArgs(thread, context);
    fill(args);
    return system_.Evaluate(0, thread, context);
  }
  int32_t Builtin(int32_t k, int32_t index) {
    return Builtin(k, index, [](ScriptParamArg*) {});
  }
};

TEST_F(ScriptParamBuiltinTest, IntegerAndReferenceBuiltins) {
  EXPECT_EQ(Builtin(0, 3, [](ScriptParamArg* a) { a[3].value = -5; }), -5);
  EXPECT_EQ(Builtin(1, 0), -1);  // null reference
  EXPECT_EQ(Builtin(2, 0), 1);   // cleared argument
  int marker = 0;
  EXPECT_EQ(Builtin(2, 6, [&](ScriptParamArg* a) { a[6].ref.SetBattleUnit(&marker); }), 0);
  // An index outside 0-7 reads an empty argument.
  EXPECT_EQ(Builtin(0, 8, [](ScriptParamArg* a) { a[0].value = 4; }), 0);
  EXPECT_EQ(Builtin(2, -1), 1);
  EXPECT_EQ(Builtin(1, 100), -1);
}

TEST_F(ScriptParamBuiltinTest, ObjectFamiliesFallBackToOne) {
  // A null reference resolves to nothing for any family that needs an
  // object: castle, officer, unit, battle unit, point, kind-12, tribe.
  for (int32_t k : {3, 5, 8, 13, 28, 37, 54, 59, 77, 81, 123, 141, 153, 215, 240, 264, 274, 284}) {
    EXPECT_EQ(Builtin(k, 0), 1) << k;
  }
  // A battle unit reference gives no officer, castle or unit either.
  int marker = 0;
  for (int32_t k : {6, 29, 59, 81, 264}) {
    EXPECT_EQ(Builtin(k, 1, [&](ScriptParamArg* a) { a[1].ref.SetBattleUnit(&marker); }), 1) << k;
  }
}

TEST(ScriptParamBuiltinTable, Families) {
  using F = ScriptParamFamily;
  struct Row {
    int32_t first;
    int32_t last;
    F family;
  };
  const Row rows[] = {
      {0, 0, F::Integer},       {1, 2, F::Reference},    {3, 7, F::UnitAny},     {8, 23, F::Unit},
      {24, 27, F::World},       {28, 58, F::Castle},     {59, 122, F::Officer},  {123, 152, F::BattleUnit},
      {153, 156, F::BattlePoint}, {157, 163, F::BattleUnit}, {164, 214, F::Castle}, {215, 215, F::Corps},
      {216, 220, F::Castle},    {221, 225, F::BattleUnit}, {226, 228, F::Castle}, {229, 229, F::BattleUnit},
      {230, 231, F::Officer},   {232, 237, F::Unit},     {238, 239, F::Castle},  {240, 259, F::Kind12},
      {260, 263, F::Castle},    {264, 268, F::Tribe},    {269, 284, F::BattleUnit},
  };
  int32_t next = 0;
  for (const Row& r : rows) {
    ASSERT_EQ(r.first, next);
    for (int32_t k = r.first; k <= r.last; ++k) EXPECT_EQ(GetScriptParamBuiltinFamily(k), r.family) << k;
    next = r.last + 1;
  }
  EXPECT_EQ(next, kScriptParamBuiltinCount);
  EXPECT_FLOAT_EQ(EvaluateScriptParamBuiltin(285, 0, ScriptParamSlots{0, 0}), 0.0f);
}

// ---- Built-ins over world records ----


class ScriptParamWorldTest : public ScriptParamBuiltinTest {
 protected:
  void SetUp() override {
    ScriptParamBuiltinTest::SetUp();
    world_ = &TestWorld();
    world_->ResetWorld(0);
  }
  void TearDown() override {
    world_->ResetWorld(0);
    ScriptParamBuiltinTest::TearDown();
  }
  int32_t On(int32_t k, const ObjectRef& ref) {
    return Builtin(k, 2, [&](ScriptParamArg* a) { a[2].ref = ref; });
  }
  CWorldDatabase* world_ = nullptr;
};

TEST_F(ScriptParamWorldTest, OfficerBuiltinsNeedAnOfficer) {
  bushou* officer = world_->GetBushou(5);
  officer->birth_year = 1534;
  officer->death_year = 1582;
  officer->ability_base[2] = 87;
  officer->status = 7;
  officer->flags = (uint64_t{5} << 3) | (uint64_t{1} << 29);
  ObjectRef ref;
  ref.SetOfficer(officer);
  castle* c = world_->GetCastle(12);
  ObjectRef castleRef;
  castleRef.SetCastle(c);

  struct Case {
    int32_t builtin;
    int32_t officer;
    int32_t castle;
  };
  const Case cases[] = {
      {59, 1534, 1}, {61, 1582, 1}, {64, 5, 1}, {67, 87, 1}, {77, 0, 1}, {81, 10, 1},
      {84, 7, 1},    {85, 5, 1},    {93, 1, 1}, {95, 0, 1},  {114, 1, 1}, {116, 5, 1},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(On(k.builtin, ref), k.officer) << k.builtin;
    EXPECT_EQ(On(k.builtin, castleRef), k.castle) << k.builtin;
  }
}

TEST_F(ScriptParamWorldTest, CastleBuiltinsFollowTheReferenceToItsCastle) {
  castle* c = world_->GetCastle(12);
  c->durability = 900;
  c->soldiers = 4321;
  c->province_index = 77;
  ObjectRef ref;
  ref.SetCastle(c);
  const int32_t index = c->GetIndex();
  EXPECT_EQ(On(29, ref), 900);
  EXPECT_EQ(On(34, ref), 4321);
  EXPECT_EQ(On(238, ref), 4321);
  EXPECT_EQ(On(54, ref), 77);
  EXPECT_EQ(On(36, ref), 1);
  EXPECT_EQ(On(37, ref), 0);
  for (int32_t k = 164; k <= 214; ++k) EXPECT_EQ(On(k, ref), index) << k;
  // An officer's castle answers for him.
  bushou* officer = world_->GetBushou(8);
  officer->location.SetCastle(c);
  ObjectRef officerRef;
  officerRef.SetOfficer(officer);
  EXPECT_EQ(On(45, officerRef), index);
  // Without a castle, the fallback.
  EXPECT_EQ(On(45, ObjectRef()), 1);

  // The castle's lord, else the head officer of its district.
  EXPECT_EQ(GetScriptParamCastleLord(*c), world_->GetBushou(2980 + 77));
  c->lord = officer;
  EXPECT_EQ(GetScriptParamCastleLord(*c), officer);
  EXPECT_EQ(On(220, ref), 0);  // the lord is not a valid officer
}

TEST_F(ScriptParamWorldTest, AStaleUnitIsAUnitOnlyWithoutTheSerialTest) {
  unit* u = world_->AllocateUnit();
  ASSERT_NE(u, nullptr);
  ObjectRef ref;
  ref.SetUnit(u);
  EXPECT_EQ(On(12, ref), u->GetIndex());
  EXPECT_EQ(On(5, ref), 0);
  EXPECT_EQ(On(13, ref), 0);
  world_->ReleaseUnit(u);  // the slot's serial changes
  EXPECT_EQ(On(12, ref), 1);
  EXPECT_EQ(On(13, ref), 1);
  EXPECT_EQ(On(5, ref), 0);
  EXPECT_EQ(On(7, ref), 0);
}

TEST_F(ScriptParamWorldTest, Kind12ObjectsAnswerThroughTheirOfficer) {
  kind21* proposal = world_->GetKind21(3);
  ASSERT_NE(proposal, nullptr);
  ObjectRef ref;
  ref.SetProposal(proposal);
  proposal->officer = nullptr;
  EXPECT_EQ(On(244, ref), 1);
  proposal->officer = world_->GetBushou(40);
  EXPECT_EQ(On(244, ref), 40);
  EXPECT_EQ(On(259, ref), 40);
  ObjectRef officerRef;
  officerRef.SetOfficer(world_->GetBushou(40));
  EXPECT_EQ(On(240, officerRef), 1);
}

TEST(ScriptParamBattleUnit, StrengthTest) {
  struct Case {
    bool ready;
    uint32_t flags;
    int32_t newest;
    int32_t previous;
    int32_t threshold;
    bool expected;
  };
  const Case cases[] = {
      {true, 0, 100, 90, 46, true},    // 150 * 10 / 32 = 46
      {true, 0, 100, 90, 47, false},
      {true, 0, 90, 100, -46, true},   // truncated toward zero
      {true, 0, 90, 100, -45, false},
      {false, 0, 100, 90, 0, false},
      {true, 1u << 2, 100, 90, 0, false},
      {true, 1u << 26, 100, 90, 0, false},
      {true, 1u << 31, 100, 90, 0, false},
      {true, 1u << 3, 100, 90, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BattleUnitStrengthTest(c.ready, c.flags, c.newest, c.previous, c.threshold), c.expected)
        << c.newest << " " << c.previous << " " << c.threshold << " " << c.flags;
  }
}

}  // namespace
