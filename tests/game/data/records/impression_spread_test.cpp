// The spread of a diplomatic impression to the clans that take notice,
// and the choice of the clan that comments.

#include "game/data/records/impression_spread.h"

#include <gtest/gtest.h>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/gaikou_relation.h"
#include "tests/support/officer_world.h"

namespace {

class ImpressionTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    GetDiplomacyMatrix()->Clear();
    acting_ = LedClan(10);
    other_ = LedClan(20);
    observer_ = LedClan(30);
    play().current_date = GameDate(1570, 3, 10, 5);
  }
  void TearDown() override {
    for (gaikou_relation* r : world().relation_table) r->Reset();
    world().relationList.clear();
    GetDiplomacyMatrix()->Clear();
    OfficerWorldTest::TearDown();
  }
  // The observer's impression after a change from the acting clan.
  int32_t Spread(int32_t before, int32_t delta, GameDate* until = nullptr) {
    gaikou_relation* r = GetRelation(acting_, observer_, 1);
    r->impression = static_cast<int8_t>(before);
    r->impression_until = GameDate();
    Incident incident{acting_, other_, delta, 0, nullptr};
    vlib::ptr_list<daimyou*> observers;
    observers.push_back(observer_);
    observers.push_back(other_);  // a clan of the incident: never an observer
    vlib::ptr_list<daimyou*> out;
    SpreadImpressionAmong(incident, observers, out, 1);
    if (until != nullptr) *until = r->impression_until;
    return r->impression;
  }
  daimyou* acting_ = nullptr;
  daimyou* other_ = nullptr;
  daimyou* observer_ = nullptr;
};

TEST_F(ImpressionTest, AStrongerImpressionOfTheSameSignStays) {
  struct Case {
    int32_t before, delta, after;
  } cases[] = {
      {-4, -3, -4},  // already worse: skipped
      {-4, -5, -5},
      {3, 2, 3},
      {3, 4, 4},
      {-2, 3, 3},    // the other sign is overwritten
      {0, 7, 0},     // beyond -5..5: unchanged ...
  };
  for (const Case& c : cases) EXPECT_EQ(Spread(c.before, c.delta), c.after) << c.before << " " << c.delta;
  GameDate until;
  Spread(0, 7, &until);  // ... but the date is renewed
  EXPECT_EQ(until, GameDate(1570, 6, 10, 0));
  Spread(-4, -3, &until);
  EXPECT_FALSE(IsValidDate(until));  // a skipped observer keeps its date
}

TEST_F(ImpressionTest, TheMostAffectedObserverComments) {
  const CommentCandidate noneForA{nullptr, 101, 0, 0};
  const CommentCandidate noneForB{nullptr, -1, 0, 0};
  struct Case {
    CommentCandidate candidate;
    CommentCandidate best;
    int32_t side_a;
    bool wins;
  } cases[] = {
      {{nullptr, 100, 5, 9}, noneForA, 1, true},
      {{nullptr, 0, 0, 9}, noneForB, 0, true},
      {{nullptr, 10, 3, 0}, {nullptr, 20, 3, 0}, 1, true},   // lower trust with side a
      {{nullptr, 20, 3, 0}, {nullptr, 10, 3, 0}, 1, false},
      {{nullptr, 20, 3, 0}, {nullptr, 10, 3, 0}, 0, true},   // higher trust otherwise
      {{nullptr, 10, 2, 0}, {nullptr, 10, 3, 0}, 1, true},   // then the lower stance
      {{nullptr, 10, 4, 0}, {nullptr, 10, 3, 0}, 0, true},   // or the higher one
      {{nullptr, 10, 3, 5}, {nullptr, 10, 3, 6}, 1, true},   // then the nearer
      {{nullptr, 10, 3, 6}, {nullptr, 10, 3, 6}, 1, false},  // a tie keeps the earlier
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsMoreAffected(c.candidate, c.best, c.side_a), c.wins)
        << c.candidate.trust << "/" << c.candidate.stance << "/" << c.candidate.distance << " side " << c.side_a;
  }
}

TEST_F(ImpressionTest, AnObserverWhoseStanceStaysIsNeitherReportedNorCommenting) {
  Incident incident{acting_, other_, -3, 0, Officer(99)};
  vlib::ptr_list<daimyou*> observers;
  observers.push_back(observer_);
  vlib::ptr_list<daimyou*> out;
  out.push_back(other_);
  SpreadImpressionAmong(incident, observers, out, 1);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(incident.commenter, nullptr);
  EXPECT_EQ(GetRelation(acting_, observer_, 0)->impression, -3);
}

}  // namespace
