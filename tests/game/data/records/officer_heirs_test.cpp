// What follows a change among a clan's officers: the heir of a leaving
// lord, the log entry of an officer who comes into play, the memories
// officers keep, the remarks of a clan's officers, the officers a defeat
// costs a clan, and the dated renames.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/log_data.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/officer_appearance.h"
#include "game/data/records/officer_defeat.h"
#include "game/data/records/officer_heirs.h"
#include "game/data/records/officer_memories.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/record_steps.h"
#include "game/system/msg_tag_expander.h"
#include "tests/support/log_texts.h"
#include "tests/support/scoped_evaluator.h"
#include "tests/support/test_world.h"

namespace {

struct Recorder : WorldAppLink, WorldUiLink, WorldScreensLink {
  std::vector<int32_t> sounds;
  std::vector<int32_t> pictures;
  std::vector<std::u16string> modal;
  std::vector<std::u16string> posted;
  int32_t gameOvers = 0;
  int32_t phase = -1;
  int32_t PlaySound(int32_t entry) override {
    sounds.push_back(entry);
    return 0;
  }
  void ShowModalMessage(const char16_t* text, int32_t image) override {
    pictures.push_back(image);
    modal.emplace_back(text);
  }
  void EnterGameOver() override { ++gameOvers; }
  int32_t CurrentPhaseKind() override { return phase; }
  void PostLogMessageAbout(bushou*, const char16_t* text) override { posted.emplace_back(text); }
};

class OfficerHeirsTest : public PlayWorldTest {
 protected:
  void SetUp() override {
    PlayWorldTest::SetUp();
    app_ = &WorldApp();
    ui_ = &WorldUi();
    screens_ = &WorldScreens();
    SetWorldAppLink(&rec_);
    SetWorldUiLink(&rec_);
    SetWorldScreensLink(&rec_);
    ASSERT_TRUE(LoadLogKindTable(ZORA26_SAMPLE_FOLDER "/PARAM/LogKindTable.bin"));
    ASSERT_TRUE(MsgTagExpander::GetInstance().LoadFile(ZORA26_SAMPLE_FOLDER "/MSG/JP/msggame.bin"));
    play().current_date = GameDate(1561, 1, 1, 1);
  }
  void TearDown() override {
    SetWorldAppLink(app_);
    SetWorldUiLink(ui_);
    SetWorldScreensLink(screens_);
    ClearLogKindTable();
    PlayWorldTest::TearDown();
  }
  // A clan led by officer lordIndex from castle 3, its home.
  daimyou* SeatedClan(int32_t lordIndex, gundan** corps) {
    daimyou* clan = LedClan(lordIndex, corps);
    castle* seat = OwnedCastle(3 + lordIndex % 7, *corps);
    clan->home_castle = seat;
    Serve(clan->lord, seat);
    return clan;
  }
  Recorder rec_;
  WorldAppLink* app_ = nullptr;
  WorldUiLink* ui_ = nullptr;
  WorldScreensLink* screens_ = nullptr;
};

TEST_F(OfficerHeirsTest, AComputerLordAlwaysGetsAnHeirAndThePlayersGameEndsWithoutOne) {
  gundan* corps = nullptr;
  daimyou* clan = SeatedClan(100, &corps);
  clan->lord->family_name_id = 12;

  // An ending clan: no heir, nothing logged.
  clan->clan_flags |= 1u;
  EXPECT_EQ(ChooseSuccessor(clan->lord, nullptr, nullptr), nullptr);
  EXPECT_TRUE(LogShortTexts().empty());
  clan->clan_flags &= ~1u;

  // Nobody left: a son is made, in the group of generated sons, and takes
  // the clan over.
  bushou* lord = clan->lord;
  bushou* heir = ChooseSuccessor(lord, nullptr, nullptr);
  ASSERT_NE(heir, nullptr);
  EXPECT_EQ(heir->GetIndex(), 4983);
  EXPECT_EQ(heir->GetClan(), clan);
  EXPECT_EQ(clan->lord, heir);
  EXPECT_FALSE(LogShortTexts().empty()) << "the succession is logged (kind 113)";

  // The player's lord without candidates: the game ends, once.
  world().GetBushou(4983)->Reset();
  clan->SetLord(lord);
  corps->leader = lord;
  play().player = clan->lord;
  EXPECT_EQ(ChooseSuccessor(clan->lord, nullptr, nullptr), nullptr);
  EXPECT_EQ(rec_.sounds, std::vector<int32_t>{109});
  EXPECT_EQ(rec_.pictures, std::vector<int32_t>{66446});
  ASSERT_EQ(rec_.modal.size(), 1u);
  EXPECT_NE(rec_.modal[0].find(u"no heir is left"), std::u16string::npos) << "message 120037";
  EXPECT_EQ(rec_.gameOvers, 1);
  EXPECT_EQ(play().player, nullptr);
  EXPECT_NE(play().ending_started, 0);
  play().player = clan->lord;
  EXPECT_EQ(ChooseSuccessor(clan->lord, nullptr, nullptr), nullptr);
  EXPECT_EQ(rec_.gameOvers, 1) << "the game-over path runs once";
  EXPECT_EQ(rec_.sounds.size(), 1u);
}

TEST_F(OfficerHeirsTest, AComputerLordsKinIsPreferredToAMadeSon) {
  gundan* corps = nullptr;
  daimyou* clan = SeatedClan(100, &corps);
  bushou* son = Retainer(101, corps);
  son->father = clan->lord;
  son->family_group = 4;
  clan->lord->family_group = 4;
  Serve(son, clan->home_castle);
  EXPECT_EQ(ChooseSuccessor(clan->lord, nullptr, nullptr), son);
  EXPECT_FALSE(world().GetBushou(4983)->IsValid());
}

TEST_F(OfficerHeirsTest, ADyingLordNamesHisHeirAndTheDeadLeaveTheWorldsLists) {
  gundan* corps = nullptr;
  daimyou* clan = SeatedClan(100, &corps);
  bushou* lord = clan->lord;
  bushou* son = Serve(Retainer(101, corps), clan->home_castle);
  son->father = lord;
  son->family_group = lord->family_group = 4;
  bushou* retainer = Serve(Retainer(102, corps), clan->home_castle);
  for (bushou* o : {lord, son, retainer}) world().officerList.push_back(o);

  char16_t text[64];
  text[0] = u'x';
  EXPECT_EQ(ChooseHeir(retainer, nullptr, text, 64), nullptr) << "only a lord has an heir to choose";
  EXPECT_EQ(text[0], 0);
  EXPECT_EQ(clan->lord, lord);

  EXPECT_EQ(ChooseHeir(lord, nullptr, text, 64), son);
  EXPECT_EQ(std::u16string(text), std::u16string(son->GetName()));
  EXPECT_EQ(clan->lord, son) << "the clan is handed over";

  // The old lord dies: out of service and out of the world's lists; the
  // new lord stays.
  OfficerDie(lord, 1);
  EXPECT_EQ(lord->status, 13);
  EXPECT_FALSE(world().officerList.contains(lord));
  EXPECT_EQ(clan->lord, son);
  OfficerDie(nullptr, 1);
}

TEST_F(OfficerHeirsTest, AnAppearingOfficerIsLoggedByHisParentsAndHisTieToThePlayer) {
  gundan* corps = nullptr;
  daimyou* clan = SeatedClan(100, &corps);
  play().player = clan->lord;
  bushou* retainer = Retainer(101, corps);
  struct Case {
    const char* what;
    bushou* father;
    bool female;
    const char16_t* text;
  };
  const Case cases[] = {
      {"the player's son", clan->lord, false, u"your son"},
      {"the player's daughter", clan->lord, true, u"your daughter"},
      {"a retainer's son", retainer, false, u"child of"},
      {"a retainer's daughter", retainer, true, u"child of"},
  };
  int32_t index = 200;
  for (const Case& c : cases) {
    ResetLogStore(GetLogDataStore());
    bushou* o = Retainer(index++, corps);
    o->father = c.father;
    if (c.female) o->flags |= 2u;
    LogAppearance(o);
    const std::vector<std::u16string> texts = LogShortTexts();
    ASSERT_EQ(texts.size(), 1u) << c.what;
    EXPECT_NE(texts[0].find(c.text), std::u16string::npos) << c.what;
  }
  // Not of the player's clan nor his child: no entry.
  ResetLogStore(GetLogDataStore());
  gundan* other = nullptr;
  SeatedClan(110, &other);
  LogAppearance(Retainer(230, other));
  EXPECT_TRUE(LogShortTexts().empty());
}

TEST_F(OfficerHeirsTest, AMemoryEndsByDaysOrByItsKindsMonths) {
  EXPECT_EQ(GetMemoryEnd(GameDate(1560, 12, 20, 5), 45, 0), GameDate(1561, 2, 5, 0));
  world().GetKind18(4)->value = 6;
  world().GetKind18(5)->value = -1;
  EXPECT_EQ(GetMemoryEnd(GameDate(1560, 9, 10, 0), -1, 4), GameDate(1561, 3, 10, 0));
  EXPECT_EQ(GetMemoryEnd(GameDate(1560, 9, 10, 0), -1, 5), GameDate(0, 1, 1, 0)) << "open-ended";

  gundan* corps = nullptr;
  daimyou* clan = SeatedClan(100, &corps);
  bushou* retainer = Retainer(101, corps);
  auto memories = [&] {
    int32_t n = 0;
    for (int32_t i = 0; i < kind17::kCapacity; ++i) n += world().GetKind17(i)->IsValid() ? 1 : 0;
    return n;
  };
  RecordOfficerMemory(clan->lord, retainer, nullptr, 0, GameDate(1560, 12, 20, 0), 45, nullptr);
  EXPECT_EQ(memories(), 0) << "kind 0 within one clan is not recorded";
  RecordOfficerMemory(clan->lord, retainer, nullptr, 12, GameDate(1560, 12, 20, 0), 45, nullptr);
  ASSERT_EQ(memories(), 1) << "kind 12 within one clan is";
  for (int32_t i = 0; i < kind17::kCapacity; ++i) {
    const kind17* m = world().GetKind17(i);
    if (!m->IsValid()) continue;
    EXPECT_EQ(m->officer, clan->lord);
    EXPECT_EQ(m->lord, retainer);
    EXPECT_EQ(m->dates[1], GameDate(1561, 2, 5, 0));
  }
}

TEST_F(OfficerHeirsTest, APactIsRememberedByTheClansThatDealWithTheFirstAndBorderEitherSide) {
  gundan* corps = nullptr;
  daimyou* own = SeatedClan(100, &corps);
  daimyou* theirs = SeatedClan(110, &corps);
  struct Case {
    const char* name;
    bool dealsWithOwn;   // a live relation with the first clan
    int bordersWhom;     // 0 none, 1 the first clan, 2 the second
    bool remembers;
  };
  const Case cases[] = {
      {"deals with and borders the first", true, 1, true},
      {"deals with the first, borders the second", true, 2, true},
      {"deals with the first, borders neither", true, 0, false},
      {"borders the first without dealing with it", false, 1, false},
  };
  std::vector<daimyou*> others;
  for (int32_t i = 0; i < 4; ++i) {
    daimyou* p = SeatedClan(120 + 10 * i, &corps);
    const Case& c = cases[i];
    if (c.dealsWithOwn) FindOrCreateRelation(p, own);
    p->other_clans.clear();
    if (c.bordersWhom == 1) p->other_clans.push_back(own);
    if (c.bordersWhom == 2) p->other_clans.push_back(theirs);
    p->other_clans_stale = 0;
    others.push_back(p);
  }
  RecordOfficerMemory(own->lord, theirs->lord, nullptr, 0, GameDate(1560, 12, 20, 0), 45, nullptr);
  for (size_t i = 0; i < others.size(); ++i) {
    int32_t held = 0;
    for (int32_t k = 0; k < kind17::kCapacity; ++k) {
      const kind17* m = world().GetKind17(k);
      if (m->IsValid() && m->officer == others[i]->lord) {
        ++held;
        EXPECT_EQ(m->lord, theirs->lord) << cases[i].name;
        EXPECT_EQ(m->dates[1], GameDate(1561, 2, 5, 0)) << cases[i].name;
      }
    }
    EXPECT_EQ(held, cases[i].remembers ? 1 : 0) << cases[i].name;
  }
}

TEST_F(OfficerHeirsTest, ClanRemarksFollowTheirRulesPositionsAndConditions) {
  gundan* corps = nullptr;
  daimyou* clan = SeatedClan(100, &corps);
  bushou* veteran = Retainer(101, corps);
  Serve(veteran, clan->home_castle);
  bushou* speaker = nullptr;
  const char16_t* text = nullptr;

  // Rule 1: the lord remarks on an officer who served more than 28 years.
  veteran->service_date = GameDate(1533, 1, 1, 0);
  EXPECT_EQ(PickClanRemark(veteran, clan, &text, &speaker), 0) << "28 years are not more than 28";
  EXPECT_EQ(std::u16string(text), u"");
  EXPECT_EQ(speaker, nullptr);
  veteran->service_date = GameDate(1532, 1, 1, 0);
  EXPECT_EQ(PickClanRemark(veteran, clan, &text, &speaker), 1);
  EXPECT_EQ(speaker, clan->lord) << "a rule of position 0 speaks through the lord only";

  // Rule 2: a retainer who lists the lord among his own remarks on him.
  veteran->service_date = GameDate(1560, 1, 1, 0);
  clan->lord->service_date = GameDate(1560, 1, 1, 0);
  veteran->AddToFirstPersonList(clan->lord);
  EXPECT_EQ(PostClanRemark(clan->lord, clan), 1);
  ASSERT_EQ(rec_.posted.size(), 1u);
  EXPECT_EQ(PickClanRemark(clan->lord, clan, &text, &speaker), 1);
  EXPECT_EQ(speaker, veteran);
}

TEST_F(OfficerHeirsTest, ADefeatCostsTheLeastLoyalOfficersFirst) {
  FixedParams params;
  ScopedEvaluator scoped(&params);
  params.values[998] = 20;
  gundan* corps = nullptr;
  daimyou* loser = SeatedClan(100, &corps);
  gundan* otherCorps = nullptr;
  daimyou* conqueror = SeatedClan(110, &otherCorps);
  bushou* early = Retainer(101, corps);
  bushou* late = Retainer(102, corps);
  Serve(early, loser->home_castle);
  Serve(late, loser->home_castle);
  early->service_date = GameDate(1550, 1, 1, 0);
  late->service_date = GameDate(1558, 1, 1, 0);

  params.values[999] = 1;
  LoseOfficersAfterDefeat(loser, conqueror);
  EXPECT_EQ(late->GetClan(), nullptr) << "of equal loyalty, the one who joined later leaves first";
  EXPECT_EQ(early->GetClan(), loser);

  params.values[999] = 5;
  LoseOfficersAfterDefeat(loser, conqueror);
  EXPECT_EQ(early->GetClan(), nullptr) << "more allowed than there are candidates: all leave";
  EXPECT_EQ(loser->lord->GetClan(), loser) << "the lord is his own kin and stays";
}

TEST_F(OfficerHeirsTest, DatedRenamesApplyFromTheirMonthWhileTheTitleIsCurrent) {
  gundan* corps = nullptr;
  SeatedClan(100, &corps);
  castle* renamed = OwnedCastle(2, corps);
  renamed->castle_class = 1;
  rec_.phase = 2;
  EXPECT_FALSE(ApplyDatedRenames(1563, 4));
  EXPECT_EQ(renamed->castle_class, 1);
  EXPECT_TRUE(ApplyDatedRenames(1563, 5));
  EXPECT_EQ(renamed->castle_class, 2);
  renamed->castle_class = 1;
  EXPECT_TRUE(ApplyDatedRenames(1564, 1));
  EXPECT_EQ(renamed->castle_class, 2);
  renamed->castle_class = 1;
  rec_.phase = 5;
  EXPECT_FALSE(ApplyDatedRenames(1570, 1)) << "only while the title's phase is current";
  EXPECT_EQ(renamed->castle_class, 1);
}

TEST_F(OfficerHeirsTest, InitialNamesComeBackWhileTheTitleIsCurrent) {
  gundan* corps = nullptr;
  SeatedClan(100, &corps);
  castle* renamed = OwnedCastle(2, corps);
  renamed->castle_class = 2;
  rec_.phase = 5;
  EXPECT_FALSE(RestoreInitialNames()) << "not during the running game";
  EXPECT_EQ(renamed->castle_class, 2);
  rec_.phase = 2;
  EXPECT_TRUE(RestoreInitialNames());
  EXPECT_EQ(renamed->castle_class, 1);
  EXPECT_EQ(renamed->index, 2);
}

}  // namespace
