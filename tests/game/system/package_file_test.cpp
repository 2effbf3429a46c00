#include "game/system/package_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/system/resource_packages.h"
#include "tests/support/system_test_env.h"

namespace {

namespace fs = std::filesystem;

// The resource packages: file names and entry counts in package order.
struct PackageShape {
  const char* file;
  bool localised;
  uint32_t entries;
};
constexpr PackageShape kPackages[12] = {
    {"res_eff.bin", false, 13},    {"res_else.bin", false, 250}, {"res_shader.bin", false, 27},
    {"res_grp.bin", false, 172},   {"res_face.bin", false, 7},   {"res_still.bin", false, 19},
    {"res_stage.bin", false, 301}, {"res_event.bin", false, 472}, {"res_nature.bin", false, 223},
    {"res_lang.bin", true, 42},    {"res_exp.bin", false, 26},   {"res_lang_exp.bin", true, 4},
};

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

// A package whose last entry holds data (its bytes are i % 251); the
// others are empty.
std::string MakePackage(uint32_t entries, uint32_t lastSize) {
  constexpr uint32_t kBlock = 16;
  std::string out = "LINK";
  PutU32(out, entries);
  PutU32(out, kBlock);
  PutU32(out, 0);
  uint32_t headerBlocks = (16 + 8 * entries + kBlock - 1) / kBlock;
  for (uint32_t e = 0; e < entries; ++e) {
    bool last = e + 1 == entries;
    PutU32(out, last ? headerBlocks : 0);
    PutU32(out, last ? lastSize : 0);
  }
  out.resize(headerBlocks * kBlock, '\0');
  for (uint32_t i = 0; i < lastSize; ++i) out.push_back(static_cast<char>(i % 251));
  return out;
}

// The program's home (the arena's scratch buffer serves the package reads)
// and a game folder of twelve packages.
class PackageFileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The program's home: the engine system with the game's configuration
    // and the arena.
    folder_ = new std::string(test_support::GameHome() + "/package_files");
    for (const PackageShape& p : kPackages) {
      for (const char* dir : p.localised ? std::vector<const char*>{"RES_JP", "RES_TC", "RES_SC", "RES"}
                                         : std::vector<const char*>{"RES"}) {
        fs::create_directories(*folder_ + "/" + dir);
        std::ofstream(*folder_ + "/" + dir + "/" + p.file, std::ios::binary) << MakePackage(p.entries, 100);
      }
    }
  }

  static void TearDownTestSuite() {
    testing_packages::Close();
    testing_packages::SetGameFolder("");
  }

  void SetUp() override { testing_packages::Close(); }
  void TearDown() override { testing_packages::Close(); }

  static bool OpenPackages() {
    testing_packages::SetGameFolder(*folder_);
    return ResourcePackages::Open() == 1;
  }

  static std::string* folder_;
};

std::string* PackageFileTest::folder_ = nullptr;

TEST_F(PackageFileTest, PackageFileNeedsPackagesAndAnEntry) {
  PackageFile entry;
  EXPECT_FALSE(entry.OpenResource(1555));  // no packages yet
  EXPECT_EQ(entry.Seek(10, 0), 0);
  EXPECT_EQ(entry.GetSize(), 0u);
  ASSERT_TRUE(OpenPackages());
  EXPECT_FALSE(entry.OpenResource(1556));
  EXPECT_EQ(entry.ResourceId(), PackageFile::kNoResource);
  EXPECT_EQ(entry.Seek(10, 0), -1);
  char buf[8];
  EXPECT_EQ(entry.Read(buf, 8), 0u);
  ASSERT_TRUE(entry.OpenResource(1555));  // the last entry of the last package
  EXPECT_EQ(entry.GetSize(), 100u);
  EXPECT_TRUE(entry.OpenResource(12));
  EXPECT_EQ(entry.GetSize(), 100u);  // the last entry of the first package
  EXPECT_TRUE(entry.OpenResource(13));
  EXPECT_EQ(entry.GetSize(), 0u);
  entry.Close();
  EXPECT_EQ(entry.ResourceId(), PackageFile::kNoResource);
  EXPECT_FALSE(entry.Open("x", 1));
  EXPECT_EQ(entry.Write("x", 1), 0u);
  EXPECT_FALSE(entry.TouchAt(0));
}

TEST_F(PackageFileTest, PackageFileReadsAndSeeksWithinItsEntry) {
  ASSERT_TRUE(OpenPackages());
  PackageFile entry;
  ASSERT_TRUE(entry.OpenResource(1555));
  uint8_t buf[128] = {};
  EXPECT_EQ(entry.Read(buf, 10), 10u);
  EXPECT_EQ(buf[9], 9);
  EXPECT_EQ(entry.Position(), 10u);
  EXPECT_EQ(entry.Seek(5, 1), 5);
  EXPECT_EQ(entry.Read(buf, 1), 1u);
  EXPECT_EQ(buf[0], 15);
  // The end: the last byte, whatever the offset.
  EXPECT_EQ(entry.Seek(10, 2), 10);
  EXPECT_EQ(entry.Position(), 99u);
  EXPECT_EQ(entry.Read(buf, 128), 1u);
  EXPECT_EQ(buf[0], 99);
  EXPECT_EQ(entry.Read(buf, 128), 0u);
  // A read never runs past the entry.
  EXPECT_EQ(entry.Seek(60, 0), 60);
  EXPECT_EQ(entry.Read(buf, 128, 0), 40u);
  EXPECT_EQ(buf[39], 99);
  EXPECT_EQ(entry.Seek(500, 0), 500);
  EXPECT_EQ(entry.Read(buf, 1), 0u);
}

}  // namespace
