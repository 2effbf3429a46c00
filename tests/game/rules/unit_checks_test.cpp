// Who may command an army, how many armies a corps may still form, whom an
// officer sides with, and the purpose an army sent somewhere takes.

#include <gtest/gtest.h>

#include <vector>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/rules/unit_checks.h"
#include "game/rules/unit_purpose.h"
#include "tests/support/district_world.h"

namespace {

using district_test::DistrictWorldTest;

class UnitChecksTest : public DistrictWorldTest {
 protected:
  void SetUp() override {
    DistrictWorldTest::SetUp();
    GetDiplomacyMatrix()->Clear();
    ClanWarCache::Reset();
    enemy_ = LedClan(20, &enemyCorps_);
    second_ = Corps(clan_, Officer(11));
  }
  void TearDown() override {
    for (gaikou_relation* r : world().relation_table) r->Reset();
    world().relationList.clear();
    GetDiplomacyMatrix()->Clear();
    ClanWarCache::Reset();
    for (int32_t d = 40; d < 46; ++d) world().GetProvince(d)->castle_here = nullptr;
    DistrictWorldTest::TearDown();
  }
  void Relate(daimyou* a, daimyou* b, int32_t state) {
    gaikou_relation* r = FindOrCreateRelation(a, b);
    ASSERT_NE(r, nullptr);
    r->state = static_cast<uint8_t>(state);
    RebuildDiplomacyMatrix();
    ClanWarCache::Reset();
  }
  unit* Army(gundan* owner, gundan* leader, province* at) {
    unit* u = Unit(owner);
    UnitLeaderOverride(*u) = leader;
    if (at != nullptr) {
      u->current_province = at;
      u->cell[0] = at->grid_cell[0];
      u->cell[1] = at->grid_cell[1];
    }
    return u;
  }
  // District d with the castle standing in it and ruling it.
  province* Seat(castle* c, int32_t d) {
    province* p = Ruled(d, c);
    p->castle_here = c;
    c->province_index = static_cast<int16_t>(d);
    return p;
  }
  daimyou* enemy_ = nullptr;
  gundan* enemyCorps_ = nullptr;
  gundan* second_ = nullptr;
};

// ---- Commanding ----

TEST_F(UnitChecksTest, CommandableReasons) {
  unit* own = Army(corps_, corps_, nullptr);
  unit* support = Army(corps_, second_, nullptr);
  unit* deaf = Army(corps_, corps_, nullptr);
  deaf->flags |= 0x4;
  struct Case {
    const char* what;
    const unit* army;
    const gundan* corps;
    bool ignore;
    bool ok;
    int32_t reason;
  };
  const Case cases[] = {
      {"its own corps", own, corps_, false, true, 0},
      {"another clan's corps", own, enemyCorps_, false, false, 1},
      {"another corps of the clan", own, second_, false, false, 2},
      {"it takes no orders", deaf, corps_, false, false, 3},
      {"a support army", support, corps_, false, false, 4},
      {"a support army, ownership not asked", support, corps_, true, true, 0},
      {"no unit", nullptr, corps_, false, false, 6},
      {"no corps", own, nullptr, false, false, 6},
  };
  for (const Case& c : cases) {
    int32_t reason = -1;
    EXPECT_EQ(CheckCommandable(c.army, c.corps, &reason, c.ignore), c.ok) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
  }
  PlayerLeads();
  EXPECT_TRUE(IsCommandableByPlayer(own));
  EXPECT_TRUE(AnyUnitCommandableByPlayer({support, own}));
  EXPECT_FALSE(AllUnitsCommandableByPlayer({own, support}));
  EXPECT_TRUE(AllUnitsCommandableByPlayer({}));
}

TEST_F(UnitChecksTest, UnitLimitsOfThePlayerAndTheOtherClans) {
  PlayerLeads();
  EXPECT_EQ(GetFormableUnits(corps_), 200);
  EXPECT_EQ(GetFormableUnits(enemyCorps_), 500);
  for (int32_t i = 0; i < 150; ++i) Unit(corps_);
  for (int32_t i = 0; i < 530; ++i) Unit(nullptr);
  EXPECT_EQ(GetFormableUnits(corps_), 20) << "700 - 680";
  EXPECT_EQ(GetFormableUnits(enemyCorps_), 0) << "500 - 530 is below 0";
  for (int32_t i = 0; i < 20; ++i) Unit(corps_);
  EXPECT_EQ(GetFormableUnits(corps_), 0);
}

TEST_F(UnitChecksTest, UnitLimitOfTwoHundredForThePlayer) {
  PlayerLeads();
  for (int32_t i = 0; i < 199; ++i) Unit(corps_);
  for (int32_t i = 0; i < 400; ++i) Unit(enemyCorps_);
  EXPECT_EQ(GetFormableUnits(corps_), 1);
  EXPECT_EQ(GetFormableUnits(enemyCorps_), 100);
  Unit(corps_);
  EXPECT_EQ(GetFormableUnits(corps_), 0) << "200 of the player's clan";
}

TEST_F(UnitChecksTest, AnOfficerWithTheFlagAboveBit31SidesWithAnyArmy) {
  unit* theirs = Army(enemyCorps_, enemyCorps_, nullptr);
  bushou* officer = Retainer(30, corps_);
  EXPECT_FALSE(SidesWithUnit(officer, theirs));
  officer->flags |= uint64_t{1} << 34;
  EXPECT_TRUE(SidesWithUnit(officer, theirs));
  officer->flags = uint64_t{1} << 2;  // the same bit of the low word is not it
  EXPECT_FALSE(SidesWithUnit(officer, theirs));
  EXPECT_TRUE(SidesWithUnit(Retainer(31, corps_), Army(corps_, corps_, nullptr)));
}

// ---- Officers and castles ----

TEST_F(UnitChecksTest, RelocationNeedsARankThatHoldsFiefs) {
  castle* there = OwnedCastle(5, corps_);
  bushou* officer = Serve(Retainer(30, corps_), home_);
  officer->fief_list.push_back(Ruled(44, home_));
  Ranks({0}, {0});
  EXPECT_FALSE(CanRelocateTo(officer, there)) << "a fief limit of 0";
  Ranks({0}, {3});
  EXPECT_TRUE(CanRelocateTo(officer, there));
  EXPECT_TRUE(CanRelocateTo(officer, nullptr));
  EXPECT_FALSE(CanRelocateTo(officer, home_)) << "his own castle";
  EXPECT_FALSE(CanRelocateTo(officer, OwnedCastle(6, enemyCorps_))) << "another corps' castle";
  EXPECT_FALSE(CanRelocateTo(clan_->lord, there)) << "the clan's lord";
  officer->fief_list.clear();
  EXPECT_TRUE(CanRelocateTo(officer, there)) << "no fief, but at his lord's castle";
  bushou* away = Serve(Retainer(31, corps_), there);
  EXPECT_FALSE(CanRelocateTo(away, home_)) << "no fief, not at his lord's castle";
}

TEST_F(UnitChecksTest, CastlesOpenToACorpsAndMovesOfTheAi) {
  castle* theirs = OwnedCastle(5, enemyCorps_);
  EXPECT_TRUE(IsOpenFor(home_, corps_));
  EXPECT_TRUE(IsOpenFor(home_, nullptr));
  EXPECT_FALSE(IsOpenFor(theirs, corps_));
  EXPECT_FALSE(IsOpenFor(nullptr, corps_));
  bushou* officer = Serve(Retainer(30, corps_), home_);
  EXPECT_TRUE(CanMoveToCastle(officer, theirs));
  EXPECT_FALSE(CanMoveToCastle(officer, home_));
  EXPECT_FALSE(CanMoveToCastle(Retainer(31, corps_), theirs)) << "not on the staff";
}

// ---- Purpose ----

TEST_F(UnitChecksTest, PurposeRows) {
  castle* theirs = OwnedCastle(2, enemyCorps_);
  province* own = Seat(home_, 40);
  province* hostile = Seat(theirs, 42);
  province* open = Ruled(43, theirs);  // no castle stands in it
  province* border = Ruled(44, home_);  // our area, held by the enemy's castle
  border->controlling_castle = theirs;
  gundan* tenseCorps = nullptr;
  daimyou* tense = LedClan(40, &tenseCorps);
  castle* strained = OwnedCastle(3, tenseCorps);
  Seat(strained, 45);
  Relate(clan_, tense, 3);
  ObjectRef none;
  auto castleRef = [](castle* c) {
    ObjectRef r;
    r.SetCastle(c);
    return r;
  };
  auto districtRef = [](province* p) {
    ObjectRef r;
    r.SetProvince(p);
    return r;
  };
  struct Case {
    const char* what;
    ObjectRef destination;
    const daimyou* acting;
    int32_t purpose;
    int32_t code;
    ObjectRef target;
  };
  const Case cases[] = {
      {"own castle, no purpose (row 1)", castleRef(home_), clan_, 0, 0, castleRef(home_)},
      {"own castle, another purpose (row 6)", castleRef(home_), clan_, 5, 8, none},
      {"hostile castle (row 15)", castleRef(theirs), clan_, 0, 1, castleRef(theirs)},
      {"hostile district without castle (row 16)", districtRef(open), clan_, 0, 8, none},
      {"hostile castle's district in our area (row 8)", districtRef(border), clan_, 0, 3, districtRef(border)},
      {"a clan in state 3 (row 24)", castleRef(strained), clan_, 0, 8, none},
      {"no acting clan", castleRef(home_), nullptr, 0, 8, none},
  };
  (void)hostile;
  (void)own;
  for (const Case& c : cases) {
    int32_t code = -1;
    ObjectRef target;
    target.SetCastle(home_);
    ChooseUnitPurpose(&code, &target, c.destination, nullptr, nullptr, c.acting, c.purpose, none);
    EXPECT_EQ(code, c.code) << c.what;
    EXPECT_TRUE(target == c.target) << c.what;
  }
}

TEST_F(UnitChecksTest, PurposeOfAnAttackedCastleAndOfAStaleDestination) {
  castle* theirs = OwnedCastle(2, enemyCorps_);
  Seat(home_, 40);
  province* border = Ruled(44, home_);
  border->controlling_castle = theirs;
  ObjectRef district;
  district.SetProvince(border);
  ObjectRef none;
  int32_t code = -1;
  ObjectRef target;
  // A unit of purpose 1 already goes for castle C: row 7.
  unit* attacker = Army(corps_, corps_, nullptr);
  UnitPurpose(*attacker) = 1;
  attacker->target.SetCastle(home_);
  ChooseUnitPurpose(&code, &target, district, nullptr, nullptr, clan_, 0, none);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(target.GetCastle(), home_);
  // A freed unit falls back to the district given; unrest there: row 2.
  unit* gone = Army(corps_, corps_, nullptr);
  ObjectRef stale;
  stale.SetUnit(gone);
  world().ReleaseUnit(gone);
  gone->Reset();
  province* here = world().GetProvince(40);
  SetCondition(here, 4, 1);
  ChooseUnitPurpose(&code, &target, stale, here, nullptr, clan_, 0, none);
  EXPECT_EQ(code, 5);
  EXPECT_EQ(target.GetProvince(), here);
  ChooseUnitPurpose(&code, &target, stale, nullptr, nullptr, clan_, 0, none);
  EXPECT_EQ(code, 8);
  EXPECT_TRUE(target.IsNull());
}

TEST_F(UnitChecksTest, RelationClasses) {
  daimyou* friendly = LedClan(50);
  daimyou* tense = LedClan(60);
  Relate(clan_, friendly, 1);
  Relate(clan_, tense, 3);
  EXPECT_EQ(GetRelationClass(clan_, clan_), 0);
  EXPECT_EQ(GetRelationClass(clan_, friendly), 0);
  EXPECT_EQ(GetRelationClass(clan_, enemy_), 1);
  EXPECT_EQ(GetRelationClass(clan_, tense), 2);
  EXPECT_EQ(GetRelationClass(clan_, nullptr), 3);
}

}  // namespace
