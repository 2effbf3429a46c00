#include "game/system/text_format.h"

#include <gtest/gtest.h>

#include <string>

#include "game/system/message_tables.h"
#include "tests/support/system_test_env.h"
#include "tools/msgc/message_compiler.h"

namespace {

std::u16string Format(int32_t outBytes, const char16_t* format, ...) {
  std::u16string out(static_cast<size_t>(outBytes) / 2 + 8, u'#');
  va_list args;
  va_start(args, format);
  FormatTextV(out.data(), outBytes, format, args);
  va_end(args);
  return std::u16string(out.c_str());
}

TEST(TextFormatTest, ConversionsAndLimits) {
  EXPECT_EQ(Format(64, u"%5d", 42), u"   42");
  EXPECT_EQ(Format(64, u"%-4d|", 7), u"7   |");
  EXPECT_EQ(Format(64, u"%x %X", 255, 1), u"ff ");  // "%X" is no conversion: formatting ends
  EXPECT_EQ(Format(64, u"a%ub", 1), u"a");
  EXPECT_EQ(Format(64, u"100%%"), u"100%");
  EXPECT_EQ(Format(64, u"%.2f", 2.5), u"2.50");
  EXPECT_EQ(Format(64, u"[%s|%ls|%3s]", u"ab", u"cd", u"e"), u"[ab|cd|  e]");
  EXPECT_EQ(Format(64, u"%ld and %hd", 5, 6), u"5 and 6");
  EXPECT_EQ(Format(64, u"%*d", 5, 6), u"");  // '*' is not taken
  EXPECT_EQ(Format(64, u"x%"), u"x");
  EXPECT_EQ(Format(64, u"%40d", 1), u"");  // a number piece holds 32 units
  EXPECT_EQ(Format(20, u"abcdefghijklmnopqrst"), u"abcdefghi");
  EXPECT_EQ(Format(10, u"ab%sc", u"xyz"), u"ab");  // the piece and terminator do not fit
  EXPECT_EQ(Format(2, u"abc"), u"");
  EXPECT_EQ(FormatText(nullptr, 10, u"x"), 0);
  char16_t out[8] = {u'z'};
  EXPECT_EQ(FormatText(out, 16, u""), 0);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(FormatText(out, 16, u"%d!", 12), 3);
}

TEST(TextFormatTest, CheckedFormatsStopAtAMismatch) {
  char16_t out[64];
  const FormatArg number[] = {FormatArg::Int(12)};
  EXPECT_EQ(FormatTextChecked(out, sizeof out, u"n=%d.", number, 1), 5);
  EXPECT_EQ(std::u16string(out), u"n=12.");
  FormatTextChecked(out, sizeof out, u"n=%s.", number, 1);  // a text where a number is given
  EXPECT_EQ(std::u16string(out), u"n=");
  FormatTextChecked(out, sizeof out, u"%d %d", number, 1);  // one argument short
  EXPECT_EQ(std::u16string(out), u"12 ");
  const FormatArg mixed[] = {FormatArg::Text(u"ab"), FormatArg::Double(0.5), FormatArg::Text(nullptr)};
  FormatTextChecked(out, sizeof out, u"%s %.1f [%s]", mixed, 3);
  EXPECT_EQ(std::u16string(out), u"ab 0.5 []");
  FormatTextChecked(out, sizeof out, u"%d", nullptr, 3);
  EXPECT_EQ(std::u16string(out), u"");
}

TEST(TextFormatTest, WideStringRoutines) {
  EXPECT_EQ(WStrLen(u"abc"), 3u);
  EXPECT_EQ(WStrLenOrZero(nullptr), 0u);

  char16_t buf[4] = {u'a', 0, u'#', u'#'};
  WStrCat(buf, 8, u"bc");  // 3 units and the terminator: 8 bytes
  EXPECT_EQ(std::u16string(buf), u"abc");
  char16_t small[4] = {u'a', 0, u'#', u'#'};
  WStrCat(small, 6, u"bc");
  EXPECT_EQ(std::u16string(small), u"a");
  EXPECT_EQ(WStrCat(nullptr, 8, u"x"), nullptr);

  char16_t dst[8] = {u'#', u'#', u'#', u'#', u'#', u'#', u'#', u'#'};
  EXPECT_EQ(WStrNCpy(dst, u"abcdef", 3), dst + 3);
  EXPECT_EQ(dst[3], u'#');  // cut without a terminator
  EXPECT_EQ(WStrNCpy(dst, u"ab", 8), dst + 3);
  EXPECT_EQ(std::u16string(dst), u"ab");
  WStrCpy(dst, u"xyz");
  EXPECT_EQ(std::u16string(dst), u"xyz");

  EXPECT_EQ(WStrNCmp(u"abc", u"abd", 2), 0);
  EXPECT_LT(WStrNCmp(u"abc", u"abd", 3), 0);
  EXPECT_GT(WStrNCmp(u"b", u"a", 3), 0);
  EXPECT_EQ(WStrNCmp(nullptr, u"a", 1), -100);
  const std::u16string a = std::u16string(39, u'x') + u"a";
  const std::u16string b = std::u16string(39, u'x') + u"b";
  EXPECT_EQ(WStrCmp40(a.c_str(), b.c_str()), 0);
  EXPECT_TRUE(WStrEquals40(a.c_str(), b.c_str()));
  EXPECT_FALSE(WStrEquals40(u"a", u"b"));

  EXPECT_EQ(std::u16string(WStrFindFrom(u"abcabc", u"ca")), u"cabc");
  EXPECT_EQ(WStrFindFrom(u"abc", u"x"), nullptr);
  EXPECT_EQ(WStrToInt(u"  -42x"), -42);
  EXPECT_EQ(WStrToInt(u"99999999999"), INT32_MAX);
  EXPECT_EQ(WStrToInt(u"x"), 0);
}

// Message tables compiled from a readable source, loaded as the game loads
// them.
class NumberTextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    system_test::SetLanguage(0);
    const std::string source = R"({"file": "strdata", "messages": [
      {"id": 24996, "text": "%d pieces"},
      {"id": 26049, "text": "even %d"}, {"id": 26050, "text": "up %d"}, {"id": 26051, "text": "down %d"},
      {"id": 25319, "text": "%d left"}, {"id": 26392, "text": "none left"},
      {"id": 26074, "text": "in %d days"}, {"id": 25341, "text": " days"}, {"id": 25468, "text": "today"},
      {"id": 25717, "text": "%s broken"}, {"id": 25326, "text": "?"},
      {"id": 26642, "text": "%d%%"}, {"id": 25417, "text": "!"},
      {"id": 25655, "text": "well"}, {"id": 25657, "text": "ill"}, {"id": 25436, "text": "type 2"}
    ]})";
    msgc::Bytes file;
    std::string error;
    ASSERT_TRUE(msgc::CompileSource(source, &file, &error)) << error;
    const std::string folder = test_support::GameHome() + "/numbers";
    ASSERT_TRUE(test_support::WriteFile(folder + "/MSG/JP/strdata.bin", file));
    testing_messages::SetBaseFolder(folder + "/");
    LoadStrData();
  }
  static void TearDownTestSuite() {
    ReleaseStrData();
    testing_messages::SetBaseFolder("");
  }
};

