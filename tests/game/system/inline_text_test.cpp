#include "game/system/inline_text.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/qwinsys/pad_mode.h"
#include "tests/support/system_test_env.h"

namespace {

class InlineTextTest : public ::testing::Test {
 protected:
  void SetUp() override { system_test::SetLanguage(0); }
  void TearDown() override { system_test::SetLanguage(0); }

  std::u16string Wrap(const std::u16string& text, int32_t width, bool kinsoku, int32_t* lines,
                      uint32_t capacity = 256) {
    std::u16string out(capacity + 8, u'#');
    *lines = WrapText(text.c_str(), out.data(), capacity, width, kinsoku);
    return std::u16string(out.c_str());
  }
};

TEST_F(InlineTextTest, WrapKeepsTheLineBreakingRules) {
  struct Case {
    std::u16string text;
    int32_t width;
    bool kinsoku;
    std::u16string out;
    int32_t lines;
  };
  const Case cases[] = {
      {u"あいうえお", 6, true, u"あいう\nえお", 2},
      {u"あいう。えお", 6, true, u"あいう。\nえお", 2},   // the full stop stays on its line
      {u"あいう。えお", 6, false, u"あいう\n。えお", 2},
      {u"あい「うえ", 6, true, u"あい\n「うえ", 2},       // an opening bracket moves on
      {u"abcdef", 3, false, u"abc\ndef", 2},             // nothing follows the last break
      {u"abc\ndef", 3, false, u"abc\ndef", 2},          // the text's own newline is replaced
      {u"abc\ndef", 3, true, u"abc\ndef", 2},
      {u"ab\x1b" u"CAcd", 2, false, u"ab\x1b" u"CA\ncd", 2},  // a colour code keeps with its line
      {u"a\nb", 10, false, u"a\nb", 2},
      {u"", 4, true, u"", 1},
  };
  for (const Case& c : cases) {
    int32_t lines = 0;
    EXPECT_EQ(Wrap(c.text, c.width, c.kinsoku, &lines), c.out);
    EXPECT_EQ(lines, c.lines);
  }
  char16_t out[4];
  EXPECT_EQ(WrapText(nullptr, out, 4, 6, true), 0);
}

TEST_F(InlineTextTest, WrapAndExpandStopAtTheOutputCapacity) {
  int32_t lines = 0;
  EXPECT_EQ(Wrap(u"abcdefghij", 2, false, &lines, 6), u"ab\ncd");
  std::u16string out(16, u'#');
  EXPECT_EQ(ExpandInlineCodes(u"abcdefghij", out.data(), 4), 3u);
  EXPECT_EQ(std::u16string(out.c_str()), u"abc");
  EXPECT_EQ(out[4], u'#');
}

TEST_F(InlineTextTest, ExpandInlineCodesReplacesBracketCodes) {
  struct Case {
    std::u16string text;
    std::u16string out;
  };
  // Names come from the world's records; without them every code is empty.
  const Case cases[] = {
      {u"a[bs12]b", u"ab"},
      {u"a[zz9]b", u"ab"},
      {u"a[cuh]b[ru]c", u"abc"},
      {u"a[bs12", u"a"},  // a code without its bracket drops the rest
      {u"no codes", u"no codes"},
      {u"wide［1］", u"wide［1］"},
  };
  for (const Case& c : cases) {
    char16_t out[64];
    ExpandInlineCodes(c.text.c_str(), out, 64);
    EXPECT_EQ(std::u16string(out), c.out);
  }
}

TEST_F(InlineTextTest, CharacterClasses) {
  EXPECT_TRUE(IsWideUnit(u'あ'));
  EXPECT_FALSE(IsWideUnit(u'a'));
  EXPECT_FALSE(IsWideUnit(0xFF71));  // half-width katakana
  EXPECT_TRUE(IsWideUnit(0x7F));
  EXPECT_FALSE(IsWideChar(nullptr));
  EXPECT_TRUE(IsNewline(u"\r"));
  EXPECT_FALSE(IsNewline(nullptr));
  EXPECT_TRUE(IsIdeographicSpace(0x3000));

  struct Case {
    const char16_t* text;
    uint32_t max;
    int32_t textClass;
    bool expected;
  };
  const Case cases[] = {
      {u"abc1", 10, 1, true},   {u"ab c1", 10, 1, false}, {u"", 10, 1, true},      {u"", 10, 5, false},
      {u"ab c1", 2, 1, true},   {u"ひらがなー", 10, 2, true}, {u"カタカナ", 10, 2, false}, {u"カタカナー", 10, 3, true},
      {u"かナ", 10, 9, true},   {u"123", 10, 7, true},    {u"12a", 10, 7, false},   {u"漢字", 10, 8, true},
      {u"a漢", 10, 0, true},    {u"a 漢", 10, 4, false},  {u"?", 10, 10, true},     {u"a", 10, 12, false},
      {u"漢字", 10, 11, true},  {u"漢\u3000", 10, 11, false}, {u"\u00e9", 10, 11, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsTextOfClass(c.text, c.max, c.textClass), c.expected)
        << c.textClass << " " << std::u16string(c.text).size();
  }
}

TEST_F(InlineTextTest, CodePageDoubleBytesByLanguage) {
  EXPECT_FALSE(IsCodePageDoubleByte(u'a', 0));
  EXPECT_TRUE(IsCodePageDoubleByte(u'漢', 0));
  EXPECT_TRUE(IsCodePageDoubleByte(u'漢', 1));
  EXPECT_FALSE(IsCodePageDoubleByte(0xFF71, 1));
  system_test::SetLanguage(3);
  EXPECT_FALSE(IsCodePageDoubleByte(u'漢', 1));
  EXPECT_TRUE(IsCodePageDoubleByte(u'漢', 0));
}

TEST_F(InlineTextTest, VisibleCountsAndWidths) {
  EXPECT_EQ(CountVisibleChars(u"\x1b" u"CAab\x1b" u"CZ"), 2u);
  EXPECT_EQ(CountVisibleChars(nullptr), 0u);
  EXPECT_EQ(CountVisibleChars(u"\x1b"), 1u);  // an escape without its code counts
  EXPECT_EQ(MeasureTextUnits(u"aあ\x1b" u"CB", 24), 36u);
  EXPECT_EQ(MeasureTextUnits(u"a", 25), 12u);

  EXPECT_EQ(GetPropFontWidth(u' '), 18);
  EXPECT_EQ(GetPropFontWidth(u'W'), 47);
  EXPECT_EQ(GetPropFontWidth(u'~'), 31);
  EXPECT_EQ(GetPropFontWidth(0x3041), 36);
  EXPECT_EQ(GetPropFontWidth(0x3093), 43);
  EXPECT_EQ(GetPropFontWidth(0x30A1), 38);
  EXPECT_EQ(GetPropFontWidth(0x30F6), 33);
  EXPECT_EQ(GetPropFontWidth(0x03C9), 48);
  EXPECT_EQ(GetPropFontWidth(0xFF21), 48);
  EXPECT_EQ(GetPropFontWidth(0x4E00), 0);
  EXPECT_FALSE(IsPropFontChar(0x03AA));
}

TEST_F(InlineTextTest, ColoursAndLineTables) {
  EXPECT_EQ(GetColourLetterValue(u'7'), 7);
  EXPECT_EQ(GetColourLetterValue(u'C'), 12);
  EXPECT_EQ(GetColourLetterValue(u'a'), 36);
  EXPECT_EQ(GetColourLetterValue(u'!'), -1);
  EXPECT_EQ(GetTextColourId(GetColourLetterValue(u'A')), 237);
  EXPECT_EQ(GetTextColourId(GetColourLetterValue(u'Q')), 440);
  EXPECT_EQ(GetTextColourId(GetColourLetterValue(u'Z')), 183);
  EXPECT_EQ(GetTextColourId(0), 274);
  EXPECT_EQ(GetTextColourId(36), 0);
  EXPECT_EQ(GetLineStartForbidden(u'。'), 2);
  EXPECT_EQ(GetLineStartForbidden(u'\n'), 1);
  EXPECT_EQ(GetLineStartForbidden(0xFFE0), 2);
  EXPECT_EQ(GetLineStartForbidden(u'a'), 0);
  EXPECT_EQ(GetLineEndForbidden(u'「'), 2);
  EXPECT_EQ(GetLineEndForbidden(0xFFE5), 2);
  EXPECT_EQ(GetLineEndForbidden(u'」'), 0);
}

TEST_F(InlineTextTest, IconsFollowTheLanguage) {
  int32_t image = 0;
  int32_t flag = -1;
  EXPECT_TRUE(GetSymbolIcon(0x32A4, &image, &flag));
  EXPECT_EQ(image, 68817);
  EXPECT_EQ(flag, 1);
  EXPECT_FALSE(GetSymbolIcon(0x2560, &image, &flag));
  system_test::SetLanguage(1);
  EXPECT_TRUE(GetSymbolIcon(0x2560, &image, &flag));
  EXPECT_EQ(image, 68817);
  system_test::SetLanguage(2);
  EXPECT_TRUE(GetSymbolIcon(0xE035, &image, &flag));
  EXPECT_EQ(image, 68815);
  EXPECT_EQ(flag, 0);
  system_test::SetLanguage(3);  // English reads the Japanese column
  EXPECT_TRUE(GetSymbolIcon(0x22BF, &image, &flag));

  // Pad buttons show only while the pad drives the interface.
  system_test::SetLanguage(0);
  PadModeFlag = 0;
  EXPECT_FALSE(GetPadButtonIcon(0x3349, &image, &flag));
  PadModeFlag = 1;
  EXPECT_TRUE(GetPadButtonIcon(0x339D, &image, &flag));
  EXPECT_EQ(image, 71945);
  EXPECT_EQ(flag, 1);
  PadModeFlag = 0;
}

TEST_F(InlineTextTest, GlyphSetsAndMarkers) {
  EXPECT_EQ(GetGlyphSet(u'a', kTextFlagGlyphSetBit), 1);
  EXPECT_EQ(GetGlyphSet(u'a', kTextFlagPropFont), 2);
  EXPECT_EQ(GetGlyphSet(u'漢', kTextFlagPropFont), 0);
  EXPECT_EQ(GetGlyphSet(u'a', 0), 0);
  system_test::SetLanguage(1);
  EXPECT_EQ(GetGlyphSet(u'a', kTextFlagGlyphSetBit), 0);
  EXPECT_EQ(GetGlyphSet(u'a', kTextFlagPropFont), 1);

  EXPECT_TRUE(IsFtbTag(u"<FTB>rest", true));
  EXPECT_FALSE(IsFtbTag(u"<FTB", true));
  EXPECT_FALSE(IsFtbTag(nullptr, true));
  EXPECT_FALSE(IsFtbTag(u"<FTB>", false));  // the text system's switch is off
  EXPECT_TRUE(IsTextValidForInput(u""));
  EXPECT_FALSE(IsTextValidForInput(nullptr));
}

}  // namespace
