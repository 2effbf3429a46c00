// The end of a clan: destroyed when it loses its last castle (its ties
// end, its titles and claims go, its record is dated, then the player's
// game is over or the realm's unification is checked), and annexed by
// another clan (corps, officers, treasures and castles pass over).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/log_data.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/play_data.h"
#include "game/system/msg_tag_expander.h"
#include "tests/support/log_texts.h"
#include "tests/support/relation_world.h"

namespace {

struct Recorder : WorldAppLink, WorldUiLink, WorldScreensLink, WorldEventsLink {
  std::vector<int32_t> sounds;
  std::vector<int32_t> pictures;
  std::vector<std::u16string> messages;
  int32_t gameOvers = 0;
  int32_t rechecks = 0;
  int32_t menusClosed = 0;
  std::vector<const void*> fell;  // fallen, conqueror, castle per notice
  std::vector<bushou*> reported;
  int32_t PlaySound(int32_t entry) override {
    sounds.push_back(entry);
    return 0;
  }
  void ShowModalMessage(const char16_t* text, int32_t image) override {
    pictures.push_back(image);
    messages.emplace_back(text != nullptr ? text : u"");
  }
  void EnterGameOver() override { ++gameOvers; }
  void CloseMainMenus() override { ++menusClosed; }
  void RequestRecheck() override { ++rechecks; }
  void NotifyClanFell(daimyou* fallen, daimyou* conqueror, castle* at) override {
    fell.insert(fell.end(), {fallen, conqueror, at});
  }
  void ShowNewOfficerReport(const std::vector<bushou*>& officers) override { reported = officers; }
};

class ClanFallTest : public RelationWorldTest {
 protected:
  void SetUp() override {
    test_support::GameHome();
    RelationWorldTest::SetUp();
    app_ = &WorldApp();
    ui_ = &WorldUi();
    screens_ = &WorldScreens();
    events_ = &WorldEvents();
    SetWorldAppLink(&rec_);
    SetWorldUiLink(&rec_);
    SetWorldScreensLink(&rec_);
    SetWorldEventsLink(&rec_);
    ASSERT_TRUE(LoadLogKindTable(ZORA26_SAMPLE_FOLDER "/PARAM/LogKindTable.bin"));
    ASSERT_TRUE(MsgTagExpander::GetInstance().LoadFile(ZORA26_SAMPLE_FOLDER "/MSG/JP/msggame.bin"));
    play().current_date = GameDate(1572, 6, 14, 9);
    play().play_flags &= ~(1u << 2);

    fallen_ = LedClan(100, &fallenCorps_);
    victor_ = LedClan(200, &victorCorps_);
    lastCastle_ = OwnedCastle(3, fallenCorps_);
    fallen_->home_castle = lastCastle_;
    victor_->home_castle = OwnedCastle(4, victorCorps_);
    Serve(fallen_->lord, lastCastle_);
    Serve(victor_->lord, victor_->home_castle);
  }
  void TearDown() override {
    SetWorldAppLink(app_);
    SetWorldUiLink(ui_);
    SetWorldScreensLink(screens_);
    SetWorldEventsLink(events_);
    ClearLogKindTable();
    RelationWorldTest::TearDown();
  }

  // The title of index i, valid, of the grade, held by the officer.
  title* Title(int32_t i, int32_t grade, bushou* holder) {
    title* t = world().GetKind19(i);
    t->id = static_cast<int16_t>(i);
    t->grade = static_cast<uint8_t>(grade);
    t->holder = holder;
    return t;
  }
  // Claim (post) i, valid, held by the clan.
  kind20* Claim(int32_t i, daimyou* holder) {
    kind20* k = world().GetKind20(i);
    k->id = static_cast<int16_t>(i);
    k->holder = holder;
    k->term = GameDate(1575, 1, 1, 0);
    return k;
  }
  void Destroy(gundan* conqueror, int32_t log = 1) {
    daimyou::Destroy(fallen_, conqueror, lastCastle_, fallen_->lord, log, 0);
  }

