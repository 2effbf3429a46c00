// The table of log kinds as game data: the sample's table and texts, the
// log-kind compiler that writes them, the reader that loads them, and the
// texts a log record is given from them.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/base/log_file.h"
#include "game/data/database/log_data.h"
#include "game/data/database/world_database.h"
#include "game/data/records/play_data.h"
#include "game/system/msg_tag_expander.h"
#include "tests/support/log_text.h"
#include "tests/support/test_world.h"
#include "tools/logkinds/log_kind_compiler.h"
#include "tools/msgc/message_compiler.h"

#ifndef ZORA26_SAMPLE_FOLDER
#define ZORA26_SAMPLE_FOLDER ""
#endif

namespace {

std::string SamplePath(const char* name) { return std::string(ZORA26_SAMPLE_FOLDER) + "/" + name; }

class LogKindTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldHome();
    WorldTest::SetUp();
    world().play_data->current_date = GameDate(1560, 4, 1, 0);
  }
  void TearDown() override {
    ClearLogKindTable();
    MsgTagExpander::GetInstance().AttachImage(nullptr, 0);
    WorldTest::TearDown();
  }
  // A table and its texts from a source, loaded as the game loads them.
  static void UseSource(const std::string& source) {
    logkinds::Bytes table;
    std::string messages, error;
    ASSERT_TRUE(logkinds::CompileLogKinds(source, &table, &messages, &error)) << error;
    msgc::Bytes compiled;
    ASSERT_TRUE(msgc::CompileSource(messages, &compiled, &error)) << error;
    const std::string folder = WorldHome() + "/log_kinds";
    ASSERT_TRUE(test_support::WriteFile(folder + "/LogKindTable.bin", table));
    ASSERT_TRUE(test_support::WriteFile(folder + "/msggame.bin", compiled));
    ASSERT_TRUE(LoadLogKindTable((folder + "/LogKindTable.bin").c_str()));
    ASSERT_TRUE(MsgTagExpander::GetInstance().LoadFile((folder + "/msggame.bin").c_str()));
  }
};

// The sample's table has every row the game's table has: 575 kinds, each
// with a category and a text, 286 with priority, 387 going to the notice
// list and five kept; the rows the rules rely on as they stand.
TEST_F(LogKindTest, TheSampleTableIsWhole) {
  ASSERT_TRUE(LoadLogKindTable(SamplePath("PARAM/LogKindTable.bin").c_str()));
  int32_t uncategorised = 0, texted = 0, priority = 0, notice = 0;
  std::vector<int32_t> kept;
  std::set<int32_t> categories;
  for (int32_t kind = 0; kind < kLogKinds; ++kind) {
    const LogKindRow& row = GetLogKindRow(kind);
    uncategorised += row.category == -1 ? 1 : 0;
    if (row.category != -1) categories.insert(row.category);
    texted += row.first_text != -1 || row.second_text != -1 ? 1 : 0;
    priority += row.priority != 0 ? 1 : 0;
    notice += row.notice != 0 ? 1 : 0;
    if (row.keep != 0) kept.push_back(kind);
    EXPECT_EQ(row.style, 4) << kind;
  }
  EXPECT_EQ(uncategorised, 0);
  EXPECT_EQ(texted, 575);
  EXPECT_EQ(priority, 286);
  EXPECT_EQ(notice, 387);
  EXPECT_EQ(kept, (std::vector<int32_t>{99, 223, 224, 246, 247}));
  EXPECT_EQ(categories, (std::set<int32_t>{0, 1, 2, 3, 4, 6, 7}));

  struct Telling {
    int32_t kind, category, first, extra, link, displayA;
    bool priority, notice;
  } rows[] = {
      {0, 6, 80399, -1, -1, -1, true, true},     {5, 6, 80411, 66460, 0, 228, true, true},
      {131, 4, 63101, -1, -1, -1, false, false}, {132, 4, 63102, -1, -1, -1, false, false},
      {205, 0, 63916, -1, -1, -1, false, false}, {250, 0, 64045, -1, -1, -1, false, false},
      {258, 0, 80973, -1, -1, -1, false, false}, {259, 0, 64194, -1, -1, -1, false, true},
  };
  for (const Telling& t : rows) {
    const LogKindRow& row = GetLogKindRow(t.kind);
    EXPECT_EQ(row.category, t.category) << t.kind;
    EXPECT_EQ(row.first_text, t.first) << t.kind;
    EXPECT_EQ(row.extra_message, t.extra) << t.kind;
    EXPECT_EQ(row.link_kind, t.link) << t.kind;
    EXPECT_EQ(row.display_a, t.displayA) << t.kind;
    EXPECT_EQ(row.priority != 0, t.priority) << t.kind;
    EXPECT_EQ(row.notice != 0, t.notice) << t.kind;
  }
  // Kinds 0-4 are the first texts of the table, in order.
  for (int32_t kind = 0; kind <= 4; ++kind) EXPECT_EQ(GetLogKindRow(kind).first_text, 80399 + kind);
  EXPECT_EQ(&GetLogKindRow(575), &GetLogKindRow(0));
  EXPECT_EQ(&GetLogKindRow(-1), &GetLogKindRow(0));
}

