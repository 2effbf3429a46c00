// An heir taking a clan over from its leaving lord, and marriages: where
// the officers end up, the clan's family list, the heir's loyalty, the
// player's officer and the merit floors of the lord's kin.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_succession.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/world_rules.h"
#include "tests/support/test_world.h"

namespace {

constexpr int32_t kLordThreshold = 4000;
constexpr int32_t kKinFloor = 900;

class ClanSuccessionTest : public PlayWorldTest {
 protected:
  void SetUp() override {
    PlayWorldTest::SetUp();
    play().current_date = GameDate(1561, 4, 10, 2);
    play().kin_min_merit = kKinFloor;
    mibun* rank5 = world().GetMibun(5);
    rank5->id = 5;
    rank5->merit_threshold = kLordThreshold;
    clan_ = LedClan(100, &corps_);
    seat_ = OwnedCastle(3, corps_);
    clan_->home_castle = seat_;
    lord_ = Serve(clan_->lord, seat_);
    lord_->family_group = 40;
    lord_->merit = 9000;
    lord_->service_date = GameDate(1540, 1, 1, 0);
  }
  // A retainer of the clan's corps at the castle.
  bushou* Member(int32_t index, castle* at) {
    bushou* o = Serve(Retainer(index, corps_), at);
    o->service_date = GameDate(1550, 2, 2, 0);
    return o;
  }
  // A family member the clan keeps (status 6 in its family list).
  bushou* Kept(int32_t index, int32_t group) {
    bushou* o = Officer(index);
    o->status = 6;
    o->flags |= 2u;
    o->family_group = static_cast<int16_t>(group);
    o->corps.Set(corps_);
    clan_->hime_list.push_back(o);
    return o;
  }
  daimyou* clan_ = nullptr;
  gundan* corps_ = nullptr;
  castle* seat_ = nullptr;
  bushou* lord_ = nullptr;
};

TEST_F(ClanSuccessionTest, TheHeirBecomesLordAtTheLordsCastleWithHisLoyaltyCleared) {
  castle* fort = OwnedCastle(4, corps_);  // he serves away from the seat
  bushou* heir = Member(101, fort);
  heir->father = lord_;
  heir->family_group = 40;
  heir->merit = 100;
  heir->w9 = -7;
  heir->flags |= 1u;
  for (int32_t i = 0; i < bushou::kLoyaltyEntries; ++i) {
    heir->loyalty_block[i] = 3;
    heir->loyalty_timers[i] = 12;
  }
  lord_->loyalty_timers[4] = 9;

  Succeed(lord_, heir, 1, 0);

  EXPECT_EQ(clan_->lord, heir);
  EXPECT_EQ(clan_->date1, GameDate(1561, 4, 10, 2)) << "the lord's date is today";
  EXPECT_EQ(corps_->leader, heir);
  EXPECT_EQ(heir->GetClan(), clan_);
  EXPECT_NE(fort, nullptr);
  EXPECT_EQ(heir->service_date, GameDate(1550, 2, 2, 0)) << "a serving heir keeps his service date";
  for (int32_t i = 0; i < bushou::kLoyaltyEntries; ++i) {
    EXPECT_EQ(heir->loyalty_block[i], 0) << i;
    EXPECT_EQ(heir->loyalty_timers[i], 255) << i;
  }
  EXPECT_EQ(heir->w9, 0);
  EXPECT_EQ(heir->flags & 1u, 0u);
  EXPECT_EQ(lord_->flags & 1u, 1u) << "the old lord is marked as a lord who left";
  EXPECT_EQ(lord_->loyalty_timers[4], 9) << "the old lord's timers are untouched";
  EXPECT_EQ(heir->merit, kLordThreshold) << "the new lord gets the rank-5 threshold";
  EXPECT_EQ(lord_->merit, 9000) << "a merit above its floor is never lowered";
}

TEST_F(ClanSuccessionTest, AChildHeirStartsServingTodayAndThePlayerFollowsOnlyHisOwnLord) {
  bushou* child = Officer(102);
  child->status = 1;
  child->father = lord_;
  child->corps.Set(corps_);
  clan_->child_list.push_back(child);
  bushou* stranger = Member(103, seat_);
  play().player = stranger;

  Succeed(lord_, child, 1, 0);

  EXPECT_EQ(child->status, 7);
  EXPECT_EQ(child->service_date, GameDate(1561, 4, 10, 2));
  EXPECT_TRUE(seat_->staff[0].contains(child)) << "he serves at the lord's castle";
  EXPECT_EQ(play().player, stranger) << "the player's officer did not leave";

  // Now the player's own lord hands over.
  bushou* grandson = Member(104, seat_);
  grandson->father = child;
  play().player = child;
  Succeed(child, grandson, 1, 0);
  EXPECT_EQ(play().player, grandson);
  EXPECT_EQ(clan_->lord, grandson);
}

TEST_F(ClanSuccessionTest, OnlyTheHeirsBloodlineStaysInTheFamilyList) {
  bushou* heir = Member(101, seat_);
  heir->family_group = 40;
  bushou* sister = Kept(120, 40);
  bushou* widow = Kept(121, 77);
  bushou* heirKept = Kept(122, 40);
  clan_->hime_list.push_back(heir);

  Succeed(lord_, heir, 1, 0);

  EXPECT_FALSE(clan_->hime_list.contains(heir)) << "the lord is no kept family member";
  EXPECT_TRUE(clan_->hime_list.contains(sister));
  EXPECT_TRUE(clan_->hime_list.contains(heirKept));
  EXPECT_FALSE(clan_->hime_list.contains(widow));
  EXPECT_EQ(widow->corps.Get(), nullptr) << "a kept member who leaves the list loses her corps";
  EXPECT_EQ(sister->corps.Get(), corps_);
}

TEST_F(ClanSuccessionTest, TheNewLordsKinGetTheKinFloor) {
  bushou* heir = Member(101, seat_);
  heir->family_group = 40;
  struct Case {
    const char* what;
    int32_t index;
    bool kin;
    int32_t merit;
    int32_t expected;
  };
  const Case cases[] = {
      {"his brother", 130, true, 100, kKinFloor},
      {"a kin above the floor", 131, true, 2000, 2000},
      {"a stranger", 132, false, 100, 100},
  };
  for (const Case& c : cases) {
    bushou* o = Member(c.index, seat_);
    o->merit = c.merit;
    if (c.kin) o->father = heir->father = Officer(150);
  }
  Succeed(lord_, heir, 1, 0);
  for (const Case& c : cases) EXPECT_EQ(world().GetBushou(c.index)->merit, c.expected) << c.what;
}

TEST_F(ClanSuccessionTest, NothingHappensWithoutAValidClanOrPlayData) {
  bushou* heir = Member(101, seat_);
  bushou* loner = Officer(140);
  loner->status = 3;
  Succeed(loner, heir, 1, 0);
  EXPECT_EQ(clan_->lord, lord_);
  Succeed(lord_, nullptr, 1, 0);
  EXPECT_EQ(clan_->lord, lord_);
}

class MarriageTest : public ClanSuccessionTest {
 protected:
  void SetUp() override {
    ClanSuccessionTest::SetUp();
    other_ = LedClan(200, &otherCorps_);
    otherSeat_ = OwnedCastle(7, otherCorps_);
    other_->home_castle = otherSeat_;
    Serve(other_->lord, otherSeat_);
  }
  // A woman of the other clan (status 7 or 6), in its family list.
  bushou* Bride(int32_t index, int32_t status) {
    bushou* o = Serve(Retainer(index, otherCorps_), otherSeat_);
    o->status = static_cast<uint8_t>(status);
    o->flags |= 2u;
    other_->hime_list.push_back(o);
    return o;
  }
  daimyou* other_ = nullptr;
  gundan* otherCorps_ = nullptr;
  castle* otherSeat_ = nullptr;
};

TEST_F(MarriageTest, AServingBrideFromAnotherClanJoinsHerHusbandsCorps) {
  bushou* groom = Member(101, seat_);
  groom->father = lord_;
  groom->merit = 50;
  bushou* bride = Bride(210, 7);
  bride->merit = 10;

  MarryOfficers(groom, bride, 0);

  EXPECT_EQ(groom->spouse, bride);
  EXPECT_EQ(bride->spouse, groom);
  EXPECT_FALSE(other_->hime_list.contains(bride));
  EXPECT_EQ(bride->corps.Get(), corps_) << "she serves her husband's corps";
  EXPECT_TRUE(seat_->staff[0].contains(bride)) << "at his castle";
  EXPECT_FALSE(otherSeat_->staff[0].contains(bride));
  EXPECT_EQ(bride->merit, kKinFloor) << "the wife of the lord's kin gets the kin floor";
  EXPECT_EQ(groom->merit, kKinFloor);
}

TEST_F(MarriageTest, ASecondWifeFromAnotherClanStaysWhereSheIs) {
  bushou* groom = Member(101, seat_);
  groom->father = lord_;
  groom->merit = 50;
  bushou* wife = Bride(211, 6);
  bushou* second = Bride(212, 7);
  second->concubines.push_back(groom);  // a stale slot naming him

  MarryOfficers(groom, wife, 0);
  EXPECT_EQ(wife->corps.Get(), nullptr) << "a kept family member who marries loses her corps";
  MarryOfficers(groom, second, 1);

  EXPECT_EQ(groom->spouse, wife) << "a second wife leaves the first in place";
  EXPECT_NE(std::find(groom->concubines.begin(), groom->concubines.end(), second), groom->concubines.end());
  EXPECT_EQ(second->spouse, groom);
  EXPECT_TRUE(second->concubines.empty()) << "her slot naming him is cleared";
  EXPECT_EQ(second->corps.Get(), otherCorps_) << "she is not moved";
  EXPECT_TRUE(otherSeat_->staff[0].contains(second));
  EXPECT_FALSE(other_->hime_list.contains(second));
  EXPECT_EQ(second->merit, 0) << "the floors are not applied across clans for a second wife";
}

TEST_F(MarriageTest, AMeritAboveTheFloorIsKeptAndAStrangersIsNotRaised) {
  bushou* kin = Member(101, seat_);
  kin->father = lord_;
  kin->merit = 5000;
  bushou* stranger = Member(102, seat_);
  stranger->merit = 5;
  bushou* a = Member(103, seat_);
  a->flags |= 2u;
  a->merit = 5;
  bushou* b = Member(104, seat_);
  b->flags |= 2u;
  b->merit = 5;
  MarryOfficers(kin, a, 0);
  MarryOfficers(stranger, b, 0);
  EXPECT_EQ(kin->merit, 5000);
  EXPECT_EQ(a->merit, kKinFloor);
  EXPECT_EQ(stranger->merit, 5);
  EXPECT_EQ(b->merit, 5);
  MarryOfficers(nullptr, b, 0);
  MarryOfficers(stranger, nullptr, 0);
  EXPECT_EQ(b->spouse, stranger);
}

}  // namespace
