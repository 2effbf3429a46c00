// The pair score of two officers, the compatibility distance and the
// growth an ability's experience gives.

#include <gtest/gtest.h>

#include "game/data/records/officer_pair_score.h"
#include "game/data/records/officer_posts.h"
#include "tests/support/officer_world.h"

namespace {

class PairScoreTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    // Each weight a different power so that a score names its terms.
    Param(124, 10);    // liked
    Param(125, 20);    // disliked
    Param(126, 100);   // spouse
    Param(127, 200);   // parent
    Param(128, 300);   // adoptive
    Param(129, 400);   // sibling
    Param(130, 500);   // same family
    Param(131, 1000);  // faith
    Param(132, 2000);  // origin
    Param(134, 3);     // kin multiplier of the list term
    Expr(135, "arg(0)");
    a = Officer(1);
    b = Officer(2);
    // 2 and 98 are 4 apart on the ring of 100.
    a->compatibility = 2;
    b->compatibility = 98;
  }
  bushou* a = nullptr;
  bushou* b = nullptr;
};

TEST_F(PairScoreTest, CompatibilityDistanceRunsOnARingOfHundred) {
  const struct {
    int16_t a, b, distance;
  } cases[] = {{2, 98, 4}, {98, 2, 4}, {0, 50, 50}, {10, 10, 0}, {99, 0, 1}, {30, 81, 49}, {30, 79, 49}};
  for (const auto& c : cases) {
    a->compatibility = c.a;
    b->compatibility = c.b;
    EXPECT_EQ(CalcCompatibilityDistance(a, b), c.distance) << c.a << " vs " << c.b;
  }
  EXPECT_EQ(CalcCompatibilityDistance(a, nullptr), 0);
  EXPECT_EQ(CalcCompatibilityDistance(world().GetBushou(3), a), 0);  // not valid
}

TEST_F(PairScoreTest, EachTermAsOneTableOfCases) {
  bushou* father = Officer(3);
  bushou* other = Officer(4);
  struct Case {
    const char* name;
    void (*set)(bushou* a, bushou* b, bushou* father, bushou* other);
    int32_t ab;  // score(a, b)
    int32_t ba;  // score(b, a)
  };
  const Case cases[] = {
      {"unrelated, different faith and origin", [](bushou* a, bushou* b, bushou*, bushou*) {
         a->faith = 2, b->faith = 3, a->origin = 1, b->origin = 2;
       }, 4, 4},
      {"faith 1 shared counts nothing", [](bushou* a, bushou* b, bushou*, bushou*) { a->faith = b->faith = 1; }, 4, 4},
      {"faith 3 shared", [](bushou* a, bushou* b, bushou*, bushou*) { a->faith = b->faith = 3; }, 1004, 1004},
      {"faith above 3 never counts", [](bushou* a, bushou* b, bushou*, bushou*) { a->faith = b->faith = 250; }, 4, 4},
      {"origin 0 shared counts nothing", [](bushou* a, bushou* b, bushou*, bushou*) { a->origin = b->origin = 0; }, 4, 4},
      {"origin 12 shared", [](bushou* a, bushou* b, bushou*, bushou*) { a->origin = b->origin = 12; }, 2004, 2004},
      {"origin 13 never counts", [](bushou* a, bushou* b, bushou*, bushou*) { a->origin = b->origin = 13; }, 4, 4},
      {"spouse: only from the side whose record names the partner",
       [](bushou* a, bushou* b, bushou*, bushou*) { a->spouse = b; }, 104, 4},
      {"concubine", [](bushou* a, bushou* b, bushou*, bushou*) { a->concubines.push_back(b); }, 104, 4},
      {"parent either way", [](bushou* a, bushou* b, bushou*, bushou*) { b->mother = a; }, 204, 204},
      {"adoptive father either way", [](bushou* a, bushou* b, bushou*, bushou*) { a->adoptive_father = b; }, 304, 304},
      {"siblings by the father", [](bushou* a, bushou* b, bushou* f, bushou*) { a->father = b->father = f; }, 404, 404},
      {"siblings across real and adoptive father",
       [](bushou* a, bushou* b, bushou* f, bushou*) { a->adoptive_father = f, b->father = f; }, 404, 404},
      {"same family only", [](bushou* a, bushou* b, bushou*, bushou*) { a->family_group = b->family_group = 7; }, 504, 504},
      {"siblings of one family: no family term", [](bushou* a, bushou* b, bushou* f, bushou*) {
         a->father = b->father = f;
         a->family_group = b->family_group = 7;
       }, 404, 404},
      {"liked one way, unrelated", [](bushou* a, bushou* b, bushou*, bushou*) { a->AddToFirstPersonList(b); }, 14, 14},
      {"disliked both ways", [](bushou* a, bushou* b, bushou*, bushou*) {
         a->AddToSecondPersonList(b);
         b->AddToSecondPersonList(a);
       }, -36, -36},
      {"a liked father: the list term times the kin multiplier, no parent term",
       [](bushou* a, bushou* b, bushou*, bushou*) {
         a->father = b;
         a->AddToFirstPersonList(b);
       }, 34, 34},
      {"listed third officer does not count", [](bushou* a, bushou* b, bushou*, bushou* other) {
         a->spouse = b;
         a->AddToFirstPersonList(other);
       }, 104, 4},
      {"faith, origin and distance count beside a list link", [](bushou* a, bushou* b, bushou*, bushou*) {
         a->faith = b->faith = 2;
         a->origin = b->origin = 4;
         b->AddToFirstPersonList(a);
       }, 3014, 3014},
  };
  for (const Case& c : cases) {
    for (bushou* o : {a, b}) {
      o->faith = o->origin = 0;
      o->spouse = o->father = o->mother = o->adoptive_father = nullptr;
      o->concubines.clear();
      o->person_list1.clear();
      o->person_list2.clear();
      o->family_group = o->family_group2 = -1;
    }
    c.set(a, b, father, other);
    EXPECT_EQ(CalcOfficerPairScore(a, b), c.ab) << c.name;
    EXPECT_EQ(CalcOfficerPairScore(b, a), c.ba) << c.name << " (the other way)";
  }
}

TEST_F(PairScoreTest, InvalidSidesScoreZeroAndClosenessFollowsTheScore) {
  EXPECT_EQ(CalcOfficerPairScore(a, nullptr), 0);
  EXPECT_EQ(CalcOfficerPairScore(nullptr, b), 0);
  EXPECT_EQ(CalcOfficerPairScore(a, world().GetBushou(3)), 0);
  // Closeness: below 170 strangers, from 169 close.
  Param(170, 100);
  Param(169, 300);
  EXPECT_EQ(GetCloseness(a, b), 0);  // 4
  b->mother = a;
  EXPECT_EQ(GetCloseness(a, b), 1);  // 204
  a->faith = b->faith = 3;
  EXPECT_EQ(GetCloseness(a, b), 2);  // 1204
}

TEST_F(PairScoreTest, GrowthIsParameter71OfTheAbilitysExperience) {
  Expr(71, "arg(0) / 100");
  a->ability_experience[2] = 2550;
  EXPECT_EQ(GetGrowthFromExperience(a, 2), 25);
  EXPECT_EQ(GetGrowthFromExperience(a, 0), 0);
  EXPECT_EQ(GetGrowthFromExperience(a, 4), 0);
  EXPECT_EQ(GetGrowthFromExperience(a, -1), 0);
  EXPECT_EQ(GetGrowthFromExperience(world().GetBushou(3), 2), 0);
}

}  // namespace
