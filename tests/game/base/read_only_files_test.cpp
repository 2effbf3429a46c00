#include "game/base/read_only_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/system/qvgl_system.h"
#include "platform/win/clock.h"
#include "tests/support/temp_home.h"

namespace {

// An engine system with the game's configuration and a folder with one
// small file.
class ReadOnlyFilesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    temp_ = new test_support::TempFolder("zora_rofile");
    ASSERT_FALSE(temp_->path().empty());
    folder_ = new std::string(temp_->path());
    static std::vector<char> block(2u << 20);
    engine::QvglSystemParams params{engine::kGameFsConfig, nullptr};
    // An engine system that is still alive is shared (and kept) instead.
    system_ = engine::QvglSystem::Create(block.data(), block.size(), &params);
    ASSERT_NE(system_, nullptr);
    ASSERT_NE(engine::QvglSystem::GetCurrent()->FileSystem(), nullptr);
    std::ofstream(*folder_ + "/plain.txt", std::ios::binary) << "engine read file";
  }

  static void TearDownTestSuite() {
    if (system_ != nullptr) system_->ReleaseLocked();
    system_ = nullptr;
    delete temp_;
    temp_ = nullptr;
  }

  static test_support::TempFolder* temp_;
  static std::string* folder_;
  static engine::QvglSystem* system_;
};

test_support::TempFolder* ReadOnlyFilesTest::temp_ = nullptr;
std::string* ReadOnlyFilesTest::folder_ = nullptr;
engine::QvglSystem* ReadOnlyFilesTest::system_ = nullptr;

TEST_F(ReadOnlyFilesTest, EngineReadFileOpensAndReadsWithoutWaiting) {
  EngineReadFile file;
  EXPECT_FALSE(file.Open((*folder_ + "/plain.txt").c_str(), 1));
  EXPECT_EQ(file.ReadAsync(nullptr, 4, false), 0u);  // no handle
  ASSERT_TRUE(file.OpenForRead((*folder_ + "/plain.txt").c_str(), true));
  while (!file.IsIdle()) win::Sleep(1);
  char buf[32] = {};
  EXPECT_EQ(file.ReadAsync(buf, 32, true), 16u);  // the count the read will deliver
  while (!file.IsIdle()) win::Sleep(1);
  EXPECT_EQ(std::string(buf, 16), "engine read file");
  EXPECT_EQ(file.Write("x", 1), 0u);
  EXPECT_EQ(file.GetSize(), 16u);
  file.Close();
  EXPECT_FALSE(file.IsOpen());

  // A missing file is accepted at once and fails later; closing it frees
  // its engine handle.
  for (int i = 0; i < 40; ++i) {
    EngineReadFile missing;
    ASSERT_TRUE(missing.OpenForRead((*folder_ + "/missing.txt").c_str(), true));
    while (!missing.IsIdle()) win::Sleep(1);
    EXPECT_EQ(missing.ReadAsync(buf, 4, false), 0u);
  }
  EXPECT_FALSE(file.OpenForRead((*folder_ + "/missing.txt").c_str(), false));
  EngineReadFile again;
  EXPECT_TRUE(again.OpenForRead((*folder_ + "/plain.txt").c_str(), false));
}

}  // namespace
