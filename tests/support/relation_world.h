#pragma once
// The world of the diplomacy tests: the officer world with every relation
// record free, the diplomacy matrix and the pair memo empty before and
// after each test, and a builder of a pair's relation in a state.

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/records/gaikou_relation.h"
#include "tests/support/officer_world.h"

class RelationWorldTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    GetDiplomacyMatrix()->Clear();
    ClanWarCache::Reset();
  }
  void TearDown() override {
    ClearRelations();
    OfficerWorldTest::TearDown();
  }
  // Every relation record freed, the matrix and the memo emptied.
  void ClearRelations() {
    for (gaikou_relation* r : world().relation_table) r->Reset();
    world().relationList.clear();
    GetDiplomacyMatrix()->Clear();
    ClanWarCache::Reset();
  }
  // The pair's relation in the state (side 0 = a), the matrix rebuilt so
  // that overlords count.
  gaikou_relation* Relate(daimyou* a, daimyou* b, int32_t state) {
    gaikou_relation* r = FindOrCreateRelation(a, b);
    EXPECT_NE(r, nullptr);
    if (r == nullptr) return nullptr;
    r->state = static_cast<uint8_t>(state);
    RebuildDiplomacyMatrix();
    return r;
  }
};