// Every kind with a text reads as text: its record gets a short text (and
// a detail text where the kind has one) from the sample's compiled
// messages.
TEST_F(LogKindTest, EveryKindOfTheSampleReadsAsText) {
  ASSERT_TRUE(LoadLogKindTable(SamplePath("PARAM/LogKindTable.bin").c_str()));
  ASSERT_TRUE(MsgTagExpander::GetInstance().LoadFile(SamplePath("MSG/JP/msggame.bin").c_str()));
  int32_t read = 0;
  std::u16string first;
  for (int32_t kind = 0; kind < kLogKinds; ++kind) {
    const LogKindRow& row = GetLogKindRow(kind);
    MsgArgs args;
    logdata* record = AddLogDataFull(kind, args, args, nullptr, nullptr, nullptr);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->short_text[0] != 0, row.first_text != -1) << "kind " << kind;
    EXPECT_EQ(record->detail_text[0] != 0, row.second_text != -1) << "kind " << kind;
    read += record->short_text[0] != 0 ? 1 : 0;
    if (kind == 0) first = record->short_text;
  }
  EXPECT_EQ(read, 575);
  EXPECT_EQ(first, u"A new season of war begins.");
}

// The short text is the first text id run with the first arguments, cut
// to 49 characters; the detail text the second id with the second
// arguments, cut to 69.
TEST_F(LogKindTest, RecordTextsComeFromTheirIdsAndArgumentsAndAreCut) {
  UseSource(R"({"kinds": [
    {"kind": 7, "category": 3, "short": {"id": 900, "text": "first {num0} {str0}"},
     "detail": {"id": 901, "text": "second {num0} {str0}"}},
    {"kind": 8, "category": 3, "short": {"id": 902, "text": "{str0}"}, "detail": {"id": 903, "text": "{str0}"}}
  ]})");
  MsgArgs first;
  first.numbers[0] = 12;
  first.texts[0] = u"a";
  MsgArgs second;
  second.numbers[0] = 34;
  second.texts[0] = u"b";
  logdata* record = AddLogDataFull(7, first, second, nullptr, nullptr, nullptr);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(std::u16string(record->short_text), u"first 12 a");
  EXPECT_EQ(std::u16string(record->detail_text), u"second 34 b");
  // The plain form runs both texts with empty arguments.
  record = AddLogDataPlain(7, nullptr, nullptr);
  EXPECT_EQ(std::u16string(record->short_text), u"first 0 ");
  EXPECT_EQ(std::u16string(record->detail_text), u"second 0 ");

  // A string slot holds 63 units: both texts run past their cut.
  const std::u16string longText(63, u'x');
  MsgArgs wide;
  wide.texts[0] = longText.c_str();
  record = AddLogDataFull(8, wide, wide, nullptr, nullptr, nullptr);
  EXPECT_EQ(std::u16string(record->short_text), longText.substr(0, logdata::kShortChars - 1));
  EXPECT_EQ(std::u16string(record->detail_text), longText.substr(0, 63));
  MsgArgs wider;
  wider.texts[0] = longText.c_str();
  wider.texts[1] = longText.c_str();
  UseSource(R"({"kinds": [{"kind": 8, "short": {"id": 902, "text": "{str0}{str1}"},
                           "detail": {"id": 903, "text": "{str0}{str1}"}}]})");
  record = AddLogDataFull(8, wider, wider, nullptr, nullptr, nullptr);
  EXPECT_EQ(std::u16string(record->short_text).size(), 49u);
  EXPECT_EQ(std::u16string(record->detail_text).size(), 69u);
  EXPECT_EQ(record->short_text[logdata::kShortUnits - 1], 0);
  EXPECT_EQ(record->detail_text[logdata::kDetailUnits - 1], 0);
}

// The table file: missing, damaged or of another shape leaves every row
// empty and is named in the log.
TEST_F(LogKindTest, ATableFileThatCannotBeReadIsNamedAndLeavesTheRowsEmpty) {
  OpenLogFile();
  ASSERT_TRUE(LoadLogKindTable(SamplePath("PARAM/LogKindTable.bin").c_str()));
  const std::string path = WorldHome() + "/log_kinds/bad.bin";
  std::vector<uint8_t> whole = test_support::ReadFile(SamplePath("PARAM/LogKindTable.bin"));
  ASSERT_GT(whole.size(), 100u);
  std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
  for (const std::vector<uint8_t>& bytes : {cut, std::vector<uint8_t>{'X', 'L'}}) {
    ASSERT_TRUE(test_support::WriteFile(path, bytes));
    EXPECT_FALSE(LoadLogKindTable(path.c_str()));
    EXPECT_EQ(GetLogKindRow(5).category, -1);
    EXPECT_EQ(GetLogKindRow(5).first_text, -1);
    EXPECT_EQ(GetLogKindRow(5).notice, 0);
  }
  EXPECT_NE(ReadLogText(WorldHome()).find("log kinds: " + path + " is missing or not a table"),
            std::string::npos);
}

TEST(LogKindCompiler, RefusesWhatNamesNoKindOrTextRightly) {
  const char* sources[] = {
      R"({"kinds": [{"kind": 575}]})",
      R"({"kinds": [{"kind": -1}]})",
      R"({"kinds": [{"category": 1}]})",
      R"({"kinds": [{"kind": 3}, {"kind": 3}]})",
      R"({"kinds": [{"kind": 3, "category": 9}]})",
      R"({"kinds": [{"kind": 3, "style": 6}]})",
      R"({"kinds": [{"kind": 3, "flags": ["loud"]}]})",
      R"({"kinds": [{"kind": 3, "short": {"id": 5, "text": "a"}}, {"kind": 4, "detail": {"id": 5, "text": "b"}}]})",
      R"({"kinds": [{"kind": 3, "short": {"id": 2000000, "text": "a"}}]})",
      R"({"kinds": [{"kind": 3, "short": {"id": 5, "text": "{"}}]})",
      R"({"kinds": [{"kind": 3, "short": 5}]})",
      R"({"rows": []})",
      R"(not json)",
  };
  for (const char* source : sources) {
    logkinds::Bytes table;
    std::string messages, error;
    EXPECT_FALSE(logkinds::CompileLogKinds(source, &table, &messages, &error)) << source;
    EXPECT_FALSE(error.empty()) << source;
  }
}

}  // namespace
