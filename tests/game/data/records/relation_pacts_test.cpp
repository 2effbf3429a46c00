// The pacts between clans and the daily pass over them: the warning two
// months before a timed pact ends, its end with the player's renewal
// question, a vassal breaking away into an alliance, the timed marks; the
// grudge a breach leaves, the truce that follows a pact's end, and the
// trust the player's alliance costs him with the clans it offends.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/log_data.h"
#include "game/data/database/world_links.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_contact.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/court_titles.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/diplomatic_checks.h"
#include "game/data/records/diplomatic_upkeep.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "game/data/records/relation_daily.h"
#include "game/data/records/relation_pacts.h"
#include "game/data/records/relation_reinforcement.h"
#include "game/data/records/relation_sides.h"
#include "game/data/records/world_access.h"
#include "game/system/game_options.h"
#include "tests/support/compiled_messages.h"
#include "tests/support/relation_world.h"

namespace {

std::string Utf8(const char16_t* text) {
  std::string out;
  for (; text != nullptr && *text != 0; ++text) out += static_cast<char>(*text);
  return out;
}

// What the player hears and reads, and his answer to the questions.
struct Told : WorldScreensLink, WorldAppLink {
  std::vector<std::string> posted;
  std::vector<int32_t> sounds;
  int32_t asked = 0;
  bool answer = false;
  void PostLogMessageAbout(bushou*, const char16_t* text) override { posted.push_back(Utf8(text)); }
  bool AskLogQuestionAbout(bushou*, const char16_t* text) override {
    ++asked;
    posted.push_back("ask " + Utf8(text));
    return answer;
  }
  int32_t PlaySound(int32_t entry) override {
    sounds.push_back(entry);
    return 0;
  }
};

// Log kinds and messages written as their numbers.
const int32_t kKinds[] = {75,  76,  77,  78,  81,  82,  83,  84,  88,  89,  90,  91,  98,  99,  102, 103, 128, 129, 174, 175,
                          176, 187, 177, 178, 182, 184, 189, 190, 191, 276, 277, 282, 283, 284, 292, 293, 297, 298};
const int32_t kMessages[] = {60182, 60183, 60184, 63700, 63846, 64319, 64320,
                             64330, 64331, 64332, 64333, 64347, 64348};

class RelationPactsTest : public RelationWorldTest {
 protected:
  static void SetUpTestSuite() {
    std::map<uint32_t, std::string> texts;
    for (int32_t kind : kKinds) texts[85000 + kind] = std::to_string(kind);
    for (int32_t id : kMessages) texts[id] = std::to_string(id);
    test_support::LoadCompiledMessages("pacts", texts);
  }
  static void TearDownTestSuite() { test_support::UnloadCompiledMessages(); }

  void SetUp() override {
    WorldHome();  // the engine's file system reads the sample's tables
    RelationWorldTest::SetUp();
    ASSERT_TRUE(LoadLogKindTable(ZORA26_SAMPLE_FOLDER "/PARAM/LogKindTable.bin"));
    screens_ = &WorldScreens();
    app_ = &WorldApp();
    SetWorldScreensLink(&told_);
    SetWorldAppLink(&told_);
    for (int32_t i = 0; i < 4; ++i) {
      gundan* corps = nullptr;
      clans_.push_back(LedClan(100 + i * 10, &corps));
      castles_.push_back(OwnedCastle(i, corps));
      clans_.back()->home_castle = castles_.back();
    }
    play().player = C(0)->lord;
    Param(608, 720);
    Param(653, 30);
    ResetLogStore(GetLogDataStore());
  }
  void TearDown() override {
    ResetLogStore(GetLogDataStore());
    SetWorldScreensLink(screens_);
    SetWorldAppLink(app_);
    ClearLogKindTable();
    SystemData::GetInstance().GetCurrentOptions().Set(16, 0);
    RelationWorldTest::TearDown();
  }

  daimyou* C(int32_t i) { return clans_[i]; }
  // The pair's relation in the state, begun long ago, ending in days
  // (none when negative).
  gaikou_relation* Pact(daimyou* a, daimyou* b, int32_t state, int32_t days_left) {
    gaikou_relation* r = Relate(a, b, state);
    r->state_start.FromDays(TodayDays() - 1000);
    if (days_left >= 0) r->state_end.FromDays(TodayDays() + days_left);
    r->b4 = 255;
    ClanWarCache::Reset();
    return r;
  }
  gaikou_relation* Pair(daimyou* a, daimyou* b) { return GetDiplomacyMatrix()->GetPair(a, b); }
  void Border(int32_t i, int32_t j) {
    castles_[i]->neighbours[0] = castles_[j];
    castles_[j]->neighbours[0] = castles_[i];
    for (daimyou* c : clans_) c->other_clans_stale = 1;
  }
  // The log kinds written since the last call, oldest first.
  std::vector<std::string> Logged() {
    std::vector<std::string> out;
    LogDataStore* store = GetLogDataStore();
    for (auto* list : {&store->notices, &store->messages}) {
      for (auto* n = list->begin(); n != nullptr; n = n->next) {
        out.push_back(Utf8(vlib::ptr_list<logdata*>::value(n)->short_text));
      }
    }
    ResetLogStore(store);
    return out;
  }
  std::vector<std::string> Posted() {
    std::vector<std::string> out;
    out.swap(told_.posted);
    return out;
  }
  int32_t EndsInDays(const gaikou_relation* r) { return DateToDays(r->state_end) - TodayDays(); }

