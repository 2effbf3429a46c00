#include "game/data/files/face_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/system/qvgl_system.h"
#include "game/base/log_file.h"
#include "lib/qwinsys/qd3dapp.h"
#include "tests/support/temp_home.h"

namespace {

namespace fs = std::filesystem;

// An engine system with the game's file system and a documents folder of
// its own, so that the user data folder lies in a temporary folder.
class FaceFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(home_.empty());
    // The user data folder's name follows the language: Japanese here,
    // whatever an earlier test of this program left.
    savedLanguage_ = qd3dapp::GetLanguageFlags();
    qd3dapp::SetLanguageFlags(1);
    testing_log::Reset();
    testing_face_files::Reset();
    block_.resize(2u << 20);
    engine::QvglSystemParams params{engine::kGameFsConfig, nullptr};
    system_ = engine::QvglSystem::Create(block_.data(), block_.size(), &params);
    ASSERT_NE(system_, nullptr);
    grp_ = home_ + "/Quorvane/ZORA26/GRP";
    fs::create_directories(grp_);
  }
  void TearDown() override {
    if (system_ != nullptr) system_->ReleaseLocked();
    testing_log::Reset();
    testing_face_files::Reset();
    qd3dapp::SetLanguageFlags(savedLanguage_);
  }

  void WriteManageData(const std::vector<int32_t>& entries) {
    std::ofstream out(grp_ + "/ManageData.z26", std::ios::binary);
    for (int32_t v : entries) {
      const uint32_t u = static_cast<uint32_t>(v);
      const char b[4] = {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
                         static_cast<char>(u >> 24)};
      out.write(b, 4);
    }
  }

  // The block the face tool writes for an image id (pixels all 0x5A).
  static std::vector<uint8_t> GoodBlock(int32_t imageId) {
    EditFaceBlock where;
    EXPECT_TRUE(GetEditFaceBlock(imageId, &where));
    EditFaceSizeRecord size;
    GetEditFaceImageSize(imageId, &size, 1);
    std::vector<uint8_t> block(where.length, 0x5A);
    auto put32 = [&](size_t at, uint32_t v) {
      for (int i = 0; i < 4; ++i) block[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    std::memcpy(block.data(), "YT1Y", 4);
    std::memcpy(block.data() + 4, "3600", 4);
    put32(8, where.length);
    put32(12, 28);
    put32(16, 1);
    put32(20, 0);
    put32(24, 0);
    put32(28, 4);
    int lw = 0, lh = 0;
    while ((1 << lw) < size.width) ++lw;
    while ((1 << lh) < size.height) ++lh;
    const uint8_t format[8] = {0x10, 0x01, static_cast<uint8_t>(lh << 4 | lw), 0x01, 0x11, 0x11, 0x21, 0x00};
    std::memcpy(block.data() + 32, format, 8);
    return block;
  }

  // A sparse face file of full length with one block written into it.
  void WriteSparseFaceFile(int32_t imageId, const std::vector<uint8_t>& block, uint64_t fileSize) {
    std::string path;
    GetEditFaceFilePath(imageId, path);
    ASSERT_FALSE(path.empty());
    { std::ofstream create(path, std::ios::binary); }
    fs::resize_file(path, fileSize);
    EditFaceBlock where;
    ASSERT_TRUE(GetEditFaceBlock(imageId, &where));
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(where.offset));
    out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
  }

  test_support::ScopedHome scopedHome_{"zora_faces", false};
  const std::string home_ = scopedHome_.path();
  std::string grp_;
  std::vector<char> block_;
  engine::QvglSystem* system_ = nullptr;
  uint32_t savedLanguage_ = 1;
};

TEST_F(FaceFilesTest, RegistrationReadsTheLowByteOnly) {
  std::vector<int32_t> entries(1000, 0);
  entries[0] = 1;
  entries[1] = 257;   // low byte 1
  entries[2] = 2;
  entries[999] = 1;
  WriteManageData(entries);
  struct Case {
    int32_t face;
    int32_t rangeForm;
    int32_t expected;
  } cases[] = {
      {5000, 0, 1}, {5001, 0, 1}, {5002, 0, 0}, {5003, 0, 0}, {5999, 0, 1},
      {4999, 0, 0}, {6000, 0, 0}, {4999, 1, 0}, {6000, 1, 0}, {5003, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsEditFaceRegistered(c.face, c.rangeForm), c.expected) << c.face << " form " << c.rangeForm;
  }
}

TEST_F(FaceFilesTest, MissingTableIsRetriedUntilFound) {
  EXPECT_EQ(IsEditFaceRegistered(5000, 1), 0);
  EXPECT_EQ(IsEditFaceRegistered(5000, 0), 0);
  std::vector<int32_t> entries(1000, 1);
  WriteManageData(entries);
  EXPECT_EQ(IsEditFaceRegistered(5000, 0), 1);
  // Loaded once: a later change of the file is not seen.
  WriteManageData(std::vector<int32_t>(1000, 0));
  EXPECT_EQ(IsEditFaceRegistered(5000, 0), 1);
}

TEST_F(FaceFilesTest, ShortTableLeavesTheRestUnregistered) {
  WriteManageData({1, 1, 1});
  EXPECT_EQ(IsEditFaceRegistered(5002, 0), 1);
  EXPECT_EQ(IsEditFaceRegistered(5003, 0), 0);
  EXPECT_EQ(IsEditFaceRegistered(5999, 1), 1);
}

