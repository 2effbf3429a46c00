// A district's fief holder set, replaced and removed, and a district put
// under another castle.

#include "game/data/records/fief_holders.h"

#include <gtest/gtest.h>

#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_transfers.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/database/world_links.h"
#include "tests/support/test_world.h"

namespace {

class FiefHolderTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    clan_ = LedClan(100, &main_);
    other_ = LedClan(200, &otherCorps_);
    seat_ = OwnedCastle(3, main_);
    foreign_ = OwnedCastle(5, otherCorps_);
    clan_->home_castle = seat_;
    Serve(clan_->lord, seat_);
    inner_ = District(40, seat_);
    outer_ = District(41, seat_);
    play().current_date = GameDate(1563, 2, 8, 0);
  }
  bushou* Holder(int32_t index) {
    bushou* o = Serve(Retainer(index, main_), seat_);
    return o;
  }
  daimyou* clan_ = nullptr;
  daimyou* other_ = nullptr;
  gundan* main_ = nullptr;
  gundan* otherCorps_ = nullptr;
  castle *seat_ = nullptr, *foreign_ = nullptr;
  province *inner_ = nullptr, *outer_ = nullptr;
};

TEST_F(FiefHolderTest, AHolderIsSetAndReplaced) {
  bushou* a = Holder(120);
  bushou* b = Holder(121);
  inner_->state_flags |= 1u << 10;
  EXPECT_EQ(AssignHolder(inner_, a, 0, 0, 0), 1);
  EXPECT_EQ(inner_->holder, a);
  EXPECT_TRUE(a->fief_list.contains(inner_));
  EXPECT_EQ(inner_->fief_date, GameDate(1563, 2, 8, 0));
  EXPECT_EQ(inner_->state_flags & (1u << 10), 0u) << "the holder-change mark is cleared";
  EXPECT_EQ(AssignHolder(inner_, b, 0, 0, 0), 1);
  EXPECT_EQ(inner_->holder, b);
  EXPECT_FALSE(a->fief_list.contains(inner_));
  EXPECT_TRUE(b->fief_list.contains(inner_));
  EXPECT_EQ(AssignHolder(inner_, nullptr, 0, 0, 0), 1);
  EXPECT_EQ(inner_->holder, nullptr);
  EXPECT_TRUE(b->fief_list.empty());
}

TEST_F(FiefHolderTest, TheSameHolderAgainOrAStrangerIsRefused) {
  bushou* a = Holder(122);
  ASSERT_EQ(AssignHolder(inner_, a, 0, 0, 0), 1);
  play().current_date = GameDate(1564, 1, 1, 0);
  EXPECT_EQ(AssignHolder(inner_, a, 0, 0, 0), 0);
  EXPECT_EQ(inner_->fief_date, GameDate(1563, 2, 8, 0)) << "nothing changes, not even the date";
  bushou* stranger = Retainer(123, otherCorps_);
  EXPECT_EQ(AssignHolder(outer_, stranger, 0, 0, 0), 0);
  EXPECT_EQ(outer_->holder, nullptr);
  EXPECT_EQ(AssignHolder(nullptr, a, 0, 0, 0), 0);
}

// The district his castle stands in taken from him: every other fief
// goes with it.
TEST_F(FiefHolderTest, LosingTheCastleDistrictCostsEveryFief) {
  castle* fort = OwnedCastle(4, main_);
  province* castleDistrict = District(42, fort);
  fort->province_index = 42;
  castleDistrict->castle_here = fort;
  bushou* lord = Serve(Retainer(124, main_), fort);
  for (province* d : {castleDistrict, inner_, outer_}) {
    d->holder = lord;
    lord->AddFief(d);
  }
  RemoveHolder(lord, castleDistrict);
  EXPECT_TRUE(lord->fief_list.empty());
  EXPECT_EQ(inner_->holder, nullptr);
  EXPECT_EQ(outer_->holder, nullptr);
  EXPECT_EQ(castleDistrict->holder, nullptr);
}

