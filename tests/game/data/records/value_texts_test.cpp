// The message ids of derived values, each choice as a table.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/base/game_timing.h"
#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/log_data.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/value_texts.h"
#include "platform/win/clock.h"
#include "tests/support/game_home.h"
#include "tests/support/officer_world.h"
#include "tests/support/test_messages.h"

namespace {

class ValueTextsTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    GetDiplomacyMatrix()->Clear();
    a_ = LedClan(100);
    b_ = LedClan(110);
  }
  void TearDown() override {
    for (gaikou_relation* r : world().relation_table) r->Reset();
    world().relationList.clear();
    GetDiplomacyMatrix()->Clear();
    OfficerWorldTest::TearDown();
  }
  daimyou* a_ = nullptr;
  daimyou* b_ = nullptr;
};

TEST_F(ValueTextsTest, LoyaltyCommandAndStanceIds) {
  Param(155, 5);
  Param(154, 9);
  bushou* retainer = Retainer(201, a_->GetFirstCorps());
  struct Loyalty {
    int32_t loyalty, id;
  } bands[] = {{3, 71667}, {5, 71667}, {6, 71668}, {8, 71668}, {9, 71664}, {20, 71664}};
  for (const Loyalty& l : bands) EXPECT_EQ(GetLoyaltyLevelMsgId(retainer, l.loyalty), l.id) << l.loyalty;
  EXPECT_EQ(GetLoyaltyLevelMsgId(a_->lord, 3), 71665);  // the clan lord: band 3
  EXPECT_EQ(GetLoyaltyLevelMsgId(nullptr, 3), -1);

  struct Pair {
    int32_t in, out;
  };
  const Pair kinds[] = {{1, 28824}, {2, 28860}, {3, 28776}, {4, 28777}, {5, 28778}, {6, 28779}, {12, 28779}, {99, 28779}};
  for (const Pair& p : kinds) EXPECT_EQ(GetCommandKindMsgId(p.in), p.out) << p.in;
  const Pair reasons[] = {{1, 28809}, {2, -1}, {3, 28810}, {4, 28812}, {5, 28813}, {6, 28815}, {7, 28816},
                          {10, 28842}, {11, 28843}, {12, 28776}, {8, -1}};
  for (const Pair& p : reasons) EXPECT_EQ(GetCommandReasonMsgId(p.in), p.out) << p.in;
  const Pair stances[] = {{0, 26624}, {1, 25811}, {2, 26248}, {3, 25904}, {4, 25785}, {5, 25807}, {6, -1}, {-1, -1}};
  for (const Pair& p : stances) EXPECT_EQ(GetStanceNameId(p.in), p.out) << p.in;
  const Pair icons[] = {{-1, 254}, {0, 256}, {2, 256}, {3, 254}, {4, 255}, {5, 255}, {6, 254}};
  for (const Pair& p : icons) EXPECT_EQ(GetStanceIconId(p.in), p.out) << p.in;
  const Pair states[] = {{0, 68813}, {1, 68813}, {2, 68811}, {3, 68808}, {4, 68809}, {5, 68810}, {6, 68808}};
  for (const Pair& p : states) EXPECT_EQ(GetRelationStateMsgId(p.in), p.out) << p.in;
  // Without a valid player corps the castle standing has no id.
  EXPECT_EQ(GetPlayerStandingMsgId(nullptr), -1);
}

TEST_F(ValueTextsTest, CastleStandingTowardThePlayer) {
  // The player leads clan a's main corps; the castles by what the corps
  // castle command answers for them.
  gundan* corps = a_->GetFirstCorps();
  play().player = a_->lord;
  castle* home = CorpsCastle(5, corps);
  a_->home_castle = home;
  castle* held = CorpsCastle(6, corps);
  castle* theirs = CorpsCastle(7, b_->GetFirstCorps());
  castle* seconds = CorpsCastle(8, Corps(a_, nullptr));
  province* here = District(50, held);
  held->province_index = static_cast<int16_t>(here->GetIndex());
  Param(747, 50);
  struct Case {
    const char* name;
    std::function<void()> setUp;
    const castle* target;
    int32_t id;
  } cases[] = {
      {"another clan's castle (0)", [] {}, theirs, 28505},
      {"another corps' castle (1)", [] {}, seconds, 28505},
      {"the home castle (2)", [] {}, home, 28564},
      {"no policy points (3)", [] {}, held, 28506},
      {"no holder (4)", [&] { a_->policy_points = 1; }, held, 28503},
      {"funds below the floor (5)", [&] { here->holder = Retainer(207, corps); }, held, 28893},
      {"it may", [&] { corps->funds_new = 50; }, held, 28893},
      {"a castle policy set (6)", [&] { held->policy = 2; }, held, 28893},
  };
  for (const Case& c : cases) {
    c.setUp();
    EXPECT_EQ(GetPlayerStandingMsgId(c.target), c.id) << c.name;
  }
  play().player = nullptr;
  EXPECT_EQ(GetPlayerStandingMsgId(held), -1);
}

