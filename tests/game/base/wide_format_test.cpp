#include "game/base/wide_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "lib/qwinsys/qd3dapp.h"

namespace {

std::string Utf8(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

TEST(FormatWideTest, Conversions) {
  qd3dapp::SetLanguageFlags(1);
  char16_t buffer[256];
  auto check = [&](int n, const std::u16string& expected) {
    EXPECT_EQ(n, static_cast<int>(expected.size())) << Utf8(expected);
    EXPECT_EQ(std::u16string(buffer), expected) << Utf8(expected);
  };
  check(FormatWide(buffer, 256, u"%d|%5d|%-4d|%05d|%+d", -12, 34, 5, 42, 7), u"-12|   34|5   |00042|+7");
  check(FormatWide(buffer, 256, u"%u %x %X %#o", 4000000000u, 255, 255, 8), u"4000000000 ff FF 010");
  check(FormatWide(buffer, 256, u"%lld %I64d %zu %hd %hhu", -9000000000LL, 9000000000LL, size_t{3}, 70000, 300),
        u"-9000000000 9000000000 3 4464 44");
  check(FormatWide(buffer, 256, u"%.2f %e %g", 3.14159, 1000.0, 0.5), u"3.14 1.000000e+03 0.5");
  check(FormatWide(buffer, 256, u"[%s] [%ls] [%6s] [%-6s] [%.3s]", u"ab", u"cd", u"ef", u"gh", u"ijklm"),
        u"[ab] [cd] [    ef] [gh    ] [ijk]");
  check(FormatWide(buffer, 256, u"%c%c %hc %C", u'\u65E5', u'A', 'b', 'c'), u"\u65E5A b c");
  check(FormatWide(buffer, 256, u"%hs %S", "\x93\xfa\x96\x7b", "x"), u"\u65E5\u672C x");
  check(FormatWide(buffer, 256, u"%*d|%-*d|%.*s", 4, 1, 3, 2, 1, u"xyz"), u"   1|2  |x");
  check(FormatWide(buffer, 256, u"%s %hs 100%%", static_cast<const char16_t*>(nullptr),
                   static_cast<const char*>(nullptr)),
        u"(null) (null) 100%");
}

TEST(FormatWideTest, NeverWritesPastTheCapacity) {
  char16_t buffer[8];
  for (char16_t& c : buffer) c = u'#';
  // Exactly fits: seven characters and the terminator.
  EXPECT_EQ(FormatWide(buffer, 8, u"%s", u"1234567"), 7);
  EXPECT_EQ(std::u16string(buffer), u"1234567");
  // One more: cut, terminated, reported.
  EXPECT_EQ(FormatWide(buffer, 8, u"%s%d", u"1234567", 8), -1);
  EXPECT_EQ(std::u16string(buffer), u"1234567");
  char16_t small[4] = {u'#', u'#', u'#', u'#'};
  EXPECT_EQ(FormatWide(small, 3, u"%d", 12345), -1);
  EXPECT_EQ(std::u16string(small), u"12");
  EXPECT_EQ(small[3], u'#');
  EXPECT_EQ(FormatWide(small, 0, u"x"), -1);
  EXPECT_EQ(small[0], u'1');
  EXPECT_EQ(FormatWide(nullptr, 10, u"x"), -1);
}

TEST(FormatWideTest, BadFormatsFail) {
  char16_t buffer[32];
  int n = 0;
  EXPECT_EQ(FormatWide(buffer, 32, u"a%n", &n), -1);
  EXPECT_EQ(FormatWide(buffer, 32, u"a%k"), -1);
  EXPECT_EQ(FormatWide(buffer, 32, u"%*d", INT_MAX, 1), -1);
  EXPECT_EQ(FormatWide(buffer, 32, u"%999999999d", 1), -1);
  EXPECT_EQ(FormatWide(buffer, 32, nullptr), -1);
  // A lone '%' at the end is dropped.
  EXPECT_EQ(FormatWide(buffer, 32, u"ab%"), 2);
  EXPECT_EQ(std::u16string(buffer), u"ab");
}

}  // namespace
