#include "game/rules/record_validity.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/base/save_archive.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/castle.h"
#include "game/data/records/kuni.h"
#include "game/data/records/province.h"
#include "game/rules/record_accessors.h"
#include "game/data/records/rules_fields.h"
#include "game/rules/unit_queries.h"
#include "game/system/game_options.h"
#include "tests/support/test_world.h"

namespace {

class RecordValidityTest : public PlayWorldTest {};

// The validity rule of each record kind at the edge of its bound.
TEST_F(RecordValidityTest, EachKindIsValidWithinItsBound) {
  CWorldDatabase& w = world();
  struct Row {
    const char* kind;
    std::function<void(bool)> set;  // true: just inside, false: just outside
    const CWorldObject* record;
  };
  title* r19 = w.GetKind19(0);
  kind20* r20 = w.GetKind20(0);
  kind22* r22 = w.GetKind22(0);
  kind25* r25 = w.GetKind25(0);
  kind26* r26 = w.GetKind26(0);
  battlefield* r27 = w.GetBattlefield(0);
  kind29* r29 = w.GetKind29(0);
  kind32* r32 = w.GetKind32(0);
  seisaku* r33 = w.GetSeisaku(0);
  settlement* r36 = w.GetSettlement(0);
  facility* r37 = w.GetFacility(0);
  mibun* r38 = w.GetMibun(0);
  district_action* r39 = w.GetDistrictAction(0);
  tokusei* r42 = w.GetTokusei(0);
  kind43* r43 = w.GetKind43(0);
  tendency* r44 = w.GetTendency(0);
  lords_order* r45 = w.GetLordsOrder(0);
  kind24* r24 = w.GetKind24(0);
  kind28* r28 = w.GetKind28(0);
  kind47* r47 = w.GetKind47(0);
  province* d = w.GetProvince(0);
  const Row rows[] = {
      {"19: 0-270", [&](bool in) { r19->id = in ? 270 : 271; }, r19},
      {"20: below 100", [&](bool in) { r20->id = in ? 99 : 100; }, r20},
      {"22: below 102", [&](bool in) { r22->id = in ? 101 : 102; }, r22},
      {"25: below 4", [&](bool in) { r25->id = in ? 3 : 4; }, r25},
      {"26: at most 10", [&](bool in) { r26->id = in ? 10 : 11; }, r26},
      {"27: below 30", [&](bool in) { r27->header[0] = in ? 29 : 30; }, r27},
      {"29: not negative", [&](bool in) { r29->id = in ? 0 : -1; }, r29},
      {"32: below 799", [&](bool in) { r32->id = in ? 798 : 799; }, r32},
      {"33: category byte", [&](bool in) { r33->id = in ? 0 : 255; }, r33},
      {"36: type below 20", [&](bool in) { r36->type = in ? 19 : 20; }, r36},
      {"37: 0-49 with a name", [&](bool in) { r37->id = 49, r37->first = in ? 1 : 0; }, r37},
      {"38: below 8", [&](bool in) { r38->id = in ? 7 : 8; }, r38},
      {"39: not negative", [&](bool in) { r39->scope = in ? 0 : -1; }, r39},
      {"42: below 255", [&](bool in) { r42->id = in ? 254 : 255; }, r42},
      {"43: id not negative", [&](bool in) { r43->key = in ? 0 : -1; }, r43},
      {"44: byte not negative", [&](bool in) { r44->id = in ? 127 : 128; }, r44},
      {"45: id and a value above 0", [&](bool in) { r45->id = 3, r45->value1 = in ? 1 : 0; }, r45},
      {"24: first pointer", [&](bool in) { r24->district = in ? d : nullptr; }, r24},
      {"28: second pointer", [&](bool in) { r28->first = nullptr, r28->second = in ? d : nullptr; }, r28},
      {"47: both pointers", [&](bool in) { r47->refs[0] = d, r47->refs[1] = in ? d : nullptr; }, r47},
  };
  for (const Row& row : rows) {
    row.set(true);
    EXPECT_TRUE(row.record->IsValid()) << row.kind;
    row.set(false);
    EXPECT_FALSE(row.record->IsValid()) << row.kind;
  }
}

TEST_F(RecordValidityTest, AGoneTribeStillExists) {
  tribe* t = world().GetTribe(3);
  t->id = 299;
  t->home = world().GetProvince(1);
  EXPECT_TRUE(t->IsValid());
  t->state |= 1;
  EXPECT_FALSE(t->IsValid());
  EXPECT_TRUE(t->Exists());
  t->id = 300;
  EXPECT_FALSE(t->Exists());
}

TEST_F(RecordValidityTest, PlayDataTests) {
  play_data& p = play();
  EXPECT_FALSE(p.IsValid());  // the empty date
  p.current_date = GameDate(1560, 1, 1, 0);
  EXPECT_TRUE(p.IsValid());

  // The tutorial set has 81 bits: bit 81 is never shown.
  TutorialBits(p)[2] = (1u << 17) | (1u << 16);
  EXPECT_TRUE(IsTutorialShown(p, 80));
  EXPECT_FALSE(IsTutorialShown(p, 81));
  EXPECT_FALSE(IsTutorialShown(p, -1));

  BitSet88(p)[2] = 1u << 23;
  BitSet88(p)[2] |= 1u << 24;
  EXPECT_TRUE(TestSet88(p, 87));
  EXPECT_FALSE(TestSet88(p, 88));
  BitSet100(p)[3] = (1u << 3) | (1u << 4);
  EXPECT_TRUE(TestSet100(p, 99));
  EXPECT_FALSE(TestSet100(p, 100));

  EXPECT_FALSE(IsFoundedFlagSet(p));
  FoundedFlag(p) = 1;
  EXPECT_TRUE(IsFoundedFlagSet(p));

  EXPECT_FALSE(HasUserName(p, 199));
  p.name_table3[199][0] = u'A';
  EXPECT_TRUE(HasUserName(p, 199));
  EXPECT_FALSE(HasUserName(p, 200));
  EXPECT_FALSE(HasUserName(p, -1));

  // Value A is read as a signed 32-bit number.
  p.randomBase = 0xFFFFFFFEu;
  EXPECT_EQ(GetValueA(p), -2);
  p.randomBase = 40503;
  EXPECT_EQ(GetValueA(p), 40503);
}

TEST_F(RecordValidityTest, UnitFlagGetters) {
  unit* u = Unit(nullptr);
  using Getter = bool (*)(const unit*);
  const struct {
    Getter get;
    int32_t bit;
  } getters[] = {{FlagBit0, 0}, {FlagBit2, 2}, {FlagBit3, 3}, {FlagBit4, 4}, {FlagBit6, 6}, {FlagBit12, 12}};
  for (const auto& g : getters) {
    u->flags = ~(1u << g.bit);
    EXPECT_FALSE(g.get(u)) << g.bit;
    u->flags = 1u << g.bit;
    EXPECT_TRUE(g.get(u)) << g.bit;
    EXPECT_FALSE(g.get(nullptr));
  }
  EXPECT_TRUE(IsActive(u));
  u->state_flags |= 1u << 6;
  EXPECT_TRUE(ArmyFlagBit6(u));
  EXPECT_FALSE(ArmyFlagBit6(nullptr));
  u->serial = 0;
  EXPECT_FALSE(IsActive(u));  // the in-use bit alone is not enough
}

TEST_F(RecordValidityTest, SupportArmiesPurposesAndOfficers) {
  bushou* lord = Officer(10);
  daimyou* clan = Clan(lord);
  gundan* corps = Corps(clan, lord);
  unit* u = Unit(corps);
  EXPECT_FALSE(IsSupportArmy(u));
  UnitLeaderOverride(*u) = Corps(clan, Officer(11));
  EXPECT_TRUE(IsSupportArmy(u));
  u->owner.Clear();
  EXPECT_FALSE(IsSupportArmy(u));

  ObjectRef target;
  target.SetCastle(world().GetCastle(3));
  EXPECT_FALSE(AnyUnitHasPurposeTarget(4, target));
  u->target = target;
  UnitPurpose(*u) = 4;
  EXPECT_TRUE(AnyUnitHasPurposeTarget(4, target));
  EXPECT_FALSE(AnyUnitHasPurposeTarget(5, target));
  ObjectRef other;
  other.SetCastle(world().GetCastle(4));
  EXPECT_FALSE(AnyUnitHasPurposeTarget(4, other));

  EXPECT_FALSE(HasOfficer(u, lord));
  u->AddOfficer(lord);
  EXPECT_TRUE(HasOfficer(u, lord));
  castle* c = world().GetCastle(3);
  EXPECT_FALSE(HasOfficer(c, lord));
  c->staff[0].push_back(lord);
  EXPECT_TRUE(HasOfficer(c, lord));
}

TEST_F(RecordValidityTest, TraitTendencyAndSmallFlagTests) {
  // Kind flag 6 is the first bit of the second byte.
  EXPECT_TRUE(TestTraitKindFlag(1u << 8, 6));
  EXPECT_FALSE(TestTraitKindFlag(1u << 8, 5));
  EXPECT_TRUE(TestTraitKindFlag(1u << 2, 0));
  EXPECT_FALSE(TestTraitKindFlag(~0u, 8));
  EXPECT_FALSE(TestTraitKindFlag(~0u, -1));
  EXPECT_TRUE(TestTraitScopeFlag(1u << 19, 19));
  EXPECT_FALSE(TestTraitScopeFlag(~0u, 20));

  tendency* t = world().GetTendency(0);
  t->value = 1 << 9;  // the tenth favoured type: 38
  EXPECT_TRUE(FavoursFacility(t, 38));
  EXPECT_FALSE(FavoursFacility(t, 37));
  t->value = 0xFFFF;
  for (int32_t type : {0, 1, 5, 8, 14, 17, 18, 19, 37, 38}) EXPECT_TRUE(FavoursFacility(t, type)) << type;
  for (int32_t type : {2, 3, 20, 39, 49, -1}) EXPECT_FALSE(FavoursFacility(t, type)) << type;
  EXPECT_FALSE(FavoursFacility(nullptr, 0));

  EXPECT_TRUE(TestFlags4(8, 3));
  EXPECT_FALSE(TestFlags4(16, 4));
  EXPECT_TRUE(HasKindByte(7, 3, 7));
  EXPECT_FALSE(HasKindByte(4, 3, 7));
  EXPECT_TRUE(IsKind1Or6(6));
  EXPECT_FALSE(IsKind1Or6(2));
  int a = 0, b = 0, c = 0, d = 0;
  const void* const triple[3] = {&a, &b, &c};
  EXPECT_TRUE(HasObjectInTriple(triple, &c));
  EXPECT_FALSE(HasObjectInTriple(triple, &d));

  ObjectRef ref;
  EXPECT_FALSE(IsKind12(ref));
  EXPECT_FALSE(IsProposal200s(ref));
}

}  // namespace

