#include "game/system/play_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "game/base/save_archive.h"
#include "game/system/system_messages.h"
#include "platform/store/remote_storage.h"
#include "platform/win/dialog.h"
#include "tests/support/system_test_env.h"

namespace {

// A play-record file of version 2 or 3 with recognisable values.
std::vector<uint8_t> RecordFile(int32_t version, uint32_t magic = kPlayRecordMagic) {
  std::vector<uint8_t> b;
  int32_t marker = 0;
  auto mark = [&] { system_test::PutU32(b, static_cast<uint32_t>(marker++)); };
  system_test::PutU32(b, magic);
  mark();
  system_test::PutU32(b, static_cast<uint32_t>(version));
  mark();
  system_test::PutU32(b, 0x5);  // achieved 0 and 2
  system_test::PutU32(b, 0);
  mark();
  const int dates = version == 2 ? 35 : 39;
  for (int i = 0; i < dates; ++i) {
    system_test::PutU16(b, static_cast<uint16_t>(1500 + i));
    b.insert(b.end(), {3, 4, 5});
  }
  mark();
  for (int i = 0; i < 4; ++i) system_test::PutU32(b, i == 1 ? 2u : 0u);  // record flag 33
  mark();
  b.insert(b.end(), {1, 2, 3, 4, 5});
  mark();
  b.push_back(9);
  mark();
  system_test::PutU32(b, 0xAAAA);  // first collection copy
  system_test::PutU32(b, 0);
  mark();
  system_test::PutU32(b, 2);  // stage
  mark();
  for (int i = 0; i < 32; ++i) system_test::PutU32(b, i == 31 ? 0x80000000u : 0u);  // event 1023
  mark();
  system_test::PutU32(b, 0x80);  // story 7
  system_test::PutU32(b, 0);
  mark();
  system_test::PutU32(b, 0x1);  // second collection copy: flag 0
  system_test::PutU32(b, 0);
  mark();
  for (int i = 0; i < 8; ++i) system_test::PutU32(b, i == 3 ? 0x10000000u : 0u);  // extra 124
  mark();
  system_test::PutU32(b, 0x80000000u);  // open 31
  mark();
  return b;
}

class PlayRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system_test::SetLanguage(0);
    std::filesystem::remove(store::RemoteStorage::Folder() + "/" + PlayRecordData::GetFileName());
    PlayRecordData::GetInstance().Reset();
    win::testing_dialog::TakeShown();
  }

  static bool Read(std::vector<uint8_t>& bytes, PlayRecordData& record) {
    SaveArchive archive(kPlayRecordVersion);
    archive.OpenMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), kSaveArchiveRead, false);
    return record.Serialize(archive);
  }
};

TEST_F(PlayRecordsTest, FileNameCarriesTheLanguageTag) {
  EXPECT_EQ(PlayRecordData::GetFileName(), "prdataN.z26");
  system_test::SetLanguage(2);
  EXPECT_EQ(PlayRecordData::GetFileName(), "prdataNSC.z26");
}

TEST_F(PlayRecordsTest, SavedRecordLoadsBackTheSame) {
  PlayRecordData& r = PlayRecordData::GetInstance();
  EXPECT_FALSE(r.Load());  // no file yet
  r.SetEventFlag(1023, true);
  r.SetStoryFlag(3, true);
  r.SetCollectionFlag(49, true);
  r.SetAchieved(5, PlayRecordDate{1560, 5, 19, 10});
  r.SetStageValue(0, 1);
  ASSERT_TRUE(r.Save());
  EXPECT_FALSE(r.IsDirty());
  EXPECT_EQ(std::filesystem::file_size(store::RemoteStorage::Folder() + "/prdataN.z26"),
            static_cast<uintmax_t>(4 * 14 + 4 + 4 + 8 + 39 * 5 + 16 + 5 + 1 + 8 + 4 + 128 + 8 + 8 + 32 + 4));

  r.Reset();
  EXPECT_FALSE(r.IsEventFlag(1023));
  EXPECT_EQ(r.GetStageValue(), 1);  // kept by a reset
  ASSERT_TRUE(r.Load());
  EXPECT_TRUE(r.IsEventFlag(1023));
  EXPECT_TRUE(r.IsStoryFlag(3));
  EXPECT_TRUE(r.IsCollectionFlag(49));
  EXPECT_TRUE(r.IsAchieved(5, 1));
  EXPECT_FALSE(r.IsAchieved(5, 0));
  EXPECT_EQ(r.GetUnlockDate(5).year, 1560);
  EXPECT_EQ(r.GetUnlockDate(6).year, 0);
}

