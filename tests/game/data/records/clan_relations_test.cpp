// Clan relations: the diplomacy matrix and its overlords, the relation
// states and what they mean for war and friendship, the reset of a
// relation, its dates, the prestige comparisons and the clan values read
// through relations.

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "game/data/database/clock_data_steps.h"
#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/clan_adviser.h"
#include "game/data/records/clan_predicates.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/officer_predicates.h"
#include "game/system/game_options.h"
#include "tests/support/relation_world.h"

using sp_test::Bi;
using sp_test::Op;

namespace {

class ClanRelationsTest : public RelationWorldTest {
 protected:
  void SetUp() override {
    RelationWorldTest::SetUp();
    for (int32_t i = 0; i < 6; ++i) clans_.push_back(LedClan(100 + i * 10));
  }

  daimyou* C(int32_t i) { return clans_[i]; }

  std::vector<daimyou*> clans_;
};

TEST_F(ClanRelationsTest, TheMatrixHoldsOneRecordPerPairAndItsOverlords) {
  gaikou_relation* ab = FindOrCreateRelation(C(0), C(1));
  ASSERT_NE(ab, nullptr);
  EXPECT_EQ(FindOrCreateRelation(C(1), C(0)), ab);
  EXPECT_EQ(ab->GetClan(0), C(0));
  EXPECT_EQ(ab->GetClan(1), C(1));
  DiplomacyMatrix* m = GetDiplomacyMatrix();
  EXPECT_EQ(m->GetPair(C(0), C(1)), ab);
  EXPECT_EQ(m->GetPair(C(1), C(0)), ab);
  EXPECT_EQ(ab->state, 255);  // made, not yet in a state
  EXPECT_EQ(FindOrCreateRelation(C(0), C(0)), nullptr);
  EXPECT_EQ(FindOrCreateRelation(C(0), nullptr), nullptr);

  // State 2 puts side 1 under side 0, state 4 side 0 under side 1; the
  // overlord column follows only the rebuild.
  ab->state = 2;
  Relate(C(3), C(2), 4);
  EXPECT_EQ(m->GetOverlord(C(1)), C(0));
  EXPECT_EQ(m->GetOverlord(C(3)), C(2));
  EXPECT_EQ(m->GetOverlord(C(0)), nullptr);
  EXPECT_EQ(GetOverlord(C(3)), C(2));  // the list walk agrees
  EXPECT_TRUE(IsOverlordOf(C(0), C(1)));
  EXPECT_FALSE(IsOverlordOf(C(1), C(0)));

  // An invalid clan has neither pair nor overlord.
  bushou* lord = C(1)->lord;
  C(1)->lord = nullptr;
  EXPECT_EQ(m->GetPair(C(0), C(1)), nullptr);
  EXPECT_EQ(m->GetOverlord(C(1)), nullptr);
  C(1)->lord = lord;

  // The rebuild forgets what no record holds any more.
  ab->Reset();
  RebuildDiplomacyMatrix();
  EXPECT_EQ(m->GetPair(C(0), C(1)), nullptr);
  EXPECT_EQ(m->GetOverlord(C(1)), nullptr);
}

TEST_F(ClanRelationsTest, CreationFailsWhenEveryRecordIsTaken) {
  // Every record in use between two other valid clans.
  for (gaikou_relation* r : world().relation_table) {
    r->sides[0].clan = C(4);
    r->sides[1].clan = C(5);
    r->state = 0;
    r->sides[0].trust = 1;  // trusted relations are not taken back
    world().relationList.push_back(r);
  }
  EXPECT_EQ(FindOrCreateRelation(C(0), C(1)), nullptr);
  EXPECT_EQ(GetDiplomacyMatrix()->GetPair(C(0), C(1)), nullptr);
  EXPECT_EQ(ResetRelation(C(0), C(1), 1, 10, nullptr, nullptr, 0), nullptr);
}

// Clans 0-5; each case lists its relations (side 0, side 1, state).
struct WarCase {
  const char* name;
  std::vector<std::tuple<int, int, int>> relations;
  int a, b;
  bool war;
};

TEST_F(ClanRelationsTest, WarIsDecidedByTheTreatiesOfTheClansAndTheirOverlords) {
  const WarCase cases[] = {
      {"no relation", {}, 0, 1, true},
      {"no treaty", {{0, 1, 0}}, 0, 1, true},
      {"alliance", {{0, 1, 1}}, 0, 1, false},
      {"ceasefire is a treaty", {{0, 1, 3}}, 0, 1, false},
      {"vassal (state 2)", {{0, 1, 2}}, 1, 0, false},
      {"vassal (state 4)", {{0, 1, 4}}, 0, 1, false},
      {"the same clan", {}, 0, 0, false},
      {"vassals of one overlord", {{2, 0, 2}, {1, 2, 4}}, 0, 1, false},
      {"a's overlord allied with b", {{2, 0, 2}, {2, 1, 1}}, 0, 1, false},
      {"a's overlord without treaty with b", {{2, 0, 2}, {2, 1, 0}}, 0, 1, true},
      {"b's overlord allied with a", {{3, 1, 2}, {0, 3, 1}}, 0, 1, false},
      {"b's overlord in ceasefire with a", {{3, 1, 2}, {0, 3, 3}}, 0, 1, false},
      {"b's overlord without treaty with a", {{3, 1, 2}}, 0, 1, true},
      {"overlords allied", {{2, 0, 2}, {3, 1, 2}, {2, 3, 1}}, 0, 1, false},
      {"overlords at war", {{2, 0, 2}, {3, 1, 2}}, 0, 1, true},
      {"a vassal and its overlord", {{2, 0, 2}}, 0, 2, false},
  };
  for (const WarCase& c : cases) {
    ClearRelations();
    for (const auto& [x, y, state] : c.relations) Relate(C(x), C(y), state);
    EXPECT_EQ(AreAtWar(C(c.a), C(c.b)), c.war) << c.name;
    EXPECT_EQ(AreAtWar(C(c.b), C(c.a)), c.war) << c.name << " (turned round)";
  }
  ClearRelations();
  EXPECT_FALSE(AreAtWar(C(0), nullptr));
  bushou* lord = C(1)->lord;
  C(1)->lord = nullptr;  // an ended clan fights nobody
  EXPECT_FALSE(AreAtWar(C(0), C(1)));
  C(1)->lord = lord;
}

TEST_F(ClanRelationsTest, TheStatePredicatesOfAPair) {
  struct Case {
    int state;
    bool noTreaty, allied, alliedOr2, state2, ceasefire, state4;
  } cases[] = {
      {-1, true, false, false, false, false, false},  // no record
      {0, true, false, false, false, false, false},
      {1, false, true, true, false, false, false},
      {2, false, false, true, true, false, false},
      {3, false, false, false, false, true, false},
      {4, false, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    ClearRelations();
    if (c.state >= 0) Relate(C(0), C(1), c.state);
    EXPECT_EQ(HasNoTreaty(C(0), C(1)), c.noTreaty) << c.state;
    EXPECT_EQ(AreAllied(C(0), C(1)), c.allied) << c.state;
    EXPECT_EQ(AreAlliedOrState2(C(0), C(1)), c.alliedOr2) << c.state;
    EXPECT_EQ(AreAlliedOrState2B(C(1), C(0)), c.alliedOr2) << c.state;
    EXPECT_EQ(HaveState2Relation(C(0), C(1)), c.state2) << c.state;
    EXPECT_EQ(AreInCeasefire(C(0), C(1)), c.ceasefire) << c.state;
    EXPECT_EQ(HaveState4Relation(C(0), C(1)), c.state4) << c.state;
    EXPECT_EQ(AreOnFriendlyTerms(C(0), C(1)), c.alliedOr2) << c.state;
    EXPECT_EQ(HasRelationFirstField(C(0), C(1)), c.state > 0) << c.state;
  }
  EXPECT_TRUE(HasNoTreaty(C(0), C(0)));
  EXPECT_FALSE(HasNoTreaty(C(0), nullptr));
  EXPECT_FALSE(AreAllied(C(0), C(0)));
  EXPECT_TRUE(AreOnFriendlyTerms(C(0), C(0)));
  EXPECT_FALSE(AreOnFriendlyTerms(C(0), nullptr));
}

TEST_F(ClanRelationsTest, RelationRecordPredicates) {
  gaikou_relation* r = Relate(C(0), C(1), 1);
  EXPECT_TRUE(IsAlliance(r));
  EXPECT_FALSE(IsMarriageAlliance(r));
  r->sides[0].marriage_officer = Officer(300);
  r->sides[1].marriage_officer = Officer(301);
  EXPECT_TRUE(IsMarriageAlliance(r));
  EXPECT_TRUE(HasMarriageTies(r));
  EXPECT_TRUE(AreMarriageAllied(C(1), C(0)));
  // The ties are asked of the record alone; the alliance needs it valid.
  bushou* lord = C(1)->lord;
  C(1)->lord = nullptr;
  EXPECT_FALSE(IsMarriageAlliance(r));
  EXPECT_TRUE(HasMarriageTies(r));
  EXPECT_TRUE(IsNoTreaty(r));
  r->state = 3;
  EXPECT_TRUE(IsCeasefire(r));  // validity not asked
  C(1)->lord = lord;
  EXPECT_FALSE(IsState2(r));
  r->state = 2;
  EXPECT_TRUE(IsState2(r));
  r->state = 4;
  EXPECT_TRUE(IsState4(r));
  EXPECT_TRUE(IsNoTreaty(nullptr));
  EXPECT_FALSE(IsCeasefire(nullptr));

  // The side date: an empty one is always reached; another side never.
  EXPECT_TRUE(IsSideDateReached(r, 0));
  r->sides[1].side_date = GameDate(1570, 1, 2, 0);
  EXPECT_FALSE(IsSideDateReached(r, 1));
  r->sides[1].side_date = GameDate(1570, 1, 1, 5);
  EXPECT_TRUE(IsSideDateReached(r, 1));
  EXPECT_FALSE(IsSideDateReached(r, 2));
  EXPECT_FALSE(IsSideDateReached(r, -1));
}

TEST_F(ClanRelationsTest, SideAccessorsTreatAnyOtherSideAsNone) {
  gaikou_relation* r = Relate(C(0), C(1), 1);
  r->sides[0].trust = 200;  // read signed
  r->sides[1].side_flag = 1;
  r->sides[1].reinforce_state = -3;
  r->sides[0].reinforce_target = world().GetCastle(5);
  r->end_reference_date = GameDate(1560, 2, 3, 0);
  EXPECT_EQ(r->GetTrust(0), -56);
  EXPECT_EQ(r->GetTrust(2), 0);
  EXPECT_EQ(r->GetTrust(-1), 0);
  EXPECT_EQ(r->GetSideFlag(1), 1);
  EXPECT_EQ(r->GetSideReinforceState(1), -3);
  EXPECT_EQ(r->GetSideReinforceState(2), -1);
  EXPECT_EQ(r->GetSideReinforceTarget(0), world().GetCastle(5));
  EXPECT_EQ(r->GetSideReinforceTarget(-1), nullptr);
  EXPECT_EQ(r->GetSideReinforceDate(2), &r->end_reference_date);
  EXPECT_EQ(r->GetSideDate(5), &r->end_reference_date);
  EXPECT_EQ(r->GetSideDateA(1), &r->sides[1].date_a);
  EXPECT_EQ(r->GetClan(2), nullptr);
  EXPECT_EQ(r->GetSideOf(C(0)), 0);
  EXPECT_EQ(r->GetSideOf(C(1)), 1);
  EXPECT_EQ(r->GetSideOf(C(2)), 2);
  EXPECT_EQ(r->GetSideOf(nullptr), 2);
  EXPECT_EQ(r->GetOtherClan(C(0)), C(1));
  EXPECT_EQ(r->GetOtherClan(C(1)), C(0));
  EXPECT_EQ(r->GetOtherClan(C(2)), nullptr);
  EXPECT_EQ(r->GetStance(2), -1);
  r->sides[1].clan = nullptr;
  EXPECT_EQ(r->GetSideOf(nullptr), 1);  // the null side matches
  EXPECT_EQ(r->GetOtherClan(C(0)), nullptr);  // no longer valid
}

TEST_F(ClanRelationsTest, DatesLeftCountMonthsOfThirtyDays) {
  gaikou_relation* r = Relate(C(0), C(1), 3);
  struct Case {
    GameDate end;
    int32_t months, days;
  } cases[] = {
      {GameDate(1570, 1, 2, 0), 1, 1},
      {GameDate(1570, 1, 1, 0), 0, 0},
      {GameDate(1570, 2, 2, 0), 2, 31},
      {GameDate(1570, 2, 16, 0), 2, 45},
      {GameDate(1571, 1, 1, 0), 12, 360},
      {GameDate(1569, 12, 30, 0), 0, -1},
      {GameDate(1400, 1, 1, 0), 0, 0},   // far past: outside -1..65535
      {GameDate(0, 1, 1, 0), -1, -1},    // empty
  };
  for (const Case& c : cases) {
    r->state_end = c.end;
    EXPECT_EQ(r->GetMonthsLeft(), c.months) << c.end.year << "-" << int(c.end.month) << "-" << int(c.end.day);
    EXPECT_EQ(r->GetDaysLeft(), c.days) << c.end.year << "-" << int(c.end.month) << "-" << int(c.end.day);
  }
  r->state_end = GameDate(1570, 3, 1, 0);
  EXPECT_EQ(GetRelationMonthsLeft(C(0), C(1)), 2);
  EXPECT_EQ(GetRelationMonthsLeft(C(0), C(0)), 0);
  EXPECT_EQ(GetAllianceMonthsLeft(C(0), C(1)), 0);  // a ceasefire
  EXPECT_EQ(GetAlliedMonthsLeft(C(0), C(1)), 0);
  r->state = 1;
  EXPECT_EQ(GetAllianceMonthsLeft(C(1), C(0)), 2);
  EXPECT_EQ(GetAlliedMonthsLeft(C(1), C(0)), 2);

  // Months until date x, both taken at the start of their month.
  r->date_x = GameDate(1570, 5, 20, 0);
  EXPECT_EQ(r->GetMonthsUntilDateX(GameDate(1570, 2, 28, 0)), 3);
  EXPECT_EQ(r->GetMonthsUntilDateX(GameDate(1570, 5, 1, 0)), -1);
  EXPECT_EQ(r->GetMonthsUntilDateX(GameDate(1570, 6, 1, 0)), -1);
}

TEST_F(ClanRelationsTest, ResettingARelation) {
  SystemData::GetInstance().GetCurrentOptions().Set(101, 1);
  // A valid relation asked for state 0 stays as it is.
  gaikou_relation* r = Relate(C(0), C(1), 1);
  r->sides[0].trust = 40;
  EXPECT_EQ(ResetRelation(C(0), C(1), 0, 0, nullptr, nullptr, 0), r);
  EXPECT_EQ(r->state, 1);
  EXPECT_EQ(r->GetTrust(0), 40);

  // A new pair gets a cleared record in state 0.
  gaikou_relation* fresh = ResetRelation(C(2), C(3), 0, 0, nullptr, nullptr, 0);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->state, 0);
  EXPECT_EQ(fresh->sides[0].reinforce_state, -1);
  EXPECT_EQ(fresh->b4, 255);
  EXPECT_EQ(GetRelation(C(3), C(2), 0), fresh);

  // A new state: trust, envoys and dates cleared, the state dated today
  // with its end days later; officers on a duty for the relation freed.
  bushou* envoy = Officer(400);
  envoy->duty.SetRelation(r);
  envoy->flags |= officer_flags::kOnAssignment;
  r->sides[1].emissary = Officer(401);
  r->sides[1].side_date = GameDate(1575, 1, 1, 0);
  r->impression = 3;
  play().current_date = GameDate(1570, 1, 1, 7);
  ASSERT_EQ(ResetRelation(C(0), C(1), 3, 45, nullptr, nullptr, 0), r);
  EXPECT_EQ(r->state, 3);
  EXPECT_EQ(r->GetTrust(0), 0);
  EXPECT_EQ(r->sides[1].emissary, nullptr);
  EXPECT_EQ(r->sides[1].side_date, r->end_reference_date);
  EXPECT_EQ(r->impression, 0);
  EXPECT_EQ(r->state_start, GameDate(1570, 1, 1, 7));
  EXPECT_EQ(r->GetDaysLeft(), 45);
  EXPECT_EQ(r->GetMonthsLeft(), 2);
  EXPECT_EQ(envoy->duty.Kind(), ObjectRefKindId::None);
  EXPECT_EQ(envoy->flags & officer_flags::kOnAssignment, 0u);

  // Days are kept within 65,535; a negative count leaves no end.
  ResetRelation(C(0), C(1), 1, 65535, nullptr, nullptr, 0);
  const GameDate longest = r->state_end;
  ResetRelation(C(0), C(1), 1, 100000, nullptr, nullptr, 0);
  EXPECT_EQ(r->state_end, longest);
  EXPECT_EQ(DateToDays(longest) - DateToDays(play().current_date), 65535);
  ResetRelation(C(0), C(1), 1, -1, nullptr, nullptr, 0);
  EXPECT_EQ(r->GetDaysLeft(), -1);

  // Guarded while option 101 is off: back to state 0.
  SystemData::GetInstance().GetCurrentOptions().Set(101, 0);
  ResetRelation(C(0), C(1), 1, 30, nullptr, nullptr, 1);
  EXPECT_EQ(r->state, 0);
  EXPECT_EQ(r->state_end, r->end_reference_date);
  SystemData::GetInstance().GetCurrentOptions().Set(101, 1);
}

TEST_F(ClanRelationsTest, AMarriagePlacesTheManOnHisClansSide) {
  gundan* corpsOf1 = C(1)->GetFirstCorps();
  gundan* corpsOf0 = C(0)->GetFirstCorps();
  bushou* woman = Retainer(500, corpsOf0);
  woman->flags |= officer_flags::kFemale;
  bushou* man = Retainer(501, corpsOf1);
  gaikou_relation* r = ResetRelation(C(0), C(1), 1, 720, woman, man, 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GetMarriageOfficer(1), man);
  EXPECT_EQ(r->GetMarriageOfficer(0), woman);
  EXPECT_TRUE(AreMarriageAllied(C(0), C(1)));
  // Officers of neither clan: nobody is placed.
  bushou* stranger = Retainer(502, C(3)->GetFirstCorps());
  ResetRelation(C(0), C(1), 1, 720, stranger, woman, 0);
  EXPECT_EQ(r->GetMarriageOfficer(0), nullptr);
  EXPECT_EQ(r->GetMarriageOfficer(1), nullptr);
}

TEST_F(ClanRelationsTest, FriendlyClansReadThroughOverlords) {
  const WarCase cases[] = {
      {"no relation", {}, 0, 1, false},
      {"alliance", {{0, 1, 1}}, 0, 1, true},
      {"ceasefire is not friendly", {{0, 1, 3}}, 0, 1, false},
      {"vassalage", {{0, 1, 2}}, 0, 1, true},
      {"vassals of one overlord", {{2, 0, 2}, {2, 1, 2}}, 0, 1, true},
      {"a's overlord allied with b", {{2, 0, 2}, {2, 1, 1}}, 0, 1, true},
      {"b's overlord allied with a", {{3, 1, 2}, {0, 3, 1}}, 0, 1, true},
      // b's overlord is compared with a's overlord, not with a.
      {"b's overlord allied with a, a under another", {{2, 0, 2}, {3, 1, 2}, {0, 3, 1}}, 0, 1, false},
      {"overlords allied", {{2, 0, 2}, {3, 1, 2}, {2, 3, 1}}, 0, 1, true},
  };
  for (const WarCase& c : cases) {
    ClearRelations();
    for (const auto& [x, y, state] : c.relations) Relate(C(x), C(y), state);
    EXPECT_EQ(AreFriendlyClans(C(c.a), C(c.b)), c.war) << c.name;
  }
  EXPECT_TRUE(AreFriendlyClans(C(0), C(0)));
  EXPECT_FALSE(AreFriendlyClans(C(0), nullptr));
}

TEST_F(ClanRelationsTest, ThePairMemoEvaluatesEachPairOnceBetweenResets) {
  const uint64_t before = ClanWarCache::Evaluations();
  EXPECT_TRUE(AreAtWarCached(C(0), C(1)));
  Relate(C(0), C(1), 1);  // the memo still holds the old answer
  EXPECT_TRUE(AreAtWarCached(C(0), C(1)));
  EXPECT_EQ(ClanWarCache::Evaluations(), before + 1);
  EXPECT_FALSE(AreAtWarCached(C(1), C(0)));  // a pair of its own
  EXPECT_EQ(ClanWarCache::Evaluations(), before + 2);
  ClanWarCache::Reset();
  EXPECT_FALSE(AreAtWarCached(C(0), C(1)));
  EXPECT_TRUE(AreFriendlyClansCached(C(0), C(1)));
  EXPECT_TRUE(AreFriendlyClansCached(C(0), C(1)));
  EXPECT_EQ(ClanWarCache::Evaluations(), before + 4);
  EXPECT_FALSE(AreAtWarCached(C(0), nullptr));  // nothing kept
  EXPECT_EQ(ClanWarCache::Evaluations(), before + 4);
}

TEST_F(ClanRelationsTest, ACastleOwnerIsHostileOnlyAtWar) {
  gundan* corps = C(1)->GetFirstCorps();
  castle* c = Castle(7, corps);
  EXPECT_FALSE(IsCastleOwnerNotHostile(C(0), c, nullptr, nullptr, 0));  // no treaty: war
  EXPECT_TRUE(IsCastleOwnerNotHostile(C(0), c, nullptr, C(1), 0));      // allowed
  EXPECT_TRUE(IsCastleOwnerNotHostile(C(0), c, C(1), nullptr, 1));      // the other, with the flag
  EXPECT_FALSE(IsCastleOwnerNotHostile(C(0), c, C(1), nullptr, 0));
  EXPECT_TRUE(IsCastleOwnerNotHostile(C(1), c, nullptr, nullptr, 0));   // its own
  EXPECT_TRUE(IsCastleOwnerNotHostile(C(0), nullptr, nullptr, nullptr, 0));
  Relate(C(0), C(1), 1);
  ClanWarCache::Reset();
  EXPECT_TRUE(IsCastleOwnerNotHostile(C(0), c, nullptr, nullptr, 0));
}

TEST_F(ClanRelationsTest, PrestigeComparisons) {
  struct Case {
    int32_t a, b, compare, grade;
  } cases[] = {
      {500, 0, 6, 3}, {0, 500, 0, 3}, {100, 60, 3, 0}, {100, 100, 3, 0}, {49, 0, 3, 0},
      {50, 0, 4, 1},  {0, 50, 2, 1},  {200, 0, 5, 2},  {0, 199, 2, 1},  {0, 200, 1, 2},
  };
  for (const Case& c : cases) {
    C(0)->prestige = static_cast<uint16_t>(c.a);
    C(1)->prestige = static_cast<uint16_t>(c.b);
    EXPECT_EQ(CompareIshin(C(0), C(1)), c.compare) << c.a << " vs " << c.b;
    EXPECT_EQ(GradeDifference(c.a, c.b), c.grade) << c.a << " vs " << c.b;
  }
  struct Level {
    int32_t prestige, level;
  } levels[] = {{0, 0}, {99, 0}, {100, 1}, {299, 1}, {300, 2}, {699, 2}, {700, 3}, {999, 3}, {1000, 4}, {65535, 4}};
  for (const Level& l : levels) {
    C(0)->prestige = static_cast<uint16_t>(l.prestige);
    int32_t out = -7;
    GetPrestigeLevel(C(0), &out);
    EXPECT_EQ(out, l.level) << l.prestige;
    EXPECT_EQ(GetIshin(C(0)), l.prestige);
  }
  int32_t out = -7;
  C(0)->lord = nullptr;
  GetPrestigeLevel(C(0), &out);
  EXPECT_EQ(out, 0);

  // Grades: the first threshold at least the prestige.
  const uint16_t thresholds[10] = {100, 200, 400, 800, 1600, 3200, 6400, 12800, 25600, 51200};
  for (int32_t i = 0; i < 10; ++i) play().triples[i].a = thresholds[i];
  C(1)->prestige = 400;
  EXPECT_EQ(GetIshinGrade(C(1)), 2);
  C(1)->prestige = 401;
  EXPECT_EQ(GetIshinGrade(C(1)), 3);
  C(1)->prestige = 60000;
  EXPECT_EQ(GetIshinGrade(C(1)), -1);
}

TEST_F(ClanRelationsTest, ThePrestigeFactorOfTheAcceptanceFormula) {
  struct Case {
    int32_t own, other, factor;
  } cases[] = {
      {100, 100, 10}, {149, 100, 10}, {150, 100, 5},  {100, 150, 20}, {300, 100, 3},
      {100, 300, 30}, {600, 100, 2},  {100, 600, 100}, {599, 100, 3},
  };
  for (const Case& c : cases) {
    C(0)->prestige = static_cast<uint16_t>(c.own);
    C(1)->prestige = static_cast<uint16_t>(c.other);
    // Parameter 601 passes exactly when its sixth argument is the factor.
    ParamTokens(601, {Op(11), Bi(0), 5, c.factor});
    EXPECT_EQ(PassesPrestigeFormula(C(0), C(1), 1, 0), 1) << c.own << " vs " << c.other;
    ParamTokens(601, {Op(11), Bi(0), 5, c.factor + 1});
    EXPECT_EQ(PassesPrestigeFormula(C(0), C(1), 1, 0), 0) << c.own << " vs " << c.other;
  }
  EXPECT_EQ(PassesPrestigeFormula(C(0), C(1), 0, 0), 1);  // not asked
  ParamTokens(601, {Op(11), Bi(0), 5, 0});
  EXPECT_EQ(PassesPrestigeFormula(C(0), nullptr, 1, 0), 1);  // no clan: factor 0
  // The troop threshold: parameter 602 of the own troops against the other's.
  ParamTokens(602, {Op(2), Bi(0), 0, 1});
  EXPECT_EQ(PassesTroopThreshold(C(0), C(1), 0, 0), 1);  // -1 below the other's 0 troops
  Param(602, 0);
  EXPECT_EQ(PassesTroopThreshold(C(0), C(1), 0, 0), 0);
  EXPECT_EQ(PassesTroopThreshold(C(0), C(1), 1, 0), 1);  // skipped
  Param(603, 5);
  EXPECT_EQ(IsBelowCastleLimit(C(0), C(1), 0), 1);
}

TEST_F(ClanRelationsTest, TheRelationDateAndHowLongItLasted) {
  gaikou_relation* r = Relate(C(0), C(1), 1);
  EXPECT_TRUE(HasRelationLastedDays(C(0), C(1), 1000));  // no valid date
  r->state_start = GameDate(1569, 12, 1, 0);               // 30 days ago
  EXPECT_TRUE(HasRelationLastedDays(C(0), C(1), 30));
  EXPECT_FALSE(HasRelationLastedDays(C(0), C(1), 31));
  EXPECT_TRUE(HasRelationLastedDays(C(0), C(0), 31));
  EXPECT_TRUE(HasRelationLastedDays(C(0), C(2), 31));  // no relation
  EXPECT_FALSE(HasRelationLastedDays(C(0), nullptr, 0));
}

TEST_F(ClanRelationsTest, OverlordsSubordinatesAndAllies) {
  Relate(C(0), C(1), 2);
  Relate(C(2), C(0), 4);
  Relate(C(0), C(3), 1);
  Relate(C(4), C(0), 1);
  EXPECT_EQ(GetOverlord(C(1)), C(0));
  EXPECT_EQ(GetOverlord(C(2)), C(0));
  EXPECT_EQ(GetOverlord(C(0)), nullptr);
  EXPECT_EQ(GetOverlord(nullptr), nullptr);
  vlib::ptr_list<daimyou*> subordinates;
  subordinates.push_back(C(5));
  CollectSubordinates(C(0), subordinates, 1);
  std::vector<daimyou*> got;
  for (auto* n = subordinates.begin(); n != nullptr; n = n->next) got.push_back(vlib::ptr_list<daimyou*>::value(n));
  EXPECT_EQ(got, (std::vector<daimyou*>{C(1), C(2)}));
  CollectSubordinates(C(0), subordinates, 0);  // appended again
  EXPECT_EQ(subordinates.size(), 4u);

  int32_t found = -1;
  EXPECT_EQ(CountAllies(C(0), C(4), &found), 2);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(CountAllies(C(0), C(1), &found), 2);
  EXPECT_EQ(found, 0);  // a vassal, not an ally
  EXPECT_EQ(CountAllies(nullptr, C(1), &found), 0);

  EXPECT_EQ(GetStanceViaRelation(C(0), C(5)), -1);  // no relation
  EXPECT_EQ(GetStanceViaRelation(C(0), C(0)), -1);
}

TEST_F(ClanRelationsTest, RelationsOnDemand) {
  EXPECT_EQ(GetRelation(C(0), C(0), 1), nullptr);
  EXPECT_EQ(GetRelation(C(0), C(1), 0), nullptr);  // the empty cell
  gaikou_relation* made = GetRelation(C(0), C(1), 1);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->state, 0);
  EXPECT_EQ(GetRelation(C(1), C(0), 1), made);
  const int32_t a = C(0)->GetIndex();
  const int32_t b = C(1)->GetIndex();
  EXPECT_EQ(GetRelationByClanIndex(a, b, 0), made);
  EXPECT_EQ(GetRelationByClanIndex(a, 148, 1), nullptr);
  EXPECT_EQ(GetRelationByClanIndex(-1, b, 1), nullptr);
  EXPECT_EQ(GetDaimyou(a), C(0));
  EXPECT_EQ(GetDaimyou(148), nullptr);
  // A stale cell (its clan ended) is handed back as stored without creation.
  bushou* lord = C(1)->lord;
  C(1)->lord = nullptr;
  EXPECT_EQ(GetRelationByClanIndex(a, b, 1), nullptr);
  C(1)->lord = lord;
}

