#include "game/system/game_options.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/base/save_archive.h"
#include "tests/support/system_test_env.h"

namespace {

TEST(GameOptionsTest, DefaultsOfANewRecord) {
  const GameOptions o;
  EXPECT_EQ(o.Get(0), (900 << 16) | 1600);
  const struct {
    int32_t id;
    int32_t value;
  } defaults[] = {{1, 0},   {3, 0},   {4, 1},   {5, 0},   {6, 2},   {7, 3},   {8, 1},   {9, 1},  {10, 1},
                  {11, 0},  {16, 0},  {17, 100}, {20, 100}, {22, 1},  {27, 3},  {32, 2},  {33, 1}, {34, 1},
                  {35, 1},  {36, 1},  {37, 1},  {38, 1},  {39, 1},  {40, 0},  {47, 1},  {48, 1}, {49, 0},
                  {52, 100}, {53, 1},  {54, 1},  {56, 1},  {57, 1},  {58, 0},  {59, 0},  {60, 0}, {61, 0},
                  {65, 1},  {70, 0},  {72, 1},  {75, 1},  {77, 1},  {80, 1},  {82, 1},  {85, 0}, {91, -1},
                  {94, 1},  {95, 2},  {96, 1},  {99, 1},  {101, 1}, {102, 0}, {103, 1}, {111, 1}, {112, 1},
                  {113, 1}};
  for (const auto& d : defaults) EXPECT_EQ(o.Get(d.id), d.value) << "id " << d.id;
  for (int32_t id : {25, 26, 28, 31, 50, 68, 69, 73, 83, 84, 100, 114, -1}) EXPECT_EQ(o.Get(id), -1) << id;
}

TEST(GameOptionsTest, WidthsAndSpecialIds) {
  GameOptions o;
  o.Set(38, 0);
  EXPECT_EQ(o.Get(38), 1);
  o.Set(53, 0);
  EXPECT_EQ(o.Get(53), 1);
  EXPECT_FALSE(o.TestFlag(6));
  o.Set(50, 1);
  EXPECT_EQ(o.Get(50), -1);
  EXPECT_TRUE(o.TestFlag(5));
  o.Set(43, 7);
  EXPECT_EQ(o.Get(43), 1);
  o.Set(91, 0x1FF);
  EXPECT_EQ(o.Get(91), -1);
  o.Set(94, 0x12345);
  EXPECT_EQ(o.Get(94), 0x2345);
  o.Set(13, 7);
  EXPECT_EQ(o.Get(13), 3);
  EXPECT_EQ(o.Get(12), 0);
  o.Set(0, (720 << 16) | 1280);
  EXPECT_EQ(o.Get(0), (720 << 16) | 1280);
  o.Set(25, 5);  // no field
  EXPECT_EQ(o.Get(25), -1);
}

TEST(GameOptionsTest, LogModeGovernsTheCategories) {
  GameOptions o;
  o.Set(105, 0);
  EXPECT_EQ(o.Get(105), 1);  // mode 0: all on
  o.Set(102, 1);
  for (int32_t id = 103; id <= 111; ++id) EXPECT_EQ(o.Get(id), 0) << id;
  o.Set(102, 2);
  EXPECT_EQ(o.Get(102), 2);
  EXPECT_EQ(o.Get(105), 0);
  EXPECT_EQ(o.Get(104), 1);
  EXPECT_EQ(o.GetLogSwitch(11), 0);
}

// The message log's category filter reads the log mode bits its own way:
// bit 9 shows categories 0-8, bit 10 alone hides them, and otherwise (and
// always for 9 and 10) the category's own bit decides.
TEST(GameOptionsTest, LogCategoryFilter) {
  struct Case {
    int32_t mode;
    int32_t category;
    bool own_bit;
    bool shown;
  };
  const Case cases[] = {
      {0, 0, true, true},   {0, 4, false, false}, {1, 4, false, true},  {3, 8, false, true},
      {2, 4, true, false},  {2, 9, true, true},   {2, 10, false, false}, {1, 9, false, false},
      {0, 11, true, false}, {1, -1, true, false},
  };
  for (const Case& c : cases) {
    GameOptions o;
    o.SetLogMode(c.mode);
    if (c.category >= 0 && c.category <= 10) o.SetLogSwitch(c.category, c.own_bit);
    EXPECT_EQ(o.IsLogCategoryShown(c.category), c.shown) << "mode " << c.mode << " category " << c.category;
  }
}

TEST(GameOptionsTest, EffectiveVolumes) {
  GameOptions o;
  o.Set(17, 50);
  o.Set(18, 50);
  EXPECT_EQ(o.GetMusicVolume(), 25);
  o.Set(19, 33);
  o.Set(17, 99);
  EXPECT_EQ(o.GetEffectVolume(), 32);
  o.Set(36, 0);
  EXPECT_EQ(o.GetMusicVolume(), 0);
  o.Set(36, 1);
  o.Set(35, 0);
  EXPECT_EQ(o.GetVoiceVolume(), 0);
}

TEST(GameOptionsTest, QualityPresetAndEquality) {
  GameOptions a;
  GameOptions b(a);
  EXPECT_TRUE(a.Equals(b));
  b.Set(22, 0);
  b.ApplyCgQualityPreset();
  EXPECT_EQ(b.Get(70), 0);
  EXPECT_EQ(b.Get(27), 1);
  EXPECT_EQ(b.Get(32), 0);
  EXPECT_FALSE(a.Equals(b));
  b.Set(22, 9);  // outside 0-2: the highest preset
  b.ApplyCgQualityPreset();
  EXPECT_EQ(b.Get(70), 1);
  EXPECT_EQ(b.Get(27), 3);
}

TEST(SystemDataTest, TimeLimitAndTwoBitTables) {
  SystemData& s = SystemData::GetInstance();
  s.Reset();
  s.GetCurrentOptions().Set(3, 0);
  EXPECT_EQ(s.GetTimeLimit(), 2147483647);
  s.GetCurrentOptions().Set(3, 2);
  EXPECT_EQ(s.GetTimeLimit(), 35);
  EXPECT_EQ(s.GetTimeLimitLevel(), 2);
  EXPECT_EQ(s.GetTwoBitValue(2, 4), 0);  // zero after a reset
  s.NormaliseTwoBitTables(1);
  EXPECT_EQ(s.GetTwoBitValue(2, 4), 2);
  EXPECT_EQ(s.GetTwoBitValue(3, 0), 2);
  EXPECT_EQ(s.GetTwoBitValue(6, 5), 1);
  s.SetRuleSwitch(4, true);
  EXPECT_EQ(s.GetRuleSwitch(4), 1);
  s.SetRuleSwitch(5, true);
  EXPECT_EQ(s.GetRuleSwitch(5), 0);
  s.GetCurrentOptions().Set(91, 3);
  EXPECT_TRUE(s.HasLastSaveSlot());
  s.GetCurrentOptions().Set(91, -1);
  EXPECT_FALSE(s.HasLastSaveSlot());
}

TEST(SystemDataTest, CommitMarksChanges) {
  test_support::GameHome();
  SystemData& s = SystemData::GetInstance();
  GameOptions o = s.GetSavedOptions();
  s.CommitOptions(o);
  SaveArchive archive(13);
  std::vector<uint8_t> buffer(4096);
  archive.OpenMemory(buffer.data(), static_cast<uint32_t>(buffer.size()), kSaveArchiveWrite, false);
  ASSERT_TRUE(s.SerializeSystemFile(archive));  // clears dirty
  EXPECT_FALSE(s.IsDirty());
  s.CommitOptions(o);
  EXPECT_FALSE(s.IsDirty());
  o.Set(18, 40);
  s.CommitOptions(o);
  EXPECT_TRUE(s.IsDirty());
  EXPECT_EQ(s.GetSavedOptions().Get(18), 40);
}

// The game-rule block of a save game of a given archive version.
TEST(SystemDataTest, SaveGameBlockByVersion) {
  SystemData& s = SystemData::GetInstance();
  s.Reset();
  s.GetSavedOptions() = GameOptions();
  s.GetSavedOptions().Set(10, 0);
  s.GetSavedOptions().Set(4, 7);

  // Version 100: placeholder before id 80, ids 96 and 101 and 4 stored,
  // id 10 from the saved options, id 113 read as 1.
  std::vector<uint8_t> b;
  system_test::PutU32(b, 2);    // 76
  system_test::PutU32(b, 1);    // 5
  system_test::PutU32(b, 3);    // 6
  b.push_back(1);               // 71
  b.push_back(0);               // 38
  b.push_back(0);               // 47
  b.push_back(1);               // 48
  system_test::PutU32(b, 0);    // 9
  system_test::PutU16(b, 5);    // 94
  system_test::PutU32(b, 99);   // placeholder
  system_test::PutU32(b, 4);    // 80
  system_test::PutU32(b, 0);    // 8
  system_test::PutU32(b, 1);    // 55
  b.push_back(1);               // 43
  system_test::PutU32(b, 9);    // 44
  b.push_back(0);               // 45
  b.push_back(1);               // 46
  b.push_back(1);               // 74
  system_test::PutU64(b, 0x6);  // levels: id 12 = 1, id 11 = 2
  b.push_back(2);               // 91
  system_test::PutZeros(b, 28); // camera
  b.push_back(0);
  system_test::PutU32(b, 0);    // 96
  system_test::PutU32(b, 0);    // 101
  system_test::PutU32(b, 3);    // 4
  SaveArchive archive(100);
  archive.OpenMemory(b.data(), static_cast<uint32_t>(b.size()), kSaveArchiveRead, false);
  ASSERT_TRUE(s.Serialize(archive));
  EXPECT_EQ(archive.GetSize(), b.size());
  const GameOptions& o = s.GetCurrentOptions();
  EXPECT_EQ(o.Get(76), 2);
  EXPECT_EQ(o.Get(6), 3);
  EXPECT_EQ(o.Get(38), 1);
  EXPECT_EQ(o.Get(94), 5);
  EXPECT_EQ(o.Get(10), 0);
  EXPECT_EQ(o.Get(80), 4);
  EXPECT_EQ(o.Get(44), 9);
  EXPECT_EQ(o.Get(11), 2);
  EXPECT_EQ(o.Get(12), 1);
  EXPECT_EQ(o.Get(91), 2);
  EXPECT_EQ(o.Get(96), 0);
  EXPECT_EQ(o.Get(101), 0);
  EXPECT_EQ(o.Get(4), 3);
  EXPECT_EQ(o.Get(113), 1);

  // Written with version 216 and read back.
  std::vector<uint8_t> out(512);
  SaveArchive writer(216);
  writer.OpenMemory(out.data(), static_cast<uint32_t>(out.size()), kSaveArchiveWrite, false);
  s.GetCurrentOptions().Set(113, 0);
  s.GetCurrentOptions().Set(10, 1);
  ASSERT_TRUE(s.Serialize(writer));
  const uint32_t written = writer.GetSize();
  EXPECT_EQ(written, b.size() - 4 + 4 + 1);  // no placeholder; id 10 and id 113
  const GameOptions before = s.GetCurrentOptions();
  s.GetCurrentOptions() = GameOptions();
  SaveArchive reader(216);
  reader.OpenMemory(out.data(), written, kSaveArchiveRead, false);
  ASSERT_TRUE(s.Serialize(reader));
  EXPECT_TRUE(s.GetCurrentOptions().Get(113) == 0 && s.GetCurrentOptions().Get(10) == 1);
  EXPECT_EQ(s.GetCurrentOptions().Get(44), before.Get(44));
}

}  // namespace
