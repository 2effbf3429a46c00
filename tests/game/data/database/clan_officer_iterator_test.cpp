#include "game/data/database/clan_officer_iterator.h"

#include <gtest/gtest.h>

#include "game/data/database/record_index.h"
#include "game/data/records/castle.h"
#include "tests/support/test_world.h"

namespace {

class ClanOfficerIteratorTest : public WorldTest {};

TEST_F(ClanOfficerIteratorTest, AcceptsValidClanOfficersAtTheGivenCastle) {
  CWorldDatabase& w = world();
  bushou* lord = MakeValidOfficer(w, 90);
  daimyou* clan = Clan(lord);
  gundan* corps = Corps(clan, lord);
  castle* here = Castle(4, corps);
  castle* elsewhere = Castle(5, corps);
  auto placed = [&](int32_t index, castle* at, gundan* serving) {
    bushou* o = MakeValidOfficer(w, index);
    if (serving != nullptr) o->corps.Set(serving);
    o->SetLocationCastle(at);
    return o;
  };
  bushou* atHere = placed(91, here, corps);
  bushou* atElsewhere = placed(92, elsewhere, corps);
  bushou* clanless = placed(93, here, nullptr);
  bushou* invalid = placed(94, here, corps);
  invalid->birth_year = -1;
  bushou* districtHead = placed(2980, here, corps);
  districtHead->family_name_id = districtHead->given_name_id = 7039;
  ASSERT_TRUE(IsValidPtr(clan));
  ASSERT_TRUE(IsValidPtr(atHere));
  ASSERT_FALSE(IsValidPtr(invalid));
  ASSERT_TRUE(IsValidPtr(districtHead));
  ASSERT_EQ(districtHead->GetClan(), clan);

  struct Case {
    const bushou* officer;
    bool anywhere;
    bool atCastle;
  } cases[] = {
      {atHere, true, true},
      {atElsewhere, true, false},
      {clanless, false, false},
      {invalid, false, false},
      {districtHead, false, false},
      {nullptr, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsListedOfficer(c.officer, nullptr), c.anywhere) << IndexOf(c.officer);
    EXPECT_EQ(IsListedOfficer(c.officer, here), c.atCastle) << IndexOf(c.officer);
  }
  // A clan that is no longer valid takes its officers with it.
  clan->lord = nullptr;
  EXPECT_FALSE(IsListedOfficer(atHere, nullptr));
}

}  // namespace
