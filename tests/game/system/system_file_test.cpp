#include "game/system/system_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/base/log_file.h"
#include "game/base/save_archive.h"
#include "game/system/game_options.h"
#include "platform/store/remote_storage.h"
#include "platform/win/registry.h"
#include "tests/support/log_text.h"
#include "tests/support/system_test_env.h"

namespace {

class SystemFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system_test::SetLanguage(0);
    testing_log::Reset();
    std::filesystem::remove(test_support::GameHome() + "/Quorvane/ZORA26/ZORA26.txt");
    win::testing_registry::Clear();
    std::filesystem::remove(store::RemoteStorage::Folder() + "/config.z26");
    SystemData::GetInstance().Reset();
    SystemData::GetInstance().GetSavedOptions() = GameOptions();
  }

  // A system file of an old version: the rows that version has, values
  // chosen to show where each lands.
  static std::vector<uint8_t> OldFile(int32_t version) {
    std::vector<uint8_t> b(32, 0);
    std::memcpy(b.data(), kSystemFileMagic, sizeof kSystemFileMagic);
    system_test::PutU32(b, static_cast<uint32_t>(version));
    if (version >= 10) system_test::PutU32(b, 2);           // 3
    for (uint32_t v : {1u, 1u, 80u, 2u}) system_test::PutU32(b, v);  // 4, 7, 52, 42
    for (uint32_t i = 0; i < 32; ++i) system_test::PutU32(b, 100 + i);
    for (uint32_t v = 0; v < 11; ++v) system_test::PutU32(b, v == 2 ? 55u : 1u);  // 51, 17, 18 = 55, ...
    b.push_back(1);                                            // 66
    if (version >= 4) {
      system_test::PutZeros(b, 26);
    } else {
      std::vector<uint8_t> skipped(176, 0xEE);
      b.insert(b.end(), skipped.begin(), skipped.end());
    }
    b.push_back(0);
    b.push_back(0);
    system_test::PutU16(b, 0);
    system_test::PutZeros(b, 12 + 242);
    system_test::PutU16(b, 1);                         // 94
    system_test::PutU64(b, 0x1FFFFFFFFFFFFFull);       // flags, bit 52 and bit 14 set
    if (version >= 2) system_test::PutU64(b, 0);
    if (version < 5) system_test::PutZeros(b, 16);
    system_test::PutZeros(b, 21);
    system_test::PutU32(b, 0xFFFFFFFFu);
    system_test::PutU32(b, 1);
    system_test::PutU32(b, 0);                        // 76
    system_test::PutU32(b, 0);                        // 5
    system_test::PutU32(b, 2);                        // 6
    b.insert(b.end(), {0, 0, 1, 1});                  // 71, 38, 47, 48
    if (version >= 12) system_test::PutU32(b, 0);     // 9
    if (version >= 7) system_test::PutU32(b, 0);      // 10
    for (int i = 0; i < 3; ++i) system_test::PutU32(b, 0);  // 80, 8, 55
    b.push_back(0);
    system_test::PutU32(b, 0);
    b.insert(b.end(), {0, 0, 0});
    system_test::PutU32(b, 0);                        // 88
    system_test::PutU64(b, 0);                        // levels
    b.push_back(3);                                   // 91
    system_test::PutU32(b, 1);                        // 96
    if (version >= 3) system_test::PutU32(b, 1);      // 101
    if (version >= 9) system_test::PutU16(b, 0x200);  // log word: mode 1
    system_test::PutU32(b, 0);                        // screen memory
    system_test::PutZeros(b, 56);
    if (version >= 11) b.push_back(0);                // 112
    if (version >= 13) b.push_back(0);                // 113
    return b;
  }

  void TearDown() override { testing_log::Reset(); }
  static std::string Log() { return ReadLogText(test_support::GameHome()); }

  static bool ReadFile(std::vector<uint8_t>& bytes) {
    SaveArchive archive(13);
    archive.OpenMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), kSaveArchiveRead, false);
    const bool ok = SystemData::GetInstance().SerializeSystemFile(archive);
    if (ok) {
      EXPECT_EQ(archive.GetSize(), bytes.size());
    }
    return ok;
  }
};

TEST_F(SystemFileTest, NamesCarryTheLanguageTag) {
  EXPECT_EQ(GetSystemFileNameNarrow(), "config.z26");
  system_test::SetLanguage(1);
  EXPECT_EQ(std::u16string(GetSystemFileName()), u"configTC.z26");
  system_test::SetLanguage(2);
  EXPECT_EQ(GetSystemFileNameNarrow(), "configSC.z26");
  system_test::SetLanguage(3);
  EXPECT_EQ(GetSystemFileNameNarrow(), "config.z26");
}