  Told told_;
  WorldScreensLink* screens_ = nullptr;
  WorldAppLink* app_ = nullptr;
  std::vector<daimyou*> clans_;
  std::vector<castle*> castles_;
};

using Strings = std::vector<std::string>;

TEST_F(RelationPactsTest, ThePlayerIsWarnedExactlyFiftyNineDaysBeforeAPactEnds) {
  struct Case {
    int32_t state;
    int32_t days_left;
    int32_t hour;
    Strings logged;
    Strings posted;
  };
  const Case cases[] = {
      {1, 58, 0, {}, {}},
      {1, 59, 0, {"98"}, {"63700"}},
      {1, 59, 23, {"98"}, {"63700"}},  // the hours do not count
      {1, 60, 0, {}, {}},
      {3, 59, 0, {"102"}, {"60183"}},
      {3, 60, 0, {}, {}},
  };
  for (const Case& c : cases) {
    ClearRelations();
    gaikou_relation* r = Pact(C(1), C(0), c.state, c.days_left);
    r->state_end.hour = static_cast<uint8_t>(c.hour);
    told_.sounds.clear();
    EXPECT_EQ(RunDailyRelationUpdate(), 1);
    EXPECT_EQ(Logged(), c.logged) << c.state << " " << c.days_left;
    EXPECT_EQ(Posted(), c.posted) << c.state << " " << c.days_left;
    EXPECT_EQ(told_.sounds, c.posted.empty() ? std::vector<int32_t>{} : std::vector<int32_t>{224});
    EXPECT_EQ(r->state, c.state);
  }
  // Between two computer clans nobody is warned; a pact without an end
  // neither warns nor runs out.
  ClearRelations();
  Pact(C(1), C(2), 1, 59);
  gaikou_relation* endless = Pact(C(0), C(3), 1, -1);
  RunDailyRelationUpdate();
  EXPECT_TRUE(Logged().empty());
  EXPECT_EQ(endless->state, 1);
}

TEST_F(RelationPactsTest, AnExpiredPlayerAllianceIsRenewedOrEndsInATruce) {
  struct Case {
    const char* name;
    bool cooling;  // the player's side may not renew yet: no question
    bool answer;
    int32_t state;
    int32_t ends_in;
    bool expiry_notice;
  };
  const Case cases[] = {
      {"no renewal possible", true, false, 3, 90, true},
      {"renewed", false, true, 1, 720, false},
      {"declined", false, false, 3, 90, false},
  };
  for (const Case& c : cases) {
    ClearRelations();
    gaikou_relation* r = Pact(C(0), C(1), 1, 0);
    r->state_end.FromDays(TodayDays() - 1);
    if (c.cooling) r->sides[0].side_date.FromDays(TodayDays() + 10);
    told_.asked = 0;
    told_.answer = c.answer;
    RunDailyRelationUpdate();
    const Strings logged = Logged();
    const Strings posted = Posted();
    EXPECT_EQ(told_.asked, c.cooling ? 0 : 1) << c.name;
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "99"), c.expiry_notice ? 1 : 0) << c.name;
    EXPECT_EQ(std::count(posted.begin(), posted.end(), "60182"), c.expiry_notice ? 1 : 0) << c.name;
    ASSERT_EQ(Pair(C(0), C(1)), r) << c.name;
    EXPECT_EQ(r->state, c.state) << c.name;
    EXPECT_EQ(EndsInDays(r), c.ends_in) << c.name;
    if (c.answer) {
      EXPECT_EQ(std::count(posted.begin(), posted.end(), "64320"), 1) << c.name;
      EXPECT_EQ(std::count(logged.begin(), logged.end(), "182"), 1) << c.name;
    }
  }
}

TEST_F(RelationPactsTest, PactsOfComputerClansRunOutSilently) {
  gaikou_relation* truce = Pact(C(1), C(2), 3, 0);
  truce->state_end.FromDays(TodayDays() - 1);
  gaikou_relation* alliance = Pact(C(2), C(3), 1, 0);
  alliance->state_end.FromDays(TodayDays() - 1);
  RunDailyRelationUpdate();
  const Strings logged = Logged();
  EXPECT_EQ(std::count(logged.begin(), logged.end(), "178"), 1);
  EXPECT_EQ(std::count(logged.begin(), logged.end(), "177"), 1);
  EXPECT_TRUE(Posted().empty());
  // A truce just ends; an alliance is followed by a truce of 90 days.
  EXPECT_EQ(truce->state, 0);
  EXPECT_EQ(alliance->state, 3);
  EXPECT_EQ(EndsInDays(alliance), 90);
}