// Going over to another clan costs an officer every district he held.
TEST_F(FiefHolderTest, AnOfficerGoingOverLosesHisFiefs) {
  bushou* a = Holder(125);
  ASSERT_EQ(AssignHolder(inner_, a, 1, 0, 1), 1);
  inner_->holder = a;
  outer_->holder = a;
  a->AddFief(outer_);
  MoveToCorps(a, otherCorps_);
  EXPECT_TRUE(a->fief_list.empty());
  EXPECT_EQ(inner_->holder, nullptr);
  EXPECT_EQ(outer_->holder, nullptr);
}

TEST_F(FiefHolderTest, ADistrictMovesUnderAnotherCastleWithItsSoldiers) {
  castle* fort = OwnedCastle(4, main_);
  province* seatDistrict = District(43, seat_);
  seat_->province_index = 43;
  seat_->controlled_provinces.push_back(outer_);
  seatDistrict->soldiers = 45000;
  outer_->soldiers = 8000;
  MoveToCastle(outer_, fort, 1, nullptr, 0);
  EXPECT_EQ(outer_->controlling_castle, fort);
  EXPECT_TRUE(fort->controlled_provinces.contains(outer_));
  EXPECT_FALSE(seat_->controlled_provinces.contains(outer_));
  EXPECT_EQ(seatDistrict->soldiers, 50000) << "the sum stops at 50,000";
  EXPECT_EQ(outer_->soldiers, 0);

  // Without a castle it goes back under its home castle.
  MoveToCastle(outer_, nullptr, 0, main_, 0);
  EXPECT_EQ(outer_->controlling_castle, seat_);
  EXPECT_TRUE(seat_->controlled_provinces.contains(outer_));
}

TEST_F(FiefHolderTest, WithoutTransferTheHomeCastleKeepsTheSoldierTotal) {
  castle* fort = OwnedCastle(4, main_);
  seat_->controlled_provinces.push_back(outer_);
  seat_->soldiers = 10000;
  outer_->soldiers = 3000;
  MoveToCastle(outer_, fort, 0, nullptr, 0);
  EXPECT_EQ(seat_->soldiers, 7000u);
  MoveToCastle(outer_, seat_, 0, nullptr, 0);
  EXPECT_EQ(seat_->soldiers, 7000u) << "only a district leaving its home castle takes soldiers off";
}

// Mode 1 takes his first fief without a castle, mode 3 all of them; the
// district his castle stands in stays.
TEST_F(FiefHolderTest, AutomaticRemovalTakesHisFiefsWithoutACastle) {
  castle* fort = OwnedCastle(4, main_);
  province* castleDistrict = District(42, fort);
  fort->province_index = 42;
  castleDistrict->castle_here = fort;
  province* third = District(44, seat_);
  bushou* lord = Serve(Retainer(126, main_), fort);
  for (province* d : {castleDistrict, inner_, outer_, third}) {
    d->holder = lord;
    lord->AddFief(d);
  }
  AutoAssignFiefs(lord, 1);
  EXPECT_EQ(lord->fief_list.size(), 3u);
  EXPECT_EQ(inner_->holder, nullptr) << "the first fief without a castle";
  EXPECT_EQ(outer_->holder, lord);
  AutoAssignFiefs(lord, 7);
  EXPECT_EQ(lord->fief_list.size(), 3u) << "no such mode";
  AutoAssignFiefs(lord, 3);
  EXPECT_EQ(lord->fief_list.size(), 1u);
  EXPECT_EQ(castleDistrict->holder, lord);
  EXPECT_EQ(third->holder, nullptr);
}

