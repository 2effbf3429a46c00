// The turn of the year for officers through the two month handlers: those
// not yet in play come into play with their family (0 -> 1), those whose
// year has come enter a parent's clan or stay unattached (1 -> 7 or 3),
// lords beget daughters, and children take their records from a parent.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/base/random.h"
#include "game/data/database/log_data.h"
#include "game/data/database/script_params.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_appearance.h"
#include "game/data/records/officer_children.h"
#include "game/data/records/officer_new_year.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/system/game_options.h"
#include "game/system/msg_tag_expander.h"
#include "tests/support/log_texts.h"
#include "tests/support/scoped_evaluator.h"
#include "tests/support/test_world.h"

namespace {

struct Screens : WorldScreensLink {
  std::vector<bushou*> reported;
  int32_t talks = 0;
  void ShowNewOfficerReport(const std::vector<bushou*>& officers) override { reported = officers; }
  void ShowTalk(bushou*, const char16_t*, int32_t talkId) override {
    EXPECT_EQ(talkId, 66453);
    ++talks;
  }
};

class NewYearTest : public PlayWorldTest {
 protected:
  void SetUp() override {
    PlayWorldTest::SetUp();
    saved_ = GetScriptParamEvaluator();
    SetScriptParamEvaluator(&params_);
    savedScreens_ = &WorldScreens();
    SetWorldScreensLink(&screens_);
    ASSERT_TRUE(LoadLogKindTable(ZORA26_SAMPLE_FOLDER "/PARAM/LogKindTable.bin"));
    ASSERT_TRUE(MsgTagExpander::GetInstance().LoadFile(ZORA26_SAMPLE_FOLDER "/MSG/JP/msggame.bin"));
    GameOptions& options = SystemData::GetInstance().GetCurrentOptions();
    kept8_ = options.Get(8);
    kept71_ = options.Get(71);
    kept5_ = options.Get(5);
    options.Set(8, 0);
    options.Set(71, 0);
    options.Set(5, 0);
    play().current_date = GameDate(1561, 1, 1, 1);
    params_.values[173] = 15;
  }
  void TearDown() override {
    GameOptions& options = SystemData::GetInstance().GetCurrentOptions();
    options.Set(8, kept8_);
    options.Set(71, kept71_);
    options.Set(5, kept5_);
    SetScriptParamEvaluator(saved_);
    SetWorldScreensLink(savedScreens_);
    ClearLogKindTable();
    PlayWorldTest::TearDown();
  }
  // Both January handlers, in the clock's order.
  static void TurnOfTheYear() {
    MonthlyOfficerAppearance();
    UpdateOfficersAtNewYear();
  }
  bushou* Unborn(int32_t index, bushou* father, int32_t birth, int32_t appear) {
    bushou* o = Officer(index);
    o->status = kStatusUnborn;
    o->father = father;
    o->birth_year = static_cast<int16_t>(birth);
    o->debut_year = static_cast<int16_t>(appear);
    return o;
  }

  FixedParams params_;
  Screens screens_;
  ScriptParamEvaluator* saved_ = nullptr;
  WorldScreensLink* savedScreens_ = nullptr;
  int32_t kept8_ = 0, kept71_ = 0, kept5_ = 0;
};

TEST_F(NewYearTest, OfficersComeIntoPlayAndEnterAServingParentsClanOrStayUnattached) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(100, &corps);
  castle* seat = OwnedCastle(3, corps);
  clan->home_castle = seat;
  Serve(clan->lord, seat);
  castle* fallback = OwnedCastle(39, corps);
  bushou* retainer = Retainer(101, corps);
  Serve(retainer, seat);

  bushou* son = Unborn(200, retainer, 1545, 1561);          // appears and serves at once
  bushou* young = Unborn(201, retainer, 1561, 1576);        // in play, but not yet of age
  bushou* later = Unborn(202, retainer, 1562, 1577);        // not yet born
  bushou* orphan = Unborn(203, nullptr, 1540, 1561);        // no parent: unattached
  gundan* seatless = nullptr;
  LedClan(110, &seatless);                                  // a lord without a castle
  bushou* otherFather = Retainer(111, seatless);
  bushou* stranded = Unborn(204, otherFather, 1544, 1561);  // no seat: unattached at castle 39
  TurnOfTheYear();

  EXPECT_EQ(son->status, kStatusRetainer);
  EXPECT_EQ(son->GetClan(), clan);
  EXPECT_TRUE(seat->staff[0].contains(son)) << "at the castle of his clan's lord";
  EXPECT_EQ(young->status, kStatusChild);
  EXPECT_EQ(later->status, kStatusUnborn);
  EXPECT_EQ(orphan->status, kStatusRonin);
  EXPECT_EQ(stranded->status, kStatusRonin);
  EXPECT_TRUE(fallback->staff[1].contains(stranded)) << "no castle of his own, no home province: castle 39";
  EXPECT_EQ(GetAppearanceMark(son), 0);
}

