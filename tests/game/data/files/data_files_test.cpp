#include "game/data/files/data_files.h"

#include <gtest/gtest.h>

#include <numeric>

#include "game/data/files/dlc_scan.h"
#include "lib/qwinsys/qd3dapp.h"
#include "tests/support/test_world.h"

namespace {

// A registry whose folder is a temporary "DLC" folder (no scan runs).
class DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = WorldHome() + "/DLC";
    DlcRegistry::Create();
    GetDlcRegistry()->SetFolderPath(folder_);
    qd3dapp::SetLanguageFlags(1);
  }
  void TearDown() override { testing_dlc::Destroy(); }

  // Writes plain bytes scrambled with key, as a producer of data files does.
  void WriteScrambled(const std::string& path, std::vector<uint8_t> bytes, int32_t key) {
    ScrambleState state;
    state.Set(static_cast<uint32_t>(key));
    state.Apply(bytes.data(), static_cast<uint32_t>(bytes.size()));
    ASSERT_TRUE(test_support::WriteFile(path, bytes));
  }

  std::string folder_;
};

std::vector<uint8_t> Pattern(size_t n) {
  std::vector<uint8_t> bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  return bytes;
}

TEST_F(DataFileTest, NamesFolderAndKeyOfEachKind) {
  struct Case {
    int32_t kind, index;
    const char* tail;
  };
  const Case cases[] = {
      {0, 0, "/Common/sceda40.z26"},   {1, 0, "/JP/scem_040.z26"},      {2, 0, "/Common/gd_2350.z26"},
      {3, 0, "/JP/gm_2350.z26"},       {4, 0, "/Common/gf_04000.z26"},  {6, 0, "/JP/bmt_44.z26"},
      {6, 599, "/JP/bmt_643.z26"},     {8, 0, "/Common/bma_00.z26"},    {9, 8, "/Common/sf_08.z26"},
      {10, 0, "/Common/ev_000.z26"},   {13, 0, "/Common/abst.z26"},     {14, 0, "/Common/tod_0180.z26"},
      {16, 49, "/Common/tcd_0239.z26"}, {18, 19, "/Common/id_0199.z26"}, {19, 0, "/JP/im_0180.z26"},
  };
  for (const Case& c : cases) {
    DataFilePath out;
    ASSERT_TRUE(BuildDataFilePath(out, c.kind, c.index)) << c.tail;
    EXPECT_EQ(out.path, folder_ + c.tail);
    EXPECT_EQ(out.key, DataFileKey(c.kind, c.index));
  }
  // Keys differ between kinds and between files of a kind.
  EXPECT_NE(DataFileKey(0, 0), DataFileKey(1, 0));
  EXPECT_NE(DataFileKey(4, 0), DataFileKey(4, 1));
}

TEST_F(DataFileTest, RefusesKindsAndIndexesWithoutFiles) {
  const std::pair<int32_t, int32_t> refused[] = {{0, -1}, {4, 1000}, {14, 75}, {5, 0},  {12, 0},
                                                 {20, 0}, {21, 0},   {-1, 0},  {13, 1}, {0, 60}};
  for (auto [kind, index] : refused) {
    DataFilePath out;
    out.key = 1234;
    EXPECT_FALSE(BuildDataFilePath(out, kind, index)) << kind << "/" << index;
    EXPECT_EQ(out.key, 1234);
    EXPECT_TRUE(out.path.empty());
  }
}

TEST_F(DataFileTest, MessageKindsUseTheLanguageFolder) {
  qd3dapp::SetLanguageFlags(1u << 3);  // English
  DataFilePath message, data;
  ASSERT_TRUE(BuildDataFilePath(message, 17, 0));
  ASSERT_TRUE(BuildDataFilePath(data, 16, 0));
  EXPECT_EQ(message.path, folder_ + "/EN/tcm_0190.z26");
  EXPECT_EQ(data.path, folder_ + "/Common/tcd_0190.z26");
}

TEST_F(DataFileTest, WrappersTakeTheKindsOwnNumbers) {
  DataFilePath out;
  EXPECT_TRUE(GetScenarioDataFilePath(out, 99));
  EXPECT_FALSE(GetScenarioDataFilePath(out, 39));
  EXPECT_TRUE(GetDlcFaceFilePath(out, 4999));
  EXPECT_FALSE(GetDlcFaceFilePath(out, 5000));
  EXPECT_TRUE(GetFlowScriptFilePath(out, 26));
  EXPECT_FALSE(GetFlowScriptFilePath(out, 27));
  EXPECT_TRUE(GetTokuseiDataFilePath(out, 254));
  EXPECT_FALSE(GetTokuseiDataFilePath(out, 179));
  EXPECT_TRUE(GetSenpouDataFilePath(out, 190));
  EXPECT_TRUE(GetStillPackFilePath(out));
  EXPECT_EQ(out.path, folder_ + "/Common/abst.z26");
}

TEST_F(DataFileTest, NoPathWithoutAFolderOrARegistry) {
  GetDlcRegistry()->SetFolderPath("");
  DataFilePath out;
  EXPECT_FALSE(BuildDataFilePath(out, 0, 0));
  testing_dlc::Destroy();
  EXPECT_FALSE(BuildDataFilePath(out, 0, 0));
}