  Recorder rec_;
  WorldAppLink* app_ = nullptr;
  WorldUiLink* ui_ = nullptr;
  WorldScreensLink* screens_ = nullptr;
  WorldEventsLink* events_ = nullptr;
  daimyou* fallen_ = nullptr;
  daimyou* victor_ = nullptr;
  gundan* fallenCorps_ = nullptr;
  gundan* victorCorps_ = nullptr;
  castle* lastCastle_ = nullptr;
};

// A computer clan falls: its relations are gone, its lord's titles and
// its claims released, a tribe forgets it, its relatives leave, its corps
// are disbanded, it leaves the clan lists and its end date is today; the
// events hear of it and re-check the world.
TEST_F(ClanFallTest, ADestroyedClanLosesEveryTieAndIsDated) {
  daimyou* third = LedClan(300);
  Relate(fallen_, third, 1);
  Relate(victor_, fallen_, 0);
  ASSERT_NE(GetDiplomacyMatrix()->GetPair(fallen_, third), nullptr);
  title* held = Title(5, 4, fallen_->lord);
  title* second = Title(9, 6, fallen_->lord);
  kind20* own = Claim(10, fallen_);
  kind20* other = Claim(11, third);
  tribe* t = world().GetTribe(2);
  t->standings[1].clan = fallen_;
  t->standings[1].date = GameDate(1570, 1, 1, 0);
  t->standings[2].clan = fallen_;
  bushou* relative = Officer(120);
  relative->status = 6;
  relative->corps.Set(fallenCorps_);
  fallen_->AddListedOfficer(relative);
  third->other_clans.push_back(fallen_);
  play().clans.push_back(fallen_);
  Destroy(victorCorps_);

  EXPECT_FALSE(fallen_->IsValid());
  EXPECT_EQ(fallen_->end_date, GameDate(1572, 6, 14, 9));
  EXPECT_FALSE(world().clanList.contains(fallen_));
  EXPECT_FALSE(play().clans.contains(fallen_));
  EXPECT_EQ(GetDiplomacyMatrix()->GetPair(fallen_, third), nullptr);
  EXPECT_EQ(GetDiplomacyMatrix()->GetPair(fallen_, victor_), nullptr);
  EXPECT_EQ(held->holder, nullptr) << "a title without its flag: every title of the lord goes";
  EXPECT_EQ(second->holder, nullptr);
  EXPECT_EQ(own->holder, nullptr);
  EXPECT_FALSE(IsValidDate(own->term));
  EXPECT_EQ(other->holder, third);
  EXPECT_EQ(t->standings[1].clan, nullptr) << "the first entry naming it is emptied";
  EXPECT_FALSE(IsValidDate(t->standings[1].date));
  EXPECT_EQ(t->standings[2].clan, fallen_) << "only the first";
  EXPECT_FALSE(third->other_clans.contains(fallen_));
  EXPECT_EQ(relative->corps.Get(), nullptr) << "the relative left the clan";
  EXPECT_NE(relative->status, 6);
  EXPECT_EQ(fallenCorps_->clan, nullptr) << "its corps is disbanded";
  ASSERT_EQ(rec_.fell.size(), 3u);
  EXPECT_EQ(rec_.fell[0], fallen_);
  EXPECT_EQ(rec_.fell[1], victor_);
  EXPECT_EQ(rec_.fell[2], lastCastle_);
  EXPECT_EQ(rec_.rechecks, 1);
  EXPECT_EQ(rec_.gameOvers, 0);
  EXPECT_TRUE(rec_.pictures.empty());
  const std::vector<std::u16string> logged = LogShortTexts();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find(u"was destroyed by"), std::u16string::npos) << "record 125: not the player's";
}

// A flagged title keeps the lord's best title; log flag clear: no record.
TEST_F(ClanFallTest, AFlaggedTitleLeavesTheLordHisBestAndNoLogFlagWritesNothing) {
  title* best = Title(5, 3, fallen_->lord);
  title* lesser = Title(9, 6, fallen_->lord);
  best->byte2 = 1;
  bushou* lord = fallen_->lord;
  Destroy(victorCorps_, 0);
  EXPECT_EQ(best->holder, lord) << "mode 1 keeps the best title (index above 2)";
  EXPECT_EQ(lesser->holder, nullptr);
  EXPECT_TRUE(LogShortTexts().empty());
}

// The player's last clan: the menus close, sound 109 and message 120036
// with picture 66446, the player's entry is cleared and the game-over
// transition starts; no event re-check or unification check follows.
TEST_F(ClanFallTest, ThePlayersLastClanEndsTheGame) {
  play().SetPlayerOfficer(fallen_->lord);
  play().play_flags |= 1u << 2;
  Destroy(victorCorps_);
  EXPECT_EQ(rec_.menusClosed, 1);
  EXPECT_EQ(rec_.sounds, std::vector<int32_t>{109});
  EXPECT_EQ(rec_.pictures, std::vector<int32_t>{66446});
  ASSERT_EQ(rec_.messages.size(), 1u);
  EXPECT_NE(rec_.messages[0].find(u"The game is over"), std::u16string::npos);
  EXPECT_EQ(rec_.gameOvers, 1);
  EXPECT_EQ(play().player, nullptr);
  EXPECT_EQ(rec_.rechecks, 0);
  EXPECT_EQ(play().ending_started, 0) << "no unification ending";
  EXPECT_EQ(rec_.fell.size(), 3u) << "the events still hear of the fall";
  const std::vector<std::u16string> logged = LogShortTexts();
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged[0].find(u"has fallen to"), std::u16string::npos) << "record 124: the player's clan";
}