namespace {

class UnitOrderTest : public PlayWorldTest {
 protected:
  // Orders of the given types from the bottom; the current one is the last.
  unit* UnitWithOrders(std::initializer_list<uint8_t> types) {
    unit* u = Unit(nullptr);
    int32_t i = 0;
    for (uint8_t type : types) u->route_plan.steps[i++].flag = type;
    u->route_plan.count = i - 1;
    return u;
  }
};

TEST_F(UnitOrderTest, OrdersUpToTheCursorIncludeTheCurrentOne) {
  unit* u = UnitWithOrders({1, 3, 9});
  u->route_plan.steps[3].flag = 5;  // above the cursor: not an order of the unit
  const struct {
    int32_t type;
    bool held;
  } cases[] = {{1, true}, {3, true}, {9, true}, {5, false}, {2, false}, {255, false}, {-1, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(HasOrderUpToCursor(u, c.type), c.held) << c.type;
    EXPECT_EQ(UnitRouteHasFlag(*u, c.type), c.held) << c.type;
  }
  EXPECT_EQ(GetCurrentOrderType(u), 9);
  EXPECT_EQ(GetCurrentEntryFlag(*u), 9);
  EXPECT_FALSE(HasOrderUpToCursor(nullptr, 1));
  EXPECT_EQ(GetCurrentOrderType(nullptr), 255);
}

TEST_F(UnitOrderTest, OrdersWithATargetMatchTypeAndTargetUpToTheCursor) {
  unit* u = UnitWithOrders({1, 2, 3});
  castle* c = world().GetCastle(5);
  castle* other = world().GetCastle(6);
  province* d = world().GetProvince(5);
  u->route_plan.steps[1].target.SetCastle(c);
  u->route_plan.steps[2].target.SetProvince(d);
  u->route_plan.steps[3].flag = 2;  // above the cursor
  u->route_plan.steps[3].target.SetCastle(other);
  ObjectRef toC;
  toC.SetCastle(c);
  ObjectRef toOther;
  toOther.SetCastle(other);
  ObjectRef toD;
  toD.SetProvince(d);
  ObjectRef none;
  const struct {
    int32_t type;
    const ObjectRef* target;
    bool held;
  } cases[] = {
      {2, &toC, true},  {3, &toD, true},   {3, &toC, false},  {2, &toD, false},
      {2, &toOther, false},  // only above the cursor
      {1, &none, true},      // the bottom order has no target
      {4, &toC, false},
  };
  for (const auto& c : cases) EXPECT_EQ(HasOrder(u, c.type, *c.target), c.held) << c.type;
  EXPECT_FALSE(HasOrder(nullptr, 1, none));

  // The current entry is the one at the cursor, held inside the eight.
  EXPECT_EQ(GetCurrentEntryData(*u), &u->route_plan.steps[2]);
  EXPECT_EQ(GetCurrentEntryData(*u)->target, toD);
  u->route_plan.count = 4000;
  EXPECT_EQ(GetCurrentEntryData(*u), &u->route_plan.steps[7]);
  u->route_plan.count = -1;
  EXPECT_EQ(GetCurrentEntryData(*u), &u->route_plan.steps[0]);
}

TEST_F(UnitOrderTest, OrderTargetsTravelWithTheUnitInASave) {
  unit* u = UnitWithOrders({1, 2, 9});
  castle* c = world().GetCastle(5);
  province* d = world().GetProvince(6);
  u->route_plan.steps[1].target.SetCastle(c);
  u->route_plan.steps[2].target.SetProvince(d);
  const ObjectRef toC = u->route_plan.steps[1].target;
  const ObjectRef toD = u->route_plan.steps[2].target;
  std::vector<uint8_t> bytes(1 << 16);
  SaveArchive out(239);
  out.OpenMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), kSaveArchiveWrite, false);
  ASSERT_TRUE(u->Serialize(out));
  const uint32_t size = out.GetSize();

