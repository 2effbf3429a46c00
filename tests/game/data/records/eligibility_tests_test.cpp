// Who may receive a fief or hold a castle, a corps' status message, and
// the unit an officer is with.

#include "game/data/records/eligibility_tests.h"

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/rules_fields.h"
#include "game/system/message_tables.h"
#include "tests/support/officer_world.h"

namespace {

class EligibilityTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    Ranks({0, 100, 200, 300, 400, 500, 600, 700}, {1, 1, 1, 1, 1, 1, 1, 1});
  }
};

TEST_F(EligibilityTest, AClanLordReceivesAFiefOnlyWithoutAMainFief) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(10, &corps);
  bushou* lord = clan->lord;
  castle* c = OwnedCastle(1, corps);
  province* open = District(3, c);
  EXPECT_EQ(CanReceiveFief(lord, open, 0, 1, 0), 1);
  province* fief = District(4, c);
  fief->holder = lord;
  lord->fief_list.push_back(fief);
  EXPECT_EQ(CanReceiveFief(lord, open, 0, 1, 0), 0);
  // Not a retainer, in a unit, or a district with a castle: never.
  bushou* retainer = Retainer(11, corps);
  EXPECT_EQ(CanReceiveFief(retainer, open, 0, 1, 0), 1);
  retainer->SetLocationUnit(Unit(corps));
  EXPECT_EQ(CanReceiveFief(retainer, open, 0, 1, 0), 0);
  EXPECT_EQ(CanReceiveFief(retainer, open, 0, 0, 0), 1);
  open->castle_here = c;
  c->province_index = 3;
  EXPECT_EQ(CanReceiveFief(retainer, open, 0, 0, 0), 0);
  retainer->status = 3;
  EXPECT_EQ(CanReceiveFief(retainer, nullptr, 0, 0, 0), 0);
  // A rank without fiefs: only in mode 1 or forced.
  bushou* poor = Retainer(12, corps);
  for (int32_t r = 0; r < 8; ++r) world().GetMibun(r)->max_fiefs = 0;
  EXPECT_EQ(CanReceiveFief(poor, nullptr, 0, 0, 0), 0);
  EXPECT_EQ(CanReceiveFief(poor, nullptr, 1, 0, 0), 1);
  EXPECT_EQ(CanReceiveFief(poor, nullptr, 0, 0, 1), 1);
}

TEST_F(EligibilityTest, ACastleLordNeedsTheRanksPermission) {
  gundan* corps = nullptr;
  LedClan(10, &corps);
  bushou* retainer = Retainer(11, corps);
  EXPECT_EQ(CanBeCastleLord(retainer, nullptr, 0, 0, 0), 0);
  for (int32_t r = 0; r < 8; ++r) world().GetMibun(r)->flags = 1;
  EXPECT_EQ(CanBeCastleLord(retainer, nullptr, 0, 0, 0), 1);
  // The corps' leader only when allowed.
  EXPECT_EQ(CanBeCastleLord(corps->leader, nullptr, 0, 0, 0), 0);
  EXPECT_EQ(CanBeCastleLord(corps->leader, nullptr, 1, 0, 0), 1);
  // A district without a castle is no castle to hold.
  castle* c = OwnedCastle(1, corps);
  EXPECT_EQ(CanBeCastleLord(retainer, District(2, c), 0, 0, 0), 0);
  // With mode 1 and a fief with a castle of a clan of fief-rule level
  // below 2: no.
  province* seat = District(3, c);
  seat->castle_here = c;
  c->province_index = 3;
  seat->holder = retainer;
  retainer->fief_list.push_back(seat);
  EXPECT_EQ(CanBeCastleLord(retainer, nullptr, 0, 0, 1), 0);
  corps->clan->policy_effect[69] = 1;
  EXPECT_EQ(CanBeCastleLord(retainer, nullptr, 0, 0, 1), 1);
}

TEST_F(EligibilityTest, TheStatusOfACorpsWithoutUnitsOrBaseAndModeTwoIsDevelopment) {
  gundan* corps = nullptr;
  LedClan(10, &corps);
  castle* c = OwnedCastle(1, corps);
  District(2, c);  // one area district, not developed
  corps->mode = 2;
  std::u16string text;
  int32_t code = -1;
  GetStatusText(&text, corps, nullptr, nullptr, &code);
  EXPECT_EQ(code, 4);
  c->area_provinces.clear();
  GetStatusText(&text, corps, nullptr, nullptr, &code);
  EXPECT_EQ(code, 3);
  // A base castle of a live corps.
  CorpsBaseCastle(*corps) = c;
  GetStatusText(&text, corps, nullptr, nullptr, &code);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(text, std::u16string(GetStrDataText1(kCorpsStatusBaseCastle)));
  // A unit of its castles out on a purpose comes first.
  unit* army = Unit(corps);
  UnitPurpose(*army) = 3;
  c->AddPlacedObject(army);
  GetStatusText(&text, corps, nullptr, nullptr, &code);
  EXPECT_EQ(code, 0);
}

TEST_F(EligibilityTest, AnOfficersUnitIsHisLocationOrTheFirstThatCarriesHim) {
  gundan* corps = nullptr;
  LedClan(10, &corps);
  bushou* o = Retainer(11, corps);
  EXPECT_EQ(FindUnit(o), nullptr);
  unit* carrying = Unit(corps);
  carrying->AddOfficer(o);
  EXPECT_EQ(FindUnit(o), carrying);
  unit* own = Unit(corps);
  o->SetLocationUnit(own);
  EXPECT_EQ(FindUnit(o), own);
  EXPECT_EQ(FindUnit(nullptr), nullptr);
}

// A treasure may be taken while no one holds it, its state is 1 and its
// grade lies within the clan's limit (script parameter 101 of the clan's
// limit input, kept when 0-10).
TEST_F(EligibilityTest, ATreasureWithinTheClansLimit) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(10, &corps);
  kahou* treasure = world().GetKind10(6);
  treasure->id = 6;
  treasure->state = 1;
  treasure->value = 4;
  Expr(101, "min(3 + arg(0), 10)");
  EXPECT_EQ(CanTakeKind10Record(corps, treasure), 0);
  EXPECT_EQ(clan->record_limit, 3);
  clan->record_limit_input = 1;
  EXPECT_EQ(CanTakeKind10Record(corps, treasure), 1);
  EXPECT_EQ(clan->record_limit, 4);
  // A limit outside 0-10 is not kept.
  Param(101, 11);
  EXPECT_EQ(CanTakeKind10Record(corps, treasure), 1);
  EXPECT_EQ(clan->record_limit, 4);
  Param(101, -1);
  EXPECT_EQ(CanTakeKind10Record(corps, treasure), 1);
  EXPECT_EQ(clan->record_limit, 4);
  // Held, of another state, or without a valid clan: no.
  treasure->holder = Retainer(11, corps);
  EXPECT_EQ(CanTakeKind10Record(corps, treasure), 0);
  treasure->holder = nullptr;
  for (int32_t state : {0, 2, 3}) {
    treasure->state = state;
    EXPECT_EQ(CanTakeKind10Record(corps, treasure), 0) << state;
  }
  treasure->state = 1 | 4;  // the bits above the two low ones are not the state
  EXPECT_EQ(CanTakeKind10Record(corps, treasure), 1);
  EXPECT_EQ(CanTakeKind10Record(nullptr, treasure), 0);
  EXPECT_EQ(CanTakeKind10Record(corps, nullptr), 0);
  // The player's clan takes it as well.
  play().player = clan->lord;
  EXPECT_EQ(CanTakeKind10Record(corps, treasure), 1);
}

}  // namespace
