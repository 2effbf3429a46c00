// Spending, the fief-task figures of a district, its live tribe and
// nearest district, an old province's control share, the armies standing
// in a district, marriage between kin, and the speakers of log records.

#include "game/data/records/record_helpers.h"

#include <gtest/gtest.h>

#include "game/base/object_ref.h"
#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/log_data.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/kuni.h"
#include "game/data/save/post_load_fixup.h"
#include "tests/support/district_world.h"

namespace {

using district_test::DistrictWorldTest;

class RecordHelpersTest : public DistrictWorldTest {};

TEST_F(RecordHelpersTest, SpendingClampsTheFundsAndTheStock) {
  corps_->money = 100;
  SpendFunds(corps_, 30);
  EXPECT_EQ(corps_->money, 70);
  SpendFunds(corps_, 500);
  EXPECT_EQ(corps_->money, 0);
  corps_->money = 9'999'990;
  SpendFunds(corps_, -50);  // a negative amount raises them, to the cap
  EXPECT_EQ(corps_->money, 10'000'000);
  SpendFunds(nullptr, 5);
  SpendFundsCounted(corps_, 10, -1);
  EXPECT_EQ(corps_->money, 9'999'990);
  home_->stock = 40;
  EXPECT_EQ(SpendStock(home_, 60, -1), 60);
  EXPECT_EQ(home_->stock, 0);
  home_->stock = 40;
  EXPECT_EQ(SpendStock(home_, 10, 3), 0);
  EXPECT_EQ(home_->stock, 30);
}

TEST_F(RecordHelpersTest, FiefTaskFigures) {
  province* d = Ruled(0, home_);
  d->task_types[0] = 8;
  d->task_targets[0] = 12;
  d->task_types[1] = 0;
  d->task_targets[1] = 3;
  d->task_days[1] = 7;
  d->task_parameter = 200;
  EXPECT_EQ(GetDevelopTaskSlot(d), 3);
  EXPECT_EQ(GetTaskParameter(d), -56);
  EXPECT_EQ(GetTaskDaysLeft(d, 1), 7);
  EXPECT_EQ(GetTaskDaysLeft(d, 3), 200);
  EXPECT_EQ(GetTaskDaysLeft(d, 4), 0);
  EXPECT_EQ(GetTaskTarget(d, 0), 12);
  EXPECT_EQ(GetTaskTarget(d, 3), -1);
  // Only the first development task counts as the slot's target; any of
  // them keeps the slot from being free.
  EXPECT_TRUE(IsSlotTaskTarget(d, 12));
  EXPECT_FALSE(IsSlotTaskTarget(d, 3));
  EXPECT_FALSE(IsSlotTaskTarget(d, 20));
  EXPECT_FALSE(IsSlotFreeOfDevelopTask(d, 3));
  EXPECT_TRUE(IsSlotFreeOfDevelopTask(d, 4));
  settlement* s = world().GetSettlement(5);
  s->value_c = -20;
  s->value_d = -1;
  EXPECT_EQ(GetSettlementFigureA(s), -20);
  EXPECT_EQ(GetSettlementFigureB(s), 65535);
  EXPECT_EQ(GetSettlementFigureA(world().GetSettlement(60)), -1);
  s->two_bytes[0] = 3;
  s->two_values[0] = 25;
  s->two_bytes[1] = 13;
  s->two_values[1] = 99;
  EXPECT_EQ(GetSettlementEffectValue(d, s, 0), 25);
  EXPECT_EQ(GetSettlementEffectValue(d, s, 1), 0);  // no tribe
  EXPECT_EQ(GetSettlementEffectValue(d, s, 2), 0);
}

TEST_F(RecordHelpersTest, LiveTribesAndTheNearestDistrict) {
  province* a = Ruled(0, home_);
  province* b = Ruled(1, home_);
  a->grid_cell[0] = 10;
  a->grid_cell[1] = 10;
  b->grid_cell[0] = 14;
  b->grid_cell[1] = 10;
  for (int32_t i = 2; i < province::kCapacity; ++i) {
    world().GetProvince(i)->grid_cell[0] = 100000;
  }
  EXPECT_EQ(FindNearestProvince(MapCell{13, 10}), b);
  EXPECT_EQ(FindNearestProvince(MapCell{12, 10}), a);  // a tie: the lower index
  tribe* group = world().GetTribe(0);
  a->resident_tribe = group;
  EXPECT_EQ(GetLiveTribeOf(a), group);
  group->state = 1;
  EXPECT_EQ(GetLiveTribeOf(a), nullptr);
  EXPECT_EQ(GetLiveTribeOf(b), nullptr);
}

TEST_F(RecordHelpersTest, ControlShareNeedsMoreThanHalf) {
  GetDiplomacyMatrix()->Clear();
  kuni* k = world().GetKuni(0);
  k->id = 0;
  gundan* otherCorps = nullptr;
  daimyou* other = LedClan(20, &otherCorps);
  castle* mine = OwnedCastle(1, corps_);
  castle* theirs = OwnedCastle(2, otherCorps);
  k->castles.push_back(mine);
  k->castles.push_back(theirs);
  const struct {
    int32_t mine, theirs, withAllies, share;
  } cases[] = {{51, 49, 0, 1}, {50, 50, 0, 0}, {50, 50, 1, 0}, {49, 51, 1, 2}, {0, 10, 0, 0}};
  for (const auto& c : cases) {
    ControlFirst(mine, c.mine);
    ControlFirst(theirs, c.theirs);
    k->district_count = -1;
    EXPECT_EQ(GetControlShare(k, clan_, other, c.withAllies), c.share) << c.mine << " " << c.withAllies;
  }
}

TEST_F(RecordHelpersTest, MarriageBetweenKinIsRefused) {
  bushou* man = Retainer(40, corps_);
  bushou* woman = Retainer(41, corps_);
  woman->flags |= 2u;
  EXPECT_TRUE(CanWed(man, woman));
  EXPECT_FALSE(CanWed(woman, man));  // a woman is never the first
  EXPECT_FALSE(CanWed(man, man));
  bushou* father = Retainer(42, corps_);
  man->father = father;
  woman->father = father;
  EXPECT_FALSE(CanWed(man, woman));  // the same father
  woman->father = nullptr;
  woman->adoptive_father = man;
  EXPECT_FALSE(CanWed(man, woman));  // he is her second parent
  woman->adoptive_father = nullptr;
  father->mother = woman;
  EXPECT_FALSE(CanWed(man, woman));  // she is his father's mother
  father->mother = nullptr;
  EXPECT_TRUE(CanWed(man, woman));
}

TEST_F(RecordHelpersTest, LogSpeakersDefaultToOfficer2798) {
  logdata record;
  bushou* fallback = world().GetBushou(2798);
  EXPECT_EQ(GetSpeaker(&record), fallback);
  EXPECT_EQ(GetSubject(&record, 0), fallback);
  EXPECT_EQ(GetSubject(&record, 1), nullptr);
  record.subject = clan_->lord;
  record.subject2 = home_;
  EXPECT_EQ(GetSpeaker(&record), clan_->lord);
  EXPECT_EQ(GetSubject(&record, 1), home_);
  EXPECT_EQ(GetSubject(&record, 2), nullptr);
}

TEST_F(RecordHelpersTest, OpenOwnGround) {
  province* d = Ruled(0, home_);
  LordsOrderSlot slot;
  EXPECT_FALSE(IsOpenOwnGround(&slot));
  slot.order_type = 3;
  slot.progress = 0;
  slot.target = d;
  EXPECT_TRUE(IsOpenOwnGround(&slot));
  slot.officer = clan_->lord;
  EXPECT_FALSE(IsOpenOwnGround(&slot));
  slot.officer = nullptr;
  slot.progress = -1;
  EXPECT_FALSE(IsOpenOwnGround(&slot));
}

TEST_F(RecordHelpersTest, SharedAccessorsOfDistrictsOfficersAndRegions) {
  province* d = Ruled(0, home_);
  d->old_province = 255;
  EXPECT_EQ(GetGroupOfObject(d), nullptr);
  EXPECT_EQ(GetRegionOfObject(d), nullptr);
  d->old_province = 3;
  kuni* group = world().GetKuni(3);
  region* area = world().GetRegion(2);
  group->parent_region = area;
  EXPECT_EQ(GetGroupOfObject(d), group);
  EXPECT_EQ(GetRegionOfObject(d), area);
  world().kuniList.clear();
  for (int32_t k = 0; k < 5; ++k) world().kuniList.push_back(world().GetKuni(k));
  world().GetKuni(1)->parent_region = area;
  area->members.push_back(world().GetKuni(4));
  RebuildKuniList(area);
  std::vector<kuni*> members;
  for (auto* n = area->members.begin(); n != nullptr; n = n->next) members.push_back(vlib::ptr_list<kuni*>::value(n));
  EXPECT_EQ(members, (std::vector<kuni*>{world().GetKuni(1), group}));

  // Anchors: the first district on it; none beyond the table.
  GetProvinceAnchors().assign(2, ProvinceAnchor{});
  d->map_anchor = 1;
  EXPECT_EQ(FindProvinceByAnchor(1), d);
  EXPECT_EQ(FindProvinceByAnchor(0), nullptr);
  EXPECT_EQ(FindProvinceByAnchor(2), nullptr);
  GetProvinceAnchors().clear();

  bushou* officer = Retainer(100, corps_);
  EXPECT_EQ(GetServingCorps(officer), corps_);
  EXPECT_EQ(GetServingCorps(d->GetHeadBushou()), corps_);  // his district's castle's corps
  EXPECT_EQ(GetTreasureCount(officer), 0);
  officer->treasures.push_back(world().GetKind10(0));
  officer->treasures.push_back(world().GetKind10(1));
  EXPECT_EQ(GetTreasureCount(officer), 2);
  world().GetKind10(0)->state = 1;
  EXPECT_TRUE(world().GetKind10(0)->IsState1());
  EXPECT_FALSE(world().GetKind10(0)->IsState0());
}

TEST_F(RecordHelpersTest, TheBoundsOfDistrictsGrowOverTheirAnchors) {
  province* a = Ruled(0, home_);
  province* b = Ruled(1, home_);
  province* c = Ruled(2, home_);
  GetProvinceAnchors().assign(3, ProvinceAnchor{});
  const float rects[3][4] = {{10, 10, 20, 30}, {5, 15, 12, 40}, {50, 50, 50, 60}};  // the last is empty
  for (int32_t i = 0; i < 3; ++i) std::copy(rects[i], rects[i] + 4, GetProvinceAnchors()[i].rect);
  a->map_anchor = 0;
  b->map_anchor = 1;
  c->map_anchor = 2;
  vlib::ptr_list<province*> list;
  for (province* d : {a, b, c}) list.push_back(d);
  const float empty[4] = {0, 0, 0, 0};
  float out[4];
  GetProvincesBounds(out, empty, list);
  EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>{5, 10, 20, 40}));
  const float start[4] = {0, 0, 100, 8};
  GetProvincesBounds(out, start, list);
  EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>{0, 0, 100, 40}));
  GetProvinceAnchors().clear();
  GetProvincesBounds(out, start, list);
  EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>(start, start + 4)));
}

