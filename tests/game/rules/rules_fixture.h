#pragma once
// What the strategy-rule tests share: an empty world per test, the message
// tables of a test home (every text names its own id: "m<id>", event-table
// entries "v<entry>", with a few formats), and small builders of officers,
// clans, corps and units.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/unit.h"
#include "game/system/message_tables.h"
#include "tests/game/data/world_fixture.h"
#include "tests/game/system/system_test_env.h"
#include "tools/xltable/table_writer.h"

namespace rules_test {

inline std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }
inline std::u16string Str(const char16_t* s) { return s != nullptr ? std::u16string(s) : u"<null>"; }
inline std::u16string Msg(int32_t id) { return U16("m" + std::to_string(id)); }

// Texts that are formats.
inline const std::map<int32_t, std::string>& Formats() {
  static const std::map<int32_t, std::string> formats = {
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

inline xltable::Bytes Table(uint32_t firstId, int32_t count, const char* prefix) {
  std::vector<std::u16string> texts;
  texts.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const int32_t id = static_cast<int32_t>(firstId) + i;
    auto format = Formats().find(id);
    texts.push_back(format != Formats().end() ? U16(format->second) : U16(prefix + std::to_string(id)));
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
  ASSERT_TRUE(system_test::WriteBytes(folder + "/MSG/JP/" + name + ".bin", file));
}

// The test home first (before the world's arena), then the message files.
class RulesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    system_test::SetLanguage(0);
    const std::string folder = system_test::Home() + "/rules_messages";
    WriteTables(folder, "strdata",
                {Table(0, 24959, "m"), Table(24960, 4100, "m"), Table(46930, 3000, "m"), Table(49931, 122, "m"),
                 Table(50054, 20, "m")});
    WriteTables(folder, "ev_strdata", {Table(0, 17868, "v")});
    testing_messages::SetBaseFolder(folder);
    LoadStrData();
    LoadEvStrData();
    TestWorld();
  }
  void TearDown() override {
    ReleaseStrData();
    ReleaseEvStrData();
    testing_messages::SetBaseFolder("");
  }
};

// An empty world with the play data's clock at a set date.
class RulesTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    system_test::SetLanguage(0);
    play().Reset(false);
  }

  play_data& play() { return *world().play_data; }

  // A valid officer of table index `index` (below 2350).
  bushou* Officer(int32_t index) {
    bushou* officer = world().GetBushou(index);
    officer->family_name_id = 0;
    officer->given_name_id = 1;
    officer->birth_year = 1530;
    return officer;
  }
  // A clan with its lord, and a live corps of it led by `leader`.
  daimyou* Clan(bushou* lord) {
    daimyou* clan = world().AllocateClan(-1);
    clan->lord = lord;
    return clan;
  }
  gundan* Corps(daimyou* clan, bushou* leader) {
    gundan* corps = world().AllocateCorps();
    corps->clan = clan;
    corps->leader = leader;
    if (leader != nullptr) leader->corps.Set(corps);
    return corps;
  }
  // An active unit owned by the corps.
  unit* Unit(gundan* owner) {
    unit* u = world().AllocateUnit();
    u->state_flags |= 1u;
    u->owner.Set(owner);
    return u;
  }
};

}  // namespace rules_test
