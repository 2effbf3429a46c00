// The rules of clans, castles and districts on a new game of the sample
// world: what its authored relations and script parameters make of them.

#include <gtest/gtest.h>

#include "game/data/records/record_stubs.h"

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/world_database.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_facilities.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/castle_predicates.h"
#include "game/data/records/castle_reach.h"
#include "game/data/records/command_checks.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/province_values.h"
#include "tests/support/sample_game.h"

namespace {

class SampleRulesTest : public SampleGameFixture {
 protected:
  void SetUp() override {
    SampleGameFixture::SetUp();
    if (IsSkipped()) return;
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

// Every district yields 1,000 (1,200 where a castle stands), ten percent
// more for its fully developed villages, gives half again as many soldiers, and its castle keeps ten times its own
// districts' yield (with its troops and share) as stock capacity and
// draws food and money income from them.
TEST_F(SampleRulesTest, DistrictsAndCastlesYieldTheirAuthoredValues) {
  int32_t districts = 0;
  for (province* d : world().province_table) {
    if (!IsValidPtr(d) || !IsValidPtr(d->controlling_castle)) continue;
    ++districts;
    // Every district has villages still to develop: no bonus yet.
    EXPECT_FALSE(IsFullyDeveloped(d)) << d->GetIndex();
    // Aokiba's granary (level 1) adds 100 in the district it stands in.
    const int32_t granary = d->HasCastle() ? GetFacilityEffect(d->controlling_castle, 0, 1) : 0;
    EXPECT_EQ(granary, d->GetIndex() == 4 ? 100 : 0) << d->GetIndex();
    const int32_t expected = (d->HasCastle() ? 1200 : 1000) + granary;
    EXPECT_EQ(CalcYield(d, 0), expected) << d->GetIndex();
    EXPECT_EQ(CalcSoldiers(d, -1, 0), expected * 3 / 2) << d->GetIndex();
  }
  EXPECT_EQ(districts, 12);
  // Developed to the full, a district yields a tenth more.
  province* developed = world().GetProvince(1);
  for (int32_t s = 0; s < province::kSlots; ++s) SetSlotLevel(developed, s, 10);
  EXPECT_TRUE(IsFullyDeveloped(developed));
  const int32_t full = (developed->HasCastle() ? 1200 : 1000) * 110 / 100;
  EXPECT_EQ(CalcYield(developed, 0), full);
  EXPECT_EQ(CalcSoldiers(developed, -1, 0), full * 3 / 2);
  for (castle* c : world().castle_table) {
    if (!IsValidPtr(c)) continue;
    const int32_t yield = SumYield(c, 0);
    EXPECT_GT(yield, 0) << c->GetIndex();
    EXPECT_GE(EvalProvinceSum(c), yield * 10 + c->province_arg) << c->GetIndex();
    EXPECT_GT(CalcFoodIncome(c), 0) << c->GetIndex();
    EXPECT_GE(CalcFood(c, 0, 1, nullptr), kDefaultFood) << c->GetIndex();
  }
  for (int32_t i = 0; i < 4; ++i) EXPECT_GT(SumProvinceSoldiers(Clan(i)), 0) << i;
}

// Every clan's castles border an enemy somewhere; allied clans' castles do
// not count as enemies, and each clan's castles reach one another.
TEST_F(SampleRulesTest, BordersAndReachFollowTheTreaties) {
  for (int32_t i = 0; i < 4; ++i) {
    const gundan* corps = Clan(i)->GetFirstCorps();
    ASSERT_NE(corps, nullptr);
    std::vector<castle*> neighbours;
    CollectEnemyNeighbours(corps, neighbours);
    bool enemy = false;
    for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
      enemy = enemy || BordersEnemy(vlib::ptr_list<castle*>::value(n));
    }
    EXPECT_TRUE(enemy) << i;
    for (const castle* n : neighbours) {
      const daimyou* owner = n->GetOwnerClan();
      EXPECT_NE(owner, Clan(i));
    }
  }
  const castle* start = Clan(0)->home_castle;
  for (castle* c : world().castle_table) {
    if (IsValidPtr(c) && c->GetOwnerClan() == Clan(0)) {
      EXPECT_GE(GetHopDistance(start, c), 0) << c->GetIndex();
    }
  }
  // The home castle takes no corps command: it is the home castle.
  int32_t code = -9;
  EXPECT_FALSE(CheckCorpsCastleCommand(start, Clan(0)->GetFirstCorps(), &code));
  EXPECT_EQ(code, 2);
}

}  // namespace
