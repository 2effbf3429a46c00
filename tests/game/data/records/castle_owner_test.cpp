// A castle changing owner: the castle and its districts move to the new
// corps, the taking clan's highest castle count, the chronicle line, and
// the castle's units withdrawing.

#include "game/data/records/castle_owner.h"

#include <gtest/gtest.h>

#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/record_counts.h"
#include "tests/support/test_world.h"

namespace {

class CastleOwnerTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    old_ = LedClan(100, &oldCorps_);
    new_ = LedClan(200, &newCorps_);
    taken_ = OwnedCastle(3, oldCorps_);
    kept_ = OwnedCastle(4, oldCorps_);
    base_ = OwnedCastle(5, newCorps_);
    d1_ = District(30, taken_);
    d2_ = District(31, taken_);
    d1_->SetRating(800);
    d2_->SetRating(600);
    taken_->controlled_provinces.push_back(d1_);
    taken_->controlled_provinces.push_back(d2_);
    play().current_date = GameDate(1561, 4, 9, 6);
  }
  daimyou* old_ = nullptr;
  daimyou* new_ = nullptr;
  gundan* oldCorps_ = nullptr;
  gundan* newCorps_ = nullptr;
  castle *taken_ = nullptr, *kept_ = nullptr, *base_ = nullptr;
  province *d1_ = nullptr, *d2_ = nullptr;
};

TEST_F(CastleOwnerTest, ACastleHandedToItsOwnCorpsChangesNothing) {
  ChangeOwner(taken_, oldCorps_, 0, 0, 0, 0, 0);
  EXPECT_EQ(taken_->corps.Get(), oldCorps_);
  EXPECT_TRUE(oldCorps_->HasCastle(taken_));
  EXPECT_EQ(d1_->rating, 800);
  ChangeOwner(nullptr, newCorps_, 0, 0, 0, 0, 0);
  ChangeOwner(taken_, nullptr, 0, 0, 0, 0, 0);
  EXPECT_EQ(taken_->corps.Get(), oldCorps_);
}

// Taken by another clan: the castle leaves the old corps' list for the
// new one's, its districts' ratings fall to 0, and the taking clan records
// its castle count before the capture as its highest.
TEST_F(CastleOwnerTest, ACapturedCastleMovesWithItsDistricts) {
  ChangeOwner(taken_, newCorps_, 0, 0, 0, 0, 0);
  EXPECT_EQ(taken_->corps.Get(), newCorps_);
  EXPECT_EQ(taken_->GetOwnerClan(), new_);
  EXPECT_FALSE(oldCorps_->HasCastle(taken_));
  EXPECT_TRUE(newCorps_->HasCastle(taken_));
  EXPECT_TRUE(oldCorps_->HasCastle(kept_));
  EXPECT_EQ(d1_->rating, 0);
  EXPECT_EQ(d2_->rating, 0);
  EXPECT_EQ(new_->highest_castle_count, 1);
  EXPECT_EQ(new_->highest_castle_date, GameDate(1561, 4, 9, 6));
  // Taking the next one records the two it held then.
  play().current_date = GameDate(1562, 1, 1, 0);
  ChangeOwner(kept_, newCorps_, 0, 0, 0, 0, 0);
  EXPECT_EQ(new_->highest_castle_count, 2);
  EXPECT_EQ(new_->highest_castle_date, GameDate(1562, 1, 1, 0));
  EXPECT_EQ(SumCorpsValue(old_), 0);
}

// The clans next to the castle see its new owner at their next reading,
// whether the old clan's own list was read before the change or not.
TEST_F(CastleOwnerTest, TheNeighbourListsAroundTheCastleAreReadAnew) {
  gundan* besideCorps = nullptr;
  daimyou* beside = LedClan(300, &besideCorps);
  castle* next = OwnedCastle(6, besideCorps);
  next->neighbours[0] = taken_;
  taken_->neighbours[0] = next;
  for (bool oldListRead : {true, false}) {
    SCOPED_TRACE(oldListRead);
    ChangeOwner(taken_, oldCorps_, 0, 0, 0, 0, 0);
    for (daimyou* clan : {old_, new_, beside}) clan->MarkListsStale();
    ASSERT_TRUE(beside->GetRelatedClans().contains(old_));
    ASSERT_TRUE(old_->GetRelatedClans().contains(beside));
    if (!oldListRead) old_->MarkListsStale();
    ChangeOwner(taken_, newCorps_, 0, 0, 0, 0, 0);
    EXPECT_TRUE(beside->GetRelatedClans().contains(new_));
    EXPECT_FALSE(beside->GetRelatedClans().contains(old_));
    EXPECT_TRUE(new_->GetRelatedClans().contains(beside));
    EXPECT_FALSE(old_->GetRelatedClans().contains(beside));
  }
}