TEST_F(SystemFileTest, SavedOptionsRoundTrip) {
  SystemData& s = SystemData::GetInstance();
  GameOptions& o = s.GetSavedOptions();
  o.Set(18, 42);
  o.Set(42, 2);
  o.Set(66, 1);
  o.Set(102, 2);
  o.Set(104, 0);
  o.Set(12, 2);
  o.Set(61, 1);
  o.Set(91, 4);
  o.Set(113, 0);
  o.Set(22, 2);
  s.SetScreenMemory(77);
  ASSERT_TRUE(s.SaveSystemFile());
  EXPECT_EQ(o.Get(91), -1);  // after a save too
  ASSERT_TRUE(store::RemoteStorage::FileExists("config.z26"));

  s.Reset();
  s.GetSavedOptions() = GameOptions();
  s.SetScreenMemory(0);
  ASSERT_EQ(s.LoadSystemFile(), 1);
  const GameOptions& c = s.GetCurrentOptions();
  EXPECT_EQ(c.Get(18), 42);
  EXPECT_EQ(c.Get(42), 2);
  EXPECT_EQ(c.Get(66), 1);
  EXPECT_EQ(c.Get(102), 2);
  EXPECT_EQ(c.Get(104), 0);
  EXPECT_EQ(c.Get(12), 2);
  EXPECT_EQ(c.Get(61), 0);  // cleared on reading
  EXPECT_EQ(c.Get(91), -1);
  EXPECT_EQ(c.Get(38), 1);
  EXPECT_EQ(c.Get(113), 0);
  EXPECT_EQ(c.Get(22), 2);  // from the registry written with the file
  EXPECT_EQ(s.GetScreenMemory(), 77);
  EXPECT_FALSE(s.IsDirty());
}

TEST_F(SystemFileTest, MissingOrUnreadableFileIsMadeAnew) {
  SystemData& s = SystemData::GetInstance();
  ASSERT_EQ(s.LoadSystemFile(), 1);
  EXPECT_TRUE(store::RemoteStorage::FileExists("config.z26"));
  EXPECT_EQ(s.GetCurrentOptions().Get(27), 3);  // the quality preset after the registry's 0

  std::vector<uint8_t> bad = OldFile(13);
  bad[32] = 0;  // version 0
  ASSERT_TRUE(store::RemoteStorage::FileWrite("config.z26", bad.data(), static_cast<int32_t>(bad.size())));
  ASSERT_EQ(s.LoadSystemFile(), 1);
  EXPECT_EQ(s.GetCurrentOptions().Get(52), 100);  // defaults, not the file's 80
  std::vector<uint8_t> rewritten(store::RemoteStorage::GetFileSize("config.z26"));
  store::RemoteStorage::FileRead("config.z26", rewritten.data(), static_cast<int32_t>(rewritten.size()));
  EXPECT_EQ(rewritten[32], 13);
}

TEST_F(SystemFileTest, OldVersionsLoadWithTheirDefaults) {
  SystemData& s = SystemData::GetInstance();
  std::vector<uint8_t> v12 = OldFile(12);
  ASSERT_TRUE(ReadFile(v12));
  EXPECT_EQ(s.GetSavedOptions().Get(113), 1);
  EXPECT_EQ(s.GetSavedOptions().Get(52), 80);
  EXPECT_EQ(s.GetSavedOptions().Get(18), 55);
  EXPECT_EQ(s.GetSavedOptions().Get(3), 2);
  EXPECT_EQ(s.GetSavedOptions().Get(102), 1);

  std::vector<uint8_t> v8 = OldFile(8);
  ASSERT_TRUE(ReadFile(v8));
  EXPECT_EQ(s.GetSavedOptions().Get(102), 0);
  for (int32_t id = 103; id <= 111; ++id) EXPECT_EQ(s.GetSavedOptions().Get(id), 1);
  EXPECT_EQ(s.GetSavedOptions().Get(3), 0);

  std::vector<uint8_t> v3 = OldFile(3);
  ASSERT_TRUE(ReadFile(v3));
  const GameOptions& o = s.GetSavedOptions();
  EXPECT_EQ(o.Get(3), 0);
  for (int32_t id : {9, 10, 112, 113, 101}) EXPECT_EQ(o.Get(id), 1) << id;
  EXPECT_EQ(o.Get(102), 0);
  EXPECT_EQ(o.Get(52), 80);
  EXPECT_FALSE(o.TestFlag(52));
  EXPECT_FALSE(o.TestFlag(14));
  EXPECT_EQ(o.Get(91), -1);
  EXPECT_EQ(o.Get(38), 1);
}

