#include "game/system/message_tables.h"
#include "game/system/choice_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/base/log_file.h"
#include "tests/support/log_text.h"
#include "tests/support/system_test_env.h"
#include "tools/xltable/table_writer.h"

namespace {

using xltable::Bytes;

std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }
std::u16string Str(const char16_t* s) { return s; }

Bytes TextTable(const std::string& prefix, int count) {
  std::vector<std::u16string> texts;
  for (int i = 0; i < count; ++i) texts.push_back(U16(prefix + std::to_string(i)));
  Bytes block;
  std::string error;
  EXPECT_TRUE(xltable::BuildTextTable(texts, &block, &error)) << error;
  return block;
}

// Message files of the given table sizes under <home>/messages/MSG/JP.
class MessageTablesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    system_test::SetLanguage(0);
    folder_ = test_support::GameHome() + "/messages";
    Write("strdata", {TextTable("a", 10000), TextTable("b", 4099), TextTable("c", 3000), TextTable("d", 122),
                      TextTable("e", 20)});
    Write("ev_strdata", {TextTable("v", 17868)});
    testing_messages::SetBaseFolder(folder_);
  }
  static void TearDownTestSuite() {
    ReleaseStrData();
    ReleaseEvStrData();
    testing_messages::SetBaseFolder("");
  }
  void SetUp() override {
    system_test::SetLanguage(0);
    Write("strdata", {TextTable("a", 10000), TextTable("b", 4099), TextTable("c", 3000), TextTable("d", 122),
                      TextTable("e", 20)});
    LoadStrData();
    LoadEvStrData();
  }

  static void Write(const std::string& name, const std::vector<Bytes>& tables) {
    Bytes file;
    std::string error;
    ASSERT_TRUE(xltable::BuildOffsetTableFile(tables, true, &file, &error)) << error;
    ASSERT_TRUE(test_support::WriteFile(folder_ + "/MSG/JP/" + name + ".bin", file));
  }

  static inline std::string folder_;
};

TEST_F(MessageTablesTest, IdsSelectTheirTableAndEntry) {
  const struct {
    uint32_t id;
    const char* text;
  } cases[] = {{0, "a0"},         {9999, "a9999"},   {10000, ""},       {24960, "b0"},    {29059, ""},
               {29061, "v0"},     {46928, "v17867"}, {46930, "c0"},     {49929, "c2999"}, {49931, "d0"},
               {50052, "d121"},   {50054, "e0"},     {50073, "e19"}};
  // Table 1 holds entries 0..4098, so its last id has no entry here.
  for (const auto& c : cases) EXPECT_EQ(Str(GetMsgText(c.id)), U16(c.text)) << c.id;
  EXPECT_EQ(Str(GetMsgText(29058)), u"b4098");
}

TEST_F(MessageTablesTest, GapsAndOutsideIdsGiveTheEmptyText) {
  for (uint32_t id : {24959u, 29060u, 46929u, 49930u, 50053u, 50074u, 50111u, 60000u, 0xFFFFFFFFu}) {
    EXPECT_EQ(GetMsgText(id), EmptyText()) << id;
  }
  // Only a direct caller reaches the user-entered list D; without a game it
  // is empty too.
  EXPECT_EQ(GetStrDataText3(50111), EmptyText());
  EXPECT_TRUE(IsValidMsgId(49929));
  EXPECT_FALSE(IsValidMsgId(50054));
  EXPECT_FALSE(IsValidMsgId(24959));
  EXPECT_EQ(Str(GetStrDataText1(26309)), u"b1349");
  EXPECT_EQ(GetStrDataText1(24959), EmptyText());
  EXPECT_EQ(Str(GetStrDataText2ByIndex(2999)), u"c2999");
  EXPECT_EQ(GetStrDataText2ByIndex(3000), EmptyText());
}

TEST_F(MessageTablesTest, NameIdsAndReadings) {
  EXPECT_EQ(Str(GetNameIdText(8922)), u"b1349");  // message 26309
  EXPECT_EQ(Str(GetNameIdReading(8922)), u"b1350");
  EXPECT_EQ(Str(GetNameIdText(8923)), u"b1351");
  EXPECT_EQ(Str(GetNameIdText(12)), u"a12");
  EXPECT_EQ(Str(GetNameIdReading(12)), u"a3344");
  EXPECT_EQ(Str(GetNameIdText(3332)), u"a6664");
  EXPECT_EQ(Str(GetNameIdReading(3432)), u"a8001");
  EXPECT_EQ(GetNameIdText(8924), EmptyText());
  EXPECT_EQ(GetNameIdText(-1), EmptyText());
  system_test::SetLanguage(3);
  EXPECT_EQ(GetNameIdReading(8922), EmptyText());
  EXPECT_EQ(GetNameIdReading(12), EmptyText());
  EXPECT_EQ(Str(GetNameIdText(8922)), u"b1349");
}

