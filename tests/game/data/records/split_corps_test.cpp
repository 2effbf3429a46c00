// A clan split into camps by an event: each camp becomes one corps under
// its leader, at its base castle, with the castles and officers of its
// side; a clan left without a castle of no side cannot be split.

#include <gtest/gtest.h>

#include "game/data/records/split_corps.h"
#include "tests/support/officer_world.h"

namespace {

constexpr int32_t kSlot = 3;

class SplitCorpsTest : public OfficerWorldTest {
 protected:
  // Clan of lord 10: home castle 1 and castles 2 and 3 in its main corps.
  void SetUp() override {
    OfficerWorldTest::SetUp();
    Ranks({0, 100, 200, 300, 400, 500, 600, 700});
    for (int32_t r = 4; r < 8; ++r) world().GetMibun(r)->flags = 1;  // ranks that may hold a castle
    clan_ = LedClan(10, &main_);
    for (int32_t i = 1; i <= 3; ++i) castles_[i] = OwnedCastle(i, main_);
    clan_->home_castle = castles_[1];
    Serve(clan_->lord, castles_[1]);
  }
  void TearDown() override {
    for (int32_t i = 0; i < 60; ++i) world().GetKind40(i)->value = 0;
    OfficerWorldTest::TearDown();
  }
  // A retainer of the main corps at the castle, of the side for the slot.
  bushou* Member(int32_t index, int32_t side, int32_t slot, castle* at) {
    bushou* o = Serve(Retainer(index, main_), at);
    world().GetKind40(index)->value = side << (2 * slot);
    return o;
  }
  void Side(int32_t castleNo, int32_t side, int32_t slot = kSlot) {
    castles_[castleNo]->mark_bits |= static_cast<uint32_t>(side) << (2 * slot);
  }
  gundan* CorpsOf(const bushou* o) { return o->corps.Get(); }

  daimyou* clan_ = nullptr;
  gundan* main_ = nullptr;
  castle* castles_[4] = {};
};

TEST_F(SplitCorpsTest, CampBecomesACorpsAtItsBase) {
  Side(2, 1);
  bushou* leader = Member(30, 1, kSlot, castles_[1]);
  bushou* follower = Member(31, 1, kSlot, castles_[1]);
  bushou* stranger = Member(32, 0, kSlot, castles_[2]);
  main_->corps_number = 0;

  ASSERT_EQ(FormSplitCorps(kSlot, 1, 30, 2), 1);
  gundan* camp = CorpsOf(leader);
  ASSERT_NE(camp, nullptr);
  EXPECT_NE(camp, main_);
  EXPECT_EQ(camp->leader, leader);
  EXPECT_EQ(castles_[2]->corps.Get(), camp);
  EXPECT_EQ(castles_[2]->lord, leader);
  EXPECT_EQ(leader->GetCastle(), castles_[2]);
  EXPECT_EQ(leader->merit, 500);  // raised to status rank 5
  EXPECT_EQ(camp->corps_number, 3);  // the first free of 0, 3, 4, ...
  EXPECT_EQ(CorpsOf(follower), camp);
  EXPECT_EQ(follower->GetCastle(), castles_[2]);
  // The officer of no side leaves the camp's castle for the clan's home.
  EXPECT_EQ(stranger->GetCastle(), castles_[1]);
  EXPECT_EQ(CorpsOf(stranger), main_);
  EXPECT_EQ(castles_[1]->corps.Get(), main_);
  EXPECT_EQ(castles_[3]->corps.Get(), main_);
}

TEST_F(SplitCorpsTest, ChecksChangeNothing) {
  Side(2, 1);
  Member(30, 1, kSlot, castles_[2]);
  Member(33, 2, kSlot, castles_[2]);
  struct Case {
    const char* name;
    int32_t slot, side, officer, castleNo;
  } cases[] = {
      {"slot above 12", 13, 1, 30, 2},   {"side 0", kSlot, 0, 30, 2},     {"side 4", kSlot, 4, 30, 2},
      {"officer of side 2", kSlot, 1, 33, 2}, {"the clan's lord", kSlot, 1, 10, 2},
      {"castle of no side", kSlot, 1, 30, 3}, {"officer above 2399", kSlot, 1, 2400, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormSplitCorps(c.slot, c.side, c.officer, c.castleNo), 0);
    EXPECT_EQ(castles_[2]->corps.Get(), main_);
    EXPECT_EQ(clan_->corps_count, 1);
  }
}

TEST_F(SplitCorpsTest, ClanWithEveryCastleOnASideCannotSplit) {
  Side(1, 2);
  Side(2, 1);
  Side(3, 2);
  Member(30, 1, kSlot, castles_[2]);
  EXPECT_EQ(FormSplitCorps(kSlot, 1, 30, 2), 0);
  EXPECT_EQ(castles_[2]->corps.Get(), main_);
}

TEST_F(SplitCorpsTest, ThreeCampsTakeTheirSidesWhereverTheyServe) {
  castle* fourth = OwnedCastle(4, main_);
  castles_[0] = fourth;  // side 0 stays with the clan besides the home
  Side(1, 0);
  Side(2, 1);
  Side(3, 2);
  fourth->mark_bits = 3u << (2 * kSlot);
  castle* fifth = OwnedCastle(5, main_);  // of no side
  (void)fifth;
  bushou* one = Member(30, 1, kSlot, castles_[1]);
  bushou* two = Member(31, 2, kSlot, castles_[1]);
  bushou* three = Member(32, 3, kSlot, castles_[1]);
  bushou* follower = Member(40, 2, kSlot, fourth);  // side 2, at camp 3's castle
  const int32_t leaders[3] = {30, 31, 32};
  const int32_t bases[3] = {2, 3, 4};

  ASSERT_EQ(FormSplitCorpsMulti(kSlot, 3, leaders, bases), 1);
  const bushou* camp[3] = {one, two, three};
  const castle* base[3] = {castles_[2], castles_[3], fourth};
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    ASSERT_NE(CorpsOf(camp[i]), nullptr);
    EXPECT_NE(CorpsOf(camp[i]), main_);
    EXPECT_EQ(CorpsOf(camp[i])->leader, camp[i]);
    EXPECT_EQ(base[i]->corps.Get(), CorpsOf(camp[i]));
    EXPECT_EQ(base[i]->lord, camp[i]);
  }
  EXPECT_EQ(CorpsOf(follower), CorpsOf(two));
  EXPECT_EQ(follower->GetCastle(), castles_[3]);
  EXPECT_EQ(castles_[1]->corps.Get(), main_);
}

}  // namespace
