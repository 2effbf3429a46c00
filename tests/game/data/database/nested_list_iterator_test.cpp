#include "game/data/database/nested_list_iterator.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "tests/support/test_world.h"

namespace {

class NestedListIteratorTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    clan = Clan(MakeValidOfficer(world(), 80));
    for (gundan*& c : corps) c = Corps(clan, nullptr);
    // Corps 0 holds castles 1 and 2, corps 1 none, corps 2 castle 3.
    Castle(1, corps[0]);
    Castle(2, corps[0]);
    Castle(3, corps[2]);
    corps[0]->castle_list.push_back(world().GetCastle(1));
    corps[0]->castle_list.push_back(world().GetCastle(2));
    corps[2]->castle_list.push_back(world().GetCastle(3));
  }
  std::vector<int32_t> Walk() const {
    std::vector<int32_t> indexes;
    for (auto it = CorpsCastlesIterator::Begin(clan->corps_list); !it.AtEnd(); ++it) indexes.push_back((*it)->index);
    return indexes;
  }

  daimyou* clan = nullptr;
  gundan* corps[3] = {};
};

TEST_F(NestedListIteratorTest, WalksEveryLiveCorpsAndSkipsEmptyAndStaleOnes) {
  ASSERT_EQ(clan->corps_list.size(), 3u);
  EXPECT_EQ(Walk(), (std::vector<int32_t>{1, 2, 3}));

  // The first corps' slot was handed out again: its castles are not walked.
  clan->corps_list.front().serial += 1;
  EXPECT_EQ(Walk(), (std::vector<int32_t>{3}));
  auto it = CorpsCastlesIterator::Begin(clan->corps_list);
  EXPECT_EQ(it.Outer(), corps[2]);

  // Only dead references or empty lists: the walk starts at its end.
  corps[2]->castle_list.clear();
  EXPECT_TRUE(CorpsCastlesIterator::Begin(clan->corps_list).AtEnd());
  EXPECT_TRUE(CorpsCastlesIterator::Begin(clan->corps_list) == CorpsCastlesIterator::End(clan->corps_list));
}

TEST_F(NestedListIteratorTest, DistanceCountsStepsAcrossRecords) {
  const auto begin = CorpsCastlesIterator::Begin(clan->corps_list);
  const auto end = CorpsCastlesIterator::End(clan->corps_list);
  auto third = begin;
  ++(++third);
  ASSERT_EQ((*third)->index, 3);
  struct Case {
    const CorpsCastlesIterator& from;
    const CorpsCastlesIterator& to;
    int32_t steps;
  } cases[] = {
      {begin, end, 3},
      {begin, begin, 0},
      {begin, third, 2},
      {third, end, 1},
      {end, begin, 0},    // nothing ahead of the end
      {third, begin, 1},  // not ahead: the steps to the end
  };
  for (const Case& c : cases) EXPECT_EQ(c.from.Distance(c.to), c.steps);

  // A dead reference in between adds no steps.
  clan->corps_list.front().serial += 1;
  EXPECT_EQ(CorpsCastlesIterator::Begin(clan->corps_list).Distance(CorpsCastlesIterator::End(clan->corps_list)), 1);
}

}  // namespace