// The corps of an officer reference, as the rules' officer kind answers it.
struct OfficerCorpsKind : ObjectRefKind {
  void* GetPointer(const ObjectRef& ref) const override { return ref.target.pointer; }
  gundan* GetCorps(const ObjectRef& ref) const override {
    return static_cast<bushou*>(ref.target.pointer)->corps.Get();
  }
};

TEST_F(RecordHelpersTest, TheFundsOfTheCorpsARecordBelongsTo) {
  OfficerCorpsKind kind;
  SetObjectRefKind(static_cast<int32_t>(ObjectRefKindId::Officer), &kind);
  bushou* officer = Retainer(100, corps_);
  ObjectRef ref;
  ref.SetOfficer(officer);
  EXPECT_EQ(GetCorpsOf(ref), corps_);
  corps_->money = 100;
  SpendFundsOf(ref, 30, -1);
  EXPECT_EQ(corps_->money, 70);
  SpendFundsOf(ObjectRef(), 30, -1);  // no record: no corps
  EXPECT_EQ(corps_->money, 70);
  SetObjectRefKind(static_cast<int32_t>(ObjectRefKindId::Officer), nullptr);
}

TEST_F(RecordHelpersTest, IncomingUnitSlotsArePrunedOfUnitsPlacedElsewhere) {
  province* d = Ruled(0, home_);
  unit* army = Unit(corps_);
  EXPECT_EQ(GetIncomingUnitSlots(d), &d->unit_slots[4]);
  EXPECT_EQ(GetIncomingUnitSlots(nullptr), nullptr);
  d->unit_slots[6].Set(army);
  d->unit_slots[1].Set(army);  // a stationed slot is not an incoming one
  EXPECT_TRUE(HasIncomingUnit(d, army));
  // Without the unit rules a unit is placed nowhere: not in the slots of
  // its placed district, and pruned from every incoming slot.
  EXPECT_FALSE(IsInPlacedProvinceSlots(army));
  PruneIncomingUnitSlots(d);
  EXPECT_EQ(d->unit_slots[6].Get(), nullptr);
  EXPECT_EQ(d->unit_slots[1].Get(), army);
  PruneIncomingUnitSlots(nullptr);
}

