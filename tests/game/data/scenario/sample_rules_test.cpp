// The rules of clans, castles and districts on a new game of the sample
// world: what its authored relations and script parameters make of them.

#include <gtest/gtest.h>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/world_database.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/play_data.h"
#include "tests/support/sample_world.h"

namespace {

class SampleRulesTest : public SampleWorldFixture {
 protected:
  void SetUp() override {
    SampleWorldFixture::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(world().NewGame(1), 1);
    ClanWarCache::Reset();
  }
  static CWorldDatabase& world() { return TestWorld(); }
  static daimyou* Clan(int32_t i) { return world().GetDaimyou(i); }
};

// Amasaki (0) and Hoshizuki (1) are allied, Kurogane (2) and Yumenagi (3)
// hold a truce; every other pair of the four is at war.
TEST_F(SampleRulesTest, TheAuthoredTreatiesDecideWhoIsAtWar) {
  for (int32_t a = 0; a < 4; ++a) {
    ASSERT_TRUE(IsValidPtr(Clan(a))) << a;
    for (int32_t b = 0; b < 4; ++b) {
      const bool treaty = a == b || (a / 2 == b / 2);
      EXPECT_EQ(AreAtWar(Clan(a), Clan(b)), !treaty) << a << " " << b;
      EXPECT_EQ(AreAtWarCached(Clan(a), Clan(b)), !treaty) << a << " " << b;
    }
  }
  EXPECT_TRUE(AreAllied(Clan(0), Clan(1)));
  EXPECT_TRUE(AreInCeasefire(Clan(3), Clan(2)));
  EXPECT_TRUE(AreFriendlyClans(Clan(1), Clan(0)));
  EXPECT_FALSE(AreFriendlyClans(Clan(2), Clan(3)));  // a truce binds, it does not befriend
  int32_t found = 0;
  EXPECT_EQ(CountAllies(Clan(0), Clan(1), &found), 1);
  EXPECT_EQ(found, 1);

  // The alliance runs until 1 March 1562 from the scenario's start date.
  const gaikou_relation* alliance = GetRelation(Clan(0), Clan(1), 0);
  ASSERT_NE(alliance, nullptr);
  const GameDate& now = world().play_data->current_date;
  const int32_t days = ((1562 - now.year) * 12 + 3 - now.month) * 30 + 1 - now.day;
  EXPECT_EQ(alliance->GetDaysLeft(), days);
  EXPECT_EQ(GetAllianceMonthsLeft(Clan(1), Clan(0)), (days + 29) / 30);
}

}  // namespace