  u->route_plan.Reset(u);
  SaveArchive in(239);
  in.OpenMemory(bytes.data(), size, kSaveArchiveRead, false);
  ASSERT_TRUE(u->Serialize(in));
  EXPECT_EQ(in.ErrorCount(), 0);
  EXPECT_EQ(u->route_plan.count, 2);
  EXPECT_EQ(u->route_plan.steps[1].target, toC);
  EXPECT_EQ(u->route_plan.steps[2].target, toD);
  EXPECT_TRUE(HasOrder(u, 9, toD));
  EXPECT_TRUE(u->route_plan.steps[0].target.IsNull());
}

TEST_F(UnitOrderTest, ACursorFromADamagedSaveStaysInsideTheEightSlots) {
  unit* u = UnitWithOrders({1, 2, 3, 4, 5, 6, 8, 10});
  u->route_plan.count = 4000;
  EXPECT_TRUE(HasOrderUpToCursor(u, 10));
  EXPECT_EQ(GetCurrentOrderType(u), 10);
  u->route_plan.count = -3;
  EXPECT_TRUE(HasOrderUpToCursor(u, 1));
  EXPECT_FALSE(HasOrderUpToCursor(u, 2));
  EXPECT_EQ(GetCurrentOrderType(u), 1);
}

TEST_F(UnitOrderTest, AFreshUnitIsIdle) {
  unit* u = Unit(nullptr);
  EXPECT_EQ(GetCurrentOrderType(u), 1);
  EXPECT_TRUE(HasOrderUpToCursor(u, 1));
}