TEST_F(FaceFilesTest, FilePathsBySizeAndSlot) {
  struct Case {
    int32_t image;
    const char* name;
  } cases[] = {
      {19001, "EDIT_KAO_L_0.z26"},  {13000, "EDIT_KAO_M_4.z26"},  {5001, "EDIT_KAO_SS_0.z26"},
      {6000, "EDIT_KAO_SS_4.z26"},  {26201, "EDIT_KAO_LL_1.z26"}, {33001, "EDIT_KAO_PT_0.z26"},
      {34000, "EDIT_KAO_PT_4.z26"}, {27000, "EDIT_KAO_LL_4.z26"}, {5000, ""},
      {27001, ""},
  };
  for (const Case& c : cases) {
    std::string path;
    GetEditFaceFilePath(c.image, path);
    EXPECT_EQ(path, grp_ + "/" + c.name) << c.image;
  }
}

TEST_F(FaceFilesTest, ImageSizes) {
  struct Case {
    int32_t image;
    int32_t textureForm;
    int16_t width, height;
  } cases[] = {
      {26500, 0, 717, 1020}, {26500, 1, 1024, 1024}, {5001, 0, 72, 72},   {12001, 1, 512, 256},
      {19001, 0, 512, 512},  {33001, 1, 256, 512},   {34000, 0, 176, 272},
  };
  for (const Case& c : cases) {
    EditFaceSizeRecord record;
    GetEditFaceImageSize(c.image, &record, c.textureForm);
    EXPECT_EQ(record.width, c.width) << c.image;
    EXPECT_EQ(record.height, c.height) << c.image;
  }
  EditFaceSizeRecord untouched{7, 8, 9};
  GetEditFaceImageSize(100, &untouched, 1);
  EXPECT_EQ(untouched.zero, 7);
  EXPECT_EQ(untouched.width, 8);
  EXPECT_EQ(untouched.height, 9);
}

TEST_F(FaceFilesTest, BlockOfTheLastFaceInTheLargestFile) {
  EditFaceBlock where;
  ASSERT_TRUE(GetEditFaceBlock(GetEditFaceImageId(5999, EditFaceSize::kLL), &where));
  EXPECT_EQ(where.offset, 199u * (1024u * 1024u * 4u + 300u) + 260u);
  EXPECT_EQ(where.length, 1024u * 1024u * 4u + 40u);
  EXPECT_EQ(GetEditFaceImageId(5999, EditFaceSize::kLL), 27000);
  EXPECT_FALSE(GetEditFaceBlock(27001, &where));
}

TEST_F(FaceFilesTest, ReadsOneBlockOfASparseFullFile) {
  const int32_t image = GetEditFaceImageId(5999, EditFaceSize::kLL);
  const uint64_t full = 200ull * (1024ull * 1024ull * 4ull + 300ull);
  WriteSparseFaceFile(image, GoodBlock(image), full);
  std::vector<uint8_t> block;
  ASSERT_EQ(ReadEditFaceBlock(image, &block), kEditFaceBlockOk);
  EXPECT_EQ(block.size(), 1024u * 1024u * 4u + 40u);
  EXPECT_EQ(block[40], 0x5A);
  // Its neighbour in the same file is all zero: refused.
  EXPECT_EQ(ReadEditFaceBlock(image - 1, &block), kEditFaceBlockBadHeader);
}

TEST_F(FaceFilesTest, DamagedBlocksAreRefused) {
  const int32_t image = GetEditFaceImageId(5201, EditFaceSize::kM);  // slot 1, position 1
  const std::vector<uint8_t> good = GoodBlock(image);
  ASSERT_EQ(CheckEditFaceBlock(good.data(), good.size(), image), kEditFaceBlockOk);
  struct Case {
    size_t at;
    uint8_t value;
    const char* what;
  } cases[] = {
      {0, 'X', "magic"}, {5, '7', "version"},     {8, 0x00, "block size"}, {12, 27, "header size"},
      {16, 2, "count"},  {28, 8, "texture offset"}, {34, 0x99, "size byte"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = good;
    bad[c.at] = c.value;
    EXPECT_EQ(CheckEditFaceBlock(bad.data(), bad.size(), image), kEditFaceBlockBadHeader) << c.what;
  }
  EXPECT_EQ(CheckEditFaceBlock(good.data(), good.size() - 1, image), kEditFaceBlockShort);
  EXPECT_EQ(CheckEditFaceBlock(good.data(), good.size(), 100), kEditFaceBlockBadImage);
  // The block of another size does not pass for this one.
  const int32_t other = GetEditFaceImageId(5201, EditFaceSize::kSS);
  const std::vector<uint8_t> small = GoodBlock(other);
  EXPECT_EQ(CheckEditFaceBlock(small.data(), small.size(), image), kEditFaceBlockShort);
}

TEST_F(FaceFilesTest, ShortOrMissingFileIsRefused) {
  const int32_t image = GetEditFaceImageId(5201, EditFaceSize::kSS);
  std::vector<uint8_t> out = {1, 2, 3};
  EXPECT_EQ(ReadEditFaceBlock(image, &out), kEditFaceBlockMissing);
  EditFaceBlock where;
  ASSERT_TRUE(GetEditFaceBlock(image, &where));
  // The file ends one byte before the block does.
  WriteSparseFaceFile(image, std::vector<uint8_t>(), where.offset + where.length - 1);
  EXPECT_EQ(ReadEditFaceBlock(image, &out), kEditFaceBlockShort);
  EXPECT_EQ(out.size(), 3u);
}

}  // namespace
