#include "game/system/system_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/system_test_env.h"

namespace {

std::u16string Msg(int n) { return GetSystemMessage(n); }

TEST(SystemMessagesTest, EveryLanguageHasItsTable) {
  system_test::SetLanguage(0);
  EXPECT_EQ(Msg(42),
            u"不正なプレイ記録です。ファイルが破損している可能性があります。\nまた、他のユーザーのプレイ記録を読み込むことはできません。");
  EXPECT_EQ(Msg(5), u"指定されたモード (%d x %d x %d) は使用できません。\n");
  EXPECT_EQ(Msg(48), u"PlayStation└Networkにサインインして\n再度お試しください");
  system_test::SetLanguage(1);
  EXPECT_EQ(Msg(36), u"程式錯誤 %x\n");
  EXPECT_EQ(Msg(13), u"%s: 無法取得版本。\n");
  system_test::SetLanguage(2);
  EXPECT_EQ(Msg(4), u"未满足优化渲染引擎模式(VS_%u_%u,PS_%u_%u)的所需环境。\n");
  EXPECT_EQ(Msg(33), u"纹理格式[%s]无法使用。\n");
  for (int language = 0; language < 3; ++language) {
    system_test::SetLanguage(language);
    for (int n = 0; n < 69; ++n) {
      if (n == 44 || n == 60) continue;
      EXPECT_FALSE(Msg(n).empty()) << language << " " << n;
    }
    EXPECT_TRUE(Msg(69).empty());
    EXPECT_TRUE(Msg(70).empty());
    EXPECT_TRUE(Msg(-1).empty());
  }
}

TEST(SystemMessagesTest, FormatRowsKeepTheirConversions) {
  auto conversions = [](const std::u16string& s) {
    std::u16string c;
    for (size_t i = 0; i + 1 < s.size(); ++i) {
      if (s[i] == u'%') c += s.substr(i, 2);
    }
    return c;
  };
  for (int n : {4, 5, 13, 33, 36}) {
    system_test::SetLanguage(0);
    const std::u16string japanese = conversions(Msg(n));
    for (int language : {1, 2}) {
      system_test::SetLanguage(language);
      EXPECT_EQ(conversions(Msg(n)), japanese) << n;
    }
  }
}

TEST(SystemMessagesTest, EnglishHasNone) {
  system_test::SetLanguage(3);
  for (int n = 0; n < 70; ++n) EXPECT_TRUE(Msg(n).empty()) << n;
  system_test::SetLanguage(0);
}

}  // namespace