// What the player is told of a new holder: the proposal categories, the
// guide proposal, the map effect and the highlight.
struct AnnounceRecorder : WorldAiLink, WorldMapLink, WorldBattleLink {
  std::vector<int32_t> categories;
  std::vector<int32_t> finishes;
  std::vector<int32_t> proposals;
  std::vector<int32_t> effects;
  std::vector<int32_t> highlighted;
  uint32_t colours[2] = {0, 0};
  float duration = 0;
  int32_t mode = -1;
  void AnnounceCategory(int32_t category, int32_t finish) override {
    categories.push_back(category);
    finishes.push_back(finish);
  }
  int32_t ProposalCategory(int32_t kind) override { return kind == 251 ? 11 : -1; }
  void CreateSubmit(int32_t kind, bushou*, gundan*) override { proposals.push_back(kind); }
  bool DistrictPoint(int32_t, float out[4]) override {
    out[0] = out[1] = out[2] = 1.0f;
    return true;
  }
  void PushMapEffect(int32_t effect, const float*) override { effects.push_back(effect); }
  void QueueProvinceHighlight(const int32_t* districts, int32_t count, uint32_t colour, uint32_t second, float d,
                              int32_t m) override {
    highlighted.assign(districts, districts + count);
    colours[0] = colour;
    colours[1] = second;
    duration = d;
    mode = m;
  }
};

TEST_F(FiefHolderTest, ANewHolderIsAnnouncedByWhereTheDistrictLies) {
  castle* fort = OwnedCastle(4, main_);
  province* fortDistrict = District(42, fort);
  fort->province_index = 42;
  fortDistrict->castle_here = fort;
  province* away = District(43, fort);
  struct Case {
    const char* what;
    province* district;
    bool guideSeen;
    int32_t highlight, effect;
    std::vector<int32_t> categories, proposals;
  };
  const Case cases[] = {
      {"a fief in the home castle's area", inner_, false, 1, 1, {0}, {}},
      {"a fief elsewhere, its guide not yet seen", away, false, 0, 1, {3}, {251}},
      {"a fief elsewhere, its guide seen", away, true, 1, 0, {3}, {}},
      {"a castle's own district", fortDistrict, true, 0, 0, {7, 3}, {}},
  };
  AnnounceRecorder rec;
  WorldAiLink* ai = &WorldAi();
  WorldMapLink* map = &WorldMap();
  WorldBattleLink* battle = &WorldBattle();
  SetWorldAiLink(&rec);
  SetWorldMapLink(&rec);
  SetWorldBattleLink(&rec);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rec = AnnounceRecorder();
    play().announced_categories = c.guideSeen ? 1u << 11 : 0u;
    AnnounceHolder(c.district, c.highlight, c.effect);
    EXPECT_EQ(rec.categories, c.categories);
    EXPECT_EQ(rec.finishes, std::vector<int32_t>(c.categories.size(), 1));
    EXPECT_EQ(rec.proposals, c.proposals);
    EXPECT_EQ(rec.effects, c.effect != 0 ? std::vector<int32_t>{99} : std::vector<int32_t>{});
    if (c.highlight == 0) {
      EXPECT_TRUE(rec.highlighted.empty());
      continue;
    }
    EXPECT_EQ(rec.highlighted, std::vector<int32_t>{c.district->GetIndex()});
    EXPECT_EQ(rec.colours[0], 0xA378A370u);
    EXPECT_EQ(rec.colours[1], 0x8A515D65u);
    EXPECT_EQ(rec.duration, 2.0f);
    EXPECT_EQ(rec.mode, 2);
  }

  // Assigning and announcing at once: the holder is set, then announced.
  rec = AnnounceRecorder();
  bushou* holder = Holder(125);
  AssignHolderAndAnnounce(inner_, holder, 1, 0);
  EXPECT_EQ(inner_->holder, holder);
  EXPECT_EQ(rec.categories, std::vector<int32_t>{0});
  EXPECT_EQ(rec.highlighted, std::vector<int32_t>{40});
  SetWorldAiLink(ai);
  SetWorldMapLink(map);
  SetWorldBattleLink(battle);
}

}  // namespace
