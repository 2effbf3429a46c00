#include "game/system/message_script.h"

#include <gtest/gtest.h>

#include "game/base/random.h"
#include "tests/game/system/message_script_fixture.h"

namespace script_test {
namespace {

using namespace msgcode;

TEST_F(ScriptTest, TextModePrintsUnitsAndByteModeIgnoresPrintableBytes) {
  Program p;
  p.Raw({0x41, 0x42}).Raw({0x07, 0x07, 0x01, 0x41, 0x00, 0x42, 0x00, 0x07, 0x07, 0x02}).End();
  EXPECT_EQ(RunOne(p), u"AB");
  // A lone 07 07 in text mode that is not followed by 02 is an ordinary unit.
  Program q;
  q.Text(u"\u0707x").End();
  EXPECT_EQ(RunOne(q), u"\u0707x");
}

TEST_F(ScriptTest, ExpressionsRunLeftToRightInUnsignedArithmetic) {
  struct Case {
    Program program;
    int32_t value;
  };
  Case cases[] = {
      {Program().Return().Literal(7).Op('-').Literal(9).Op('/').Literal(2), 2147483647},
      {Program().Return().Literal(2).Op('+').Literal(3).Op('*').Literal(4), 20},
      {Program().Return().Literal(17).Op('%').Literal(5), 2},
      {Program().Return().Literal(17).Op('/').Literal(0), 17},  // division by zero keeps v
      {Program().Return().Literal(17).Op('%').Literal(0), 17},
      {Program().Return().Literal(17).Op('?').Literal(3), 17},  // unknown operator
      {Program().Return().Literal(4294967295u), -1},           // all bits set
  };
  for (Case& c : cases) {
    c.program.End();
    EXPECT_EQ(EvaluateOne(c.program), c.value);
  }
}

TEST_F(ScriptTest, ConditionsCompareSigned) {
  struct Case {
    uint64_t a;
    char op;
    uint64_t c;
    bool expected;
  };
  const Case cases[] = {
      {4294967295u, '<', 0, true}, {3, '!', 4, true}, {3, '=', 3, true},  {5, '>', 4, true},
      {4, '{', 4, true},           {4, '}', 5, false}, {4, '?', 4, false},
  };
  for (const Case& c : cases) {
    Program p;
    p.If().Literal(c.a).Compare(c.op).Literal(c.c).Text(u"T").End().Text(u"F").End();
    EXPECT_EQ(RunOne(p), c.expected ? u"T" : u"F") << c.a << c.op << c.c;
  }
}

TEST_F(ScriptTest, AndAfterFalseSkipsTheNextConditionWithoutEvaluatingIt) {
  // percent(50) advances the game's generator when it is evaluated.
  for (int first : {0, 1}) {
    Program p;
    p.If().Literal(first).Join('&').Function(kFunctionPercent).Literal(50).Text(u"T").End().End();
    SetRandomSeed(12345);
    RunOne(p);
    EXPECT_EQ(GetRandomSeed() != 12345u, first == 1);
  }
  // "|" after true skips, after false evaluates.
  Program q;
  q.If().Literal(0).Join('|').Literal(1).Join('&').Literal(0).Text(u"T").End().Text(u"F").End();
  EXPECT_EQ(RunOne(q), u"F");
}

TEST_F(ScriptTest, SelectRunsTheChosenAlternative) {
  struct Case {
    int count;
    uint32_t value;
    const char16_t* expected;
  };
  const Case cases[] = {{3, 7, u"c"}, {3, 0, u"a"}, {3, 1, u"b"}, {0, 2, u"c"}};
  for (const Case& c : cases) {
    Program p;
    p.Command(kSelect);
    // Without a count the value must not start with "%" (it would be read
    // as the count).
    if (c.count != 0) p.Raw("%" + std::to_string(c.count)).Literal(c.value);
    else p.Raw(std::to_string(c.value));
    p.Text(u"a").End().Text(u"b").End().Text(u"c").End();
    EXPECT_EQ(RunOne(p), c.expected) << c.count << " " << c.value;
  }
}

TEST_F(ScriptTest, CallsReturnToTheCallerAndTheThousandAndFirstIsSkipped) {
  Program caller;
  for (int i = 0; i < 1001; ++i) caller.Call(1);
  caller.Text(u"E").End();
  Load({{0, caller.bytes()}, {1, Program().Text(u"x").End().bytes()}});
  const std::u16string out = expander_->Run(0);
  EXPECT_EQ(out, std::u16string(1000, u'x') + u"E");
  // Runs clear the count: the next run calls again.
  EXPECT_EQ(std::u16string(expander_->Run(0)).size(), 1001u);
}

TEST_F(ScriptTest, CallsAcrossSegmentsAndReturnValues) {
  Load({{0, Program().Text(u"<").Call(20003).Text(u">").End().bytes()},
        {20003, Program().Text(u"mid").Return().Literal(42).End().bytes()},
        {5, Program().Command(kJump).Id(20003).Text(u"never").End().bytes()}});
  EXPECT_EQ(std::u16string(expander_->Run(0)), u"<mid>");
  EXPECT_EQ(expander_->Evaluate(20003), 42);
  EXPECT_EQ(std::u16string(expander_->Run(5)), u"mid");
}

TEST_F(ScriptTest, OutputStopsAt2047Units) {
  Program p;
  p.Text(std::u16string(3000, u'a')).End();
  const std::u16string out = RunOne(p);
  EXPECT_EQ(out.size(), 2047u);
  EXPECT_TRUE(expander_->IsStopped());
}

TEST_F(ScriptTest, ValueOutputPrintsLiteralsAndTags) {
  // A value output prints the text of its tags; when no tag wrote, the value
  // as an unsigned number (codes of group 12 read nothing).
  EXPECT_EQ(RunOne(Program().Raw({kValue, 0xB4}).Op('+').Literal(123).End()), u"123");
  EXPECT_EQ(RunOne(Program().Raw({kValue, 0xB4}).Op('-').Literal(1).End()), u"4294967295");
  expander_->SetNumber(-5, 0);
  EXPECT_EQ(RunOne(Program().Ref('2', '4').End()), u"-5");
  EXPECT_EQ(RunOne(Program().Ref('2', '2').End()), u"-5");
  EXPECT_EQ(RunOne(Program().Ref('2', '3').End()), u"");  // prints nothing
  expander_->SetNumber(0, 0);
  EXPECT_EQ(RunOne(Program().Ref('2', '4').End()), u"+0");
  expander_->SetNumber(120, 1);
  EXPECT_EQ(RunOne(Program().Ref('3', '3').Op('+').Literal(3).End()), u"");  // the tag cleared the text
  EXPECT_EQ(RunOne(Program().Ref('3', '2').Op('+').Literal(3).End()), u"120");  // its text wins
  const std::u16string r = RunOne(Program().Function(kFunctionPercent).Literal(50).End());
  EXPECT_TRUE(r == u"0" || r == u"1") << std::string(r.begin(), r.end());
}

TEST_F(ScriptTest, ControlBytesAndEscapes) {
  Program p;
  p.Raw({0x0A, 0x09, 0x08, 0x1B, 'C', 'A', 0x1B, 'H', 0x1B, 'E', 'x', 0x1B, 'V', 0x1B, 'Q', 0x0B}).End();
  EXPECT_EQ(RunOne(p), std::u16string(u"\n\t\b\x1b" u"CA\x1b" u"V"));
}

TEST_F(ScriptTest, SetVariableStoresNumbersAndTexts) {
  Program p;
  p.Command(kSet).Raw({kValue, '5'}).Literal(40).Op('+').Literal(2);
  p.Command(kSet).Raw({kValue, 'G'}).Literal(7);
  p.Command(kSet).Raw({kValue, '='}).Ref('<', '2');  // string slot 1 = string slot 0
  p.Command(kSet).Raw({kValue, 0xAA}).Literal(1);     // pointers cannot be set
  p.Ref('5', '2').End();
  expander_->SetString(u"name", 0);
  EXPECT_EQ(RunOne(p), u"42");
  EXPECT_EQ(expander_->GetSlot(MsgTagExpander::kOfficer, 1), 7);
  EXPECT_EQ(std::u16string(expander_->GetStringSlot(1)), u"name");
  EXPECT_EQ(expander_->GetPointerSlot(0), nullptr);
}

TEST_F(ScriptTest, FlowTokensPairUp) {
  // "} else if" and "else {" read as one token each.
  Program p;
  p.If().Literal(0).Text(u"a").End();
  p.Token(kTokenClose).Token(kTokenElse).Token(kTokenIf).Literal(1).Text(u"b").End();
  EXPECT_EQ(RunOne(p), u"b");
  Program q;
  q.If().Literal(1).Token(kTokenOpen).Text(u"a").Token(kTokenClose).Text(u"b").End();
  EXPECT_EQ(RunOne(q), u"ab");
  // A 05 that starts no token stops the run.
  EXPECT_EQ(RunOne(Program().Text(u"a").Raw({kFlow, 0x41}).Text(u"b").End()), u"a");
  // Nested regions are skipped whole.
  Program r;
  r.If().Literal(0).If().Literal(1).Text(u"x").End().Text(u"y").End().Text(u"z").End();
  EXPECT_EQ(RunOne(r), u"z");
}

TEST_F(ScriptTest, MissingMessagesAndSegmentsGiveTheEmptyText) {
  Load({{0, Program().Text(u"zero").End().bytes()}, {3, Program().Text(u"three").End().bytes()}});
  EXPECT_EQ(std::u16string(expander_->Run(3)), u"three");
  EXPECT_EQ(std::u16string(expander_->Run(1)), u"");  // an empty program
  EXPECT_EQ(std::u16string(expander_->Run(4)), u"");  // past the entry count
  EXPECT_TRUE(expander_->IsStopped());
  EXPECT_EQ(std::u16string(expander_->Run(50000)), u"");  // no such segment
  EXPECT_EQ(std::u16string(expander_->Run(2000000)), u"");
  EXPECT_EQ(expander_->SelectMessage(2000000), 0u);
  EXPECT_EQ(std::u16string(expander_->Run(0)), u"zero");
}

TEST_F(ScriptTest, ReadingStopsAtTheEndOfTheSegment) {
  // A text run that never switches back, and operands cut short, run into
  // the end of the segment: the run ends there with what it printed.
  Bytes segment = {1, 0, 0, 0, 8, 0, 0, 0, 0x07, 0x07, 0x01, 'o', 0, 'k', 0, 'x'};
  LoadSegments({segment});
  EXPECT_EQ(std::u16string(expander_->Run(0)), u"ok");
  Bytes call = {1, 0, 0, 0, 8, 0, 0, 0, kCommand, kCall, 1};
  LoadSegments({call});
  EXPECT_EQ(std::u16string(expander_->Run(0)), u"");
  // Entry offsets past the segment, and a count larger than the table.
  Bytes bad = {200, 0, 0, 0, 0xFF, 0xFF, 0, 0};
  LoadSegments({bad});
  EXPECT_EQ(std::u16string(expander_->Run(0)), u"");
  EXPECT_EQ(std::u16string(expander_->Run(1)), u"");
}

TEST_F(ScriptTest, DeepNestingEndsTheRun) {
  Program elses;
  for (int i = 0; i < 5000; ++i) elses.Token(kTokenElse);
  elses.Text(u"x").End();
  EXPECT_EQ(RunOne(elses), u"");
  Program functions;
  functions.Raw({kValue, '2', '2'});
  for (int i = 0; i < 5000; ++i) functions.Op('+').Function(kFunctionRandom);
  functions.Literal(5).End();
  RunOne(functions);
  EXPECT_TRUE(expander_->IsStopped());
  Program ifs;
  ifs.If().Literal(0);
  for (int i = 0; i < 5000; ++i) ifs.If();
  ifs.Text(u"x").End();
  EXPECT_EQ(RunOne(ifs), u"");
}

TEST_F(ScriptTest, WithoutAFileEveryRunIsEmpty) {
  MsgTagExpander empty;
  EXPECT_FALSE(empty.LoadFile((test_support::GameHome() + "/no_such_file.bin").c_str()));
  EXPECT_EQ(std::u16string(empty.Run(0)), u"");
  EXPECT_EQ(empty.Evaluate(150425), 0);
}

}  // namespace
}  // namespace script_test
