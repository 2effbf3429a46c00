// The given names of the built-in lists for new officers: the length limit
// with the family name, the random choice that avoids names in use and the
// lists offered for a choice.

#include "game/data/database/given_names.h"

#include <gtest/gtest.h>

#include <map>

#include "game/base/random.h"
#include "tests/support/compiled_messages.h"
#include "tests/support/test_messages.h"
#include "tests/support/test_world.h"

namespace {

// Women's names (messages 6664-6763) read "w" and one more unit for every
// message from 6700 on; men's names (6864-8000) read "mn" or, from 7000
// on, "man".
test_support::TestTexts NameTexts() {
  test_support::TestTexts texts;
  for (int32_t id = 6664; id <= 6763; ++id) texts[id] = id < 6700 ? u"w" + std::u16string(1, u'a' + id % 26) : u"wwwwww";
  for (int32_t id = 6864; id <= 8000; ++id) texts[id] = id < 7000 ? u"mn" : u"man";
  return texts;
}

class GivenNameTest : public WorldTest {
 protected:
  static void SetUpTestSuite() { test_support::LoadTestMessages(NameTexts()); }
  static void TearDownTestSuite() { test_support::ReleaseTestMessages(); }
};

TEST_F(GivenNameTest, IdsAndTheLengthLimit) {
  EXPECT_EQ(GetDefaultFamilyNameId(), 3110);
  GivenNameCandidate woman{6664, 6664, 1};
  GivenNameCandidate man{6864, 6864, 0};
  EXPECT_EQ(GetCandidateNameId(woman), 3332);
  EXPECT_EQ(GetCandidateNameId(man), 3432);
  EXPECT_EQ(GetCandidateNameId(GivenNameCandidate{8000, 8000, 0}), 4568);
  EXPECT_EQ(GetCandidateNameId(GivenNameCandidate{6864, 6864, 1}), -1);  // a man's name as a woman's
  EXPECT_EQ(GetCandidateNameId(GivenNameCandidate{8001, 8001, 0}), -1);
  // A family name and a given name of 7 units together fit; 8 do not. The
  // reading plays no part.
  EXPECT_FALSE(IsGivenNameTooLong(&woman, u"abcde", u"a very long reading"));  // 5 + 2
  EXPECT_TRUE(IsGivenNameTooLong(&woman, u"abcdef", u""));                     // 6 + 2
  EXPECT_TRUE(IsGivenNameTooLong(nullptr, u"", u""));
  EXPECT_FALSE(IsGivenNameTooLong(&man, nullptr, nullptr));
}

TEST_F(GivenNameTest, ListsHoldEveryNameThatFits) {
  std::vector<GivenNameCandidate> list(3);
  ListFemaleGivenNames(list, u"a", u"");
  EXPECT_EQ(list.size(), 100u);  // 1 + 6 fits
  ListFemaleGivenNames(list, u"abcde", u"");
  // Only the two-unit names (messages 6664-6699) fit beside five units.
  ASSERT_EQ(list.size(), 36u);
  EXPECT_EQ(list.front().message_id, 6664);
  EXPECT_EQ(list.back().message_id, 6699);
  EXPECT_EQ(list.front().female, 1);
  ListMaleGivenNames(list, u"abcd", u"");
  EXPECT_EQ(list.size(), 1137u);
  ListMaleGivenNames(list, u"abcde", u"");
  EXPECT_EQ(list.size(), 136u);  // the two-unit names 6864-6999
  ListMaleGivenNames(list, u"abcdef", u"");
  // A family name of 6 units leaves room for one: none of these.
  EXPECT_TRUE(list.empty());
}

TEST_F(GivenNameTest, ARandomNameNoOfficerBears) {
  SetRandomSeed(77);
  GivenNameCandidate out;
  PickRandomMaleGivenName(out, u"abcde", u"");
  EXPECT_EQ(out.female, 0);
  EXPECT_GE(out.message_id, 6864);
  EXPECT_LE(out.message_id, 8000);
  EXPECT_EQ(out.message_id, out.message_id2);
  // Every woman's name that fits is borne by an officer made in play:
  // nothing is found in 100 draws and out keeps its none value.
  CWorldDatabase& w = world();
  for (int32_t i = 0; i < 36; ++i) {
    bushou* o = MakeValidOfficer(w, 4863 + i);
    o->given_name_id = static_cast<int16_t>(3332 + i);
  }
  PickRandomFemaleGivenName(out, u"abcde", u"");
  EXPECT_EQ(out.message_id, -1);
  EXPECT_EQ(out.message_id2, -1);
  EXPECT_EQ(out.female, 1);
}

}  // namespace