TEST_F(RelationPactsTest, AStrongVassalBreaksAwayIntoAnAllianceOf360Days) {
  Param(603, 1);
  Expr(602, "arg(0)");
  Border(0, 2);
  struct Case {
    const char* name;
    int side0;
    int side1;
    int state;
    Strings logged;
    Strings posted;
  };
  const Case cases[] = {
      {"player overlord on side 1", 1, 0, 4, {"282"}, {"64347"}},
      {"player overlord on side 0", 0, 1, 2, {"282"}, {"64347"}},
      {"player the vassal", 1, 0, 2, {"283"}, {"64348"}},
      {"others, in contact with the player", 2, 3, 2, {"284"}, {}},
      {"others, out of contact", 1, 3, 2, {}, {}},
  };
  for (const Case& c : cases) {
    ClearRelations();
    gaikou_relation* r = Pact(C(c.side0), C(c.side1), c.state, -1);
    r->sides[0].trust = 40;
    r->sides[1].trust = 50;
    RunDailyRelationUpdate();
    EXPECT_EQ(Logged(), c.logged) << c.name;
    EXPECT_EQ(Posted(), c.posted) << c.name;
    EXPECT_EQ(r->state, 1) << c.name;
    EXPECT_EQ(EndsInDays(r), 360) << c.name;
    // The alliance costs no trust.
    EXPECT_EQ(r->sides[0].trust, 40) << c.name;
    EXPECT_EQ(r->sides[1].trust, 50) << c.name;
    EXPECT_EQ(GetDiplomacyMatrix()->GetOverlord(C(c.side0)), nullptr) << c.name;
    EXPECT_EQ(GetDiplomacyMatrix()->GetOverlord(C(c.side1)), nullptr) << c.name;
  }
  // Too few castles: the vassal stays.
  ClearRelations();
  Param(603, 2);
  gaikou_relation* r = Pact(C(1), C(0), 4, -1);
  RunDailyRelationUpdate();
  EXPECT_EQ(r->state, 4);
  EXPECT_TRUE(Logged().empty());
}

TEST_F(RelationPactsTest, TimedMarksAreClearedOnceTheirDatesHavePassed) {
  struct Case {
    int32_t mark;
    int32_t counter;
    int32_t days;  // the dates lie this many days from today
    bool cleared;
  };
  const Case cases[] = {
      {3, 2, -1, true},
      {3, 2, 1, false},
      {0, -2, -1, false},  // an unset mark, a negative counter
  };
  for (const Case& c : cases) {
    ClearRelations();
    gaikou_relation* r = Pact(C(1), C(2), 0, -1);
    r->extra = static_cast<uint8_t>(c.mark);
    r->impression = static_cast<int8_t>(c.counter);
    GameDate when;
    when.FromDays(TodayDays() + c.days);
    r->date_x = when;
    r->impression_until = when;
    RunDailyRelationUpdate();
    EXPECT_EQ(r->extra, c.cleared ? 0 : c.mark) << c.mark << " " << c.days;
    EXPECT_EQ(r->impression, c.cleared ? 0 : c.counter) << c.counter << " " << c.days;
    EXPECT_EQ(r->date_x, c.cleared ? GameDate() : when);
    EXPECT_EQ(r->impression_until, c.cleared ? GameDate() : when);
  }
  // A set mark whose date is no valid date is cleared as well.
  ClearRelations();
  gaikou_relation* r = Pact(C(1), C(2), 0, -1);
  r->extra = 1;
  RunDailyRelationUpdate();
  EXPECT_EQ(r->extra, 0);
}

TEST_F(RelationPactsTest, ABreachLeavesTheWrongedClanItsGrudge) {
  struct Case {
    const char* name;
    int32_t state;
    bool marriage;
    int32_t grudge;
  };
  const Case cases[] = {
      {"marriage alliance", 1, true, 1049},
      {"alliance", 1, false, 509},
      {"vassalage under side 0", 2, false, 329},
      {"vassalage under side 1", 4, false, 689},
  };
  for (const Case& c : cases) {
    ClearRelations();
    gaikou_relation* r = Pact(C(1), C(2), c.state, 100);
    if (c.marriage) {
      r->sides[0].marriage_officer = C(1)->lord;
      r->sides[1].marriage_officer = C(2)->lord;
    }
    r->sides[0].trust = 70;
    r->sides[1].trust = 80;
    BreakRelation(C(1), C(2), 0);
    EXPECT_EQ(r->state, 0) << c.name;  // no truce after a breach
    EXPECT_EQ(r->sides[0].trust, 0) << c.name;
    EXPECT_EQ(r->sides[1].trust, 0) << c.name;
    EXPECT_EQ(r->sides[0].marriage_officer, nullptr) << c.name;
    EXPECT_EQ(DateToDays(r->sides[1].side_date) - TodayDays(), c.grudge) << c.name;
    // The breaker keeps no grudge; the day it broke is its own.
    EXPECT_EQ(r->sides[0].side_date, GameDate()) << c.name;
    EXPECT_EQ(r->sides[0].date_b, play().current_date) << c.name;
    EXPECT_EQ(r->extra, 1) << c.name;
  }
  // A truce cannot be broken.
  ClearRelations();
  gaikou_relation* truce = Pact(C(1), C(2), 3, 100);
  truce->sides[0].trust = 70;
  BreakRelation(C(1), C(2), 0);
  EXPECT_EQ(truce->state, 3);
  EXPECT_EQ(truce->sides[0].trust, 70);
}