TEST_F(ValueTextsTest, StateTextsWithTheTimeLeft) {
  test_support::LoadTestMessages({{26074, u"%d days"}, {25551, u"%d months"}});
  gaikou_relation* r = ResetRelation(a_, b_, 3, 45, nullptr, nullptr, 0);
  ASSERT_NE(r, nullptr);
  using test_support::Str;
  struct Case {
    int32_t state, days;
    std::u16string text;
  } cases[] = {
      {3, 45, u"m25577" u"1 months"},
      {1, 29, u"m25579" u"29 days"},
      {2, 90, u"m25284" u"3 months"},
      {0, 10, u"m25561"},  // no state: its own text, no time
  };
  for (const Case& c : cases) {
    r->state = static_cast<uint8_t>(c.state);
    r->state_end.FromDays(DateToDays(GameDate(1570, 1, 1, 0)) + c.days);
    EXPECT_EQ(Str(GetStateWithTimeText(r, 0)), c.text) << c.state;
  }
  // A marriage alliance keeps no time.
  r->state = 1;
  r->sides[0].marriage_officer = Officer(300);
  r->sides[1].marriage_officer = Officer(301);
  EXPECT_EQ(Str(GetStateWithTimeText(r, 0)), u"m25580");
  // Stance words: outside 0-5 the word of stance 3.
  EXPECT_EQ(Str(GetStanceName(4)), u"m25785");
  EXPECT_EQ(Str(GetStanceName(6)), u"");
  EXPECT_EQ(Str(GetSideStanceText(nullptr, 0)), u"m25904");
  test_support::ReleaseTestMessages();
}

TEST_F(ValueTextsTest, RelationStateAndTimeLeft) {
  gaikou_relation* r = ResetRelation(a_, b_, 1, 45, nullptr, nullptr, 0);
  ASSERT_NE(r, nullptr);
  struct Case {
    int32_t state, side, id;
  } cases[] = {{1, 0, 25579}, {2, 0, 25284}, {2, 1, 26357}, {3, 0, 25577}, {4, 0, 26357}, {4, 1, 25284}, {0, 0, -1}};
  for (const Case& c : cases) {
    r->state = static_cast<uint8_t>(c.state);
    EXPECT_EQ(GetStateTextId(r, c.side), c.id) << c.state << "/" << c.side;
  }
  r->state = 1;
  int32_t number = -1;
  EXPECT_EQ(GetTimeLeftMsgId(r, &number), 25551);  // 45 days
  EXPECT_EQ(number, 1);
  EXPECT_EQ(GetCountdownDays(r), 45);
  r->state_end = GameDate(1570, 1, 30, 0);  // 29 days
  EXPECT_EQ(GetTimeLeftMsgId(r, &number), 26074);
  EXPECT_EQ(number, 29);
  // No end (the reference date) or a marriage alliance: no time text.
  r->state_end = r->end_reference_date;
  EXPECT_EQ(GetTimeLeftMsgId(r, &number), -1);
  EXPECT_EQ(GetCountdownDays(r), -1);
  r->state_end = GameDate(1570, 3, 1, 0);
  r->sides[0].marriage_officer = Officer(300);
  r->sides[1].marriage_officer = Officer(301);
  EXPECT_EQ(GetStateTextId(r, 0), 25580);
  EXPECT_EQ(GetTimeLeftMsgId(r, &number), -1);
  EXPECT_EQ(GetCountdownDays(nullptr), -2);
  EXPECT_EQ(GetStateTextId(nullptr, 0), -1);
}

