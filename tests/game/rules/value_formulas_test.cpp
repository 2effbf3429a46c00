// Grades of a value and a clan's march speed base.

#include "game/rules/value_formulas.h"

#include <gtest/gtest.h>

#include "game/data/records/daimyou.h"
#include "game/data/records/unit.h"
#include "tests/support/officer_world.h"

namespace {

class ValueFormulasTest : public OfficerWorldTest {};

TEST_F(ValueFormulasTest, GradesFollowTheThreeThresholds) {
  Param(907, 100);
  Param(908, 200);
  Param(909, 300);
  daimyou* clan = LedClan(10);
  struct Case {
    int32_t value, grade;
  } cases[] = {{99, 0}, {100, 1}, {199, 1}, {200, 2}, {299, 2}, {300, 3}};
  for (const Case& c : cases) EXPECT_EQ(GradeValue(clan, clan, c.value), c.grade) << c.value;
  EXPECT_EQ(GradeValue(nullptr, clan, 500), -1);
  EXPECT_EQ(GradeValue(clan, nullptr, 500), -1);
}

TEST_F(ValueFormulasTest, MarchSpeedBasePassesPolicyEffect20) {
  Expr(14, "arg(0) * 100 + arg(1) + 7");
  gundan* corps = nullptr;
  daimyou* clan = LedClan(10, &corps);
  clan->policy_effect[20] = 5;
  EXPECT_EQ(GetMarchSpeedBase(clan), 0 * 100 + 5 + 7);
  EXPECT_EQ(GetMarchSpeedBase(static_cast<const daimyou*>(nullptr)), 7);
  EXPECT_EQ(GetMarchSpeedBase(Unit(corps)), 12);
  EXPECT_EQ(GetMarchSpeedBase(static_cast<const unit*>(nullptr)), 0);
}

}  // namespace