TEST_F(RelationPactsTest, TheEndOfAnAllianceOrVassalageStartsATruceOf90Days) {
  struct Case {
    int32_t state;
    int32_t forced;
    int32_t state_after;
  };
  const Case cases[] = {{1, 0, 3}, {2, 0, 3}, {4, 0, 0}, {3, 0, 0}, {1, 1, 0}};
  for (const Case& c : cases) {
    ClearRelations();
    gaikou_relation* r = Pact(C(1), C(2), c.state, 30);
    EndPactBetween(C(2), C(1), 1, 0, c.forced, 1, 1);
    EXPECT_EQ(r->state, c.state_after) << c.state << " " << c.forced;
    if (c.state_after == 3) {
      EXPECT_EQ(EndsInDays(r), 90) << c.state;
    } else {
      EXPECT_EQ(r->state_end, GameDate()) << c.state;
    }
  }
  // A vassal's overlord entry goes with the vassalage.
  ClearRelations();
  Pact(C(1), C(2), 2, -1);
  ASSERT_EQ(GetDiplomacyMatrix()->GetOverlord(C(2)), C(1));
  EndPactBetween(C(1), C(2), 1, 0, 1, 1, 1);
  EXPECT_EQ(GetDiplomacyMatrix()->GetOverlord(C(2)), nullptr);
}

TEST_F(RelationPactsTest, ClansThePlayersAllianceOffendsLose60Trust) {
  // Option 16: a clan weighs the player's allies (parameter 772, here a
  // loss of two levels once he has two of them).
  SystemData::GetInstance().GetCurrentOptions().Set(16, 1);
  Param(772, -2);
  Border(0, 2);
  Pact(C(0), C(3), 1, 300);
  struct Case {
    int32_t no_cost;
    int32_t trust_after;
    const char* message;
  };
  const Case cases[] = {{0, 20, "64330"}, {1, 80, "64332"}};
  for (const Case& c : cases) {
    if (gaikou_relation* old = Pair(C(0), C(1))) old->Reset();
    RebuildDiplomacyMatrix();
    gaikou_relation* watcher = Pact(C(2), C(0), 0, -1);
    watcher->sides[0].trust = 80;
    watcher->sides[1].trust = 80;
    const int32_t before = GetRelationLevel(C(2), C(0), nullptr, nullptr, nullptr, nullptr);
    told_.sounds.clear();
    FormAlliance(C(0), C(1), 360, nullptr, nullptr, 1, c.no_cost);
    EXPECT_LT(GetRelationLevel(C(2), C(0), nullptr, nullptr, nullptr, nullptr), before);
    EXPECT_EQ(watcher->sides[0].trust, c.trust_after);
    EXPECT_EQ(watcher->sides[1].trust, c.trust_after);
    EXPECT_EQ(Posted(), Strings{c.message});
    EXPECT_EQ(told_.sounds, std::vector<int32_t>{227});
    gaikou_relation* formed = Pair(C(0), C(1));
    ASSERT_NE(formed, nullptr);
    EXPECT_EQ(formed->state, 1);
    EXPECT_EQ(EndsInDays(formed), 360);
    EXPECT_EQ(formed->extra, 3);
  }
}

TEST_F(RelationPactsTest, AnAllianceCostsTrustAndAnExtensionAddsTheDaysLeft) {
  Param(616, 15);
  Param(618, 30);
  gaikou_relation* r = Pact(C(1), C(2), 1, 40);
  r->sides[0].trust = 10;
  r->sides[1].trust = 50;
  FormAlliance(C(1), C(2), 100, nullptr, nullptr, 0, 0);
  EXPECT_EQ(EndsInDays(r), 140);
  EXPECT_EQ(r->sides[0].trust, 0);  // not below 0
  EXPECT_EQ(r->sides[1].trust, 50);
  EXPECT_EQ(Logged(), Strings{"84"});
  // Without an end.
  FormAlliance(C(2), C(1), -1, nullptr, nullptr, 1, 0);
  EXPECT_EQ(r->state_end, GameDate());
  EXPECT_EQ(r->sides[1].trust, 35);
  // A truce between the player and another clan, logged for the player.
  MakeTruce(C(0), nullptr, C(3), 90, 0);
  gaikou_relation* truce = Pair(C(0), C(3));
  ASSERT_NE(truce, nullptr);
  EXPECT_EQ(truce->state, 3);
  EXPECT_EQ(EndsInDays(truce), 90);
  MakeTruce(C(3), nullptr, C(0), 120, 0);
  EXPECT_EQ(EndsInDays(truce), 120);
  EXPECT_EQ(Logged(), (Strings{"75", "76"}));
}

