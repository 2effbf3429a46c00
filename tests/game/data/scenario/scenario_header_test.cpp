// The texts and values a scenario header offers the scenario selection.

#include <gtest/gtest.h>

#include <memory>

#include "game/data/scenario/scenario_data.h"
#include "tests/support/test_messages.h"

namespace {

using test_support::Msg;
using test_support::Str;

class ScenarioHeaderTest : public test_support::MessageWorldTest {};

TEST_F(ScenarioHeaderTest, ScenarioHeaderTextsAndValues) {
  auto header = std::make_unique<z26archive::ScenarioDataHeader>();
  header->scenario_number = 5;
  header->title_index = 24;
  header->groups[1][0] = 69;
  header->groups[1][1] = 70;
  EXPECT_EQ(Str(header->GetDescriptionText()), Msg(15046 + 24));
  EXPECT_EQ(Str(header->GetInfoText(0)), Msg(14943 + 69));
  EXPECT_EQ(Str(header->GetInfoText(1)), u"");
  EXPECT_EQ(Str(header->GetInfoText(4)), u"");
  header->title_index = 25;
  EXPECT_EQ(Str(header->GetDescriptionText()), u"");
  // A downloadable scenario carries its own texts.
  header->scenario_number = 40;
  header->description[0] = u'D';
  header->info[3][0] = u'I';
  EXPECT_EQ(Str(header->GetDescriptionText()), u"D");
  EXPECT_EQ(Str(header->GetInfoText(3)), u"I");
  EXPECT_EQ(Str(header->GetInfoText(4)), u"");

  header->groups[0][2] = 147;
  header->groups[0][3] = 148;
  EXPECT_EQ(header->GetClan(2), world().GetDaimyou(147));
  EXPECT_EQ(header->GetClan(3), nullptr);
  EXPECT_EQ(header->GetClan(4), nullptr);
  header->flags[1] = 0xFF;
  EXPECT_EQ(header->GetFlag(1), -1);
  EXPECT_EQ(header->GetFlag(0), 1);
  EXPECT_EQ(header->GetFlag(4), -1);
  header->category = 2;
  EXPECT_EQ(header->IsCategory2OrFlagged(), 1);
  header->category = 1;
  EXPECT_EQ(header->IsCategory2OrFlagged(), 0);
  header->flag_e = 1;
  EXPECT_EQ(header->IsCategory2OrFlagged(), 1);
}

TEST(ScenarioHeaderCategoryTest, TheMainCategoriesAreOneToThree) {
  auto header = std::make_unique<z26archive::ScenarioDataHeader>();
  const bool main[6] = {false, true, true, true, false, false};
  for (uint8_t c = 0; c < 6; ++c) {
    header->category = c;
    EXPECT_EQ(header->GetCategory(), c);
    EXPECT_EQ(header->IsMainCategory(), main[c]) << int{c};
    EXPECT_EQ(header->IsCategory3(), c == 3);
  }
}

}  // namespace