// The player's officer leads a second clan: the first one's fall is not
// the end, and his kin (a relative whose father he is) stays.
TEST_F(ClanFallTest, APlayerWhoLeadsAnotherClanPlaysOnAndHisKinStays) {
  bushou* lord = fallen_->lord;
  play().SetPlayerOfficer(lord);
  daimyou* second = Clan(lord);
  MakeCorps(world(), second, lord);
  bushou* daughter = Officer(121);
  daughter->status = 6;
  daughter->father = lord;
  fallen_->AddListedOfficer(daughter);
  bushou* niece = Officer(122);
  niece->status = 6;
  fallen_->AddListedOfficer(niece);
  Destroy(victorCorps_);
  EXPECT_EQ(rec_.gameOvers, 0);
  EXPECT_TRUE(rec_.pictures.empty());
  EXPECT_EQ(rec_.rechecks, 1);
  EXPECT_EQ(daughter->status, 6) << "the player's daughter is not sent away";
  EXPECT_NE(niece->status, 6);
}

// With the unification check on, the last clan standing starts its ending
// instead of the event re-check; once an ending runs nothing follows.
TEST_F(ClanFallTest, TheUnificationCheckEndsTheRealmWithOneClanLeft) {
  play().play_flags |= 1u << 2;
  Destroy(victorCorps_);
  EXPECT_EQ(rec_.rechecks, 0);
  EXPECT_NE(play().ending_started, 0) << "one clan left: the conquest ending";
}

// Mend: the conquering corps' clan may be missing or no longer valid; the
// parts that read its lord are skipped and the fall goes on.
TEST_F(ClanFallTest, AConquerorWithoutAValidClanStillDestroysTheClan) {
  for (int32_t variant : {0, 1}) {
    SCOPED_TRACE(variant);
    if (variant == 1) {
      fallen_ = LedClan(110, &fallenCorps_);
      fallen_->end_date.Clear();  // the record of the clan that fell is reused
      lastCastle_ = OwnedCastle(6, fallenCorps_);
      rec_.fell.clear();
    }
    gundan* stray = world().AllocateCorps();
    daimyou* gone = LedClan(400 + variant);
    stray->clan = variant == 0 ? nullptr : gone;
    if (variant == 1) gone->end_date = GameDate(1571, 1, 1, 0);
    Destroy(stray);
    EXPECT_FALSE(fallen_->IsValid());
    ASSERT_EQ(rec_.fell.size(), 3u);
    EXPECT_EQ(rec_.fell[1], stray->clan);
    world().ReleaseCorps(stray);
  }
  EXPECT_EQ(LogShortTexts().size(), 2u) << "both falls are logged";
}

TEST_F(ClanFallTest, NothingHappensWithoutAClanOrAConqueror) {
  daimyou::Destroy(nullptr, victorCorps_, lastCastle_, nullptr, 1, 0);
  daimyou::Destroy(fallen_, nullptr, lastCastle_, nullptr, 1, 0);
  EXPECT_TRUE(fallen_->IsValid());
  EXPECT_TRUE(rec_.fell.empty());
  EXPECT_TRUE(LogShortTexts().empty());
}

// The claims: normally only the clan's own; when it holds the first court
// title (the shogunate) every held claim goes.
TEST_F(ClanFallTest, TheShogunatesFallReleasesEveryClaim) {
  daimyou* third = LedClan(300);
  kind20* own = Claim(10, fallen_);
  kind20* other = Claim(11, third);
  kind20* free = Claim(12, nullptr);
  daimyou::ReleaseClaims(fallen_);
  EXPECT_EQ(own->holder, nullptr);
  EXPECT_EQ(other->holder, third);
  own->holder = fallen_;
  Title(1, 0, fallen_->lord);
  daimyou::ReleaseClaims(fallen_);
  EXPECT_EQ(own->holder, nullptr);
  EXPECT_EQ(other->holder, nullptr);
  EXPECT_FALSE(IsValidDate(other->term));
  EXPECT_TRUE(IsValidDate(free->term)) << "a claim without a valid owner is left";
  daimyou::ReleaseClaims(nullptr);
}

