// The castle's four placed-unit slots, the clan's lazily rebuilt member
// list and the world's unlinked-female list.
#include <gtest/gtest.h>

#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_transfers.h"
#include "game/data/records/record_services.h"
#include "game/data/records/unit.h"
#include "tests/support/test_world.h"

namespace {

// Every unit may be placed, or none.
class PlacementRules : public WorldRulesLink {
 public:
  bool CanBePlaced(const unit*) override { return allow; }
  bool allow = true;
};

class PlacedUnitsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    saved_ = &WorldRules();
    SetWorldRulesLink(&rules_);
    LedClan(100, &corps_);
    castle_ = OwnedCastle(3, corps_);
  }
  void TearDown() override {
    SetWorldRulesLink(saved_);
    WorldTest::TearDown();
  }
  bool Placed(const unit* u) const { return (u->flags & (1u << 12)) != 0; }
  int32_t SlotsHolding(const unit* u) const {
    int32_t n = 0;
    for (const WeakRef<unit>& slot : castle_->placed_units) n += slot.Get() == u ? 1 : 0;
    return n;
  }
  PlacementRules rules_;
  WorldRulesLink* saved_ = nullptr;
  gundan* corps_ = nullptr;
  castle* castle_ = nullptr;
};

TEST_F(PlacedUnitsTest, AUnitTakesTheFirstFreeSlotAndIsMarkedPlaced) {
  unit* a = Unit(corps_);
  unit* b = Unit(corps_);
  EXPECT_EQ(castle_->PlaceUnit(a), 1);
  EXPECT_EQ(castle_->PlaceUnit(b), 1);
  EXPECT_EQ(castle_->placed_units[0].Get(), a);
  EXPECT_EQ(castle_->placed_units[1].Get(), b);
  EXPECT_EQ(castle_->placed_units[1].serial, b->serial);
  EXPECT_TRUE(Placed(a) && Placed(b));
  // Placed again it stays in its slot.
  EXPECT_EQ(castle_->PlaceUnit(a), 1);
  EXPECT_EQ(castle_->placed_units[0].Get(), a);
  EXPECT_EQ(SlotsHolding(a), 1);
  SetPlaced(a, 0);
  EXPECT_FALSE(Placed(a));
}

TEST_F(PlacedUnitsTest, FourOtherLiveUnitsLeaveNoSlotButADeadOneFreesIts) {
  unit* held[castle::kPlacedUnitSlots];
  for (unit*& u : held) {
    u = Unit(corps_);
    ASSERT_EQ(castle_->PlaceUnit(u), 1);
  }
  unit* late = Unit(corps_);
  EXPECT_EQ(castle_->PlaceUnit(late), 0);
  EXPECT_FALSE(Placed(late));
  EXPECT_EQ(SlotsHolding(late), 0);
  // The unit of slot 2 is gone: its slot is free again.
  held[2]->Reset();
  EXPECT_EQ(castle_->PlaceUnit(late), 1);
  EXPECT_EQ(castle_->placed_units[2].Get(), late);
  EXPECT_EQ(castle_->placed_units[3].Get(), held[3]);
}

// A unit listed in two slots keeps the first of them and still lands in
// one slot only.
TEST_F(PlacedUnitsTest, AUnitListedTwiceEndsUpInOneSlot) {
  unit* other = Unit(corps_);
  unit* twice = Unit(corps_);
  castle_->placed_units[0].Set(other);
  castle_->placed_units[1].Set(twice);
  castle_->placed_units[3].Set(twice);
  EXPECT_EQ(castle_->PlaceUnit(twice), 1);
  EXPECT_EQ(castle_->placed_units[0].Get(), other);
  EXPECT_EQ(castle_->placed_units[1].Get(), twice);
  EXPECT_EQ(castle_->placed_units[3].Get(), nullptr);
  EXPECT_EQ(SlotsHolding(twice), 1);
  // A free slot before the listed ones takes the unit; both later copies go.
  castle_->placed_units[0].Clear();
  castle_->placed_units[3].Set(twice);
  EXPECT_EQ(castle_->PlaceUnit(twice), 1);
  EXPECT_EQ(castle_->placed_units[0].Get(), twice);
  EXPECT_EQ(SlotsHolding(twice), 1);
}

