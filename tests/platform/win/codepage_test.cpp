#include "platform/win/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace win;

std::u16string ToWide(uint32_t cp, const std::string& s) {
  int n = MultiByteToWideChar(cp, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::u16string out(static_cast<size_t>(n), u'\0');
  if (n) MultiByteToWideChar(cp, s.data(), static_cast<int>(s.size()), out.data(), n);
  return out;
}

std::string ToNarrow(uint32_t cp, const std::u16string& s) {
  int n = WideCharToMultiByte(cp, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::string out(static_cast<size_t>(n), '\0');
  if (n) WideCharToMultiByte(cp, s.data(), static_cast<int>(s.size()), out.data(), n);
  return out;
}

TEST(CodePage, RoundTripsTheGameLanguages) {
  struct Case {
    uint32_t cp;
    std::u16string text;
  } cases[] = {
      {932, u"武将と城\\"},  // the trailing backslash stays a backslash in 932
      {950, u"武將"},
      {936, u"武将"},
      {1252, u"Café"},
      {65001, u"城 ok"},
  };
  for (const Case& c : cases) {
    std::string narrow = ToNarrow(c.cp, c.text);
    EXPECT_FALSE(narrow.empty()) << c.cp;
    EXPECT_EQ(ToWide(c.cp, narrow), c.text) << c.cp;
  }
}

TEST(CodePage, ShiftJisTrailByteIsNotABackslash) {
  // "ソ" is 0x83 0x5C in code page 932: its second byte equals '\'.
  std::string so = ToNarrow(932, u"ソ");
  ASSERT_EQ(so.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(so[1]), 0x5C);
  EXPECT_TRUE(IsDBCSLeadByteEx(932, static_cast<uint8_t>(so[0])));
  EXPECT_FALSE(IsDBCSLeadByteEx(932, 'A'));
  EXPECT_FALSE(IsDBCSLeadByteEx(1252, 0x83));
}

TEST(CodePage, TerminatorAndBadInput) {
  char16_t out[8];
  EXPECT_EQ(MultiByteToWideChar(932, "ab", -1, out, 8), 3) << "counts the terminator";
  EXPECT_EQ(out[2], u'\0');
  EXPECT_EQ(MultiByteToWideChar(932, "abcdef", -1, out, 2), 0) << "no room";
  EXPECT_EQ(MultiByteToWideChar(12345, "a", 1, out, 8), 0) << "unknown code page";
  // A lone lead byte is replaced, never read past.
  std::string broken = "a\x83";
  std::u16string w = ToWide(932, broken);
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0], u'a');
  EXPECT_EQ(w[1], u'\uFFFD');
  EXPECT_EQ(ToNarrow(1252, u"城"), "?");
}

TEST(CodePage, Utf8EdgeConversions) {
  EXPECT_EQ(Utf16ToUtf8(u"a\U0001F600"), "a\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf8ToUtf16("a\xF0\x9F\x98\x80"), u"a\U0001F600");
  EXPECT_EQ(Utf8ToUtf16("\xC3"), u"\uFFFD");
  std::u16string lone(1, static_cast<char16_t>(0xD800));
  EXPECT_EQ(Utf16ToUtf8(lone), "\xEF\xBF\xBD");
}

}  // namespace
