#include "game/base/code_page.h"

#include <gtest/gtest.h>

#include <string>

#include "game/base/error_text.h"
#include "game/base/temp_string_ring.h"
#include "lib/qwinsys/qd3dapp.h"
#include "platform/win/types.h"

namespace {

TEST(CodePageTest, ByLanguage) {
  struct Case {
    uint32_t flags;
    int codePage;
    std::string locale;
  } cases[] = {
      {1, 932, "japanese_japan.932"},
      {2, 950, "chinese-traditional_taiwan.950"},
      {4, 936, "chinese-simplified_china.936"},
      {8, 1252, "english_usa.1252"},
      {0, 932, "japanese_japan.932"},
  };
  for (const Case& c : cases) {
    qd3dapp::SetLanguageFlags(c.flags);
    EXPECT_EQ(GetLanguageCodePage(), c.codePage);
    EXPECT_EQ(std::string(GetLocaleName()), c.locale);
  }
  qd3dapp::SetLanguageFlags(1);
}

TEST(CodePageTest, WholeCharacters) {
  EXPECT_EQ(WholeCharacterLength("ab\x83", 3, 932), 2);
  EXPECT_EQ(WholeCharacterLength("ab\x83\x5C", 4, 932), 4);
  EXPECT_EQ(WholeCharacterLength("ab\x83", 3, 1252), 3);
}

TEST(CodePageTest, ToWideAndBack) {
  qd3dapp::SetLanguageFlags(1);
  EXPECT_EQ(std::u16string(ToWide("\x93\xfa\x96\x7b")), u"\u65E5\u672C");
  EXPECT_EQ(std::u16string(ToWide("\xE6\x97\xA5", 65001)), u"\u65E5");
  EXPECT_EQ(std::u16string(ToWide("")), u"");
  EXPECT_EQ(std::string(ToNarrow(u"\u65E5\u672C", -1)), "\x93\xfa\x96\x7b");
  EXPECT_EQ(std::string(ToNarrow(u"caf\u00E9", 1252)), "caf\xE9");
  char buffer[8] = "xxxxxxx";
  EXPECT_EQ(ToNarrow(u"ab", -1, buffer, sizeof buffer), buffer);
  EXPECT_EQ(std::string(buffer), "ab");
  EXPECT_EQ(buffer[3], '\0');  // zeroed first
}

TEST(CodePageTest, TextsThatDoNotFitAreNeverCut) {
  qd3dapp::SetLanguageFlags(1);
  char16_t wide[4];
  EXPECT_EQ(ToWide("abc", -1, wide, 4), 3);
  EXPECT_EQ(std::u16string(wide), u"abc");
  EXPECT_EQ(ToWide("abcd", -1, wide, 4), -1);  // no room for the terminator
  EXPECT_EQ(std::u16string(wide), u"");
  EXPECT_EQ(ToWide("a", -1, wide, 0), -1);

  std::string fits(TempStringRing::kWideChars - 1, 'a');
  EXPECT_EQ(std::u16string(ToWide(fits.c_str())).size(), fits.size());
  std::string tooLong(TempStringRing::kWideChars, 'a');
  EXPECT_EQ(std::u16string(ToWide(tooLong.c_str())), u"");

  char narrow[4];
  EXPECT_EQ(std::string(ToNarrow(u"\u65E5\u672C", -1, narrow, sizeof narrow)), "");  // needs 5 bytes
  EXPECT_EQ(std::string(ToNarrow(u"abc", -1, narrow, 0)), "");
  std::u16string longWide(TempStringRing::kNarrowBytes, u'a');
  EXPECT_EQ(std::string(ToNarrow(longWide.c_str(), -1)), "");
}

TEST(ErrorTextTest, PlatformMessages) {
  std::string out;
  GetErrorText(win::ERROR_FILE_NOT_FOUND, out);
  EXPECT_EQ(out, "The system cannot find the file specified.");
  GetErrorText(999999, out);
  EXPECT_EQ(out, "Unknown error 999999");
}

}  // namespace