TEST_F(ClanRelationsTest, FreeCorpsNumbersInTheirFixedOrder) {
  daimyou* clan = C(0);
  clan->GetFirstCorps()->corps_number = 20;
  std::vector<int32_t> picked;
  for (int32_t k = 0; k < 11; ++k) {
    const int32_t n = PickFreeCorpsNumber(clan, 0);
    picked.push_back(n);
    if (n < 10) Corps(clan, nullptr)->corps_number = static_cast<uint8_t>(n);
  }
  EXPECT_EQ(picked, (std::vector<int32_t>{0, 3, 4, 7, 9, 6, 1, 8, 2, 5, 10}));
  EXPECT_EQ(PickFreeCorpsNumber(clan, 1), 10);
  Corps(clan, nullptr)->corps_number = 10;
  EXPECT_EQ(PickFreeCorpsNumber(clan, 1), 11);
  EXPECT_EQ(PickFreeCorpsNumber(clan, 0), 10);
  // An invalid clan stands for the player's; none gives 0.
  EXPECT_EQ(PickFreeCorpsNumber(nullptr, 0), 0);
}

TEST_F(ClanRelationsTest, ClansByNumberCrestAndTitle) {
  C(2)->number = 77;
  C(3)->number = 77;
  C(4)->crest_id = 12;
  EXPECT_EQ(FindClanByNumber(77), C(2));
  EXPECT_EQ(FindClanByNumber(78), nullptr);
  EXPECT_EQ(FindClanByCrest(12), C(4));
  EXPECT_TRUE(HasCrest(C(4), 12));
  title* record = world().GetKind19(3);
  record->id = 3;
  record->holder = C(5)->lord;
  EXPECT_EQ(FindClanByLordTitle(3), C(5));
  EXPECT_EQ(FindClanByLordTitle(-1), C(0));  // the first whose lord holds none
  record->holder = nullptr;
  record->id = -1;

  C(0)->friendly_force[4] = C(3);
  EXPECT_EQ(GetFriendlyForce(C(0), 4), C(3));
  EXPECT_EQ(GetFriendlyForce(C(0), 5), nullptr);
  C(0)->friendly_force[4] = nullptr;
}