TEST_F(UnitOrderTest, GoalReferenceAndWayList) {
  unit* u = Unit(nullptr);
  castle* c = world().GetCastle(4);
  ObjectRef goal;
  goal.SetCastle(c);
  u->flags = (1u << 5) | (1u << 10) | (1u << 11) | 1u;
  EXPECT_EQ(SetGoalRef(u, goal), 2);
  EXPECT_EQ(u->target, goal);
  EXPECT_EQ(u->flags, 1u);  // the goal flags are cleared, the others kept
  EXPECT_EQ(SetGoalRef(nullptr, goal), 2);

  province* a = world().GetProvince(1);
  province* b = world().GetProvince(2);
  province* d = world().GetProvince(3);
  UnitWayList way;
  way.push_back(a);
  way.push_back(b);
  u->stored_list.push_back(d);
  SetWayList(u, way);
  ASSERT_EQ(u->stored_list.size(), 2u);
  EXPECT_EQ(u->stored_list.begin()->value, a);
  EXPECT_EQ(u->stored_list.begin()->next->value, b);
  EXPECT_TRUE(WayListContains(u->stored_list, b));
  EXPECT_FALSE(WayListContains(u->stored_list, d));
  // The given list keeps its own districts.
  EXPECT_EQ(way.size(), 2u);
  // Assigning the unit's own list keeps it.
  SetWayList(u, u->stored_list);
  EXPECT_EQ(u->stored_list.size(), 2u);
  EXPECT_EQ(GetNextWaypoint(u), a);
}