// ---- Annexation ----

class ClanAnnexTest : public ClanFallTest {
 protected:
  kahou* Treasure(int32_t i, int32_t value, bushou* holder) {
    kahou* k = world().GetKind10(i);
    k->id = static_cast<int16_t>(i);
    k->state = 0;
    k->value = value;
    k->holder = holder;
    holder->AddTreasure(k);
    return k;
  }
};

// The absorbed clan's corps, officers and castles pass to the absorbing
// clan's main corps; its lord and the staff of its castles join that
// corps; the absorbed clan, left without castles, falls.
TEST_F(ClanAnnexTest, TheAbsorbedClansCorpsOfficersAndCastlesPassOver) {
  gundan* branch = Corps(fallen_, Retainer(101, nullptr));
  castle* branchCastle = OwnedCastle(7, branch);
  Serve(branch->leader, branchCastle);
  bushou* staff = Serve(Retainer(102, fallenCorps_), lastCastle_);
  bushou* oldLord = fallen_->lord;
  bushou* branchLeader = branch->leader;
  play().SetPlayerOfficer(victor_->lord);

  daimyou::Annex(victor_, fallen_, 0, 1);

  for (castle* c : {lastCastle_, branchCastle}) {
    EXPECT_EQ(c->corps.Get(), victorCorps_);
    EXPECT_EQ(c->GetOwnerClan(), victor_);
  }
  for (bushou* o : {staff, oldLord}) {
    SCOPED_TRACE(o->GetIndex());
    EXPECT_EQ(o->GetClan(), victor_);
    EXPECT_EQ(o->corps.Get(), victorCorps_);
  }
  EXPECT_NE(branchLeader->GetClan(), fallen_);
  EXPECT_FALSE(fallen_->IsValid()) << "its last castle gone, the clan fell";
  ASSERT_FALSE(rec_.reported.empty());
  EXPECT_EQ(rec_.reported.back(), oldLord) << "the old lord comes last in the report";
}

// One treasure: the lord keeps it; three: he keeps the most valuable (the
// first of equals) and hands two over.
TEST_F(ClanAnnexTest, TheAnnexedLordKeepsHisBestTreasure) {
  bushou* oldLord = fallen_->lord;
  bushou* newLord = victor_->lord;
  kahou* only = Treasure(1, 50, oldLord);
  daimyou::Annex(victor_, fallen_, 0, 0);
  EXPECT_EQ(only->holder, oldLord);

  fallen_ = LedClan(110, &fallenCorps_);
  fallen_->end_date.Clear();  // the record of the clan that fell is reused
  lastCastle_ = OwnedCastle(6, fallenCorps_);
  oldLord = fallen_->lord;
  kahou* a = Treasure(2, 30, oldLord);
  kahou* b = Treasure(3, 80, oldLord);
  kahou* c = Treasure(4, 80, oldLord);
  ASSERT_EQ(oldLord->treasures.size(), 3u);
  daimyou::Annex(victor_, fallen_, 0, 0);
  EXPECT_EQ(b->holder, oldLord);
  EXPECT_EQ(a->holder, newLord);
  EXPECT_EQ(c->holder, newLord);
}

// Works under construction are lost; finished facilities stay.
TEST_F(ClanAnnexTest, WorksUnderConstructionAreLost) {
  lastCastle_->slot_facility[0] = 3;
  lastCastle_->slot_state[0] = 2;
  lastCastle_->slot_facility[1] = 4;
  lastCastle_->slot_state[1] = 3;
  daimyou::Annex(victor_, fallen_, 0, 0);
  EXPECT_NE(lastCastle_->slot_state[0], 2);
  EXPECT_EQ(lastCastle_->slot_state[1], 3);
  EXPECT_EQ(lastCastle_->slot_facility[1], 4);
}

TEST_F(ClanAnnexTest, NothingMovesWithoutBothMainCorps) {
  fallenCorps_->Disband();
  daimyou::Annex(victor_, fallen_, 0, 0);
  EXPECT_NE(lastCastle_->corps.Get(), victorCorps_);
  daimyou::Annex(victor_, nullptr, 0, 0);
  daimyou::Annex(nullptr, victor_, 0, 0);
  EXPECT_EQ(victor_->home_castle->corps.Get(), victorCorps_);
}

}  // namespace
