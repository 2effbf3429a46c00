#include "tools/worldbuild/world_builder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

namespace {

std::string SampleSource() {
  std::ifstream in(ZORA26_SAMPLE_SOURCE);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(WorldBuilderTest, TheSampleWorldParses) {
  worldbuild::World world;
  std::string error;
  ASSERT_TRUE(worldbuild::ParseWorld(SampleSource(), &world, &error)) << error;
  EXPECT_EQ(world.clans.size(), 4u);
  EXPECT_GE(world.castles.size(), 4u);
  EXPECT_GE(world.districts.size(), world.castles.size());
  for (const worldbuild::Officer& o : world.officers) {
    EXPECT_GE(o.family_id, 0);
    EXPECT_LE(o.family_id, 3331);
    EXPECT_FALSE(o.given.empty());
  }
  // Names used twice share their id.
  EXPECT_EQ(world.officers[0].family_id, world.officers[1].family_id);
  EXPECT_NE(world.officers[0].given_id, world.officers[1].given_id);
  const std::string messages = worldbuild::MessageSource(world);
  EXPECT_NE(messages.find("\"strdata\""), std::string::npos);
  EXPECT_NE(messages.find(world.castles[0].name), std::string::npos);
}

TEST(WorldBuilderTest, RefusesWhatNamesNothing) {
  const char* base = R"({"regions": ["R"], "old_provinces": [{"name": "K", "region": 0}],
    "clans": [{"name": "C", "lord": 0, "home_castle": 0}],
    "castles": [{"name": "S", "clan": 0, "district": 0}],
    "districts": [{"name": "D", "old_province": 0, "controlling_castle": 0, "home_castle": 0}],
    "officers": [{"index": 0, "family": "F", "given": "G", "clan": 0}] %s})";
  struct Case {
    const char* extra;
    const char* why;
  };
  const Case cases[] = {
      {", \"colour\": 1", "unknown key"},
      {", \"date\": {\"year\": 1399}", "date"},
      {", \"date\": {\"year\": 1560, \"month\": 13}", "month"},
  };
  char text[2048];
  std::snprintf(text, sizeof text, base, "");
  worldbuild::World world;
  std::string error;
  ASSERT_TRUE(worldbuild::ParseWorld(text, &world, &error)) << error;
  for (const Case& c : cases) {
    std::snprintf(text, sizeof text, base, c.extra);
    EXPECT_FALSE(worldbuild::ParseWorld(text, &world, &error)) << c.why;
    EXPECT_FALSE(error.empty());
  }
  const std::pair<const char*, const char*> swaps[] = {
      {"\"lord\": 0", "\"lord\": 5"},
      {"\"home_castle\": 0}]", "\"home_castle\": 3}]"},
      {"\"region\": 0", "\"region\": 2"},
      {"\"index\": 0", "\"index\": 2990"},  // a district head's slot
      {"\"index\": 0", "\"index\": 2310"},  // an unused slot
      {"\"clan\": 0}]", "\"clan\": 9}]"},
      {"\"old_province\": 0", "\"old_province\": 1"},
      {"\"controlling_castle\": 0", "\"controlling_castle\": -1"},
  };
  for (auto [from, to] : swaps) {
    std::snprintf(text, sizeof text, base, "");
    std::string changed = text;
    const size_t at = changed.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    changed.replace(at, std::strlen(from), to);
    EXPECT_FALSE(worldbuild::ParseWorld(changed, &world, &error)) << to;
  }
  EXPECT_FALSE(worldbuild::ParseWorld("{", &world, &error));
}

TEST(WorldBuilderTest, TheGeneratedWorldFillsEveryTable) {
  const worldbuild::World world = worldbuild::GenerateWorld(26);
  EXPECT_EQ(world.clans.size(), 148u);
  EXPECT_EQ(world.castles.size(), 350u);
  EXPECT_EQ(world.districts.size(), 1883u);
  EXPECT_EQ(world.old_provinces.size(), 72u);
  EXPECT_EQ(world.regions.size(), 12u);
  // Every officer slot of its groups but the district heads (made by the
  // game) and the unused slots 2305-2349.
  EXPECT_EQ(world.officers.size(), 6133u - 1883u - 45u);
  std::set<int32_t> districtsWithCastles;
  for (const worldbuild::Castle& c : world.castles) {
    EXPECT_TRUE(districtsWithCastles.insert(c.district).second);
    EXPECT_EQ(world.districts[c.district].controlling_castle, &c - world.castles.data());
  }
  for (const worldbuild::Clan& c : world.clans) EXPECT_EQ(world.officers[c.lord].clan, &c - world.clans.data());
  // The same seed, the same world; another seed, other names.
  const worldbuild::World again = worldbuild::GenerateWorld(26);
  EXPECT_EQ(again.officers[100].given, world.officers[100].given);
  EXPECT_EQ(again.castles[7].soldiers, world.castles[7].soldiers);
  const worldbuild::World other = worldbuild::GenerateWorld(27);
  EXPECT_NE(other.castles[0].name + other.castles[1].name, world.castles[0].name + world.castles[1].name);
}

}  // namespace