TEST_F(ValueTextsTest, DiplomacyExplanations) {
  Param(653, 180);
  Param(654, 360);
  Param(655, 90);
  struct Case {
    int32_t stance, r1, r2, closeness;
    bool first, second;
    int32_t days;
    int32_t id;
    bool person;
  } cases[] = {
      {0, 2, -1, 0, false, false, -1, -1, false},
      {4, 2, -1, 0, false, false, -1, 63883, false},
      {5, 3, -1, 0, false, false, -1, 63884, false},
      {4, 4, -1, 0, false, false, -1, 63885, false},
      {4, 7, -1, 0, false, false, -1, 63882, false},
      {4, 8, -1, 0, false, false, -1, 63881, false},
      {5, 9, -1, 0, false, false, -1, 63880, false},
      {4, 0, -1, 0, true, false, -1, 64321, true},
      {4, 0, -1, 1, false, false, -1, 63886, false},
      {4, 0, -1, 2, false, false, -1, 64322, true},
      {3, 2, -1, 0, false, false, -1, 63891, false},
      {3, 3, -1, 0, false, false, -1, 63891, false},
      {3, 4, -1, 0, false, false, -1, 63892, false},
      {3, 5, 2, 0, false, false, -1, 63889, false},
      {3, 5, 3, 0, false, false, -1, 63890, false},
      {3, 5, 0, 0, false, false, -1, 63893, false},
      {3, 7, -1, 0, false, false, -1, 63888, false},
      {3, 8, -1, 0, false, false, -1, 63887, false},
      {3, 0, -1, 0, false, false, 89, 63894, false},
      {3, 0, -1, 0, false, false, 90, 63893, false},
      {3, 0, -1, 0, false, false, -1, 63893, false},
      {1, 0, 0, 0, false, false, -1, 63896, false},
      {2, 0, 1, 0, false, false, -1, 63897, false},
      {1, 0, 2, 0, false, false, -1, 63898, false},
      {1, 0, 3, 0, false, false, -1, 63900, false},
      {1, 0, 4, 0, false, false, -1, 63895, false},
      {1, 0, 5, 0, false, false, -1, 63903, false},
      {1, 0, 6, 0, false, false, -1, 63905, false},
      {1, 0, 7, 0, false, false, -1, 63906, false},
      {1, 0, 8, 0, false, false, -1, 63907, false},
      {1, 0, 9, 0, false, false, -1, 63899, false},
      {1, 0, 10, 0, false, false, -1, 63904, false},
      {1, 0, 11, 0, false, false, -1, 63910, false},
      {1, 0, 12, 0, false, true, -1, 64323, true},
      {2, 11, -1, 1, false, false, -1, 64324, false},
      {2, 4, -1, 1, false, false, -1, 63901, false},
      {2, 0, -1, 1, false, false, 179, 63908, false},
      {2, 0, -1, 1, false, false, 180, 63909, false},
      {2, 0, -1, 1, false, false, 360, 63902, false},
      {2, 0, -1, 1, false, false, -1, 63902, false},
      {2, 0, -1, 0, false, false, 10, 64325, true},
      {6, 0, -1, 0, false, false, -1, -1, false},
  };
  for (const Case& c : cases) {
    ExplanationFacts f;
    f.stance = c.stance;
    f.reason1 = c.r1;
    f.reason2 = c.r2;
    f.closeness = c.closeness;
    f.in_first_list = c.first;
    f.in_second_list = c.second;
    f.days_since = c.days;
    bool person = !c.person;
    EXPECT_EQ(ChooseExplanationId(f, &person), c.id) << c.stance << "/" << c.r1 << "/" << c.r2;
    EXPECT_EQ(person, c.person) << c.stance << "/" << c.r1 << "/" << c.r2;
  }
  // Without a valid relation there is nothing to explain.
  const bushou* person = nullptr;
  EXPECT_EQ(GetRelationExplanationId(a_, b_, &person), -1);
  EXPECT_EQ(GetRelationExplanationId(a_, a_, &person), -1);
}

