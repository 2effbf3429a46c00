// The castle graph: neighbours, nearest castles, hop distances, the reach
// search in its list, target and marking modes, command range, enemy
// neighbours and enemy-connected castles.

#include <gtest/gtest.h>

#include <vector>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/castle_reach.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "tests/support/officer_world.h"

namespace {

// A line of castles 0 - 1 - 2 - 3 - 4 of clan A, castle 349 of clan B
// beyond 4, and castle 10 of clan B beside 0.
class CastleReachTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    GetDiplomacyMatrix()->Clear();
    ClanWarCache::Reset();
    a_ = LedClan(100, &corpsA_);
    b_ = LedClan(110, &corpsB_);
    for (int32_t i = 0; i < 5; ++i) line_.push_back(CorpsCastle(i, corpsA_));
    far_ = CorpsCastle(349, corpsB_);
    side_ = CorpsCastle(10, corpsB_);
    for (int32_t i = 0; i + 1 < 5; ++i) Join(line_[i], line_[i + 1]);
    Join(line_[4], far_);
    Join(line_[0], side_);
  }
  void TearDown() override {
    for (gaikou_relation* r : world().relation_table) r->Reset();
    world().relationList.clear();
    GetDiplomacyMatrix()->Clear();
    ClanWarCache::Reset();
    OfficerWorldTest::TearDown();
  }
  static void Join(castle* x, castle* y) {
    auto add = [](castle* from, castle* to) {
      for (castle*& slot : from->neighbours) {
        if (slot == nullptr) {
          slot = to;
          return;
        }
      }
    };
    add(x, y);
    add(y, x);
  }

  daimyou* a_ = nullptr;
  daimyou* b_ = nullptr;
  gundan* corpsA_ = nullptr;
  gundan* corpsB_ = nullptr;
  std::vector<castle*> line_;
  castle* far_ = nullptr;
  castle* side_ = nullptr;
};

TEST_F(CastleReachTest, HopDistances) {
  EXPECT_EQ(GetHopDistance(line_[0], line_[1]), 1);
  EXPECT_EQ(GetHopDistance(line_[0], line_[0]), 0);
  EXPECT_EQ(GetHopDistance(line_[0], line_[4]), 4);
  EXPECT_EQ(GetHopDistance(line_[0], far_), 5);  // castle 349 takes part
  EXPECT_EQ(GetHopDistance(side_, far_), 6);
  // Only through an unowned (invalid) castle: unreachable.
  line_[2]->corps.Set(nullptr);
  EXPECT_EQ(GetHopDistance(line_[0], line_[4]), -1);
  EXPECT_EQ(GetHopDistance(line_[0], line_[2]), -1);
  EXPECT_EQ(GetNeighbour(line_[0], 0), line_[1]);
  EXPECT_EQ(GetNeighbour(line_[0], 6), nullptr);
}

TEST_F(CastleReachTest, ReachInListTargetAndMarkingModes) {
  std::vector<castle*> out{far_};
  EXPECT_EQ(CollectReachableInto(line_[1], 0, out, nullptr, nullptr), 1);
  EXPECT_EQ(out, (std::vector<castle*>{line_[1]}));  // the start alone
  CollectReachableInto(line_[1], 2, out, nullptr, nullptr);
  EXPECT_EQ(out, (std::vector<castle*>{line_[1], line_[0], line_[2], side_, line_[3]}));
  // With a clan filter only the clan's castles are listed, but the others
  // still carry the search.
  CollectReachableInto(line_[1], 2, out, b_, nullptr);
  EXPECT_EQ(out, (std::vector<castle*>{line_[1], side_}));
  CollectReachableInto(line_[0], 1, out, b_, nullptr);
  EXPECT_EQ(out, (std::vector<castle*>{line_[0], side_}));
  CollectReachableInto(side_, 1, out, nullptr, corpsA_);
  EXPECT_EQ(out, (std::vector<castle*>{side_, line_[0]}));

  EXPECT_EQ(CollectReachable(line_[0], 4, nullptr, nullptr, nullptr, line_[4]), 1);
  EXPECT_EQ(CollectReachable(line_[0], 3, nullptr, nullptr, nullptr, line_[4]), 0);
  EXPECT_EQ(CollectReachable(line_[0], 0, nullptr, nullptr, nullptr, line_[0]), 1);
  EXPECT_EQ(CollectReachable(nullptr, 3, &out, nullptr, nullptr, nullptr), 0);

  // Marking mode: the corps' castles beyond the hops keep bit 3.
  EXPECT_EQ(CollectReachable(line_[0], 2, nullptr, nullptr, corpsA_, nullptr), 1);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ((line_[i]->flags & 8u) != 0, i > 2) << i;
  EXPECT_EQ(far_->flags & 8u, 0u);  // not of the corps: untouched
}

