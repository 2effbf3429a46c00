#include "game/data/scenario/scenario_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "game/base/log_file.h"
#include "game/base/save_archive.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/files/dlc_scan.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/game_date.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/record_streams.h"
#include "game/data/save/post_load_fixup.h"
#include "game/data/save/world_load.h"
#include "game/system/message_tables.h"
#include "tests/support/log_text.h"
#include "tests/support/sample_world.h"
#include "tests/support/test_world.h"

#ifndef ZORA26_FULL_WORLD_FOLDER
#define ZORA26_FULL_WORLD_FOLDER ""
#endif

namespace {

using z26archive::ScenarioDataHeader;

// Version word and header (uncompressed), then body words.
std::vector<uint8_t> HeaderFile(ScenarioDataHeader& header, int32_t version, const std::vector<int32_t>& body = {}) {
  std::vector<uint8_t> bytes(4 + ScenarioDataHeader::kStreamBytes + 4 * body.size() + 64);
  SaveArchive archive(version);
  archive.OpenMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), kSaveArchiveWrite, true);
  stream::Value(archive, version);
  header.Serialize(archive);
  for (int32_t word : body) stream::Value(archive, word);
  bytes.resize(archive.GetSize());
  archive.Close();
  return bytes;
}

class ScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = WorldHome() + "/game";
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ + "/SCENARIO");
    // The strategy map's data comes with the fixed data: the sample's.
    for (const char* name : {"/SCENARIO/anchors.bin", "/SCENARIO/roads.bin"}) {
      std::filesystem::copy_file(std::string(ZORA26_SAMPLE_FOLDER) + name, folder_ + name);
    }
    testing_scenario::SetGameFolder(folder_);
    header_ = std::make_unique<ScenarioDataHeader>();
    TestWorld().ResetWorld(0);
  }
  void TearDown() override {
    testing_scenario::SetGameFolder("");
    GetProvinceAnchors().clear();
    testing_dlc::Destroy();
    TestWorld().ResetWorld(0);
  }
  void WriteScenario(int32_t number, int32_t stated, int32_t category, int32_t level) {
    header_->scenario_number = static_cast<uint8_t>(stated);
    header_->category = static_cast<uint8_t>(category);
    header_->listing_level = static_cast<uint8_t>(level);
    char name[64];
    std::snprintf(name, sizeof name, "/SCENARIO/sceda%02d.z26", number);
    ASSERT_TRUE(test_support::WriteFile(folder_ + name, HeaderFile(*header_, 239)));
  }

  std::string folder_;
  std::unique_ptr<ScenarioDataHeader> header_;
};

TEST_F(ScenarioTest, HeaderStreamHasItsSizeAndOlderVersionsItsDefaults) {
  header_->flags[2] = 0;
  header_->castle_a[7] = 12;
  EXPECT_EQ(HeaderFile(*header_, 239).size(), 4u + ScenarioDataHeader::kStreamBytes);
  EXPECT_EQ(HeaderFile(*header_, 187).size(), 4u + ScenarioDataHeader::kStreamBytes);
  EXPECT_EQ(HeaderFile(*header_, 186).size(), 4u + ScenarioDataHeader::kStreamBytes - 4);
  std::vector<uint8_t> old = HeaderFile(*header_, 131);
  EXPECT_EQ(old.size(), 4u + ScenarioDataHeader::kStreamBytes - 4 - 1400);

  auto read = std::make_unique<ScenarioDataHeader>();
  read->flags[1] = 0;
  SaveArchive archive(131);
  archive.OpenMemory(old.data(), static_cast<uint32_t>(old.size()), kSaveArchiveRead, true);
  int32_t version = 0;
  stream::Value(archive, version);
  archive.SetVersion(version);
  ASSERT_TRUE(read->Serialize(archive));
  EXPECT_EQ(version, 131);
  for (uint8_t f : read->flags) EXPECT_EQ(f, 1);
  for (int16_t c : read->castle_a) EXPECT_EQ(c, -1);
  for (int16_t c : read->castle_b) EXPECT_EQ(c, -1);
  // A header cut short is an error.
  SaveArchive cut(239);
  std::vector<uint8_t> whole = HeaderFile(*header_, 239);
  cut.OpenMemory(whole.data() + 4, 1000, kSaveArchiveRead, true);
  EXPECT_FALSE(read->Serialize(cut));
}