TEST_F(PlayRecordsTest, Version2FillsTheFirst35Dates) {
  PlayRecordData r;
  r.SetAchieved(37, PlayRecordDate{1600, 1, 1, 0});
  std::vector<uint8_t> v2 = RecordFile(2);
  ASSERT_TRUE(Read(v2, r));
  EXPECT_EQ(r.GetUnlockDate(0).year, 1500);
  EXPECT_EQ(r.GetUnlockDate(34).year, 1534);
  EXPECT_EQ(r.GetUnlockDate(37).year, 1600);  // kept
  EXPECT_TRUE(r.IsAchieved(2, 1));
  EXPECT_FALSE(r.IsAchieved(37, 1));  // the achieved bits are the file's
  EXPECT_TRUE(r.IsCollectionFlag(0));   // the second copy
  EXPECT_FALSE(r.IsCollectionFlag(1));
  EXPECT_TRUE(r.IsEventFlag(1023));
  EXPECT_TRUE(r.IsStoryFlag(7));
  EXPECT_TRUE(r.IsExtraFlag(124));
  EXPECT_TRUE(r.IsOpenFlag(31));
  EXPECT_TRUE(r.IsRecordFlag(33));
  EXPECT_EQ(r.GetStageValue(), 2);
}

TEST_F(PlayRecordsTest, BadMagicShowsMessage42AndResets) {
  PlayRecordData r;
  r.SetEventFlag(5, true);
  std::vector<uint8_t> bad = RecordFile(3, 0x12345678);
  EXPECT_FALSE(Read(bad, r));
  const auto shown = win::testing_dialog::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, std::u16string(GetSystemMessage(42)));
  EXPECT_FALSE(r.IsEventFlag(5));
  EXPECT_FALSE(r.IsEventFlag(1023));
}

TEST_F(PlayRecordsTest, DamagedFileLeavesTheRecordAsItWas) {
  PlayRecordData r;
  r.SetEventFlag(5, true);
  std::vector<uint8_t> bad = RecordFile(3);
  bad[bad.size() - 4] = 99;  // last marker
  EXPECT_FALSE(Read(bad, r));
  std::vector<uint8_t> cut = RecordFile(3);
  cut.resize(200);
  EXPECT_FALSE(Read(cut, r));
  EXPECT_TRUE(r.IsEventFlag(5));
  EXPECT_FALSE(r.IsEventFlag(1023));
  EXPECT_FALSE(r.IsAchieved(0, 1));
  EXPECT_TRUE(win::testing_dialog::TakeShown().empty());
}

TEST_F(PlayRecordsTest, IndexesOutsideTheSetsAreIgnored) {
  PlayRecordData r;
  r.SetEventFlag(1024, true);
  r.SetStoryFlag(8, true);
  r.SetCollectionFlag(50, true);
  r.SetStageValue(0, 3);
  r.SetStageValue(1, 1);
  EXPECT_FALSE(r.IsEventFlag(1024));
  EXPECT_FALSE(r.IsEventFlag(-1));
  EXPECT_FALSE(r.IsExtraFlag(125));
  EXPECT_FALSE(r.IsOpenFlag(32));
  EXPECT_FALSE(r.IsAchieved(39, 1));
  EXPECT_EQ(r.GetStageValue(), 0);
  // Without a game the strict form refuses record flags.
  r.SetRecordFlag(3, true);
  EXPECT_FALSE(r.IsRecordFlag(3));
}

TEST_F(PlayRecordsTest, LegacyProbe) {
  PlayRecordData& r = PlayRecordData::GetInstance();
  EXPECT_TRUE(r.ProbeLegacyFile());  // absent
  ASSERT_TRUE(r.Save());
  EXPECT_FALSE(r.ProbeLegacyFile());  // the current layout does not match the old one
}

}  // namespace
