#include "game/base/random.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/data/database/world_database.h"
#include "game/data/records/play_data.h"

namespace {

// Keeps the global state and the loaded game as they were.
class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = GetRandomSeed();
    CWorldDatabase::CreateInstance();
    savedGame_ = GetWorldDatabase()->play_data;
    GetWorldDatabase()->play_data = nullptr;
  }
  void TearDown() override {
    SetRandomSeed(saved_);
    GetWorldDatabase()->play_data = savedGame_;
  }
  uint32_t saved_ = 0;
  play_data* savedGame_ = nullptr;
};

TEST_F(RandomTest, KnownSequenceFromStateOne) {
  SetRandomSeed(1);
  std::vector<int32_t> got;
  for (int i = 0; i < 5; ++i) got.push_back(Random(100));
  EXPECT_EQ(got, (std::vector<int32_t>{10, 17, 30, 93, 63}));
}

TEST_F(RandomTest, SmallRangesDoNotAdvance) {
  SetRandomSeed(1);
  EXPECT_EQ(Random(1), 0);
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(-5), 0);
  EXPECT_EQ(GetRandomSeed(), 1u);
  EXPECT_EQ(Random(100), 10);
}

TEST_F(RandomTest, PercentAlwaysAdvances) {
  SetRandomSeed(1);
  for (int i = 0; i < 50; ++i) {
    uint32_t before = GetRandomSeed();
    EXPECT_FALSE(RandomPercent(0));
    EXPECT_EQ(GetRandomSeed(), RandomStep(before));
    EXPECT_TRUE(RandomPercent(100));
  }
  SetRandomSeed(1);
  EXPECT_TRUE(RandomPercent(11));  // the first draw mod 100 is 10
  SetRandomSeed(1);
  EXPECT_FALSE(RandomPercent(10));
}

TEST_F(RandomTest, NextAndResultsStayInRange) {
  SetRandomSeed(0xFFFFFFFFu);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_GE(RandomNext(), 0);
    int32_t r = Random(7);
    EXPECT_GE(r, 0);
    EXPECT_LT(r, 7);
  }
}

TEST_F(RandomTest, SeededDrawsAreRepeatableAndLeaveTheStateAlone) {
  SetRandomSeed(12345);
  int32_t a = RandomFromSeed(1000, 77);
  EXPECT_EQ(RandomFromSeed(1000, 77), a);
  EXPECT_EQ(a, static_cast<int32_t>(RandomStep(77) & 0x7FFFFFFF) % 1000);
  EXPECT_EQ(RandomFromSeed(1, 77), 0);
  EXPECT_EQ(GetRandomSeed(), 12345u);
}

TEST_F(RandomTest, KeyedDrawsWithoutAGame) {
  SetRandomSeed(999);
  EXPECT_EQ(RandomFromKeys(100, 1, 1, 2, 3, 4), RandomFromSeed(100, 10));
  EXPECT_EQ(RandomFromKeys(100, 0, 1, 2, 3, 4), RandomFromKeys(100, 1, 1, 2, 3, 4));
  EXPECT_EQ(RandomFromKeys(100, 1, -1, 0, 0, 0), RandomFromSeed(100, 0xFFFFFFFFu));
  EXPECT_EQ(RandomFromKeys(1, 1, 1, 2, 3, 4), 0);
  EXPECT_EQ(RandomFromKeyAndSeed(100, 42), RandomFromSeed(100, 42));
  EXPECT_EQ(GetRandomSeed(), 999u);
}

TEST_F(RandomTest, KeyedDrawsFollowTheLoadedGame) {
  play_data game;
  game.randomBase = 0xBEEF;
  game.dayCount = 95;
  game.tenDayCount = 9;
  GetWorldDatabase()->play_data = &game;
  SetRandomSeed(1000);

  struct Case {
    int32_t divisor;
    uint32_t seed;
  } cases[] = {
      {1, 10 + 0xBEEF + 95},
      {0, 10 + 0xBEEF + 95},  // below 1 counts as 1
      {-3, 10 + 0xBEEF + 95},
      {10, 10 + 0xBEEF + 9},
      {30, 10 + 0xBEEF + 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RandomFromKeys(1000, c.divisor, 1, 2, 3, 4), RandomFromSeed(1000, c.seed)) << c.divisor;
  }
  game.dayCount = -7;  // the day counter divides signed
  EXPECT_EQ(RandomFromKeys(1000, 2, 0, 0, 0, 0), RandomFromSeed(1000, 0xBEEF - 3));

  EXPECT_EQ(RandomFromKeyAndSeed(1000, 5), RandomFromSeed(1000, 5 + 1000 + 9));
  EXPECT_EQ(GetRandomSeed(), 1000u);  // read, not advanced
  game.tenDayCount = 10;
  EXPECT_EQ(RandomFromKeyAndSeed(1000, 5), RandomFromSeed(1000, 5 + 1000 + 10));
}

}  // namespace
