#include "platform/win/profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "tests/support/temp_home.h"

namespace {

using namespace win;

class ProfileTest : public ::testing::Test {
 protected:
  std::string File(const char* name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  test_support::ScopedHome home_{"zora_profile", false};
  std::filesystem::path dir_{home_.path()};
};

TEST_F(ProfileTest, EntriesAreWrittenReplacedAndDeletedInPlace) {
  EXPECT_EQ(GetPrivateProfileInt("A", "x", 7, "game.ini"), 7u);  // no file yet
  ASSERT_TRUE(WritePrivateProfileString("A", "x", "1", "game.ini"));
  ASSERT_TRUE(WritePrivateProfileString("B", "y", "two", "game.ini"));
  ASSERT_TRUE(WritePrivateProfileString("A", "z", "3", "game.ini"));
  ASSERT_TRUE(WritePrivateProfileString("a", "X", "10", "game.ini"));  // names ignore case
  EXPECT_EQ(File("game.ini"), "[A]\r\nX=10\r\nz=3\r\n[B]\r\ny=two\r\n");
  EXPECT_EQ(GetPrivateProfileInt("A", "x", 0, "game.ini"), 10u);
  char text[8];
  EXPECT_EQ(GetPrivateProfileString("B", "y", "d", text, sizeof text, "game.ini"), 3u);
  EXPECT_STREQ(text, "two");
  EXPECT_EQ(GetPrivateProfileString("B", "none", "default!", text, 4, "game.ini"), 3u);  // cut to fit
  EXPECT_STREQ(text, "def");
  EXPECT_EQ(GetPrivateProfileInt("B", "y", -5, "game.ini"), static_cast<uint32_t>(-5));  // not a number
  ASSERT_TRUE(WritePrivateProfileString("A", "x", nullptr, "game.ini"));
  ASSERT_TRUE(WritePrivateProfileString("B", nullptr, nullptr, "game.ini"));
  EXPECT_EQ(File("game.ini"), "[A]\r\nz=3\r\n");
}

TEST_F(ProfileTest, NamesThatWouldLeaveTheFolderOrForgeEntriesAreRefused) {
  struct Case {
    const char* file;
    const char* section;
    const char* name;
    const char* value;
  } cases[] = {
      {"../escape.ini", "A", "x", "1"}, {"sub/dir.ini", "A", "x", "1"}, {"..", "A", "x", "1"},
      {"", "A", "x", "1"},              {nullptr, "A", "x", "1"},       {"game.ini", "A", "x", "1\r\n[B]"},
      {"game.ini", "A]\n[B", "x", "1"}, {"game.ini", "A", "x=y", "1"},  {"game.ini", nullptr, "x", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "(null)");
    EXPECT_FALSE(WritePrivateProfileString(c.section, c.name, c.value, c.file));
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "game.ini"));
  EXPECT_FALSE(std::filesystem::exists(dir_.parent_path() / "escape.ini"));
}

}  // namespace
