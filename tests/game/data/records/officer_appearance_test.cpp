// Officers coming into play at the turn of the year.

#include "game/data/records/officer_appearance.h"

#include <gtest/gtest.h>

#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_predicates.h"
#include "tests/support/officer_world.h"

namespace {

// The clan of lord 10 with its corps; the game year is 1570.
class OfficerAppearanceTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    clan_ = LedClan(10, &corps_);
  }
  bushou* Unborn(int32_t index, int32_t birthYear, bushou* father) {
    bushou* o = Officer(index);
    o->status = kStatusUnborn;
    o->birth_year = static_cast<int16_t>(birthYear);
    o->father = father;
    return o;
  }
  static bool InList(const vlib::ptr_list<bushou*>& list, const bushou* o) {
    for (auto* n = list.begin(); n != nullptr; n = n->next) {
      if (vlib::ptr_list<bushou*>::value(n) == o) return true;
    }
    return false;
  }
  daimyou* clan_ = nullptr;
  gundan* corps_ = nullptr;
};

TEST_F(OfficerAppearanceTest, OfficersWhoseBirthYearHasComeJoinTheirServingParentsClan) {
  bushou* father = Retainer(20, corps_);
  bushou* now = Unborn(100, 1570, father);
  bushou* earlier = Unborn(101, 1555, father);
  bushou* later = Unborn(102, 1571, father);
  MonthlyOfficerAppearance();
  EXPECT_EQ(now->status, kStatusChild);
  EXPECT_EQ(earlier->status, kStatusChild);
  EXPECT_EQ(later->status, kStatusUnborn);
  EXPECT_TRUE(InList(clan_->child_list, now));
  EXPECT_EQ(now->corps.Get(), corps_);
  EXPECT_FALSE(InList(clan_->child_list, later));
}

TEST_F(OfficerAppearanceTest, AParentWhoDoesNotServeIsPassedOver) {
  bushou* ronin = Officer(21);
  ronin->status = kStatusRonin;
  bushou* child = Unborn(103, 1570, ronin);
  bushou* adoptive = Retainer(22, corps_);
  bushou* both = Unborn(104, 1570, ronin);
  both->adoptive_father = adoptive;
  MonthlyOfficerAppearance();
  EXPECT_EQ(child->status, kStatusChild);  // comes into play all the same
  EXPECT_FALSE(InList(clan_->child_list, child));
  EXPECT_EQ(child->corps.Get(), nullptr);
  EXPECT_TRUE(InList(clan_->child_list, both));  // the adoptive father serves
}

TEST_F(OfficerAppearanceTest, TheMotherIsTakenFromTheFatherOnlyWhenMissingAndMarksAreReset) {
  bushou* father = Retainer(20, corps_);
  bushou* wife = Officer(30);
  father->spouse = wife;
  bushou* motherless = Unborn(105, 1570, father);
  bushou* own = Officer(31);
  bushou* withMother = Unborn(106, 1570, father);
  withMother->mother = own;
  bushou* old = Retainer(23, corps_);
  SetAppearanceMark(old, 1);
  MonthlyOfficerAppearance();
  EXPECT_EQ(motherless->mother, wife);
  EXPECT_EQ(withMother->mother, own);
  EXPECT_EQ(GetAppearanceMark(old), 0);
}

TEST_F(OfficerAppearanceTest, AnAcceptableParentIsCloseKinOfTheLordAndNotThePlayersOfficer) {
  bushou* lord = clan_->lord;
  bushou* brother = Retainer(24, corps_);
  brother->father = lord->father = Officer(40);  // brothers
  bushou* child = Officer(107);
  child->father = brother;
  lord->family_group = brother->family_group = child->family_group = 7;
  EXPECT_TRUE(IsAcceptableParent(child, brother));
  play().player = brother;  // the player's officer, not a clan lord
  EXPECT_FALSE(IsAcceptableParent(child, brother));
  play().player = nullptr;
  EXPECT_FALSE(IsAcceptableParent(child, nullptr));
  EXPECT_FALSE(IsAcceptableParent(child, Retainer(25, corps_)));  // not kin of the lord
}

}  // namespace
