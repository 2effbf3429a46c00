#pragma once
// Texts for tests: UTF-16 from plain text, a text pointer shown safely, and
// message tables of a test home in which every text names its own id
// ("m<id>"; event-table entries "v<entry>"), with a few formats; and the
// environment and world fixture that load them.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/data/records/play_data.h"
#include "game/system/message_tables.h"
#include "lib/qwinsys/qd3dapp.h"
#include "tests/support/game_home.h"
#include "tests/support/test_world.h"
#include "tools/xltable/table_writer.h"

namespace test_support {

inline std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }
inline std::u16string Str(const char16_t* s) { return s != nullptr ? std::u16string(s) : u"<null>"; }
inline std::u16string Msg(int32_t id) { return U16("m" + std::to_string(id)); }

// Texts that are formats.
inline const std::map<int32_t, std::string>& Formats() {
  static const std::map<int32_t, std::string> formats = {
      {22254 + 72, "T%s/%s%d"},  // policy effect 72 (two units)
      {22254 + 76, "R%d"},     // policy effect 76 (shown at the rate)
      {22254 + 81, "P%s"},     // policy effect 81 (a named grade)
      {23184 + 3, "S%d/%d"},   // settlement type 3
      {23474 + 2, "V%d"},      // effect type 2
      {23474 + 4, "W%s!"},     // a data file's format that wants a text
      {25315, "G%s%s"},        // group and unit name, with a stray second text
      {26045, "L%s-%s%d"},     // district link name, with a stray number
      {26099, "C%s%s"},        // clan name from its lord, with a stray second text
      {28370, "N%d"},          // text or count
  };
  return formats;
}

// A test's own texts of some ids, in place of "m<id>" and the formats.
using TestTexts = std::map<int32_t, std::u16string>;

inline xltable::Bytes Table(uint32_t firstId, int32_t count, const char* prefix, const TestTexts& own = {}) {
  std::vector<std::u16string> texts;
  texts.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const int32_t id = static_cast<int32_t>(firstId) + i;
    auto mine = own.find(id);
    auto format = Formats().find(id);
    texts.push_back(mine != own.end()            ? mine->second
                    : format != Formats().end() ? U16(format->second)
                                                 : U16(prefix + std::to_string(id)));
  }
  xltable::Bytes block;
  std::string error;
  EXPECT_TRUE(xltable::BuildTextTable(texts, &block, &error)) << error;
  return block;
}

inline void WriteTables(const std::string& folder, const std::string& name, const std::vector<xltable::Bytes>& tables) {
  xltable::Bytes file;
  std::string error;
  ASSERT_TRUE(xltable::BuildOffsetTableFile(tables, true, &file, &error)) << error;
  ASSERT_TRUE(WriteFile(folder + "/MSG/JP/" + name + ".bin", file));
}

// Writes the message tables into a folder of the program's home and reads
// them as the game's texts (the test's own texts of strdata in place of
// theirs); ReleaseTestMessages lets them go.
inline void LoadTestMessages(const TestTexts& own = {}) {
  const std::string folder = GameHome() + "/test_messages";
  WriteTables(folder, "strdata",
              {Table(0, 24959, "m", own), Table(24960, 4100, "m", own), Table(46930, 3000, "m", own),
               Table(49931, 122, "m", own), Table(50054, 20, "m", own)});
  WriteTables(folder, "ev_strdata", {Table(0, 17868, "v")});
  testing_messages::SetBaseFolder(folder);
  LoadStrData();
  LoadEvStrData();
}

inline void ReleaseTestMessages() {
  ReleaseStrData();
  ReleaseEvStrData();
  testing_messages::SetBaseFolder("");
}

// The message tables above for the whole of a test program, the texts in
// Japanese and the world made in the program's home; a program registers
// it with ::testing::AddGlobalTestEnvironment.
class MessagesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    GameHome();
    qd3dapp::SetLanguageFlags(1);
    LoadTestMessages();
    TestWorld();
  }
  void TearDown() override { ReleaseTestMessages(); }
};

// An empty world per test, the texts in Japanese, with the message tables
// above loaded for the tests of the suite (and let go after them).
class MessageWorldTest : public PlayWorldTest {
 protected:
  static void SetUpTestSuite() {
    qd3dapp::SetLanguageFlags(1);
    LoadTestMessages();
  }
  static void TearDownTestSuite() { ReleaseTestMessages(); }
};

}  // namespace test_support