TEST_F(CastleReachTest, EachCastleIsVisitedOnce) {
  // A ring 20 - 21 - 23 - 22 - 20 with a tail 23 - 24 - 25 - 20: castle 23
  // lies two hops from 20 by both sides of the ring, castle 20 is reached
  // again from 25.
  castle* c[6];
  for (int32_t i = 0; i < 6; ++i) c[i] = CorpsCastle(20 + i, corpsA_);
  Join(c[0], c[1]);
  Join(c[0], c[2]);
  Join(c[1], c[3]);
  Join(c[2], c[3]);
  Join(c[3], c[4]);
  Join(c[4], c[5]);
  Join(c[5], c[0]);
  struct Case {
    int32_t hops;
    std::vector<castle*> reached;
  } cases[] = {
      {0, {c[0]}},
      {1, {c[0], c[1], c[2], c[5]}},
      {2, {c[0], c[1], c[2], c[5], c[3], c[4]}},
      {5, {c[0], c[1], c[2], c[5], c[3], c[4]}},
  };
  std::vector<castle*> out;
  for (const Case& k : cases) {
    // Each search starts with every castle unvisited: the same answer twice.
    for (int32_t run = 0; run < 2; ++run) {
      CollectReachableInto(c[0], k.hops, out, nullptr, nullptr);
      EXPECT_EQ(out, k.reached) << k.hops << " hops, run " << run;
    }
  }
  EXPECT_EQ(GetHopDistance(c[0], c[3]), 2);
  EXPECT_EQ(GetHopDistance(c[1], c[4]), 2);
  EXPECT_EQ(GetHopDistance(c[1], c[5]), 2);
  // Marking mode on the ring: only the castles beyond one hop stay marked.
  EXPECT_EQ(CollectReachable(c[0], 1, nullptr, nullptr, corpsA_, nullptr), 1);
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ((c[i]->flags & 8u) != 0, i == 3 || i == 4) << i;
}

TEST_F(CastleReachTest, NearestCastles) {
  // Castles 0 and 2 at equal distance from the point: the lower index.
  line_[0]->map_location.x = 10;
  line_[2]->map_location.x = 30;
  line_[1]->map_location.x = 100;
  line_[3]->map_location.x = 200;
  line_[4]->map_location.x = 300;
  const int32_t point[2] = {20, 0};
  EXPECT_EQ(FindNearestCastle(point, a_), line_[0]);
  const int32_t nearer[2] = {21, 0};
  EXPECT_EQ(FindNearestCastle(point, b_) != nullptr, true);
  EXPECT_EQ(FindNearestCastle(nearer, a_), line_[2]);

  province* d = District(30, line_[1]);
  d->grid_cell[0] = 40;
  EXPECT_EQ(FindNearestNeighbourCastle(d, nullptr), line_[2]);
  EXPECT_EQ(FindNearestNeighbourCastle(d, b_), nullptr);
}

TEST_F(CastleReachTest, EnemiesAroundACorps) {
  std::vector<castle*> out;
  CollectEnemyNeighbours(corpsA_, out);
  EXPECT_EQ(out, (std::vector<castle*>{side_, far_}));
  // The extra castles linked to the border through castles at war.
  corpsA_->extra_castles.push_back(far_);
  CollectEnemyConnected(corpsA_, out);
  EXPECT_EQ(out, (std::vector<castle*>{far_}));
  for (castle* c : world().castle_table) EXPECT_EQ(c->dirty_flags & 0x80, 0);
  // An alliance ends the war: nothing is connected.
  ResetRelation(a_, b_, 1, 100, nullptr, nullptr, 0);
  ClanWarCache::Reset();
  CollectEnemyConnected(corpsA_, out);
  EXPECT_TRUE(out.empty());
}