TEST_F(ClanRelationsTest, ClansAreClassedTowardTheHolderOfTitleOne) {
  title* record = world().GetKind19(1);
  record->id = 1;
  record->holder = C(0)->lord;
  Param(653, 60);
  Relate(C(0), C(1), 2);  // clan 1 serves the holder
  gaikou_relation* recent = Relate(C(2), C(0), 3);
  recent->state_start = GameDate(1569, 11, 5, 0);  // 56 days ago
  gaikou_relation* old = Relate(C(3), C(0), 3);
  old->state_start = GameDate(1569, 10, 1, 0);  // 90 days ago
  vlib::ptr_list<daimyou*> eligible;
  std::map<daimyou*, int32_t> classes;
  ClassifyClansForKind20(eligible, 0, classes);
  EXPECT_EQ(classes[C(0)], 0);
  EXPECT_EQ(classes[C(1)], 1);
  EXPECT_EQ(classes[C(2)], 5);
  EXPECT_EQ(classes[C(3)], 4);  // no kind-20 condition holds for it
  EXPECT_EQ(classes.size(), 6u);
  EXPECT_TRUE(eligible.empty());

  // The holder's clan and a vassal are eligible for nothing.
  vlib::ptr_list<kind20*> records;
  EXPECT_EQ(CollectEligibleKind20(records, C(0), 0, 0, nullptr), 0);
  EXPECT_EQ(CollectEligibleKind20(records, C(1), 0, 0, nullptr), 0);
  record->holder = nullptr;
  record->id = -1;
}

