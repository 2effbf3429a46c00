#include "game/system/msg_tag_expander.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/random.h"
#include "game/system/world_link.h"
#include "tests/game/system/message_script_fixture.h"

namespace script_test {
namespace {

using E = MsgTagExpander;

TEST_F(ScriptTest, ResetStoresEachGroupsNoneValue) {
  MsgTagExpander fresh;
  EXPECT_EQ(fresh.GetSlot(E::kNumber, 0), 0);  // constructed zeroed, not reset
  struct Case {
    E::Group group;
    int32_t none;
  };
  const Case cases[] = {{E::kNumber, -1},     {E::kOfficer, -1}, {E::kCastle, 350}, {E::kClan, 148},
                        {E::kCorps, 350},     {E::kUnit, 700},   {E::kOldProvince, 72}, {E::kKind10, -1},
                        {E::kProvince, -1},   {E::kTribe, -1},   {E::kKind21, -1}};
  expander_->alt_colour = 1;
  expander_->Reset();
  for (const Case& c : cases) {
    for (int n = 0; n < 10; ++n) EXPECT_EQ(expander_->GetSlot(c.group, n), c.none) << c.group << " " << n;
  }
  EXPECT_EQ(expander_->GetSlot(E::kNamePair, 3), 0);  // name pairs are not reset
  EXPECT_EQ(expander_->alt_colour, 0);
  EXPECT_EQ(std::u16string(expander_->GetStringSlot(4)), u"");
}

TEST_F(ScriptTest, SettersKeepToTheirSlots) {
  expander_->SetNumber(5, 9);
  expander_->SetNumber(6, 10);
  expander_->SetNumber(7, -1);
  EXPECT_EQ(expander_->GetSlot(E::kNumber, 9), 5);
  EXPECT_EQ(expander_->GetSlot(E::kNumber, 10), 0);  // numbers read 0 past slot 9
  expander_->SetNumber5(1, 2, 3, 4, 5);
  EXPECT_EQ(expander_->GetSlot(E::kNumber, 4), 5);

  expander_->SetClan(nullptr, 3);
  EXPECT_EQ(expander_->GetSlot(E::kClan, 3), 148);
  expander_->SetCastleIndex(12, 2);
  expander_->SetCastleIndex(13, 10);
  EXPECT_EQ(expander_->GetSlot(E::kCastle, 2), 12);
  EXPECT_EQ(expander_->GetSlot(E::kCastle, 10), 350);
  expander_->SetBushouIndices(10, 11, 12, 13, 14);
  expander_->SetBushou(nullptr, 1);
  EXPECT_EQ(expander_->GetSlot(E::kOfficer, 0), 10);
  EXPECT_EQ(expander_->GetSlot(E::kOfficer, 1), -1);
  expander_->SetUnitIndex(3, 0);
  expander_->SetUnit5(nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(expander_->GetSlot(E::kUnit, 0), 700);
  expander_->SetKind21(nullptr, 0);  // an invalid record keeps the slot
  EXPECT_EQ(expander_->GetSlot(E::kKind21, 0), -1);

  const std::u16string longText(300, u'k');
  expander_->SetString(longText.c_str(), 0);
  EXPECT_EQ(std::u16string(expander_->GetStringSlot(0)), longText.substr(0, 127));
  expander_->SetString(nullptr, 0);
  EXPECT_EQ(std::u16string(expander_->GetStringSlot(0)), u"");
  expander_->SetString5(u"a", u"b", nullptr, u"d", u"e");
  EXPECT_EQ(std::u16string(expander_->GetStringSlot(3)), u"d");
}

TEST_F(ScriptTest, NumberAndStringTags) {
  expander_->SetNumber(-5, 0);
  expander_->SetNumber(8, 1);
  expander_->SetString(std::u16string(100, u's').c_str(), 0);
  expander_->SetString(u"\x1b" u"CAab\x1b" u"CZ", 1);
  // The expected texts are owned by the cases: a pointer into a temporary
  // string would dangle before the loop reads it.
  struct Case {
    Program program;
    std::u16string text;
  };
  Case cases[] = {
      {Program().Raw({msgcode::kValue, '2'}), u"-5"},  // a number without a field prints
      {Program().Ref('3', '4'), u"+8"},
      {Program().Ref('3', '9'), u""},  // unknown field
      {Program().Ref('<', '2'), std::u16string(63, u's')},
      {Program().Raw({msgcode::kValue, '='}), u"\x1b" u"CAab\x1b" u"CZ"},
  };
  for (Case& c : cases) {
    c.program.End();
    EXPECT_EQ(RunOne(c.program), c.text);
  }
  // As values: the string's visible units and its length.
  EXPECT_EQ(EvaluateOne(Program().Return().Ref('=', '2').End()), 2);
  EXPECT_EQ(EvaluateOne(Program().Return().Ref('=', '3').End()), 8);
}

TEST_F(ScriptTest, ObjectTagsWithoutAFieldAnswerTheirSlot) {
  expander_->SetCastleIndex(17, 0);
  expander_->SetPointer(this, 4);
  struct Case {
    uint8_t code;
    int32_t value;
  };
  const Case cases[] = {{'P', 148}, {'d', 17}, {'F', -1}, {0xAE, 4}, {0xB4, 0}, {0xA0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(EvaluateOne(Program().Return().Raw({msgcode::kValue, c.code}).End()), c.value) << int(c.code);
  }
  // With a field the world resolves the record; empty slots print nothing
  // and answer 0 without asking it.
  struct World : SystemWorldLink {
    std::vector<std::string> asked;
    int32_t ObjectTag(int32_t group, int32_t value, uint8_t selector, int32_t alt, char16_t* out) override {
      asked.push_back(std::to_string(group) + " " + std::to_string(value) + " " + std::string(1, char(selector)) +
                      " " + std::to_string(alt));
      out[0] = u'N';
      out[1] = 0;
      return 5;
    }
    int32_t FunctionTag(uint8_t selector, int32_t a, int32_t b, const void*) override {
      asked.push_back(std::string("fn ") + char(selector) + " " + std::to_string(a) + " " + std::to_string(b));
      return 1;
    }
  } world;
  SystemWorldLink* kept = &SystemWorld();
  SetSystemWorldLink(&world);
  EXPECT_EQ(RunOne(Program().Ref('F', '3').Text(u"!").End()), u"!");
  expander_->alt_colour = 1;
  EXPECT_EQ(RunOne(Program().Ref('d', '2').Text(u"!").End()), u"N!");
  EXPECT_EQ(EvaluateOne(Program().Return().Ref('d', '4').End()), 5);
  EXPECT_EQ(RunOne(Program().Function('H').Literal(3).Literal(9).Text(u"!").End()), u"1!");
  SetSystemWorldLink(kept);
  EXPECT_EQ(world.asked, (std::vector<std::string>{"3 17 2 1", "3 17 4 1", "fn H 3 9"}));
}

TEST_F(ScriptTest, FunctionsReadTheirOperands) {
  // The fixed seed gives the same draw on every run.
  expander_->SetRandomSeed(1, 2, 3, 4);
  expander_->use_fixed_seed = 1;
  Program p;
  p.Function(msgcode::kFunctionRandom).Literal(1000).End();
  const std::u16string first = RunOne(p);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(RunOne(p), first);
  expander_->use_fixed_seed = 0;
  // Two-operand functions take both; the text after them still prints.
  EXPECT_EQ(RunOne(Program().Function('4').Literal(1).Literal(2).Text(u"!").End()), u"0!");
  EXPECT_EQ(RunOne(Program().Function('=').Literal(1).Literal(2).Text(u"!").End()), u"0!");
  // A function in a skipped condition reads its operands and draws nothing.
  SetRandomSeed(99);
  RunOne(Program().If().Literal(0).Join('&').Function(msgcode::kFunctionRandom).Literal(9).Text(u"x").End().End());
  EXPECT_EQ(GetRandomSeed(), 99u);
}

TEST_F(ScriptTest, ExpandWithArgsFillsNumbersAndTexts) {
  expander_->SetNumber(3, 7);
  MsgArgs none;
  EXPECT_EQ(std::u16string(expander_->ExpandWithArgs(UINT32_MAX, none, 0)), u"");
  EXPECT_EQ(expander_->GetSlot(E::kNumber, 7), 3);  // untouched
  Load({{12, Program().Ref('2', '2').Text(u"/").Ref('<', '2').Text(u"/").Ref('7', '2').End().bytes()}});
  MsgArgs args;
  args.numbers[0] = 41;
  args.texts[0] = u"text";
  EXPECT_EQ(std::u16string(expander_->ExpandWithArgs(12, args, 1)), u"41/text/-1");
  EXPECT_EQ(expander_->alt_colour, 1);
}

}  // namespace
}  // namespace script_test