// Moved between two corps of one clan the districts keep their ratings.
TEST_F(CastleOwnerTest, AMoveInsideOneClanKeepsTheRatings) {
  gundan* second = Corps(old_, Retainer(101, nullptr));
  ChangeOwner(taken_, second, 1, 0, 1, 0, 0);
  EXPECT_EQ(taken_->corps.Get(), second);
  EXPECT_TRUE(second->HasCastle(taken_));
  EXPECT_EQ(d1_->rating, 800);
  EXPECT_EQ(old_->highest_castle_count, 0) << "no clan changed";
}

TEST_F(CastleOwnerTest, TheHighestCastleCountOnlyGrowsAndStaysWithin350) {
  RecordHighestCastleCount(new_, 12);
  EXPECT_EQ(new_->highest_castle_count, 12);
  play().current_date = GameDate(1570, 2, 2, 2);
  RecordHighestCastleCount(new_, 9);
  EXPECT_EQ(new_->highest_castle_count, 12);
  EXPECT_EQ(new_->highest_castle_date, GameDate(1561, 4, 9, 6));
  RecordHighestCastleCount(new_, 351);
  EXPECT_EQ(new_->highest_castle_count, 12);
  RecordHighestCastleCount(new_, 350);
  EXPECT_EQ(new_->highest_castle_count, 350);
  EXPECT_EQ(new_->highest_castle_date, GameDate(1570, 2, 2, 2));
  RecordHighestCastleCount(nullptr, 5);
}

TEST_F(CastleOwnerTest, TheChronicleLineIsTheNameInItsColourCodes) {
  EXPECT_EQ(CastleChronicleText(taken_), std::u16string(u"\033CG") + taken_->GetName() + u"\033CZ");
  EXPECT_EQ(CastleChronicleText(nullptr), u"\033CG\033CZ");
}

// The units withdraw: the castle's own districts are stood down even when
// no unit is active to move.
TEST_F(CastleOwnerTest, EvacuatedDistrictsAreStoodDown) {
  taken_->area_provinces.push_back(d1_);
  unit* army = Unit(oldCorps_);
  WeakRef<unit> ref;
  ref.Set(army);
  taken_->unit_list.push_back(ref);
  d1_->SetUnitSoldiers(300);
  d1_->SetSmallCount(5);
  d1_->state_flags |= 1u << 11;
  d1_->SetAssignedUnit(army);
  EvacuateUnits(taken_, nullptr);
  EXPECT_EQ(d1_->committed_soldiers, 0);
  EXPECT_EQ(d1_->war_footing, 0);
  EXPECT_EQ(d1_->state_flags & (1u << 11), 0u);
  EXPECT_EQ(d1_->assigned_unit, nullptr);
  taken_->unit_list.clear();
}

// With a retreat castle the active units are stationed there, listed once
// at it and no more at the castle they left, and their officers join the
// retreat castle's corps.
TEST_F(CastleOwnerTest, EvacuatedUnitsAreStationedAtTheRetreatCastle) {
  unit* army = Unit(oldCorps_);
  bushou* officer = Retainer(300, oldCorps_);
  army->AddOfficer(officer);
  army->MoveToCastle(taken_);
  army->MoveToCastle(taken_);
  ASSERT_EQ(taken_->unit_list.size(), 1u);
  EvacuateUnits(taken_, base_);
  EXPECT_EQ(army->GetLocationCastle(), base_);
  EXPECT_TRUE(taken_->unit_list.empty());
  ASSERT_EQ(base_->unit_list.size(), 1u);
  EXPECT_EQ(base_->unit_list.front().Get(), army);
  EXPECT_EQ(officer->corps.Get(), newCorps_);
  army->MoveToCastle(nullptr);
  EXPECT_EQ(army->GetLocationCastle(), nullptr);
  EXPECT_TRUE(base_->unit_list.empty());
}

}  // namespace