TEST_F(ClanRelationsTest, TargetSlotsAndClanTests) {
  daimyou* clan = C(0);
  castle* target = Castle(9, C(1)->GetFirstCorps());
  clan->priority_force[2] = C(1);
  clan->priority_castle[0] = target;
  clan->priority_exclusion[2] = target;
  clan->friendly_force[4] = C(2);
  clan->unfriendly_force[0] = C(3);
  clan->friendly_force[0] = clan;  // never itself
  EXPECT_TRUE(IsPriorityForce(clan, C(1)));
  EXPECT_FALSE(IsPriorityForce(clan, C(2)));
  EXPECT_TRUE(IsPriorityCastle(clan, target));
  EXPECT_TRUE(IsExcludedCastle(clan, target));
  EXPECT_TRUE(IsFriendlyForce(clan, C(2)));
  EXPECT_FALSE(IsFriendlyForce(clan, clan));
  EXPECT_TRUE(IsUnfriendlyForce(clan, C(3)));
  EXPECT_FALSE(IsUnfriendlyForce(nullptr, C(3)));
  EXPECT_FALSE(IsPriorityForce(clan, nullptr));
  target->corps.Set(nullptr);  // no longer a valid castle
  EXPECT_FALSE(IsPriorityCastle(clan, target));
  clan->friendly_force[0] = nullptr;

  // Validity: a lord, and no end date.
  EXPECT_TRUE(clan->IsValid());
  clan->end_date = GameDate(1569, 1, 1, 0);
  EXPECT_FALSE(clan->IsValid());
  EXPECT_TRUE(HasLord(clan));
  EXPECT_FALSE(IsValidWith(clan, C(1)));
  clan->end_date = GameDate();
  EXPECT_TRUE(IsValidWith(clan, C(1)));
  clan->clan_flags = 2;
  EXPECT_TRUE(RefusesShogunate(clan));
  clan->clan_flags = 0;

  seisaku* policy = world().GetSeisaku(7);
  policy->id = 7;
  clan->policy_state[7] = 4;
  EXPECT_TRUE(IsPolicyState4(clan, policy));
  EXPECT_FALSE(IsPolicyState2(clan, policy));
  clan->policy_state[7] = 2;
  EXPECT_TRUE(IsPolicyState2(clan, policy));
  EXPECT_FALSE(IsPolicyState4(clan, world().GetSeisaku(8)));  // not a valid policy
  clan->policy_state[7] = 0;
  policy->id = -1;
}

}  // namespace