TEST_F(PlacedUnitsTest, NothingIsPlacedWithoutAValidCastleOrUnitOrTheRulesConsent) {
  unit* u = Unit(corps_);
  EXPECT_EQ(castle_->PlaceUnit(nullptr), 0);
  EXPECT_EQ(world().GetCastle(9)->PlaceUnit(u), 0);  // a castle without a corps
  rules_.allow = false;
  EXPECT_EQ(castle_->PlaceUnit(u), 0);
  EXPECT_FALSE(Placed(u));
  EXPECT_EQ(SlotsHolding(u), 0);
}

// ---- The clan's member list ----

TEST_F(WorldTest, TheMemberListIsRebuiltFromTheClansOfficersWhenEmpty) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(100, &corps);
  castle* home = OwnedCastle(3, corps);
  bushou* lord = clan->lord;
  PlaceOfficer(lord, home);
  bushou* retainer = PlaceOfficer(Retainer(101, corps), home);
  EXPECT_EQ(clan->GetFirstMember(), lord);
  EXPECT_EQ(clan->member_list.size(), 2u);
  EXPECT_EQ(clan->members_dirty, 0u);
  // A list that is not empty is kept as it is.
  clan->member_list.remove(lord);
  clan->EnsureMemberList();
  EXPECT_EQ(clan->GetFirstMember(), retainer);
  EXPECT_EQ(clan->member_list.size(), 1u);
  // A clan without officers has no first member.
  daimyou* empty = Clan(Officer(300));
  EXPECT_EQ(empty->GetFirstMember(), nullptr);
}

// The readers' list: rebuilt while marked dirty, when a member is no longer
// valid, and after an officer of another clan joined one of its corps.
TEST_F(WorldTest, TheCheckedMemberListFollowsTheClansOfficers) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(100, &corps);
  castle* home = OwnedCastle(3, corps);
  bushou* lord = PlaceOfficer(clan->lord, home);
  bushou* retainer = PlaceOfficer(Retainer(101, corps), home);
  EXPECT_EQ(clan->GetCheckedMemberList().size(), 2u) << "a new clan starts dirty";
  // Clean and valid: the cache is kept as it is.
  bushou* third = PlaceOfficer(Retainer(102, corps), home);
  EXPECT_EQ(clan->GetCheckedMemberList().size(), 2u);
  // A member that is no longer valid makes it read anew.
  retainer->birth_year = -1;
  ASSERT_FALSE(retainer->IsValid());
  const auto& list = clan->GetCheckedMemberList();
  EXPECT_TRUE(list.contains(lord));
  EXPECT_TRUE(list.contains(third));
  EXPECT_FALSE(list.contains(retainer));
  // An officer of another clan goes over: the old clan drops him at once,
  // the new one reads him at its next check.
  gundan* otherCorps = nullptr;
  daimyou* other = LedClan(200, &otherCorps);
  castle* otherHome = OwnedCastle(5, otherCorps);
  PlaceOfficer(other->lord, otherHome);
  EXPECT_EQ(other->GetCheckedMemberList().size(), 1u);
  home->staff[0].remove(third);
  PlaceOfficer(third, otherHome);
  MoveToCorps(third, otherCorps);
  EXPECT_FALSE(clan->GetCheckedMemberList().contains(third));
  EXPECT_TRUE(other->GetCheckedMemberList().contains(third));
}

// ---- The unlinked-female list ----

TEST_F(WorldTest, OnlyAValidUnlinkedWomanJoinsTheUnlinkedFemaleListOnce) {
  auto count = [this](const bushou* o) {
    int32_t n = 0;
    for (auto* e = world().unlinkedFemaleList.begin(); e != nullptr; e = e->next) {
      n += vlib::ptr_list<bushou*>::value(e) == o ? 1 : 0;
    }
    return n;
  };
  bushou* woman = Officer(10);
  woman->flags |= 2u;
  bushou* man = Officer(11);
  bushou* linked = Officer(12);
  linked->flags |= 2u;
  linked->linked_officers[0] = man;
  bushou* invalid = world().GetBushou(13);
  invalid->flags |= 2u;
  for (bushou* o : {woman, woman, man, linked, invalid}) world().AddToUnlinkedFemaleList(o);
  world().AddToUnlinkedFemaleList(nullptr);
  EXPECT_EQ(count(woman), 1);
  EXPECT_EQ(count(man), 0);
  EXPECT_EQ(count(linked), 0);
  EXPECT_EQ(count(invalid), 0);
  EXPECT_EQ(world().unlinkedFemaleList.size(), 1u);
}

}  // namespace