TEST_F(MessageTablesTest, ListTexts) {
  EXPECT_EQ(Str(GetListText(9151, 3)), u"a9154");
  EXPECT_EQ(GetListText(9151, 350), EmptyText());
  EXPECT_EQ(GetListText(9151, -1), EmptyText());
  EXPECT_EQ(GetListText(9152, 0), EmptyText());  // not a list
  EXPECT_EQ(Str(GetListText(17887, 17890)), u"");  // beyond table 0 here
  EXPECT_EQ(GetListText(17887, 3), EmptyText());
  EXPECT_EQ(Str(GetListText(0, 3331)), u"a3331");
  EXPECT_EQ(GetListText(14035, 185), EmptyText());  // user list E: no game
  EXPECT_EQ(Str(GetListText(9138, 7)), u"a9145");
  EXPECT_EQ(Str(GetEvListText(3201, 2)), u"v3203");
  EXPECT_EQ(GetEvListText(3201, 14667), EmptyText());
  system_test::SetLanguage(3);
  EXPECT_EQ(GetEvListText(14000, 1), EmptyText());
}

TEST_F(MessageTablesTest, AFileOfTheWrongShapeBindsNothing) {
  Write("strdata", {TextTable("a", 10), TextTable("b", 10), TextTable("c", 10), TextTable("d", 10)});
  LoadStrData();
  EXPECT_EQ(GetMsgText(0), EmptyText());
  EXPECT_EQ(GetStrDataText1(24960), EmptyText());
  // The event file is its own.
  EXPECT_EQ(Str(GetEvStrDataText(29061)), u"v0");
  ReleaseStrData();
  EXPECT_EQ(GetMsgText(29061), EmptyText());
}

// A message file that cannot be read leaves its texts empty, and the log
// says which file and why.
TEST_F(MessageTablesTest, ADamagedFileIsNamedInTheLog) {
  OpenLogFile();
  const std::string path = folder_ + "/MSG/JP/strdata.bin";
  auto logged = [&](const std::string& what) { return ReadLogText(test_support::GameHome()).find(what) != std::string::npos; };
  // Cut short.
  std::ifstream in(path, std::ios::binary);
  const Bytes whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(whole.size(), 100u);
  ASSERT_TRUE(test_support::WriteFile(path, Bytes(whole.begin(), whole.begin() + 60)));
  LoadStrData();
  EXPECT_EQ(GetMsgText(0), EmptyText());
  EXPECT_TRUE(logged("messages: " + path + " is missing or damaged")) << ReadLogText(test_support::GameHome());
  // Missing.
  std::filesystem::remove(path);
  std::filesystem::remove(folder_ + "/MSG/JP/ev_strdata.bin");
  LoadEvStrData();
  EXPECT_TRUE(logged("messages: " + folder_ + "/MSG/JP/ev_strdata.bin is missing or damaged"));
  // One table of the five damaged: that table is named.
  Bytes broken = TextTable("d", 122);
  broken[0] = 'Y';
  Write("strdata", {TextTable("a", 10000), TextTable("b", 4099), TextTable("c", 3000), broken, TextTable("e", 20)});
  LoadStrData();
  EXPECT_EQ(Str(GetMsgText(0)), u"a0");
  EXPECT_TRUE(logged("messages: table 3 of " + path + " is damaged"));
  Write("ev_strdata", {TextTable("v", 17868)});
}

TEST_F(MessageTablesTest, FolderFollowsTheLanguage) {
  const char* folders[] = {"MSG/JP", "MSG/TC", "MSG/SC", "MSG/JP"};
  for (int language = 0; language < 4; ++language) {
    system_test::SetLanguage(language);
    EXPECT_STREQ(GetMsgFolder(), folders[language]);
  }
  system_test::SetLanguage(1);
  LoadStrData();  // no TC folder
  EXPECT_EQ(GetMsgText(0), EmptyText());
}

TEST_F(MessageTablesTest, DataFileRows) {
  InitDataMsgTables();
  EXPECT_FALSE(LoadDataMsgTable(7, 40));
  EXPECT_FALSE(LoadDataMsgTable(-1, 40));
  EXPECT_FALSE(UnloadDataMsgTable(0, 40));
  EXPECT_EQ(GetDataMsgText(0, 40, 0), EmptyText());
  EXPECT_EQ(GetDataMsgTableCount(0), 0);
  EXPECT_EQ(GetListText(15021, 30), EmptyText());  // row 0, number 30: not loaded
}

}  // namespace

// Table 1 starts at id 24960: the twelve-text run is entries 1305..1316,
// the four-text run 1317..1320.
TEST_F(MessageTablesTest, ChoiceTextsReadTheirRunAndNothingOutsideIt) {
  const struct {
    int32_t value;
    const char* text12;
    const char* text4;
  } cases[] = {{0, "b1305", "b1317"}, {3, "b1308", "b1320"}, {4, "b1309", ""},
               {11, "b1316", ""},     {12, "", ""},          {-1, "", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(Str(ChoiceText12(c.value)), U16(c.text12)) << c.value;
    EXPECT_EQ(Str(ChoiceText4(c.value)), U16(c.text4)) << c.value;
  }
}