namespace {

using AdviserTest = ClanRelationsTest;

TEST_F(AdviserTest, ClanOrdersAndThePlayersThird) {
  // Prestige first, then castle soldiers, then the index.
  C(0)->prestige = 100;
  C(1)->prestige = 300;
  C(2)->prestige = 300;
  castle* c = CorpsCastle(40, C(2)->GetFirstCorps());
  c->soldiers = 10;
  EXPECT_TRUE(ClanOrderByPrestige(C(1), C(0)));
  EXPECT_TRUE(ClanOrderByPrestige(C(2), C(1)));  // more soldiers
  EXPECT_TRUE(ClanOrderBySoldiers(C(2), C(1)));
  EXPECT_TRUE(ClanOrderBySoldiers(C(1), C(0)));  // prestige next
  EXPECT_TRUE(ClanOrderByFigure(C(0), C(1)));    // equal figures: the index
  EXPECT_FALSE(ClanOrderByFigure(C(1), C(0)));

  // Six clans listed: the top third is places 1 and 2.
  EXPECT_FALSE(IsPlayerClanInTopThird());  // no player
  play().player = C(1)->lord;
  EXPECT_TRUE(IsPlayerClanInTopThird());   // second
  play().player = C(0)->lord;
  EXPECT_FALSE(IsPlayerClanInTopThird());  // third
  // The adviser's other queries find nothing without the clans' owner
  // lists (not built yet).
  EXPECT_FALSE(IsPlayerClanInBottomThird());
  EXPECT_EQ(FindPlayerTargetClan({}), nullptr);
  AttackCandidate candidate;
  EXPECT_FALSE(FindPlayerAttackTarget(&candidate, {}));
  play().player = nullptr;

  // Candidates: valid castles first, then the higher score, then the
  // lower clan index.
  AttackCandidate none;
  AttackCandidate low{c, 2, 0, 0, 5};
  AttackCandidate high{c, 2, 0, 0, 9};
  EXPECT_TRUE(CandidateOrder(low, none));
  EXPECT_TRUE(CandidateOrder(high, low));
  EXPECT_FALSE(CandidateOrder(low, high));
}

}  // namespace
