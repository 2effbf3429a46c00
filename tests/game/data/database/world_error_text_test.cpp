// Load and save error texts, the read frame's failure path and the
// autosave context that a reset ends.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/data/records/daimyou.h"
#include "game/data/save/world_load.h"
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
    w.errorText = u"old text";
    w.SetLoadError(c.code, nullptr, c.flag);
    EXPECT_EQ(w.ErrorText(), c.expected) << c.code;
  }
}

TEST_F(ErrorTextTest, AFailedNewGameKeepsTheScenarioAndEmptyLists) {
  CWorldDatabase& w = world();
  const int32_t before = w.scenario_number;
  w.errorText = u"stale";
  // No scenario file exists for this number.
  EXPECT_EQ(w.NewGame(98), 0);
  EXPECT_EQ(w.scenario_number, before);
  EXPECT_TRUE(w.clanList.empty());
  EXPECT_TRUE(w.officerList.empty());
  EXPECT_NE(w.ErrorText(), u"stale");
}

TEST_F(ErrorTextTest, TheWorldResetFreesTheKeptAutosaveContext) {
  CWorldDatabase& w = world();
  w.autosaveContext = new LoadContext;
  w.ResetWorld(0);
  EXPECT_EQ(w.autosaveContext, nullptr);
}

}  // namespace