// The map's roads: a route value for the pairs it has.
struct RoadMap : district_test::Recorder {
  bool RouteValue(int32_t from, int32_t to, int32_t* value) override {
    if (from + to != 1) return false;  // only the road between 0 and 1
    *value = 42;
    return true;
  }
};

TEST_F(RecordHelpersTest, ARoadJoinsItsTwoDistrictsOnceWithTheMapsRouteValue) {
  RoadMap map;
  SetWorldMapLink(&map);
  province* a = Ruled(0, home_);
  province* b = Ruled(1, home_);
  province* c = Ruled(2, home_);
  kind34* link = world().kind34_table[0];
  link->ends[0] = a;
  link->ends[1] = b;
  link->flags = 3;
  ConnectRoad(link);
  auto edges = [](const province* p) {
    std::vector<std::pair<province*, int32_t>> out;
    for (auto* n = p->edges.begin(); n != nullptr; n = n->next) out.push_back({p->GetEdge(n).neighbour, p->GetEdge(n).value});
    return out;
  };
  using Edges = std::vector<std::pair<province*, int32_t>>;
  EXPECT_EQ(edges(a), (Edges{{b, 42}}));
  EXPECT_EQ(edges(b), (Edges{{a, 42}}));
  EXPECT_EQ(link->flags, 2);  // no longer cut
  ConnectRoad(link);  // joined already
  EXPECT_EQ(edges(a).size(), 1u);
  // No road on the map, the district itself, no valid link: nothing.
  a->AddLink(c, link);
  a->AddLink(a, link);
  a->AddLink(b, nullptr);
  EXPECT_EQ(edges(a).size(), 1u);
  EXPECT_TRUE(edges(c).empty());
  SetWorldMapLink(&rec_);
}