TEST_F(CastleReachTest, CommandRange) {
  bushou* officer = Retainer(101, corpsA_);
  officer->corps.Set(corpsA_);
  line_[1]->staff[0].push_back(officer);
  officer->location.SetCastle(line_[1]);
  std::vector<castle*> out{far_};
  // Without a valid rank record: nothing.
  CollectCommandRange(officer, out, nullptr, nullptr);
  EXPECT_TRUE(out.empty());
  // His rank's range (1) and the retainers' bonus of his clan (1).
  Ranks({0, 1000, 2500, 5000, 8000, 12000, 20000, 55000});
  for (int32_t r = 0; r < 8; ++r) world().GetMibun(r)->command_range = 1;
  a_->command_range_retainer = 1;
  CollectCommandRange(officer, out, nullptr, nullptr);
  EXPECT_EQ(out, (std::vector<castle*>{line_[1], line_[0], line_[2], side_, line_[3]}));
  CollectCommandRange(officer, out, a_, line_[4]);
  EXPECT_EQ(out, (std::vector<castle*>{line_[4], line_[3], line_[2]}));
  a_->command_range_lord = 5;  // the lord's bonus is not his
  CollectCommandRange(officer, out, nullptr, line_[0]);
  EXPECT_EQ(out.size(), 4u);
  for (int32_t r = 0; r < 8; ++r) world().GetMibun(r)->command_range = 0;
}

TEST_F(CastleReachTest, ACorpsReachIsMarkedFromItsLeadersCastleByHisRankAlone) {
  bushou* lord = a_->lord;  // a lord's castle is his clan's seat
  line_[1]->staff[0].push_back(lord);
  lord->location.SetCastle(line_[1]);
  a_->home_castle = line_[1];
  Ranks({0, 1000, 2500, 5000, 8000, 12000, 20000, 55000});
  for (int32_t r = 0; r < 8; ++r) world().GetMibun(r)->command_range = r == 6 ? 2 : 0;  // a lord counts rank 6
  a_->command_range_lord = 5;  // the clan's bonus widens command, not the corps' reach
  constexpr uint32_t kOutOfReach = 1u << 3;
  auto marked = [&] {
    std::vector<int32_t> out;
    for (castle* c : line_) out.push_back((c->flags & kOutOfReach) != 0 ? 1 : 0);
    out.push_back((far_->flags & kOutOfReach) != 0 ? 1 : 0);
    out.push_back((side_->flags & kOutOfReach) != 0 ? 1 : 0);
    return out;
  };
  line_[0]->flags |= kOutOfReach;  // an old mark inside the reach goes
  corpsA_->RefreshReach();
  EXPECT_EQ(marked(), (std::vector<int32_t>{0, 0, 0, 0, 1, 0, 0})) << "two links from castle 1; other corps untouched";

  // Each live corps of the clan, through the clan.
  a_->home_castle = line_[4];
  a_->RefreshCorpsReach();
  EXPECT_EQ(marked(), (std::vector<int32_t>{1, 1, 0, 0, 0, 0, 0}));

  // Without a rank record, an owned castle or a valid leader the marks stay.
  a_->home_castle = line_[0];
  const char* const spoilt[] = {"no rank record", "an unowned castle", "an invalid leader"};
  for (int32_t k = 0; k < 3; ++k) {
    if (k == 0) world().GetMibun(6)->id = -1;
    if (k == 1) line_[0]->corps.Set(nullptr);
    if (k == 2) lord->birth_year = -1;
    corpsA_->RefreshReach();
    EXPECT_EQ(marked(), (std::vector<int32_t>{1, 1, 0, 0, 0, 0, 0})) << spoilt[k];
    world().GetMibun(6)->id = 6;
    line_[0]->corps.Set(corpsA_);
    lord->birth_year = 1540;
  }
  corpsA_->RefreshReach();
  EXPECT_EQ(marked(), (std::vector<int32_t>{0, 0, 0, 1, 1, 0, 0}));
  for (int32_t r = 0; r < 8; ++r) world().GetMibun(r)->command_range = 0;
}

}  // namespace
