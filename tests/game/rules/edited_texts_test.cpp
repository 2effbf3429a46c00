#include "game/rules/edited_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/system_test_env.h"
#include "tests/support/test_messages.h"

namespace {

using test_support::Str;

class EditedTextsTest : public PlayWorldTest {};

using Getter = const char16_t* (*)(play_data&, int32_t);
using Setter = void (*)(play_data&, int32_t, const char16_t*);

const std::u16string kLong = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrstuvwxyz";

// Each table: its getter and setter, first and last id, text length with
// the terminator, and whether it holds readings.
struct TableCase {
  const char* name;
  Getter get;
  Setter set;
  int32_t first;
  int32_t last;
  int32_t length;
  bool reading;
};

const TableCase kTables[] = {
    {"short names A", GetEditedShortNameA, SetEditedShortNameA, 0, 199, 5, false},
    {"readings A", GetEditedReadingA, SetEditedReadingA, 0, 199, 9, true},
    {"short names B", GetEditedShortNameB, SetEditedShortNameB, 0, 1999, 5, false},
    {"readings B", GetEditedReadingB, SetEditedReadingB, 0, 1999, 9, true},
    {"eight-letter names", GetEditedName8, SetEditedName8, 180, 199, 8, false},
    {"long texts 180", GetEditedLongText180, SetEditedLongText180, 180, 199, 77, false},
    {"readings 180", GetEditedReading180, SetEditedReading180, 180, 199, 17, true},
    {"names 190", GetEditedName190, SetEditedName190, 190, 239, 21, false},
    {"long names 190", GetEditedLongName190, SetEditedLongName190, 190, 239, 41, false},
    {"short names 190", GetEditedShortName190, SetEditedShortName190, 190, 239, 6, false},
    {"readings 190", GetEditedReading190, SetEditedReading190, 190, 239, 12, true},
    {"marks 190", GetEditedMark190, SetEditedMark190, 190, 239, 3, false},
};

TEST_F(EditedTextsTest, SettersCutToTheSlotLengthAndGettersKeepToTheirIds) {
  for (const TableCase& t : kTables) {
    SCOPED_TRACE(t.name);
    const std::u16string cut = kLong.substr(0, static_cast<size_t>(t.length - 1));
    for (int32_t id : {t.first, t.last}) {
      t.set(play(), id, kLong.c_str());
      EXPECT_EQ(Str(t.get(play(), id)), cut);
    }
    t.set(play(), t.first, u"x");
    EXPECT_EQ(Str(t.get(play(), t.first)), u"x");
    t.set(play(), t.first, nullptr);
    EXPECT_EQ(Str(t.get(play(), t.first)), u"");
    // Ids outside the table: the empty text, and nothing stored.
    t.set(play(), t.last + 1, u"y");
    t.set(play(), t.first - 1, u"y");
    EXPECT_EQ(Str(t.get(play(), t.last + 1)), u"");
    EXPECT_EQ(Str(t.get(play(), t.first - 1)), u"");
    EXPECT_EQ(Str(t.get(play(), t.last)), cut);
  }
}

TEST_F(EditedTextsTest, ReadingsExistOnlyInJapaneseAndChinese) {
  for (int language : {1, 2}) {
    system_test::SetLanguage(language);
    SetEditedReadingA(play(), 0, u"R");
    EXPECT_EQ(Str(GetEditedReadingA(play(), 0)), u"R");
  }
  system_test::SetLanguage(3);
  for (const TableCase& t : kTables) {
    SCOPED_TRACE(t.name);
    t.set(play(), t.first, u"E");
    if (t.reading) {
      EXPECT_EQ(Str(t.get(play(), t.first)), u"");
    } else {
      EXPECT_EQ(Str(t.get(play(), t.first)), u"E");
    }
  }
  system_test::SetLanguage(0);
  EXPECT_EQ(Str(GetEditedReadingA(play(), 0)), u"R");  // left as it was
}

TEST_F(EditedTextsTest, OfficerTextsBelongToTheirOfficerGroups) {
  struct Case {
    int32_t index;
    bool group1;
    bool group9;
  } cases[] = {{2349, false, false}, {2350, true, false}, {2399, true, false}, {2400, false, false},
               {5132, false, false}, {5133, false, true},  {6132, false, true}};
  const std::u16string cut = kLong.substr(0, 76);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    bushou* officer = world().GetBushou(c.index);
    SetOfficerText1(play(), officer, kLong.c_str());
    SetOfficerText9(play(), officer, kLong.c_str());
    EXPECT_EQ(Str(GetOfficerText1(play(), officer)), c.group1 ? cut : u"");
    EXPECT_EQ(Str(GetOfficerText9(play(), officer)), c.group9 ? cut : u"");
  }
  EXPECT_EQ(Str(GetOfficerText1(play(), world().GetBushou(2399))), Str(play().texts_a[49]));
  EXPECT_EQ(Str(GetOfficerText1(play(), nullptr)), u"");
}

TEST_F(EditedTextsTest, TraitTablesAreReadOnly) {
  play().trait_texts[0][0] = u'c';
  play().trait_names[74][0] = u'n';
  play().trait_readings[10][0] = u'r';
  EXPECT_EQ(Str(GetEditedTraitComment(play(), 180)), u"c");
  EXPECT_EQ(Str(GetEditedTraitName(play(), 254)), u"n");
  EXPECT_EQ(Str(GetEditedTraitReading(play(), 190)), u"r");
  EXPECT_EQ(Str(GetEditedTraitComment(play(), 255)), u"");
  EXPECT_EQ(Str(GetEditedTraitName(play(), 179)), u"");
  system_test::SetLanguage(3);
  EXPECT_EQ(Str(GetEditedTraitReading(play(), 190)), u"");
}

TEST_F(EditedTextsTest, SlotsFromABadSaveAreCutAtTheirLength) {
  // A save whose slots carry no terminator.
  for (char16_t& ch : play().trait_texts[5]) ch = u'q';
  for (char16_t& ch : play().texts_a[0]) ch = u'w';
  for (char16_t& ch : play().tactic_short[0]) ch = u'e';
  EXPECT_EQ(Str(GetEditedTraitComment(play(), 185)), std::u16string(40, u'q'));
  EXPECT_EQ(Str(GetOfficerText1(play(), world().GetBushou(2350))), std::u16string(76, u'w'));
  EXPECT_EQ(Str(GetEditedMark190(play(), 190)), u"ee");

  for (char16_t& ch : play().trait_names[74]) ch = u'z';
  for (char16_t& ch : play().unit_names[199]) ch = u'z';
  for (char16_t& ch : play().scenario_title) ch = u'z';
  TerminateEditedTexts(play());
  EXPECT_EQ(play().trait_names[74][4], 0);
  EXPECT_EQ(play().unit_names[199][40], 0);
  EXPECT_EQ(play().scenario_title[11], 0);
  EXPECT_EQ(play().scenario_title[10], u'z');
}

TEST_F(EditedTextsTest, TitleChangesOnlyForDownloadableScenariosWithATable) {
  play().scenario_title[0] = u'T';
  for (int32_t number : {-1, 39, 40, 99, 100}) {
    play().scenario_number = number;
    RefreshTitle(play());  // no title table exists for any of them here
    EXPECT_EQ(Str(play().scenario_title), u"T") << number;
  }
}

}  // namespace