TEST_F(ScenarioTest, ScenarioPathsByNumber) {
  std::string path;
  int32_t key = 7;
  EXPECT_EQ(BuildScenarioPath(0, &path, &key), 0);
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(BuildScenarioPath(100, &path, &key), 0);
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(BuildScenarioPath(39, &path, &key), 0);
  EXPECT_EQ(path, folder_ + "/SCENARIO/sceda39.z26");
  // Downloadable numbers need the registry's folder.
  EXPECT_EQ(BuildScenarioPath(40, &path, &key), 0);
  DlcRegistry::Create();
  GetDlcRegistry()->SetFolderPath("/dlc");
  EXPECT_EQ(BuildScenarioPath(40, &path, &key), 1);
  EXPECT_EQ(path, "/dlc/Common/sceda40.z26");
  EXPECT_NE(key, 7);

  SaveGameJob context;
  EXPECT_EQ(ReadScenario(&context, 0), -100);
  EXPECT_EQ(ReadScenario(&context, 100), -100);
  EXPECT_EQ(ReadScenario(&context, 2), -100);  // no file
}

TEST_F(ScenarioTest, ListingFiltersNumberCategoryLevelAndHiddenScenarios) {
  WriteScenario(1, 1, 0, 200);   // listed
  WriteScenario(2, 2, 2, 162);   // listed: the lowest level
  WriteScenario(3, 3, 1, 161);   // level too low
  WriteScenario(4, 4, 3, 200);   // category not allowed
  WriteScenario(8, 7, 0, 200);   // says it is 7
  WriteScenario(13, 13, 0, 200);  // never listed
  WriteScenario(14, 14, 1, 255);  // never listed
  WriteScenario(6, 6, 0, 200);   // needs unlocking
  ASSERT_TRUE(test_support::WriteFile(folder_ + "/SCENARIO/sceda09.z26", {1, 2, 3}));  // too short
  ScenarioHeaderList list;
  list.Collect({0, 1, 2}, 1, 40, 2);
  std::vector<int32_t> numbers;
  for (const ScenarioDataHeader& h : list.Headers()) numbers.push_back(h.scenario_number);
  EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2}));

  list.Clear();
  list.Collect({0, 1, 2, 3, 4, 5}, 4, 5, 1);
  ASSERT_EQ(list.Headers().size(), 1u);
  list.Clear();
  list.Collect({0, 1, 2}, 6, 7, 1);  // unlocked by the caller
  EXPECT_EQ(list.Headers().size(), 1u);
  list.Clear();
  list.Collect({0, 1, 2}, 13, 15, 1);
  EXPECT_TRUE(list.Headers().empty());
}

TEST_F(ScenarioTest, FixedDataFailuresHaveTheirCodes) {
  SaveGameJob context;
  EXPECT_EQ(LoadFixedData(&context), -100);

  const std::string path = folder_ + "/SCENARIO/fixdata.z26";
  ASSERT_TRUE(test_support::WriteFile(path, {0xEF, 0, 0, 0, 1, 2}));  // header cut short
  EXPECT_EQ(LoadFixedData(&context), -210);

  // An officer section holding more records than the table.
  ASSERT_TRUE(test_support::WriteFile(path, HeaderFile(*header_, 239, {239, 7000, 0, 0, 0})));
  EXPECT_EQ(LoadFixedData(&context), -210);

  // The body stated compressed but not a compressed block.
  header_->compressed = 1;
  std::vector<uint8_t> bytes = HeaderFile(*header_, 239, {239});
  bytes.insert(bytes.end(), {'x', 'y', 'z'});
  ASSERT_TRUE(test_support::WriteFile(path, bytes));
  EXPECT_LT(LoadFixedData(&context), 0);
}