TEST_F(RecordHelpersTest, AnAnchorEntryFindsTheDistrictOnItsPosition) {
  province* d = Ruled(0, home_);
  std::vector<ProvinceAnchor>& anchors = GetProvinceAnchors();
  anchors.assign(3, ProvinceAnchor{});
  d->map_anchor = 2;
  EXPECT_EQ(FindProvinceByAnchorEntry(&anchors[2]), d);
  EXPECT_EQ(FindProvinceByAnchorEntry(&anchors[1]), nullptr);
  const ProvinceAnchor outside{};
  EXPECT_EQ(FindProvinceByAnchorEntry(&outside), nullptr);
  EXPECT_EQ(FindProvinceByAnchorEntry(nullptr), nullptr);
  anchors.clear();
}

TEST_F(RecordHelpersTest, EndSubtype2EndsOnlyADutyOfSubtype2) {
  struct Duties : WorldRulesLink {
    std::vector<std::vector<int32_t>> ended;
    void EndDuty(ninmu*, int32_t subtype, int32_t a, int32_t b, int32_t c) override {
      ended.push_back({subtype, a, b, c});
    }
  } rules;
  WorldRulesLink* saved = &WorldRules();
  SetWorldRulesLink(&rules);
  EndSubtype2(nullptr, 1, 0, 1);
  SetWorldRulesLink(saved);
  EXPECT_EQ(rules.ended, (std::vector<std::vector<int32_t>>{{2, 1, 0, 1}}));
}

}  // namespace
