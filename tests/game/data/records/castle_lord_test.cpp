// A castle's lord and its links to its corps and owner clan.

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/province.h"
#include "game/data/records/world_rules.h"
#include "tests/support/officer_world.h"

namespace {

// Castle 5 of clan 100 standing in district 40; every rank may hold a
// castle but rank 0 (officers without merit).
class CastleLordTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    Ranks({0, 100, 200});
    for (int32_t r = 1; r < 3; ++r) world().GetMibun(r)->flags = 1;
    clan_ = LedClan(100, &corps_);
    castle_ = CorpsCastle(5, corps_);
    castle_->province_index = 40;
    seat_ = District(40, castle_);
    officer_ = Retainer(101, corps_);
    officer_->merit = 150;
  }

  daimyou* clan_ = nullptr;
  gundan* corps_ = nullptr;
  castle* castle_ = nullptr;
  province* seat_ = nullptr;
  bushou* officer_ = nullptr;
};

TEST_F(CastleLordTest, InstallsAnOfficerOfItsCorps) {
  SetBaseDeputy(castle_, officer_);
  EXPECT_EQ(castle_->lord, officer_);
  EXPECT_NE(castle_->dirty_flags & 8, 0);
}

TEST_F(CastleLordTest, RefusesAnOfficerOfAnotherCorpsOrRank) {
  gundan* other = Corps(clan_, nullptr);
  bushou* stranger = Retainer(102, other);
  stranger->merit = 150;
  bushou* novice = Retainer(103, corps_);
  novice->merit = 0;
  SetBaseDeputy(castle_, officer_);
  castle_->dirty_flags = 0;
  SetBaseDeputy(castle_, stranger);
  SetBaseDeputy(castle_, novice);
  EXPECT_EQ(castle_->lord, officer_);
  EXPECT_EQ(castle_->dirty_flags, 0);
}

TEST_F(CastleLordTest, RemovingTheLordClearsThePolicyUnlessKept) {
  SetBaseDeputy(castle_, officer_);
  castle_->policy = 3;
  SetBaseDeputy(castle_, nullptr, 0, 1);
  EXPECT_EQ(castle_->lord, nullptr);
  EXPECT_EQ(castle_->policy, 3);
  SetBaseDeputy(castle_, officer_);
  SetBaseDeputy(castle_, nullptr, 0, 0);
  EXPECT_EQ(castle_->policy, 0);
}

TEST_F(CastleLordTest, ReinstallingTheLordEndsTheDistrictTasks) {
  SetBaseDeputy(castle_, officer_);
  seat_->task_types[0] = 5;
  seat_->task_targets[0] = 3;
  SetBaseDeputy(castle_, officer_);
  EXPECT_EQ(castle_->lord, officer_);
  EXPECT_EQ(seat_->task_types[0], -1);
  EXPECT_EQ(seat_->task_targets[0], -1);
}

TEST_F(CastleLordTest, CorpsLinkKeepsTheOwnerClan) {
  EXPECT_EQ(castle_->SetCorps(corps_), clan_);
  EXPECT_EQ(castle_->owner_clan, clan_);
  EXPECT_NE(castle_->corps.serial, 0u);
  EXPECT_EQ(castle_->SetCorps(nullptr), nullptr);
  EXPECT_EQ(castle_->corps.serial, 0u);
  EXPECT_EQ(castle_->owner_clan, nullptr);
  // A corps that fails its own test leaves no owner clan.
  castle_->SetCorps(corps_);
  corps_->clan = nullptr;
  EXPECT_EQ(castle_->RefreshOwnerClan(), nullptr);
  corps_->clan = clan_;
  castle_->dirty_flags = 0;
  EXPECT_EQ(castle_->SetCorpsAndMark(corps_), clan_);
  EXPECT_NE(castle_->dirty_flags & 8, 0);
}

TEST_F(CastleLordTest, RawLordSetterMarksTheCastle) {
  castle_->dirty_flags = 0;
  castle_->SetLordRaw(Retainer(104, nullptr));
  EXPECT_EQ(castle_->lord->GetIndex(), 104);
  EXPECT_NE(castle_->dirty_flags & 8, 0);
}

}  // namespace