// Bytes that are no system file, whatever they hold after, are refused:
// the file is made anew from the defaults, and the log says why.
TEST_F(SystemFileTest, AFileWithoutTheMagicIsRefused) {
  OpenLogFile();
  SystemData& s = SystemData::GetInstance();
  std::vector<uint8_t> foreign = OldFile(13);
  foreign[3] = 'X';
  EXPECT_FALSE(ReadFile(foreign));
  std::vector<uint8_t> random(2000);
  uint32_t seed = 26;
  for (uint8_t& byte : random) byte = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
  random[32] = 13;  // even with a version that reads
  ASSERT_TRUE(store::RemoteStorage::FileWrite("config.z26", random.data(), static_cast<int32_t>(random.size())));
  ASSERT_EQ(s.LoadSystemFile(), 1);
  EXPECT_EQ(s.GetCurrentOptions().Get(52), 100) << "the defaults";
  const std::string log = Log();
  EXPECT_NE(log.find("System file: the magic is not \"ZORAVELA26 CONFIG\"; the file is refused."), std::string::npos)
      << log;
  EXPECT_NE(log.find("System file is damaged, create new one."), std::string::npos);
}

// Each option the file holds is taken only within its values; outside, the
// option's default stands, and the log names the option.
TEST_F(SystemFileTest, OptionsOutOfTheirRangeTakeTheirDefaults) {
  OpenLogFile();
  SystemData& s = SystemData::GetInstance();
  std::vector<uint8_t> bytes = OldFile(13);
  auto put32 = [&](size_t at, int32_t v) { std::memcpy(bytes.data() + at, &v, 4); };
  // Row 3 (id 3) at 36; ids 4, 7, 52, 42 from 40; the table from 56; ids
  // 51, 17, 18 ... from 184.
  put32(36, 9);     // id 3: 0-3
  put32(52, 7);     // id 42: 0-2
  put32(188, 250);  // id 17: 0-100
  put32(192, -1);   // id 18
  ASSERT_TRUE(ReadFile(bytes));
  const GameOptions& o = s.GetSavedOptions();
  EXPECT_EQ(o.Get(3), 0);
  EXPECT_EQ(o.Get(42), 0);
  EXPECT_EQ(o.Get(17), 100);
  EXPECT_EQ(o.Get(18), 100);
  EXPECT_EQ(o.Get(52), 80) << "an option without a bound is kept";
  EXPECT_EQ(o.Get(19), 1) << "values in range are kept";
  const std::string log = Log();
  EXPECT_NE(log.find("System file: option 3 holds 9, outside 0 to 3; its default 0 is used."), std::string::npos)
      << log;
  EXPECT_NE(log.find("System file: option 17 holds 250, outside 0 to 100; its default 100 is used."),
            std::string::npos);
  EXPECT_NE(log.find("option 42 holds 7"), std::string::npos);
  EXPECT_NE(log.find("option 18 holds -1"), std::string::npos);
}

// A file cut short is not a missing one.
TEST_F(SystemFileTest, ATruncatedFileIsLoggedAsDamaged) {
  OpenLogFile();
  SystemData& s = SystemData::GetInstance();
  ASSERT_TRUE(s.SaveSystemFile());
  std::vector<uint8_t> whole(store::RemoteStorage::GetFileSize("config.z26"));
  store::RemoteStorage::FileRead("config.z26", whole.data(), static_cast<int32_t>(whole.size()));
  ASSERT_GT(whole.size(), 40u);
  ASSERT_TRUE(store::RemoteStorage::FileWrite("config.z26", whole.data(), static_cast<int32_t>(whole.size() / 2)));
  ASSERT_EQ(s.LoadSystemFile(), 1);
  const std::string log = Log();
  EXPECT_NE(log.find("System file is damaged, create new one."), std::string::npos) << log;
  EXPECT_EQ(log.find("System file is not found"), std::string::npos) << log;
}

TEST_F(SystemFileTest, ShortFileFails) {
  const std::vector<uint8_t> whole = OldFile(13);
  std::vector<uint8_t> b(whole.begin(), whole.end() - 10);
  SaveArchive archive(13);
  archive.OpenMemory(b.data(), static_cast<uint32_t>(b.size()), kSaveArchiveRead, false);
  EXPECT_FALSE(SystemData::GetInstance().SerializeSystemFile(archive));
}

}  // namespace
