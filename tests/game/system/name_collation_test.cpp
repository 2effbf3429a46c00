#include "game/system/name_collation.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/system_test_env.h"

namespace {

std::u16string Folded(const char16_t* text, uint32_t units = 64) {
  char16_t out[64] = {};
  FoldKana(text, out, units);
  return out;
}

class NameCollationTest : public ::testing::Test {
 protected:
  void TearDown() override { system_test::SetLanguage(0); }
};

TEST_F(NameCollationTest, FoldingTablesAndTheLongVowel) {
  // Every small, voiced and semi-voiced hiragana of the table to its
  // plain form; other units stay.
  EXPECT_EQ(Folded(u"ぁぃぅぇぉがぎぐげござじずぜぞだぢっづでど"), u"あいうえおかきくけこさしすせそたちつつてと");
  EXPECT_EQ(Folded(u"ばぱびぴぶぷべぺぼぽゃゅょゎ"), u"ははひひふふへへほほやゆよわ");
  EXPECT_EQ(Folded(u"アカ漢a"), u"アカ漢a");
  // The mark takes the vowel of the unit written before it, after that
  // unit was folded; a first mark and a mark after a unit without a vowel
  // stay.
  struct Case {
    const char16_t* text;
    const char16_t* folded;
  } cases[] = {
      {u"かー", u"かあ"}, {u"がー", u"かあ"}, {u"きー", u"きい"}, {u"ゆー", u"ゆう"}, {u"ゑー", u"ゑえ"},
      {u"をー", u"をお"}, {u"ーか", u"ーか"}, {u"んー", u"んー"}, {u"ゃー", u"やあ"}, {u"かーー", u"かああ"},
  };
  for (const Case& c : cases) EXPECT_EQ(Folded(c.text), c.folded);
  // The output is cut to its capacity.
  EXPECT_EQ(Folded(u"がぎぐ", 3), u"かき");
}

TEST_F(NameCollationTest, MarkClasses) {
  for (char16_t u : std::u16string(u"ぁぃぅぇぉっゃゅょゎ")) EXPECT_EQ(GetKanaMarkClass(u), 4);
  for (char16_t u : std::u16string(u"がぎぐげござじずぜぞだぢづでどばびぶべぼ")) EXPECT_EQ(GetKanaMarkClass(u), 1);
  for (char16_t u : std::u16string(u"ぱぴぷぺぽ")) EXPECT_EQ(GetKanaMarkClass(u), 2);
  EXPECT_EQ(GetKanaMarkClass(u'\u30FC'), 3);
  EXPECT_EQ(GetKanaMarkClass(u'か'), 0);
  EXPECT_EQ(GetKanaMarkClass(u'ガ'), 0);
}

TEST_F(NameCollationTest, JapaneseOrderFoldsFirstAndMarksBreakTies) {
  system_test::SetLanguage(0);
  // かき < がき < かぎ: the first mark difference from the end decides.
  EXPECT_TRUE(KanaLess(u"かき", u"がき"));
  EXPECT_TRUE(KanaLess(u"がき", u"かぎ"));
  EXPECT_TRUE(KanaLess(u"かき", u"かぎ"));
  EXPECT_FALSE(KanaLess(u"かぎ", u"がき"));
  EXPECT_FALSE(KanaLess(u"がき", u"かき"));
  EXPECT_FALSE(NameLess(u"かぎ", u"がき"));
  // はあ before はー: both fold to はあ, classes 0 and 3 decide.
  EXPECT_TRUE(KanaLess(u"はあ", u"はー"));
  EXPECT_FALSE(KanaLess(u"はー", u"はあ"));
  // The folded text decides before any mark: ぱ folds to は, before ひ.
  EXPECT_TRUE(KanaLess(u"ぱ", u"ひ"));
  EXPECT_TRUE(KanaLess(u"か", u"かか"));
  // Equal texts and null texts are never less.
  EXPECT_FALSE(KanaLess(u"かき", u"かき"));
  EXPECT_FALSE(KanaLess(nullptr, u"か"));
  EXPECT_FALSE(KanaLess(u"か", nullptr));
  EXPECT_TRUE(NameLess(u"かき", u"がき"));
  EXPECT_FALSE(NameGreater(u"かき", u"がき"));
  EXPECT_TRUE(NameGreater(u"がき", u"かき"));
  EXPECT_FALSE(NameGreater(u"かき", u"かき"));
}

TEST_F(NameCollationTest, OtherBuildsCompareTheFirst39Units) {
  system_test::SetLanguage(1);
  // Code-unit order: が (U+304C) sorts after か (U+304B) and before き.
  EXPECT_TRUE(NameLess(u"かき", u"がき"));
  EXPECT_TRUE(NameLess(u"がき", u"きき"));
  EXPECT_TRUE(NameLess(u"かぎ", u"がき"));  // the Japanese order puts it after
  const std::u16string stem(39, u'a');
  const std::u16string a = stem + u"b";
  const std::u16string b = stem + u"c";
  EXPECT_FALSE(NameLess(a.c_str(), b.c_str()));
  EXPECT_FALSE(NameGreater(b.c_str(), a.c_str()));
  EXPECT_TRUE(NameGreater(u"b", u"a"));
}

TEST_F(NameCollationTest, ReadingsDecideAndMarksBreakTies) {
  EXPECT_TRUE(ReadingLess(u"甲", u"乙", u"あ", u"い"));
  EXPECT_FALSE(ReadingLess(u"甲", u"乙", u"い", u"あ"));
  // Equal readings: the names' mark classes from their last units.
  EXPECT_TRUE(ReadingLess(u"かき", u"かぎ", u"x", u"x"));
  EXPECT_FALSE(ReadingLess(u"甲", u"乙", u"x", u"x"));
  EXPECT_FALSE(ReadingLess(u"甲", nullptr, u"x", u"x"));
  EXPECT_FALSE(ReadingLess(u"甲", u"乙", u"x", nullptr));
  EXPECT_FALSE(ReadingLessIfDifferent(u"甲", u"甲", u"あ", u"い"));
  EXPECT_TRUE(ReadingLessIfDifferent(u"甲", u"乙", u"あ", u"い"));
}

}  // namespace