TEST_F(DataFileTest, ReadsInPiecesSeeksAndRereads) {
  const std::vector<uint8_t> plain = Pattern(5000);
  DataFilePath file;
  ASSERT_TRUE(BuildDataFilePath(file, 10, 3));
  WriteScrambled(file.path, plain, file.key);
  // The stored bytes are not the plain ones.
  EXPECT_NE(test_support::ReadFile(file.path), plain);

  DataFileStream stream;
  ASSERT_TRUE(stream.OpenWithKey(file.path.c_str(), &file.key, 0, 1));
  EXPECT_EQ(stream.GetSize(), plain.size());
  std::vector<uint8_t> whole(plain.size());
  ASSERT_EQ(stream.Read(whole.data(), 1234), 1234u);
  // GetSize in the middle keeps the position and the keystream.
  EXPECT_EQ(stream.GetSize(), plain.size());
  ASSERT_EQ(stream.Read(whole.data() + 1234, 5000 - 1234), 5000u - 1234);
  EXPECT_EQ(whole, plain);

  ASSERT_TRUE(stream.Rewind());
  std::vector<uint8_t> again(plain.size());
  ASSERT_EQ(stream.Read(again.data(), 5000), 5000u);
  EXPECT_EQ(again, plain);

  // Seek to any offset and read on: still the plain bytes.
  ASSERT_EQ(stream.Seek(4000, 0), 4000);
  uint8_t part[100];
  ASSERT_EQ(stream.Read(part, 100), 100u);
  EXPECT_TRUE(std::equal(part, part + 100, plain.begin() + 4000));
  ASSERT_EQ(stream.Seek(-200, 2), 4800);
  ASSERT_EQ(stream.Read(part, 100), 100u);
  EXPECT_TRUE(std::equal(part, part + 100, plain.begin() + 4800));
  stream.Close();
}

TEST_F(DataFileTest, WrittenBytesReadBackAndTheCallersBufferStays) {
  const std::string path = folder_ + "/Common/written.z26";
  std::filesystem::create_directories(folder_ + "/Common");
  const int32_t key = 0x1234567;
  const std::vector<uint8_t> plain = Pattern(777);
  {
    DataFileStream writer(&key);
    ASSERT_TRUE(writer.Open(path.c_str(), 0x1000 | 2));
    std::vector<uint8_t> buffer = plain;
    ASSERT_EQ(writer.Write(buffer.data(), 300), 300u);
    ASSERT_EQ(writer.Write(buffer.data() + 300, 477), 477u);
    EXPECT_EQ(buffer, plain);
    EXPECT_EQ(writer.Write(buffer.data(), 0), 0u);
    writer.Close();
  }
  DataFileStream reader;
  ASSERT_TRUE(reader.OpenWithKey(path.c_str(), &key, 0, 1));
  std::vector<uint8_t> back(777);
  ASSERT_EQ(reader.Read(back.data(), 777), 777u);
  EXPECT_EQ(back, plain);
  // The wrong key gives other bytes.
  reader.Close();
  const int32_t other = key + 1;
  ASSERT_TRUE(reader.OpenWithKey(path.c_str(), &other, 0, 1));
  ASSERT_EQ(reader.Read(back.data(), 777), 777u);
  EXPECT_NE(back, plain);
}

TEST_F(DataFileTest, UnsupportedSlotsAndRefusedOpens) {
  DataFileStream stream;
  EXPECT_FALSE(stream.OpenString("anything", 1));
  EXPECT_EQ(stream.Tell(), 0u);
  EXPECT_EQ(stream.GetName(), "");
  EXPECT_EQ(stream.GetPath(), "");
  EXPECT_FALSE(stream.OpenWithKey((folder_ + "/missing.z26").c_str(), nullptr, 0, 1));
  EXPECT_FALSE(stream.Open((folder_ + "/missing.z26").c_str(), 1));
  uint8_t byte = 0;
  EXPECT_EQ(stream.Read(&byte, 1), 0u);

  const std::string path = folder_ + "/Common/twice.z26";
  ASSERT_TRUE(test_support::WriteFile(path, {1, 2, 3}));
  ASSERT_TRUE(stream.OpenWithKey(path.c_str(), nullptr, 0, 1));
  EXPECT_FALSE(stream.OpenWithKey(path.c_str(), nullptr, 0, 1));  // already open
}

TEST(ScrambleBufferTest, IsItsOwnInverseAndFollowsPositions) {
  std::vector<uint8_t> bytes = Pattern(1000);
  const std::vector<uint8_t> plain = bytes;
  ScrambleBuffer(77, bytes.data(), 1000);
  EXPECT_NE(bytes, plain);
  // The second half alone, from its position, unscrambles as in one go.
  std::vector<uint8_t> half(bytes.begin() + 500, bytes.end());
  ScrambleState state;
  state.Set(77);
  state.SeekTo(500);
  state.Apply(half.data(), 500);
  EXPECT_TRUE(std::equal(half.begin(), half.end(), plain.begin() + 500));
  ScrambleBuffer(77, bytes.data(), 1000);
  EXPECT_EQ(bytes, plain);
}

}  // namespace
