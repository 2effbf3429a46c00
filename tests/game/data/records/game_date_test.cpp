#include "game/data/records/game_date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/base/save_archive.h"

namespace {

TEST(GameDateTest, DayCountsAndHourStamps) {
  EXPECT_EQ(DateToDays(GameDate(1400, 1, 1, 0)), 504000);
  EXPECT_EQ(DateToDays(GameDate(1600, 1, 1, 0)), 576000);
  EXPECT_EQ(DateToDays(GameDate()), 0);
  EXPECT_EQ(DateToDays(GameDate(1700, 1, 1, 0)) - DateToDays(GameDate(1699, 12, 30, 0)), 1);
  EXPECT_EQ(DateToDays(GameDate(1560, 7, 1, 0)) - DateToDays(GameDate(1560, 6, 30, 0)), 1);
  EXPECT_EQ(DateToDays(GameDate(1560, 2, 1, 0)) - DateToDays(GameDate(1560, 1, 1, 0)), 30);

  const GameDate d(1560, 5, 5, 3);
  EXPECT_EQ(d.HourOrdinal(), 1560 * 8640 + 5 * 720 + 5 * 24 + 3);
  EXPECT_EQ(d.HourOrdinal(), DateToDays(d) * 24 + 3 + 744);
}

TEST(GameDateTest, ConstructionTurnsZeroMonthAndDayIntoOne) {
  const GameDate d(1500, 0, 0, 5);
  EXPECT_EQ(d.year, 1500);
  EXPECT_EQ(d.month, 1);
  EXPECT_EQ(d.day, 1);
  EXPECT_EQ(d.hour, 5);
  EXPECT_TRUE(IsEmptyDate(GameDate(0, 0, 0, 0)));
}

TEST(GameDateTest, Validity) {
  struct Case {
    GameDate date;
    bool valid;
  } cases[] = {
      {GameDate(1400, 1, 1, 0), true},    {GameDate(1700, 12, 30, 23), true}, {GameDate(1399, 12, 30, 0), false},
      {GameDate(1701, 1, 1, 0), false},   {GameDate(1500, 13, 1, 0), false},  {GameDate(1500, 1, 31, 0), false},
      {GameDate(1500, 1, 1, 24), false},  {GameDate(), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidDate(c.date), c.valid) << c.date.year << "-" << int(c.date.month) << "-" << int(c.date.day);
  }
  GameDate zeroMonth(1500, 1, 1, 0);
  zeroMonth.month = 0;
  EXPECT_FALSE(IsValidDate(zeroMonth));
  zeroMonth.month = 1;
  zeroMonth.day = 0;
  EXPECT_FALSE(IsValidDate(zeroMonth));
}

TEST(GameDateTest, ComparisonByHourIgnoresTheSpareByte) {
  const GameDate a(1560, 5, 5, 3);
  const GameDate b(1560, 5, 5, 4);
  const GameDate c(1560, 5, 4, 23);
  EXPECT_LT(a, b);
  EXPECT_GT(a, c);
  GameDate same = a;
  same.spare = 7;
  EXPECT_EQ(same, a);
  GameDate assigned;
  assigned.spare = 9;
  assigned = a;
  EXPECT_EQ(assigned.spare, 9);
}

TEST(GameDateTest, FromDaysRoundTripsAndDegenerates) {
  for (int32_t year : {1400, 1555, 1700}) {
    for (int32_t month = 1; month <= 12; ++month) {
      for (int32_t day : {1, 15, 30}) {
        GameDate back;
        back.FromDays(DateToDays(GameDate(year, month, day, 0)));
        ASSERT_EQ(back, GameDate(year, month, day, 0));
      }
    }
  }
  GameDate zero(1500, 3, 3, 3);
  zero.FromDays(0);
  EXPECT_TRUE(IsEmptyDate(zero));
  EXPECT_FALSE(IsValidDate(zero));
  GameDate negative;
  negative.FromDays(-5);
  EXPECT_EQ(negative.month, 1);
  EXPECT_EQ(negative.day, 1);
}

TEST(GameDateTest, FromHours) {
  GameDate d;
  d.FromHours(1560 * 8640 + 11 * 720 + 29 * 24 + 23);
  EXPECT_EQ(d.year, 1560);
  EXPECT_EQ(d.month, 12);
  EXPECT_EQ(d.day, 30);
  EXPECT_EQ(d.hour, 23);
  d.FromHours(0);
  EXPECT_TRUE(IsEmptyDate(d));
}

TEST(GameDateTest, StreamFormIsFiveBytes) {
  uint8_t buffer[16] = {};
  SaveArchive out(239);
  ASSERT_TRUE(out.OpenMemory(buffer, sizeof buffer, kSaveArchiveWrite, false));
  GameDate empty;
  GameDate set(1582, 6, 2, 5);
  ASSERT_TRUE(empty.Serialize(out));
  ASSERT_TRUE(set.Serialize(out));
  EXPECT_EQ(out.GetSize(), 10u);
  const uint8_t expected[10] = {0, 0, 1, 1, 0, 0x2E, 0x06, 6, 2, 5};
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 10), std::vector<uint8_t>(expected, expected + 10));

  SaveArchive in(239);
  ASSERT_TRUE(in.OpenMemory(buffer, 10, kSaveArchiveRead, false));
  GameDate a(1400, 2, 2, 2);
  GameDate b;
  ASSERT_TRUE(a.Serialize(in));
  ASSERT_TRUE(b.Serialize(in));
  EXPECT_TRUE(IsEmptyDate(a));
  EXPECT_EQ(b, set);
  GameDate past;
  EXPECT_FALSE(past.Serialize(in));
}

}  // namespace