TEST_F(RecordValidityTest, ProposalSecondObjectAndRendezvous) {
  kind21* proposal = world().GetKind21(4);
  EXPECT_TRUE(HasNoSecondObject(proposal));
  gundan* corps = world().AllocateCorps();
  proposal->corps.Set(corps);
  EXPECT_FALSE(HasNoSecondObject(proposal));
  EXPECT_FALSE(HasNoSecondObject(nullptr));

  unit* u = Unit(nullptr);
  unit* member = Unit(nullptr);
  province* target = world().GetProvince(8);
  EXPECT_FALSE(IsRendezvousSet(u));
  u->battle_group.district = target;
  EXPECT_FALSE(IsRendezvousSet(u));  // no members
  WeakRef<unit> ref;
  ref.Set(member);
  u->battle_group.units.push_back(ref);
  target->map_anchor = -1;
  EXPECT_FALSE(IsRendezvousSet(u));  // the target is not a valid district
  target->map_anchor = 0;
  EXPECT_TRUE(IsRendezvousSet(u));
  u->battle_group.district = nullptr;
  EXPECT_FALSE(IsRendezvousSet(u));
  EXPECT_FALSE(IsRendezvousSet(nullptr));
}

TEST_F(RecordValidityTest, NoFieldBattleIsInNoState) { EXPECT_FALSE(IsBattleInStates6To15()); }

TEST_F(RecordValidityTest, OptionsAreRuleSwitchesOneToThree) {
  SystemData& system = SystemData::GetInstance();
  const uint64_t saved = system.GetCurrentOptions().GetRuleSwitches();
  using Test = bool (*)();
  const Test tests[3] = {TestOption1, TestOption2, TestOption3};
  for (int32_t n = 0; n < 5; ++n) {
    for (int32_t s = 0; s < 5; ++s) system.SetRuleSwitch(s, s == n);
    for (int32_t t = 0; t < 3; ++t) EXPECT_EQ(tests[t](), n == t + 1) << "switch " << n << " option " << t + 1;
  }
  for (int32_t s = 0; s < 5; ++s) system.SetRuleSwitch(s, ((saved >> s) & 1u) != 0);
}

}  // namespace