// Without the strategy map's data no district would be on the map: a
// missing or damaged anchor or road file fails the fixed data, and the log
// names the file.
TEST_F(ScenarioTest, FixedDataFailsWithoutTheMapData) {
  std::vector<uint8_t> bytes(1 << 20);
  SaveArchive archive(239);
  archive.OpenMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), kSaveArchiveWrite, true);
  int32_t version = 239;
  stream::Value(archive, version);
  header_->Serialize(archive);
  ASSERT_EQ(SerializeFixedData(nullptr, archive), 1);
  bytes.resize(archive.GetSize());
  archive.Close();
  ASSERT_TRUE(test_support::WriteFile(folder_ + "/SCENARIO/fixdata.z26", bytes));
  SaveGameJob context;
  ASSERT_EQ(LoadFixedData(&context), 0);

  OpenLogFile();
  for (const char* name : {"anchors.bin", "roads.bin"}) {
    const std::string path = folder_ + "/SCENARIO/" + name;
    const std::vector<uint8_t> good = test_support::ReadFile(path);
    ASSERT_GT(good.size(), 40u);
    const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() - 7));
    for (const std::vector<uint8_t>* damaged : {&cut, static_cast<const std::vector<uint8_t>*>(nullptr)}) {
      GetProvinceAnchors().clear();
      if (damaged != nullptr) {
        ASSERT_TRUE(test_support::WriteFile(path, *damaged));
      } else {
        std::filesystem::remove(path);
      }
      EXPECT_EQ(LoadFixedData(&context), -210) << name << (damaged != nullptr ? " cut" : " missing");
      EXPECT_NE(ReadLogText(WorldHome()).find(path), std::string::npos) << "the log names " << path;
    }
    ASSERT_TRUE(test_support::WriteFile(path, good));
  }
  GetProvinceAnchors().clear();
  EXPECT_EQ(LoadFixedData(&context), 0);
}

TEST_F(ScenarioTest, FixedDataOfAnOlderVersionHasNoLaterSections) {
  // Version 130: sections 1-34 with their capacities, no kind-41 and later.
  CWorldDatabase& world = TestWorld();
  std::vector<uint8_t> bytes(1 << 20);
  SaveArchive archive(130);
  archive.OpenMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), kSaveArchiveWrite, true);
  int32_t version = 130;
  stream::Value(archive, version);
  header_->Serialize(archive);
  ASSERT_EQ(SerializeFixedData(nullptr, archive), 1);
  const uint32_t size = archive.GetSize();
  archive.Close();
  bytes.resize(size);
  ASSERT_TRUE(test_support::WriteFile(folder_ + "/SCENARIO/fixdata.z26", bytes));
  SaveGameJob context;
  EXPECT_EQ(LoadFixedData(&context), 0);
  EXPECT_EQ(context.version, 130);
  (void)world;
}

TEST_F(ScenarioTest, MoreBattlefieldRowsThanRecordsFailTheFixedData) {
  std::vector<uint8_t> bytes(1 << 20);
  SaveArchive archive(239);
  archive.OpenMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), kSaveArchiveWrite, true);
  int32_t version = 239;
  stream::Value(archive, version);
  header_->Serialize(archive);
  ASSERT_EQ(SerializeFixedData(nullptr, archive), 1);
  bytes.resize(archive.GetSize());
  archive.Close();
  ASSERT_TRUE(test_support::WriteFile(folder_ + "/SCENARIO/fixdata.z26", bytes));

  // A table of 31 rows of four 16-bit columns.
  auto table = [](uint16_t rows) {
    std::vector<uint8_t> t = {'X', 'L', 19, 0, 0, 0, 0, 0};
    t.push_back(static_cast<uint8_t>(rows));
    t.push_back(static_cast<uint8_t>(rows >> 8));
    t.insert(t.end(), {8, 0, 20, 0, 0, 0, 2, 2, 2, 2});
    t.resize(t.size() + 8u * rows, 0);
    return t;
  };
  CWorldDatabase& world = TestWorld();
  const std::string path = folder_ + "/SCENARIO/btlfld.bin";
  ASSERT_TRUE(test_support::WriteFile(path, table(31)));
  world.battlefieldData.Release(1);
  ASSERT_EQ(world.battlefieldData.LoadFile(path.c_str()), 1);
  SaveGameJob context;
  EXPECT_EQ(LoadFixedData(&context), -210);
  // Rows of another size than the records' run out of data.
  ASSERT_TRUE(test_support::WriteFile(path, table(30)));
  world.battlefieldData.Release(1);
  ASSERT_EQ(world.battlefieldData.LoadFile(path.c_str()), 1);
  EXPECT_EQ(LoadFixedData(&context), -210);
  world.battlefieldData.Release(1);
  EXPECT_EQ(LoadFixedData(&context), 0);
}