TEST_F(NumberTextTest, NumbersTakeTheirFormatsFromTheMessages) {
  EXPECT_EQ(std::u16string(FormatNumberText(3)), u"3 pieces");
  EXPECT_EQ(std::u16string(FormatSignedText(5)), u"+5");
  EXPECT_EQ(std::u16string(FormatSignedText(0)), u"");
  EXPECT_EQ(std::u16string(FormatSignedText(-5)), u"-5 pieces");
  EXPECT_EQ(std::u16string(FormatSignedTextZero(0)), u"0");
  EXPECT_EQ(std::u16string(FormatSignedTextZero(2)), u"+2");
  EXPECT_EQ(std::u16string(FormatBySign26049(-4)), u"down 4");
  EXPECT_EQ(std::u16string(FormatBySign26049(0)), u"even 0");
  EXPECT_EQ(std::u16string(FormatBySign26049(4)), u"up 4");
  EXPECT_EQ(std::u16string(FormatMessage25319(-1)), u"none left");
  EXPECT_EQ(std::u16string(FormatMessage25319(2)), u"2 left");
  EXPECT_EQ(std::u16string(FormatMessage26074(3)), u"in 3 days");
  EXPECT_EQ(std::u16string(FormatMessage26074(-3)), u"-3 days");
  EXPECT_EQ(std::u16string(FormatMessage26074(0)), u"today days");
  // A message whose conversion does not match its number stops there.
  EXPECT_EQ(std::u16string(FormatMessage25717(7)), u"");
  EXPECT_EQ(std::u16string(FormatMessage25717(-7)), u"today?");
  EXPECT_EQ(std::u16string(FormatMessage26642(40)), u"40%");
  EXPECT_EQ(std::u16string(FormatMessage26638(40)), u"");
  char16_t out[2048];
  EXPECT_EQ(std::u16string(AppendSuffixText(out, u"done")), u"done!");
  EXPECT_EQ(std::u16string(ConcatText(u"a", u"b")), u"ab");
  EXPECT_EQ(std::u16string(ParenText(u"a")), u"(a)");
  char16_t small[4];
  EXPECT_EQ(std::u16string(FormatIntText(12345, 4, small)), u"");  // does not fit
  EXPECT_EQ(std::u16string(FormatIntText(123, 4, small)), u"123");
}

TEST_F(NumberTextTest, FixedLists) {
  EXPECT_EQ(std::u16string(GetConditionText(0)), u"well");
  EXPECT_EQ(std::u16string(GetConditionText(2)), u"ill");
  EXPECT_EQ(std::u16string(GetConditionText(3)), u"");
  EXPECT_EQ(std::u16string(GetTypeNameText(2)), u"type 2");
  EXPECT_EQ(std::u16string(GetTypeNameText(8)), u"");
  EXPECT_EQ(std::u16string(GetListText12(0)), u"");
  EXPECT_EQ(std::u16string(GetListText12(11)), u"");
  EXPECT_EQ(std::u16string(GetVoiceText(12)), u"");
  EXPECT_EQ(GetTextStyleIndex(), 2);
  EXPECT_TRUE(IsJapaneseOrEnglish());
  EXPECT_FALSE(IsTextStyleFlag());
}

}  // namespace
