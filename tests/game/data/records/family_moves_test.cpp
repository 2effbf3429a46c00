// Dependent children following a parent to another clan, and historical
// officers of one side placed into a corps.

#include <gtest/gtest.h>

#include <vector>

#include "game/data/database/type_tables.h"
#include "game/data/records/family_moves.h"
#include "game/data/records/officer_predicates.h"
#include "tests/support/officer_world.h"

namespace {

class FamilyMovesTest : public OfficerWorldTest {
 protected:
  // Parent 10 serves clan A (lord 1); clan B (lord 2) is where he goes.
  void SetUp() override {
    OfficerWorldTest::SetUp();
    from_ = LedClan(1, &fromCorps_);
    to_ = LedClan(2, &toCorps_);
    parent_ = Retainer(10, fromCorps_);
  }
  // A child (status 1) of the parent listed in the clan's officer list.
  bushou* Child(int32_t index, daimyou* clan) {
    bushou* c = Officer(index);
    c->status = kStatusChild;
    c->father = parent_;
    if (clan != nullptr) clan->child_list.push_back(c);
    return c;
  }
  static std::vector<bushou*> Listed(const daimyou* clan) {
    std::vector<bushou*> out;
    for (auto* n = clan->child_list.begin(); n != nullptr; n = n->next) out.push_back(vlib::ptr_list<bushou*>::value(n));
    return out;
  }

  daimyou* from_ = nullptr;
  daimyou* to_ = nullptr;
  gundan* fromCorps_ = nullptr;
  gundan* toCorps_ = nullptr;
  bushou* parent_ = nullptr;
};

TEST_F(FamilyMovesTest, DependentChildrenFollowInOfficerOrder) {
  bushou* son = Child(2500, from_);
  bushou* elder = Child(2400, from_);
  bushou* adopted = Child(2600, from_);
  adopted->father = nullptr;
  adopted->adoptive_father = parent_;
  bushou* guardian = Retainer(11, fromCorps_);
  bushou* fostered = Child(2700, from_);  // his living adoptive father keeps him
  fostered->adoptive_father = guardian;
  bushou* orphaned = Child(2800, from_);  // his adoptive father is dead
  orphaned->adoptive_father = Officer(12);
  orphaned->adoptive_father->status = kStatusDead;
  bushou* daughter = Child(100, from_);  // a historical woman stays when a clan is named
  daughter->flags |= 2u;
  bushou* grandson = Child(2900, from_);
  grandson->father = son;

  MoveDependentChildren(parent_, from_, to_, 0, 1);
  // Officer order, each once; the grandson follows his father.
  EXPECT_EQ(Listed(to_), (std::vector<bushou*>{elder, grandson, son, adopted, orphaned}));
  EXPECT_EQ(Listed(from_), (std::vector<bushou*>{fostered, daughter}));
  for (bushou* moved : {elder, son, adopted, orphaned, grandson}) EXPECT_EQ(moved->corps.Get(), toCorps_);
  EXPECT_EQ(fostered->corps.Get(), nullptr);
}

TEST_F(FamilyMovesTest, NothingMovesBetweenOneClanOrWithTheSkipFlag) {
  bushou* son = Child(2500, from_);
  MoveDependentChildren(parent_, from_, from_, 0, 1);
  MoveDependentChildren(parent_, nullptr, nullptr, 0, 1);
  MoveDependentChildren(parent_, from_, to_, 1, 1);  // skip with an old clan given
  MoveDependentChildren(parent_, nullptr, from_, 0, 1);  // his own clan is the new one
  MoveDependentChildren(nullptr, from_, to_, 0, 1);
  EXPECT_EQ(Listed(from_), std::vector<bushou*>{son});
  EXPECT_TRUE(Listed(to_).empty());
  // The skip flag does not hold without an old clan: his own clan serves.
  MoveDependentChildren(parent_, nullptr, to_, 1, 1);
  EXPECT_EQ(Listed(to_), std::vector<bushou*>{son});
}

TEST_F(FamilyMovesTest, WithoutACorpsEveryClanAndTheUnplacedChildrenCount) {
  parent_->corps.Set(nullptr);  // he serves nobody now
  daimyou* third = LedClan(3);
  bushou* placed = Child(2500, third);
  bushou* unplaced = Child(2600, nullptr);  // status 1, in no list
  bushou* daughter = Child(100, nullptr);
  daughter->flags |= 2u;
  MoveDependentChildren(parent_, from_, to_, 0, 1);
  EXPECT_EQ(Listed(to_), (std::vector<bushou*>{placed, unplaced}));
  EXPECT_TRUE(Listed(third).empty());
  // With neither his clan nor a new one valid nothing moves.
  bushou* later = Child(2700, from_);
  later->corps.Set(fromCorps_);
  MoveDependentChildren(parent_, from_, nullptr, 0, 0);
  EXPECT_EQ(Listed(from_), std::vector<bushou*>{later});
  // Back in service: without a new clan the children leave their corps and
  // join no list.
  parent_->corps.Set(fromCorps_);
  MoveDependentChildren(parent_, from_, nullptr, 0, 0);
  EXPECT_EQ(later->corps.Get(), nullptr);
  EXPECT_TRUE(Listed(from_).empty());
}

TEST_F(FamilyMovesTest, HistoricalOfficersOfOneSideTakeTheCorps) {
  bushou* side2 = Retainer(7, fromCorps_);
  bushou* side1 = Retainer(8, fromCorps_);
  bushou* withFather = Retainer(9, fromCorps_);
  withFather->father = Retainer(13, fromCorps_);
  bushou* late = Retainer(2400, fromCorps_);  // not historical: side 0
  world().GetKind40(7)->value = 2 << 6;  // mark 3
  world().GetKind40(8)->value = 1 << 6;
  world().GetKind40(9)->value = 2 << 6;
  vlib::ptr_list<bushou*> list;
  for (bushou* o : {side2, side1, withFather, late}) list.push_back(o);
  PlaceHistoricalOfficers(list, toCorps_, 3, 2);
  EXPECT_EQ(side2->corps.Get(), toCorps_);
  EXPECT_EQ(side1->corps.Get(), fromCorps_);
  EXPECT_EQ(withFather->corps.Get(), fromCorps_);  // a living father in service keeps him
  EXPECT_EQ(late->corps.Get(), fromCorps_);
  PlaceHistoricalOfficers(list, toCorps_, 3, 1);
  EXPECT_EQ(side1->corps.Get(), toCorps_);
  side2->corps.Set(fromCorps_);
  PlaceHistoricalOfficers(list, toCorps_, 3, 4);  // only sides 1-3
  PlaceHistoricalOfficers(list, nullptr, 3, 2);
  EXPECT_EQ(side2->corps.Get(), fromCorps_);
  for (int32_t i : {7, 8, 9}) world().GetKind40(i)->value = 0;
}

}  // namespace