TEST_F(RelationPactsTest, AReinforcementRequestCostsTrustAndMayLengthenThePact) {
  Param(612, 5);
  struct Case {
    const char* name;
    int32_t castle;     // the castle asked about (3 a stranger's, 0 the asker's own)
    int32_t ends_in;    // days left on the alliance
    int32_t days;       // of the request
    int32_t kind;       // 1 attack, 0 defence
    int32_t trust;      // the asker's trust afterwards (3 before)
    int32_t ends_after;
    Strings logged;
  };
  const Case cases[] = {
      {"attack, the pact outlasts it", 3, 10, 1, 1, 0, 10, {"189"}},
      {"attack, the pact lengthened", 3, 1, 5, 1, 0, 5, {"189", "191"}},
      {"defence costs nothing", 0, 10, 1, 0, 3, 10, {"189"}},
  };
  for (const Case& c : cases) {
    ClearRelations();
    gaikou_relation* r = Pact(C(0), C(1), 1, c.ends_in);
    r->sides[0].trust = 3;
    EXPECT_EQ(RequestReinforcement(C(0), C(1), c.days, castles_[c.castle], 100, 0), 1) << c.name;
    EXPECT_EQ(r->sides[0].reinforce_target, castles_[c.castle]) << c.name;
    EXPECT_EQ(r->sides[0].reinforce_state, c.kind) << c.name;
    EXPECT_EQ(r->sides[0].trust, c.trust) << c.name;
    EXPECT_EQ(EndsInDays(r), c.ends_after) << c.name;
    EXPECT_EQ(Logged(), c.logged) << c.name;
  }
  // Refused: no days, or no relation.
  EXPECT_EQ(RequestReinforcement(C(0), C(1), 0, castles_[3], 100, 0), 0);
  EXPECT_EQ(RequestReinforcement(C(2), C(3), 5, castles_[0], 100, 0), 0);
}

TEST_F(RelationPactsTest, AReinforcementEndsWithItsOutcome) {
  struct Case {
    const char* name;
    int32_t castle;   // the castle of C(1)'s agreement
    int32_t kind;
    int32_t reason;
    bool ended;
    Strings logged;   // C(0) is the player, the other side
  };
  const Case cases[] = {
      {"reason 7 ends nothing", 3, 1, 7, false, {}},
      {"reason 2 is the outcome as given", 3, 1, 2, true, {"90"}},
      {"re-check: the castle is taken", 1, 1, kRecheckReason, true, {"88"}},
      {"re-check: no army was sent", 3, 1, kRecheckReason, true, {"297"}},
      {"no agreement: emptied quietly", 3, -1, 2, true, {}},
  };
  for (const Case& c : cases) {
    ClearRelations();
    gaikou_relation* r = Pact(C(0), C(1), 1, 100);
    r->sides[1].reinforce_target = castles_[c.castle];
    r->sides[1].reinforce_state = static_cast<int8_t>(c.kind);
    EndReinforcement(r, C(1), c.reason, 1, 0);
    EXPECT_EQ(r->sides[1].reinforce_target == nullptr, c.ended) << c.name;
    if (c.ended) {
      EXPECT_EQ(r->sides[1].reinforce_state, -1) << c.name;
    }
    EXPECT_EQ(Logged(), c.logged) << c.name;
  }
  // The daily pass re-checks a running agreement: the ally already holds
  // the castle, so the agreement ends.
  ClearRelations();
  gaikou_relation* r = Pact(C(1), C(2), 1, 100);
  r->sides[0].reinforce_target = castles_[1];
  r->sides[0].reinforce_state = 1;
  RunDailyRelationUpdate();
  EXPECT_EQ(r->sides[0].reinforce_target, nullptr);
}

TEST_F(RelationPactsTest, AnEnvoyWorksOnlyWhileHisMissionRuns) {
  Param(2873, 4);
  Expr(591, "arg(0)");
  Border(0, 1);
  gaikou_relation* r = Pact(C(1), C(2), 0, -1);
  bushou* envoy = Retainer(300, C(1)->GetFirstCorps());
  r->sides[0].emissary = envoy;
  r->sides[0].trust = 10;
  r->sides[0].trust_target = 50;
  EnvoyMonth(r, C(1), C(2));
  EXPECT_EQ(r->sides[0].trust, 10);  // no mission date: no work
  r->sides[0].date_a = play().current_date;
  RunMonthlyEnvoySteps();
  EXPECT_EQ(r->sides[0].trust, 14);
  // At its target nothing more is paid.
  r->sides[0].trust = 50;
  RunMonthlyEnvoySteps();
  EXPECT_EQ(r->sides[0].trust, 50);
  // The player's envoy reaching the target is reported.
  gaikou_relation* own = Pact(C(0), C(2), 0, -1);
  own->sides[0].emissary = envoy;
  own->sides[0].date_a = play().current_date;
  own->sides[0].trust = 48;
  own->sides[0].trust_target = 50;
  RunMonthlyEnvoySteps();
  EXPECT_EQ(own->sides[0].trust, 52);
  // Reported, then called back from his post with the player told (184).
  EXPECT_EQ(own->sides[0].emissary, nullptr);
  EXPECT_EQ(Logged(), (Strings{"176", "184"}));
}

