// Load and save error texts, the read frame's failure path and the
// autosave context that a reset ends.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/data/records/daimyou.h"
#include "game/data/save/world_load.h"
#include "tests/support/compiled_messages.h"
#include "tests/support/test_messages.h"
#include "tests/support/test_world.h"

namespace {

class ErrorTextTest : public WorldTest {};

// The message tables are not loaded here, so every message expands to the
// empty text: what shows is which parts the code puts together.
TEST_F(ErrorTextTest, CodesChooseTheirParts) {
  CWorldDatabase& w = world();
  struct Case {
    int32_t code;
    int32_t flag;
    std::u16string expected;
  } cases[] = {
      {0, 1, u""},     {-100, 1, u""},    {-300, 0, u""},  {-400, 1, u"\n"},
      {-402, 0, u"\n"}, {-600, 1, u""},   {-700, 1, u"\n"}, {-123, 0, u""},
  };
  for (const Case& c : cases) {
    w.error_text = u"old text";
    w.BuildErrorText(c.code, nullptr, c.flag);
    EXPECT_EQ(w.ErrorText(), c.expected) << c.code;
  }
}

// With the messages loaded: the error number in the first message, the
// second message after a line break for the codes that have one.
class ErrorMessagesTest : public WorldTest {
 protected:
  static void SetUpTestSuite() {
    test_support::LoadTestMessages({{28399, u"The data is gone."}});
    test_support::LoadCompiledMessages("errors", {{30009, "Load error {num0}."},
                                               {30004, "Save error {num0}."},
                                               {30010, "The storage is full."},
                                               {30012, "A newer version."}});
  }
  static void TearDownTestSuite() {
    test_support::UnloadCompiledMessages();
    test_support::ReleaseTestMessages();
  }
};

TEST_F(ErrorMessagesTest, TheMessagesOfEachCode) {
  CWorldDatabase& w = world();
  struct Case {
    int32_t code;
    int32_t choice;
    std::u16string expected;
  } cases[] = {
      {0, 1, u""},
      {-100, 1, u"Load error 100."},
      {-300, 0, u"Save error 300."},
      {-401, 1, u"Load error 401."},
      {-402, 1, u"Load error 402.\nThe storage is full."},
      {-402, 0, u"Save error 402.\nThe storage is full."},
      {-400, 0, u"Save error 400.\nThe storage is full."},
      {-600, 1, u"The data is gone."},
      {-700, 1, u"Load error 700.\nA newer version."},
      {-222, 1, u"Load error 222."},
  };
  for (const Case& c : cases) {
    w.error_text = u"old text";
    w.BuildErrorText(c.code, nullptr, c.choice);
    EXPECT_EQ(w.GetErrorText(), c.expected) << c.code;
  }
  // The shared expander's slots are not touched by an error text.
  MsgTagExpander& shared = MsgTagExpander::GetInstance();
  shared.Reset();
  shared.SetNumber(77, 0);
  w.BuildErrorText(-402, nullptr, 1);
  EXPECT_EQ(shared.GetSlot(MsgTagExpander::kNumber, 0), 77);
}

// The sample game folder carries the texts.
TEST_F(ErrorTextTest, TheSampleFolderHasTheErrorTexts) {
  WorldHome();
  const std::string folder = ZORA26_SAMPLE_FOLDER;
  ASSERT_TRUE(MsgTagExpander::GetInstance().LoadFile((folder + "/MSG/JP/msggame.bin").c_str()));
  testing_messages::SetBaseFolder(folder);
  LoadStrData();
  CWorldDatabase& w = world();
  w.BuildErrorText(-402, nullptr, 1);
  EXPECT_EQ(w.GetErrorText(),
            u"The game could not be loaded (error 402).\nThe storage has no room left for the save.");
  w.BuildErrorText(-300, nullptr, 0);
  EXPECT_EQ(w.GetErrorText(), u"The game could not be saved (error 300).");
  w.BuildErrorText(-600, nullptr, 1);
  EXPECT_EQ(w.GetErrorText(), u"This save needs content that is not installed.");
  test_support::ReleaseTestMessages();
  test_support::UnloadCompiledMessages();
}

TEST_F(ErrorTextTest, AFailedNewGameKeepsTheScenarioAndEmptyLists) {
  CWorldDatabase& w = world();
  const int32_t before = w.scenario_number;
  w.error_text = u"stale";
  // No scenario file exists for this number.
  EXPECT_EQ(w.NewGame(98), 0);
  EXPECT_EQ(w.scenario_number, before);
  EXPECT_TRUE(w.clanList.empty());
  EXPECT_TRUE(w.officerList.empty());
  EXPECT_NE(w.ErrorText(), u"stale");
}

TEST_F(ErrorTextTest, TheWorldResetFreesTheKeptAutosaveContext) {
  CWorldDatabase& w = world();
  w.pending_save_job = new SaveGameJob;
  w.ResetWorld(0);
  EXPECT_EQ(w.pending_save_job, nullptr);
}

}  // namespace
