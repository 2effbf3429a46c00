#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/app/zora26app.h"
#include "game/base/log_file.h"
#include "lib/qwinsys/display_settings.h"
#include "platform/win/codepage.h"
#include "tests/support/log_text.h"
#include "tests/support/temp_home.h"

namespace {

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override { testing_log::Reset(); }
  void TearDown() override {
    testing_log::Reset();
    GetDisplaySettings() = DisplaySettings();
  }
  std::string Log() { return ReadLogText(home_.path()); }
  test_support::ScopedHome home_{"zora_report"};
};

TEST_F(ReportTest, TheReportSaysWhetherTheConfiguredScreenIsWiderThan16By9) {
  struct Case {
    int32_t w, h;
    const char* wider;
  } cases[] = {{2560, 1080, "true"}, {1920, 1080, "false"}, {1920, 1200, "false"}};
  for (const Case& c : cases) {
    testing_log::Reset();
    std::filesystem::remove(home_.path() + "/Quorvane/ZORA26/ZORA26.txt");
    DisplaySettings& ds = GetDisplaySettings();
    ds.configWidth = c.w;
    ds.configHeight = c.h;
    ComputeDisplaySizes(ds, c.w, c.h);
    WriteStartUpReport(nullptr);
    std::string log = Log();
    std::string dashes(63, '-');
    EXPECT_EQ(log.rfind("\n" + dashes + "\nAll initialization is complete..\n\n", 0), 0u) << log;
    EXPECT_NE(log.find(std::string("\taspect ratio wider than 16:9 : ") + c.wider + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\tWIDTH = " + std::to_string(c.w) + "\n"), std::string::npos);
    EXPECT_NE(log.find("\tVIEW_HEIGHT = " + std::to_string(ds.renderHeight) + "\n"), std::string::npos);
    EXPECT_EQ(log.substr(log.size() - dashes.size() - 1), dashes + "\n");
  }
}

TEST(StartUpError, TheCodeIsShownInHexadecimal) {
  // System message 36 carries the code as "%x".
  for (int32_t code : {0x1000, 0x2000, 0x2001, 0x2002, 0x2003, 0x3000}) {
    char expect[16];
    std::snprintf(expect, sizeof expect, "%x", static_cast<unsigned>(code));
    std::string text = win::Utf16ToUtf8(FormatStartUpError(code));
    EXPECT_NE(text.find(expect), std::string::npos) << text;
  }
  testing_startup::InjectFault(0x2001);
  EXPECT_EQ(testing_startup::InjectedFault(), 0x2001);
  testing_startup::InjectFault(0);
}

}  // namespace
