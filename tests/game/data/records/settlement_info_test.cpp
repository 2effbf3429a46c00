// The text of a settlement type for a district: the food part from the
// type's yield effects (the replacement, else the plain one, else the
// district's own yield), the commerce part, the category and the effects,
// in the message the two flags choose.

#include <gtest/gtest.h>

#include <string>

#include "game/data/database/type_tables.h"
#include "game/data/records/province.h"
#include "tests/support/compiled_messages.h"
#include "tests/support/officer_world.h"
#include "tests/support/test_messages.h"

namespace {

class SettlementInfoTest : public OfficerWorldTest {
 protected:
  static void SetUpTestSuite() {
    test_support::LoadTestMessages();
    test_support::LoadCompiledMessages("settlement", {{60215, "F{num0} S{num1} R{num2} D{num3}/{num4}"},
                                                      {60216, "M{num0} R{num1} D{num2}/{num3}"},
                                                      {60217, "{str4}|{str0}={num0}|{str1}={num1}|{num2},{num3},{num4}"},
                                                      {60205, "A:{str2}|{str3}|{str4}"},
                                                      {60222, "B:{str2}"},
                                                      {60232, "C:{str2}"}});
  }
  static void TearDownTestSuite() {
    test_support::UnloadCompiledMessages();
    test_support::ReleaseTestMessages();
  }
  void SetUp() override {
    OfficerWorldTest::SetUp();
    Expr(660, "min(max(arg(0) + arg(1), 0), 10)");  // the sample world's level rule
    gundan* corps = nullptr;
    LedClan(10, &corps);
    district_ = District(40, OwnedCastle(3, corps));
    for (int32_t n : {109, 110, 777, 778}) Expr(n, "arg(0)");
    Expr(160, "arg(0) + arg(1)");
    Expr(167, "arg(0) + arg(2)");
    world().GetSettlement(0)->type = 0;  // the farmland the food part counts
    world().GetSettlement(1)->type = 0;  // the markets of the commerce part
  }
  // Settlement type t of the category with its two effects.
  settlement* Type(int32_t t, int32_t category, int32_t effect0, int32_t value0, int32_t effect1, int32_t value1) {
    settlement* type = world().GetSettlement(t);
    type->type = static_cast<int16_t>(category);
    type->two_bytes[0] = static_cast<uint8_t>(effect0);
    type->two_values[0] = static_cast<int16_t>(value0);
    type->two_bytes[1] = static_cast<uint8_t>(effect1);
    type->two_values[1] = static_cast<int16_t>(value1);
    return type;
  }
  std::u16string Text(const settlement* type, int32_t detailed, int32_t second) {
    return test_support::Str(type->BuildInfoText(district_, detailed, second));
  }
  province* district_ = nullptr;
};

TEST_F(SettlementInfoTest, TheReplacingEffectsGiveTheFoodAndTheCommerce) {
  settlement* type = Type(5, 0, 10, 700, 9, 300);
  district_->SetSlotType(2, 0);
  district_->AddSlotLevel(2, 10, 0);
  district_->SetSlotType(3, 0);
  district_->SetSlotType(4, 1);
  // Yield 700: food 700 and soldiers 1,050; commerce 300; one of two
  // farmlands and none of one market developed; both effects with their
  // names, the common category.
  EXPECT_EQ(Text(type, 1, 1), u"A:F700 S1050 R1 D1/2|M300 R1 D0/1|m25399");
  EXPECT_EQ(Text(type, 0, 0), u"m25399|m23434=700|m23433=300|10,9,0");
  EXPECT_EQ(Text(type, 1, 0), u"B:F700 S1050 R1 D1/2");
  EXPECT_EQ(Text(type, 0, 1), u"C:F700 S1050 R1 D1/2");
  // The fort, the harbour and the trade towns have their own categories.
  EXPECT_EQ(Text(Type(8, 0, 10, 700, 9, 300), 0, 0), u"m23291|m23434=700|m23433=300|10,9,1");
  EXPECT_EQ(Text(Type(7, 0, 10, 700, 9, 300), 0, 0), u"m23292|m23434=700|m23433=300|10,9,1");
  EXPECT_EQ(Text(Type(4, 0, 10, 700, 9, 300), 0, 0), u"m23279|m23434=700|m23433=300|10,9,1");
}

TEST_F(SettlementInfoTest, WithoutAReplacementThePlainEffectsCount) {
  // No yield replacement: the plain yield; no commerce replacement: the
  // plain commerce.
  settlement* type = Type(5, 0, 0, 400, 1, 120);
  EXPECT_EQ(Text(type, 1, 1), u"A:F400 S600 R0 D0/0|M120 R0 D0/0|m25399");
  // A replacement of 0 does not count either.
  Type(5, 0, 10, 0, 0, 400);
  EXPECT_EQ(Text(type, 1, 0), u"B:F400 S600 R0 D0/0");
  // A negative yield stands for the district's own.
  Type(5, 0, 0, -5, 1, 0);
  district_->cache_on = 1;
  district_->cached_values[0] = 200;
  EXPECT_EQ(Text(type, 1, 0), u"B:F200 S300 R0 D0/0");
}

TEST_F(SettlementInfoTest, InvalidTypesAndDistricts) {
  settlement* type = Type(5, 20, 10, 700, 9, 300);
  EXPECT_EQ(Text(type, 1, 1), u"");
  // The plain description (not written yet) without a district, for a
  // district that is not valid, or for a type of category 3.
  type->type = 0;
  EXPECT_EQ(test_support::Str(type->BuildInfoText(nullptr, 1, 1)), u"");
  type->type = 3;
  EXPECT_EQ(Text(type, 1, 1), u"");
  type->type = 0;
  district_->map_anchor = -1;
  EXPECT_EQ(Text(type, 1, 1), u"");
}

}  // namespace