TEST_F(RelationPactsTest, AHostileContactCountsOnceADay) {
  gaikou_relation* r = Pact(C(0), C(1), 0, -1);
  r->sides[0].trust = 30;
  OnHostileContact(C(1), C(0));
  EXPECT_EQ(r->sides[0].trust, 0);
  EXPECT_EQ(r->last_contact, play().current_date);
  EXPECT_EQ(Logged(), Strings{"277"});  // the player's side lost its trust
  // The same day again: nothing changes.
  r->sides[0].trust = 30;
  OnHostileContact(C(0), C(1));
  EXPECT_EQ(r->sides[0].trust, 30);
  // The next day; trust already at 0 on the other side gives no entry.
  play().current_date.FromDays(TodayDays() + 1);
  OnHostileContact(C(0), C(1));
  EXPECT_EQ(r->sides[0].trust, 0);
  EXPECT_EQ(Logged(), Strings{"277"});
}

TEST_F(RelationPactsTest, TheLordRecordPickedIsTheFirstThatStillRuns) {
  play().current_date.hour = 5;
  gaikou_relation* r = Pact(C(1), C(2), 1, 100);
  auto record = [&](int32_t index, int32_t type, int32_t end_hour) {
    kind17* k = world().GetKind17(index);
    k->officer = C(1)->lord;
    k->lord = C(2)->lord;
    k->type = static_cast<int16_t>(type);
    k->dates[1] = play().current_date;
    k->dates[1].hour = static_cast<uint8_t>(end_hour);
    return k;
  };
  record(10, 0, 3);                 // ended earlier today
  kind17* later = record(11, 2, 20);  // ends later today
  kind17* first = record(12, 1, 20);
  PickLordRecord(C(1), C(2));
  EXPECT_EQ(r->sides[0].link, first);
  EXPECT_EQ(r->sides[1].link, nullptr);
  // The daily pick re-picks a side whose record runs ...
  first->type = 3;
  RunDailyLordRecordPick();
  EXPECT_EQ(r->sides[0].link, later);
  // ... but not one whose record has no end.
  later->dates[1] = GameDate();
  first->type = 0;
  RunDailyLordRecordPick();
  EXPECT_EQ(r->sides[0].link, later);
}

// A marriage alliance: a daughter of clan 1 (its side's bond officer) is
// married to a retainer of clan 0 (its side's bond officer).
class MarriageTieTest : public RelationPactsTest {
 protected:
  void SetUp() override {
    RelationPactsTest::SetUp();
    options_ = SystemData::GetInstance().GetCurrentOptions();
    husband_ = Retainer(300, C(0)->GetFirstCorps());
    bride_ = Retainer(301, C(0)->GetFirstCorps());
    bride_->flags |= 2u;
    bride_->status = 6;
    tie_ = Pact(C(0), C(1), 1, 30);
    tie_->sides[0].marriage_officer = husband_;
    tie_->sides[1].marriage_officer = bride_;
    ClanWarCache::Reset();
  }
  void TearDown() override {
    SystemData::GetInstance().SetCurrentOptions(options_);
    RelationPactsTest::TearDown();
  }
  static void SetOption71(int32_t value) {
    GameOptions options = SystemData::GetInstance().GetCurrentOptions();
    options.Set(71, value);
    SystemData::GetInstance().SetCurrentOptions(options);
  }

  GameOptions options_;
  bushou* husband_ = nullptr;
  bushou* bride_ = nullptr;
  gaikou_relation* tie_ = nullptr;
};