TEST_F(ValueTextsTest, DiplomacyScreenIds) {
  struct Pair {
    int32_t in, out;
  };
  for (int32_t k = 0; k <= 11; ++k) EXPECT_EQ(GetDiplomacyResultId(k), 64289 + k);
  EXPECT_EQ(GetDiplomacyResultId(12), 64302);
  EXPECT_EQ(GetDiplomacyResultId(13), -1);
  const Pair offers[] = {{0, 64032}, {1, -1}, {2, 64033}, {3, 64034}, {4, 64035}, {5, 64036}, {6, 64037}, {7, 64038}, {8, -1}};
  for (const Pair& p : offers) EXPECT_EQ(GetDiplomacyOfferId(p.in, 0), p.out) << p.in;
  const Pair offers2[] = {{0, 64025}, {1, -1}, {2, 64027}, {3, 64028}, {4, 64029}, {5, 64030}, {6, 64031}, {7, -1}};
  for (const Pair& p : offers2) EXPECT_EQ(GetDiplomacyOfferId(p.in, 1), p.out) << p.in;
  for (int32_t k = 0; k <= 6; ++k) EXPECT_EQ(GetDiplomacyStepId(k), 61834 + k);
  EXPECT_EQ(GetDiplomacyStepId(7), -1);
  const Pair envoys[] = {{0, 64304}, {1, 64306}, {2, 64305}, {3, -1}};
  for (const Pair& p : envoys) EXPECT_EQ(GetEnvoyId(p.in), p.out) << p.in;

  struct Reason {
    int32_t type, reason, id;
  } reasonCases[] = {
      {0, 0, 61784}, {0, 6, 61790}, {0, 7, -1},    {3, 6, 61811}, {7, 0, 61834}, {2, 5, 61804}, {2, 6, -1},
      {4, 2, 61814}, {4, 3, -1},    {5, 3, 61818}, {5, 4, -1},    {5, 5, 61820}, {5, 8, 61823}, {5, 10, 61824},
      {6, 6, 61831}, {6, 9, 61833}, {6, 10, 61824}, {6, 7, -1},   {1, 7, 61798}, {8, 8, 64303}, {1, 9, 61841},
      {9, 0, -1},
  };
  for (const Reason& c : reasonCases) EXPECT_EQ(GetDiplomacyReasonId(c.type, c.reason), c.id) << c.type << "/" << c.reason;
}

TEST_F(ValueTextsTest, RecentNoticesFollowTheGameClock) {
  test_support::GameHome();  // the engine system whose timer the game clock reads
  win::testing_clock::UseManualClock(true);
  const int64_t stamp = static_cast<int64_t>(GetTimeMs());
  EXPECT_EQ(GetRecentNoticeId(71, stamp), 26741);
  EXPECT_EQ(GetRecentNoticeId(72, stamp), 26740);
  EXPECT_EQ(GetRecentNoticeId(73, stamp), -1);
  EXPECT_EQ(GetRecentNoticeId(500, stamp), -1);
  EXPECT_EQ(GetRecentNoticeId(71, stamp + 1), -1);  // stamped after now
  win::testing_clock::AdvanceMs(1000);
  EXPECT_EQ(GetRecentNoticeId(71, stamp), 26741);
  win::testing_clock::AdvanceMs(1);
  EXPECT_EQ(GetRecentNoticeId(71, stamp), -1);  // 1,001 ms old
  win::testing_clock::UseManualClock(false);
}

TEST_F(ValueTextsTest, DatedClanNames) {
  DatedClanName name;
  logdata entry;
  entry.date = GameDate(1566, 12, 1, 0);
  a_->number = 42;
  GetNameAsOf(a_, &entry, &name);
  ASSERT_NE(name.text, nullptr);
  EXPECT_EQ(name.id, 67965 + 42);
  entry.date = GameDate(1567, 1, 1, 0);
  GetNameAsOf(a_, &entry, &name);
  EXPECT_EQ(name.id, 67965 + 42);
  a_->number = 60;
  entry.date = GameDate(1561, 4, 1, 0);  // the dated row changes the key
  GetNameAsOf(a_, &entry, &name);
  EXPECT_EQ(name.id, 67965 + 34);
  entry.date = GameDate(1561, 3, 30, 0);
  GetNameAsOf(a_, &entry, &name);
  EXPECT_EQ(name.id, 67965 + 60);
  a_->number = 512;
  GetNameAsOf(a_, &entry, &name);
  EXPECT_EQ(name.id, 67965 + 255);
  a_->number = 7;  // no row
  GetNameAsOf(a_, &entry, &name);
  EXPECT_EQ(name.id, -1);
  EXPECT_EQ(name.text[0], 0);
  a_->number = -1;
  GetNameAsOf(a_, &entry, &name);
  EXPECT_EQ(name.id, -1);
}

}  // namespace