TEST_F(ScenarioTest, ScenarioWithABadBodyFails) {
  header_->scenario_number = 3;
  ASSERT_TRUE(test_support::WriteFile(folder_ + "/SCENARIO/sceda03.z26", HeaderFile(*header_, 239, {239, 5})));
  SaveGameJob context;
  EXPECT_EQ(ReadScenario(&context, 3), -221);
}

// The sample world of the build: a new game from its files.
class SampleWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WorldHome();
    if (std::string(ZORA26_SAMPLE_FOLDER).empty()) GTEST_SKIP() << "no sample folder";
  }
  void TearDown() override { LeaveGameFolder(); }
  static void Use(const std::string& folder) { UseGameFolder(folder); }
};

template <class T, size_t N>
int32_t ValidCount(T* (&table)[N]) {
  int32_t n = 0;
  for (T* record : table) n += IsValidPtr(record) ? 1 : 0;
  return n;
}

TEST_F(SampleWorldTest, NewGameStartsOnTheSampleWorld) {
  Use(ZORA26_SAMPLE_FOLDER);
  CWorldDatabase& world = TestWorld();
  ASSERT_EQ(world.NewGame(1), 1);
  EXPECT_EQ(ValidCount(world.daimyou_table), 4);
  EXPECT_EQ(ValidCount(world.castle_table), 6);
  EXPECT_EQ(ValidCount(world.province_table), 12);
  const daimyou* first = world.GetDaimyou(0);
  ASSERT_NE(first->lord, nullptr);
  EXPECT_EQ(first->lord, world.GetBushou(0));
  EXPECT_EQ(world.GetBattlefield(29)->header[0], 29);
  // The scenario list offers it.
  ScenarioHeaderList list;
  list.Collect({0, 1, 2}, 1, 40, 1);
  ASSERT_EQ(list.Headers().size(), 1u);
  EXPECT_EQ(list.Headers()[0].scenario_number, 1);
}

TEST_F(SampleWorldTest, ItsDateAndNamesComeThroughTheGamesReaders) {
  Use(ZORA26_SAMPLE_FOLDER);
  CWorldDatabase& world = TestWorld();
  ASSERT_EQ(world.NewGame(1), 1);
  ASSERT_NE(world.play_data, nullptr);
  EXPECT_TRUE(IsValidDate(world.play_data->current_date));
  EXPECT_EQ(world.play_data->current_date.year, 1560);
  testing_messages::SetBaseFolder(ZORA26_SAMPLE_FOLDER);
  LoadStrData();
  EXPECT_EQ(std::u16string(world.GetDaimyou(0)->GetName()), u"Amasaki");
  EXPECT_EQ(std::u16string(world.GetCastle(0)->GetName()), u"Shiratsuru");
  EXPECT_EQ(std::u16string(world.GetProvince(0)->GetName()), u"Hanasato");
  EXPECT_EQ(std::u16string(GetNameIdText(world.GetBushou(0)->given_name_id)), u"Tokinari");
  ReleaseStrData();
  testing_messages::SetBaseFolder("");
}

TEST_F(SampleWorldTest, NewGameStopsWithoutFixedData) {
  const std::string empty = WorldHome() + "/empty-game";
  std::filesystem::create_directories(empty);
  Use(empty);
  EXPECT_EQ(TestWorld().NewGame(1), 0);
}

TEST_F(SampleWorldTest, NewGameStopsWithoutTheMapsAnchors) {
  const std::string copy = WorldHome() + "/no-anchors";
  std::filesystem::remove_all(copy);
  std::filesystem::copy(ZORA26_SAMPLE_FOLDER, copy, std::filesystem::copy_options::recursive);
  std::filesystem::remove(copy + "/SCENARIO/anchors.bin");
  Use(copy);
  EXPECT_EQ(TestWorld().NewGame(1), 0);
  std::filesystem::remove_all(copy);
}

TEST_F(SampleWorldTest, NewGameStartsOnTheFullSizeWorld) {
  if (std::string(ZORA26_FULL_WORLD_FOLDER).empty()) GTEST_SKIP();
  Use(ZORA26_FULL_WORLD_FOLDER);
  CWorldDatabase& world = TestWorld();
  ASSERT_EQ(world.NewGame(1), 1);
  EXPECT_EQ(ValidCount(world.daimyou_table), 148);
  EXPECT_EQ(ValidCount(world.castle_table), 350);
  EXPECT_EQ(ValidCount(world.province_table), 1883);
}

}  // namespace