TEST_F(MarriageTieTest, TheTieStandsWhileBothBondOfficersStayInPlace) {
  struct Case {
    const char* name;
    int32_t husband_status;
    int32_t husband_clan;  // -1: in no clan
    int32_t bride_status;
    int32_t bride_clan;
    int32_t option71;
    bool kept;
  };
  const Case cases[] = {
      {"married and serving", 7, 0, 6, 0, 0, true},
      {"the husband died", 13, 0, 6, 0, 0, false},
      {"the husband left service", 3, -1, 6, 0, 0, false},
      {"the husband went over to a third clan", 7, 2, 6, 0, 0, false},
      {"the bride went home", 7, 0, 6, 1, 0, true},
      {"the bride died", 7, 0, 13, 0, 0, false},
      {"the bride serves clan 0", 7, 0, 7, 0, 0, true},
      {"the bride serves a third clan", 7, 0, 7, 2, 0, true},
      {"the bride serves a third clan, option 71", 7, 0, 7, 2, 1, false},
      {"the bride stays a hime in a third clan, option 71", 7, 0, 6, 2, 1, true},
  };
  for (const Case& c : cases) {
    SetOption71(c.option71);
    husband_->status = static_cast<uint8_t>(c.husband_status);
    husband_->corps.Set(c.husband_clan < 0 ? nullptr : C(c.husband_clan)->GetFirstCorps());
    bride_->status = static_cast<uint8_t>(c.bride_status);
    bride_->corps.Set(C(c.bride_clan)->GetFirstCorps());
    // The same answer whichever clan asks first, as long as the asker is valid.
    EXPECT_EQ(IsMarriageAllianceIntact(C(0), C(1), C(0)->lord), c.kept) << c.name;
    EXPECT_EQ(IsMarriageAllianceIntact(C(1), C(0), C(1)), c.kept) << c.name;
    EXPECT_FALSE(IsMarriageAllianceIntact(C(0), C(1), nullptr)) << c.name;
  }
  // A plain alliance, or a pair that is one clan, has no tie to keep.
  SetOption71(0);
  husband_->status = 7;
  husband_->corps.Set(C(0)->GetFirstCorps());
  EXPECT_FALSE(IsMarriageAllianceIntact(C(0), C(0), C(0)->lord));
  tie_->sides[1].marriage_officer = nullptr;
  ClanWarCache::Reset();
  EXPECT_FALSE(IsMarriageAllianceIntact(C(0), C(1), C(0)->lord));
}

TEST_F(MarriageTieTest, AnEndedMarriageLeavesAPlainAllianceForAWhile) {
  Param(kMarriageEndDaysParam, 180);
  struct Case {
    const char* name;
    int32_t husband_status;
    Strings logged;
    bool bride_leaves;  // her place is cleared
  };
  const Case cases[] = {
      {"both in place", 7, {}, true},
      {"the husband died", 13, {"128"}, false},
      {"the husband left service", 3, {"129"}, true},
  };
  castle* home = castles_[0];
  for (const Case& c : cases) {
    tie_->state = 1;
    tie_->sides[0].marriage_officer = husband_;
    tie_->sides[1].marriage_officer = bride_;
    husband_->status = static_cast<uint8_t>(c.husband_status);
    bride_->SetLocationCastle(home);
    Logged();
    EndMarriageBond(C(1), C(0));
    EXPECT_EQ(tie_->state, 1) << c.name;
    EXPECT_EQ(tie_->sides[0].marriage_officer, nullptr) << c.name;
    EXPECT_EQ(tie_->sides[1].marriage_officer, nullptr) << c.name;
    EXPECT_EQ(EndsInDays(tie_), 180) << c.name;
    EXPECT_FALSE(AreMarriageAllied(C(0), C(1))) << c.name;
    EXPECT_EQ(Logged(), c.logged) << c.name;
    EXPECT_EQ(bride_->location.GetCastle() == nullptr, c.bride_leaves) << c.name;
  }
  // Between two computer clans nothing is logged.
  play().player = C(3)->lord;
  tie_->sides[0].marriage_officer = husband_;
  tie_->sides[1].marriage_officer = bride_;
  EndMarriageBond(C(0), C(1));
  EXPECT_TRUE(Logged().empty());
  EXPECT_EQ(tie_->sides[0].marriage_officer, nullptr);
}

// The monthly upkeep of missions abroad: an envoy or a court petition
// agent stays while his clan keeps contact and his corps can pay.
class MissionUpkeepTest : public RelationPactsTest {
 protected:
  // Clan i's corps ends the month with its treasury plus the balance.
  void Funds(int32_t i, int32_t treasury, int32_t balance) {
    C(i)->GetFirstCorps()->money = treasury;
    Param(49, balance);
  }
  static bool OnMission(const bushou* officer) { return (officer->flags & (uint64_t{1} << 28)) != 0; }
};

