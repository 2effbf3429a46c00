#include "game/data/files/dlc_scan.h"

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/files/data_files.h"
#include "game/data/records/bushou.h"
#include "tests/support/test_world.h"

namespace {

class DlcScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = WorldHome() + "/DLC";
    std::filesystem::remove_all(folder_);
    DlcRegistry::Create();
    GetDlcRegistry()->SetFolderPath(folder_);
  }
  void TearDown() override {
    testing_dlc::Destroy();
    TestWorld().ResetWorld(0);
  }

  // A face file of index whose header says magic, number and id.
  void WriteFace(int32_t index, const char* magic, uint16_t number, uint16_t id, size_t size = 16) {
    DataFilePath file;
    ASSERT_TRUE(BuildDataFilePath(file, 4, index));
    std::vector<uint8_t> bytes(size, 0);
    std::memcpy(bytes.data(), magic, 4);
    bytes[4] = static_cast<uint8_t>(number);
    bytes[5] = static_cast<uint8_t>(number >> 8);
    bytes[6] = static_cast<uint8_t>(id);
    bytes[7] = static_cast<uint8_t>(id >> 8);
    bytes.resize(size);
    ScrambleBuffer(static_cast<uint32_t>(file.key), bytes.data(), static_cast<uint32_t>(bytes.size()));
    ASSERT_TRUE(test_support::WriteFile(file.path, bytes));
  }
  int32_t Check(int32_t index) {
    DataFilePath file;
    BuildDataFilePath(file, 4, index);
    return CheckDlcFaceHeader(index, file.path.c_str(), &file.key);
  }

  std::string folder_;
};

TEST_F(DlcScanTest, FaceHeaderNeedsStilAndItsOwnId) {
  WriteFace(0, "STIL", 321, 4000);
  WriteFace(1, "STIL", 322, 4000);  // the id of another face
  WriteFace(2, "STIX", 323, 4002);
  WriteFace(3, "STIL", 324, 4003, 10);  // short
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(Check(i), 1);
  EXPECT_EQ(GetDlcFaceNumber(4000), 321);
  EXPECT_EQ(GetDlcFaceNumber(4001), -1);
  EXPECT_EQ(GetDlcFaceNumber(4002), -1);
  EXPECT_EQ(GetDlcFaceNumber(4003), -1);
  EXPECT_EQ(GetDlcFaceNumber(4004), -1);  // no file
  EXPECT_EQ(CheckDlcFaceHeader(1000, "", nullptr), 0);
  EXPECT_EQ(CheckDlcFaceHeader(-1, "", nullptr), 0);
}

TEST_F(DlcScanTest, FaceNumbersOutsideTheRangeAreNone) {
  GetDlcRegistry()->SetFaceEntry(0, 5);
  GetDlcRegistry()->SetFaceEntry(999, 6);
  EXPECT_EQ(GetDlcFaceNumber(4000), 5);
  EXPECT_EQ(GetDlcFaceNumber(4999), 6);
  EXPECT_EQ(GetDlcFaceNumber(3999), -1);
  EXPECT_EQ(GetDlcFaceNumber(5000), -1);
}

TEST_F(DlcScanTest, ScanSetsTheFolderAndReadsTheFaces) {
  testing_dlc::Destroy();
  ASSERT_EQ(DlcRegistry::Create(), 1);
  EXPECT_EQ(DlcRegistry::Create(), 0);
  EXPECT_EQ(GetDlcRegistry()->FolderPath(), "");
  // The scan runs on the calling thread here (its body), from the
  // program's folder.
  DlcCheckThread();
  const std::string folder = GetDlcRegistry()->FolderPath();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.substr(folder.size() - 4), "/DLC");
  EXPECT_EQ(GetDlcFaceNumber(4000), -1);
}

TEST_F(DlcScanTest, TheScanThreadSetsTheFolderWhileOthersRead) {
  testing_dlc::Destroy();
  ASSERT_EQ(DlcRegistry::Create(), 1);
  ASSERT_EQ(DlcRegistry::StartScan(), 1);
  // Readers on this thread meanwhile see either no folder or the whole one.
  for (int32_t i = 0; i < 200; ++i) {
    const std::string folder = GetDlcRegistry()->FolderPath();
    EXPECT_TRUE(folder.empty() || folder.substr(folder.size() - 4) == "/DLC");
    EXPECT_EQ(GetDlcFaceNumber(4000 + i), -1);
  }
  GetDlcRegistry()->WaitForScan();
  EXPECT_FALSE(GetDlcRegistry()->FolderPath().empty());
}

TEST_F(DlcScanTest, StopBeforeTheLoopStillSetsTheFolder) {
  testing_dlc::Destroy();
  DlcRegistry::Create();
  DlcRegistry::RequestStop();
  DlcCheckThread();
  EXPECT_FALSE(GetDlcRegistry()->FolderPath().empty());
  for (int32_t id = 4000; id < 5000; id += 111) EXPECT_EQ(GetDlcFaceNumber(id), -1);
}

TEST_F(DlcScanTest, WithoutARegistryNothingRuns) {
  testing_dlc::Destroy();
  EXPECT_EQ(DlcRegistry::StartScan(), 0);
  EXPECT_EQ(DlcRegistry::RequestStop(), 0);
  EXPECT_EQ(GetDlcFaceNumber(4000), -1);
}

TEST_F(DlcScanTest, TacticsAndOfficersNeedTheirDataFiles) {
  CWorldDatabase& world = TestWorld();
  senpou* builtIn = world.GetKind14(240);
  senpou* downloadable = world.GetKind14(190);
  ASSERT_NE(builtIn, nullptr);
  builtIn->id = 240;
  downloadable->id = 190;
  EXPECT_EQ(IsTacticUsable(builtIn), 1);
  EXPECT_EQ(IsTacticUsable(downloadable), 1);  // its path can be built
  GetDlcRegistry()->SetFolderPath("");
  EXPECT_EQ(IsTacticUsable(builtIn), 1);
  EXPECT_EQ(IsTacticUsable(downloadable), 0);
  EXPECT_EQ(IsTacticUsable(nullptr), 0);
  EXPECT_EQ(OfficerHasDlcContent(nullptr), 1);
  builtIn->id = downloadable->id = -1;
}

}  // namespace