TEST_F(NewYearTest, ThePlayerHearsOfHisNewOfficersByKind) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(100, &corps);
  castle* seat = OwnedCastle(3, corps);
  clan->home_castle = seat;
  Serve(clan->lord, seat);
  play().player = clan->lord;
  play().player_clan = clan;
  bushou* retainer = Retainer(101, corps);
  Serve(retainer, seat);

  struct Case {
    const char* what;
    bushou* father;
    int32_t best;
    const char16_t* text;
  };
  const Case cases[] = {
      {"a child of the lord: kind 27", clan->lord, 60, u"child of"},
      {"ability 85: kind 29", retainer, 85, u"rare gifts"},
      {"ability 84: kind 30", retainer, 84, u"joins our ranks"},
  };
  int32_t index = 300;
  for (const Case& c : cases) {
    ResetLogStore(GetLogDataStore());
    bushou* o = Unborn(index++, c.father, 1545, 1561);
    SetAbilities(o, 40, c.best, 40, 40);
    TurnOfTheYear();
    ASSERT_EQ(o->status, kStatusRetainer) << c.what;
    const std::vector<std::u16string> texts = LogShortTexts();
    // The appearance entry of the step into month 1, then this one.
    ASSERT_EQ(texts.size(), 2u) << c.what;
    EXPECT_NE(texts.back().find(c.text), std::u16string::npos) << c.what;
    EXPECT_EQ(screens_.reported, std::vector<bushou*>{o}) << c.what;
  }
  EXPECT_EQ(screens_.talks, 3);
}

TEST_F(NewYearTest, LordsBegetDaughtersByAgeAndByTheYear) {
  SystemData::GetInstance().GetCurrentOptions().Set(8, 1);
  params_.values[1007] = 100;
  params_.values[1008] = 5;
  struct Case {
    const char* what;
    int32_t age;
    int32_t lordIndex;
    bool player;
    bool born;
  };
  // 1561 mod 3 is 1: lord 100 (100 mod 3 = 1) has his chance this year,
  // lord 102 does not unless he leads the player's clan.
  const Case cases[] = {
      {"28: too young", 28, 100, false, false},   {"29", 29, 100, false, true},
      {"59", 59, 100, false, true},               {"60: too old", 60, 100, false, false},
      {"not his year", 40, 102, false, false},    {"the player's lord: every year", 40, 102, true, true},
  };
  for (const Case& c : cases) {
    world().ResetWorld(0);
    play().Reset(false);
    play().current_date = GameDate(1561, 1, 1, 1);
    gundan* corps = nullptr;
    daimyou* clan = LedClan(c.lordIndex, &corps);
    castle* seat = OwnedCastle(3, corps);
    clan->home_castle = seat;
    clan->lord->birth_year = static_cast<int16_t>(1561 - c.age + 1);
    ASSERT_EQ(GetAge(clan->lord), c.age);
    clan->lord->family_name_id = 12;
    if (c.player) {
      play().player = clan->lord;
      play().player_clan = clan;
    }
    UpdateOfficersAtNewYear();
    bushou* first = world().GetBushou(4863);
    EXPECT_EQ(IsValidPtr(first) && first->father == clan->lord, c.born) << c.what;
    if (!c.born) continue;
    EXPECT_TRUE(first->IsFemale()) << c.what;
    EXPECT_EQ(first->GetClan(), clan) << c.what;
    EXPECT_EQ(first->birth_year, 1561 - 15 + 1) << c.what;
  }
}

TEST_F(NewYearTest, ChildrenTakeTheirGroupsSlotsAndAbilitiesFromTheParent) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(100, &corps);
  castle* seat = OwnedCastle(3, corps);
  clan->home_castle = seat;
  bushou* parent = clan->lord;
  parent->family_name_id = 12;
  SetAbilities(parent, 80, 61, 30, 0);

  bushou* son = CreateChildOfficer(parent, kSonGroup, 0);
  bushou* daughter = CreateChildOfficer(parent, kDaughterGroup, 1);
  ASSERT_NE(son, nullptr);
  ASSERT_NE(daughter, nullptr);
  EXPECT_EQ(son->GetIndex(), 4983);
  EXPECT_EQ(daughter->GetIndex(), 4863);
  EXPECT_EQ(son->status, kStatusRetainer);
  EXPECT_EQ(daughter->status, kStatusHime);
  EXPECT_EQ(daughter->father, parent);
  EXPECT_TRUE(daughter->IsFemale());
  EXPECT_FALSE(son->IsFemale());
  EXPECT_EQ(son->GetClan(), clan);
  EXPECT_NE(son->given_name_id, daughter->given_name_id);

  // Death: the year + 40 + a draw of 0-29 (one day's key); abilities: a
  // draw of 0-29 (a month's key) + half the parent's + 10.
  const int32_t key = parent->GetIndex();
  EXPECT_EQ(son->death_year, 1561 + 40 + RandomFromKeys(30, 1, key, 0, 0, 0));
  const int32_t halves[4] = {40, 30, 15, 0};
  for (int32_t a = 0; a < 4; ++a) {
    EXPECT_EQ(son->ability_base[a], RandomFromKeys(30, 30, key, 2 + a, 0, 0) + halves[a] + 10) << a;
    EXPECT_EQ(daughter->ability_base[a], son->ability_base[a]) << "the same month, the same draws";
  }
  EXPECT_GE(son->ability_base[0], 50);
  EXPECT_LE(son->ability_base[0], 79);

  // A full group gives none.
  for (int32_t i = 4863; i < 4983; ++i) {
    bushou* o = world().GetBushou(i);
    if (!o->IsValid()) {
      o->family_name_id = 1;
      o->given_name_id = 1;
    }
  }
  EXPECT_EQ(FindFreeOfficerSlot(kDaughterGroup), nullptr);
  EXPECT_EQ(CreateChildOfficer(parent, kDaughterGroup, 0), nullptr);
  EXPECT_EQ(CreateChildOfficer(parent, 5, 0), nullptr) << "only groups 7 and 8";
}

}  // namespace