TEST_F(MissionUpkeepTest, APetitionEndsWhenItsCorpsCannotPayOrItsAgentLeaves) {
  Param(628, 100);
  struct Case {
    const char* name;
    int32_t clan;  // 0 is the player's
    int32_t progress;
    bool dated;
    bool agent_left;
    int32_t balance;  // the treasury is 50
    bool ended;
    Strings logged;
  };
  const Case cases[] = {
      {"paid and serving", 0, 40, true, false, -50, false, {}},
      {"the agent serves another clan", 0, 40, true, true, 0, true, {}},
      {"the player's corps cannot pay", 0, 40, true, false, -51, true, {"187"}},
      {"a computer clan's corps cannot pay", 1, 40, true, false, -51, true, {}},
      {"the progress reached the target", 0, 100, true, true, -51, false, {}},
      {"no petition date", 0, 40, false, true, -51, false, {}},
  };
  int32_t index = 300;
  for (const Case& c : cases) {
    daimyou* clan = C(c.clan);
    bushou* agent = Retainer(index++, clan->GetFirstCorps());
    agent->flags |= uint64_t{1} << 28;
    agent->duty.SetClan(C(3));
    if (c.agent_left) agent->corps.Set(C(2)->GetFirstCorps());
    clan->SetWatchedObject(agent);
    clan->planning_date = c.dated ? GameDate(1560, 2, 1, 0) : GameDate();
    clan->b1 = static_cast<uint8_t>(c.progress);
    clan->value16 = 7;
    Funds(c.clan, 50, c.balance);
    Logged();
    CheckPetitionMission(clan->GetFirstCorps());
    EXPECT_EQ(GetPetitionAgent(clan) == nullptr, c.ended) << c.name;
    EXPECT_EQ(OnMission(agent), !c.ended) << c.name;
    EXPECT_EQ(agent->duty.IsNull(), c.ended) << c.name;
    EXPECT_EQ(IsValidDate(clan->planning_date), c.dated && !c.ended) << c.name;
    EXPECT_EQ(clan->value16, c.ended ? 0 : 7) << c.name;
    EXPECT_EQ(clan->b1, c.progress) << c.name << ": the progress stays";
    EXPECT_EQ(Logged(), c.logged) << c.name;
    ClearPetition(clan);
  }
  CheckPetitionMission(nullptr);
}

TEST_F(MissionUpkeepTest, AnEnvoyIsRecalledWhenContactIsLostOrHisCorpsCannotPay) {
  struct Case {
    const char* name;
    bool contact;
    int32_t balance;  // the treasury is 50
    int32_t trust;    // the target is 80
    bool recalled;
    Strings logged;
  };
  const Case cases[] = {
      {"in contact, paid, trust below target", true, 0, 40, false, {}},
      {"contact lost", false, 0, 40, true, {"174"}},
      {"cannot pay", true, -51, 40, true, {"175"}},
      {"cannot pay, the target reached", true, -51, 80, false, {}},
  };
  int32_t index = 300;
  for (const Case& c : cases) {
    ClearRelations();
    castles_[0]->neighbours[0] = c.contact ? castles_[1] : nullptr;
    castles_[1]->neighbours[0] = c.contact ? castles_[0] : nullptr;
    for (daimyou* clan : clans_) clan->other_clans_stale = 1;
    gaikou_relation* r = Pact(C(0), C(1), 0, -1);
    bushou* envoy = Retainer(index++, C(0)->GetFirstCorps());
    envoy->flags |= uint64_t{1} << 28;
    r->sides[0].emissary = envoy;
    r->sides[0].date_a = GameDate(1560, 1, 1, 0);
    r->sides[0].trust = static_cast<uint8_t>(c.trust);
    r->sides[0].trust_target = 80;
    Funds(0, 50, c.balance);
    Logged();
    CheckAllEmissaries(C(0));
    EXPECT_EQ(r->sides[0].emissary == nullptr, c.recalled) << c.name;
    EXPECT_EQ(OnMission(envoy), !c.recalled) << c.name;
    EXPECT_EQ(IsValidDate(r->sides[0].date_a), !c.recalled) << c.name;
    EXPECT_EQ(Logged(), c.logged) << c.name;
  }
}

// Clan 0 is attacked by clan 1: its ally clan 2, bordering it, puts the
// held districts of its lorded castles on guard when its lord has the
// guarding trait and an army of clan 1 stands at a castle of clan 0.
TEST_F(MissionUpkeepTest, AlliesOfAnAttackedClanGuardTheirDistricts) {
  struct Case {
    const char* name;
    bool trait;
    bool army_at_castle;
    bool allied;
    bool guarded;
  };
  const Case cases[] = {
      {"allied, guarding lord, enemy at the gate", true, true, true, true},
      {"the lord lacks the trait", false, true, true, false},
      {"no enemy army at a castle", true, false, true, false},
      {"not allied", true, true, false, false},
  };
  tokusei* guard = world().GetTokusei(4);
  guard->id = 4;
  guard->six[tokusei::kEffectByte] = 40;
  castles_[2]->lord = C(2)->lord;
  province* held = District(20, castles_[2]);
  held->holder = Retainer(310, C(2)->GetFirstCorps());
  province* unheld = District(21, castles_[2]);
  castles_[2]->controlled_provinces.push_back(held);
  castles_[2]->controlled_provinces.push_back(unheld);
  unit* enemy = Unit(C(1)->GetFirstCorps());
  for (const Case& c : cases) {
    ClearRelations();
    if (c.allied) Pact(C(0), C(2), 1, -1);
    Border(0, 2);
    C(2)->lord->traits[0] = c.trait ? guard : nullptr;
    enemy->location = ObjectRef();
    if (c.army_at_castle) enemy->location.SetCastle(castles_[0]);
    held->state_flags = 0;
    unheld->state_flags = 0;
    SecureAlliedProvinces(C(1), C(0));
    EXPECT_EQ(held->HasCondition(6) != 0, c.guarded) << c.name;
    EXPECT_EQ(unheld->HasCondition(6), 0) << c.name << ": a district without a holder";
  }
}

}  // namespace
