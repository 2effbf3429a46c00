// The relation registry: the setters of a relation record with their
// accepted ranges, deleting a pair's relation from the matrix, the first
// clan at war with another, and the matrix rebuilt after a save and load.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "tests/support/relation_world.h"

namespace {

class RelationRegistryTest : public RelationWorldTest {
 protected:
  void SetUp() override {
    RelationWorldTest::SetUp();
    for (int32_t i = 0; i < 4; ++i) clans_.push_back(LedClan(100 + i * 10));
  }
  daimyou* C(int32_t i) { return clans_[i]; }
  std::vector<daimyou*> clans_;
};

TEST_F(RelationRegistryTest, SettersStoreOnlyAcceptedValues) {
  gaikou_relation* r = Relate(C(0), C(1), 0);
  ASSERT_NE(r, nullptr);
  play().current_date = GameDate(1560, 12, 15, 7);
  r->SetDateFromDays(30);
  EXPECT_EQ(r->state_end, GameDate(1561, 1, 15, 0));
  r->SetDateFromDays(-5);
  EXPECT_EQ(r->state_end, GameDate(0, 1, 1, 0));
  r->SetDateFromDays(65536);  // beyond the longest term: kept
  EXPECT_EQ(r->state_end, GameDate(0, 1, 1, 0));

  struct Case {
    void (gaikou_relation::*set)(int32_t);
    int32_t value;
    int32_t expected;
    uint8_t gaikou_relation::*field;
  };
  const Case cases[] = {
      {&gaikou_relation::SetByteB, 255, 255, &gaikou_relation::extra},
      {&gaikou_relation::SetByteB, 256, 255, &gaikou_relation::extra},
      {&gaikou_relation::SetByteB, -1, 255, &gaikou_relation::extra},
      {&gaikou_relation::SetValueD, 100, 100, &gaikou_relation::b3},
      {&gaikou_relation::SetValueD, 101, 100, &gaikou_relation::b3},
      {&gaikou_relation::SetCodeE, -1, 255, &gaikou_relation::b4},
      {&gaikou_relation::SetCodeE, 6, 255, &gaikou_relation::b4},
      {&gaikou_relation::SetCodeE, 5, 5, &gaikou_relation::b4},
      {&gaikou_relation::SetCodeE, -2, 5, &gaikou_relation::b4},
  };
  for (const Case& c : cases) {
    (r->*c.set)(c.value);
    EXPECT_EQ(r->*c.field, c.expected) << c.value;
  }

  r->SetTrust(1, 100);
  r->SetTrust(1, 101);
  r->SetTrust(2, 50);
  r->SetSideValue(0, 40);
  r->SetSideValue(0, -1);
  EXPECT_EQ(r->GetTrust(1), 100);
  EXPECT_EQ(r->GetTrust(0), 0);
  EXPECT_EQ(r->GetSideFlag(0), 40);

  r->SetSideDate1(0, GameDate(1561, 2, 3, 4));
  r->SetSideDate2(1, GameDate(1562, 5, 6, 7));
  r->SetSideDate3(1, GameDate(1564, 8, 9, 10));
  r->SetSideDate1(2, GameDate(1400, 1, 1, 0));
  EXPECT_EQ(r->sides[0].date_a, GameDate(1561, 2, 3, 4));
  // The cooldown the checks read is side date 2; side date 3 is the one
  // stored before it.
  EXPECT_EQ(r->sides[1].side_date, GameDate(1562, 5, 6, 7));
  EXPECT_EQ(r->sides[1].date_b, GameDate(1564, 8, 9, 10));
  r->SetDateC(GameDate(1563, 1, 2, 3));
  EXPECT_EQ(r->date_x, GameDate(1563, 1, 2, 3));

  bushou* officer = C(2)->lord;
  r->SetSide0Officer(officer);
  r->SetSide1Officer(nullptr);
  r->SetEmissary(1, officer);
  EXPECT_EQ(r->sides[0].marriage_officer, officer);
  EXPECT_EQ(r->sides[1].marriage_officer, nullptr);
  EXPECT_EQ(r->GetEmissary(1), officer);
  r->SetEmissary(1, nullptr);
  EXPECT_EQ(r->GetEmissary(1), nullptr);
}

TEST_F(RelationRegistryTest, DeleteRelationEmptiesItsCellsAndOverlord) {
  gaikou_relation* r = Relate(C(0), C(1), 2);  // C(1) serves C(0)
  ASSERT_NE(r, nullptr);
  DiplomacyMatrix* m = GetDiplomacyMatrix();
  EXPECT_EQ(m->GetOverlord(C(1)), C(0));
  const int32_t a = C(0)->GetIndex();
  const int32_t b = C(1)->GetIndex();
  DeleteRelation(b, a);
  EXPECT_EQ(m->relation[a][b], nullptr);
  EXPECT_EQ(m->relation[b][a], nullptr);
  EXPECT_EQ(m->GetOverlord(C(1)), nullptr);
  EXPECT_FALSE(r->IsValid());
  EXPECT_EQ(r->state, 255);
  EXPECT_EQ(world().relationList.size(), 0u);

  // A record whose side clan is gone is still taken out of the cells
  // that hold it: reused for another pair it must not answer for this one.
  gaikou_relation* s = Relate(C(2), C(3), 1);
  ASSERT_NE(s, nullptr);
  const int32_t c = C(2)->GetIndex();
  const int32_t d = C(3)->GetIndex();
  s->sides[1].clan = nullptr;
  DeleteRelation(c, d);
  EXPECT_EQ(m->relation[c][d], nullptr);
  EXPECT_EQ(m->relation[d][c], nullptr);
  gaikou_relation* reused = FindOrCreateRelation(C(0), C(1));
  ASSERT_NE(reused, nullptr);
  EXPECT_EQ(m->GetPair(C(2), C(3)), nullptr);

  DeleteRelation(-1, 0);
  DeleteRelation(0, 148);
  DeleteRelation(c, d);  // nothing stored any more
}

TEST_F(RelationRegistryTest, FirstClanAtWarWithIsTheLowestIndex) {
  // Without treaties every other valid clan is at war; a treaty removes it.
  EXPECT_EQ(FirstClanAtWarWith(C(0)), C(1));
  Relate(C(0), C(1), 1);
  ClanWarCache::Reset();
  EXPECT_EQ(FirstClanAtWarWith(C(0)), C(2));
  EXPECT_EQ(FirstClanAtWarWith(nullptr), nullptr);
}

TEST_F(RelationRegistryTest, TheMatrixAndOverlordsRebuiltAfterALoadEqualTheOnesBefore) {
  Relate(C(0), C(1), 2);
  Relate(C(2), C(1), 4);
  Relate(C(3), C(0), 1);
  Relate(C(2), C(3), 3);
  DiplomacyMatrix* m = GetDiplomacyMatrix();
  std::vector<gaikou_relation*> cells(&m->relation[0][0], &m->relation[0][0] + 148 * 148);
  std::vector<daimyou*> overlords(m->overlord, m->overlord + 148);
  EXPECT_EQ(m->GetOverlord(C(1)), C(0));
  EXPECT_EQ(m->GetOverlord(C(2)), C(1));
  m->Clear();
  RebuildDiplomacyMatrix();
  EXPECT_TRUE(std::equal(cells.begin(), cells.end(), &m->relation[0][0]));
  EXPECT_TRUE(std::equal(overlords.begin(), overlords.end(), m->overlord));
}

}  // namespace
