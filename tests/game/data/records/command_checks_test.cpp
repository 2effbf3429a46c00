// Command checks and their reason codes, castle and player predicates.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/castle_predicates.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/command_checks.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/player_predicates.h"
#include "game/data/records/record_counts.h"
#include "game/data/records/unit.h"
#include "tests/support/officer_world.h"

using sp_test::Bi;
using sp_test::Op;

namespace {

class CommandChecksTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    GetDiplomacyMatrix()->Clear();
    ClanWarCache::Reset();
    clan_ = LedClan(100, &corps_);
    home_ = CorpsCastle(5, corps_);
    clan_->home_castle = home_;
    other_ = CorpsCastle(6, corps_);
    Seat(clan_->lord, home_);
  }
  void TearDown() override {
    for (gaikou_relation* r : world().relation_table) r->Reset();
    world().relationList.clear();
    GetDiplomacyMatrix()->Clear();
    ClanWarCache::Reset();
    for (int32_t i = 0; i < 8; ++i) world().GetLordsOrder(i)->Reset();
    OfficerWorldTest::TearDown();
  }
  // The officer stays at the castle.
  void Seat(bushou* officer, castle* at) {
    officer->location.SetCastle(at);
    at->staff[0].push_back(officer);
  }

  daimyou* clan_ = nullptr;
  gundan* corps_ = nullptr;
  castle* home_ = nullptr;
  castle* other_ = nullptr;
};

TEST_F(CommandChecksTest, WhoMayTakeALordsOrder) {
  lords_order* type = world().GetLordsOrder(2);
  type->id = 2;
  type->value1 = 100;
  province* target = District(40, other_);
  target->controlling_castle = other_;
  LordsOrderSlot slot;
  slot.order_type = 2;
  slot.target = target;
  bushou* free = Retainer(201, corps_);
  bushou* lordOfArea = Retainer(202, corps_);
  other_->lord = lordOfArea;
  bushou* stranger = Retainer(203, LedClan(300)->GetFirstCorps());
  bushou* fiefHolder = Retainer(204, corps_);
  province* fief = District(41, other_);
  fief->holder = fiefHolder;
  fiefHolder->fief_list.push_back(fief);
  bushou* busy = Retainer(209, corps_);
  busy->duty.SetClan(clan_);  // not idle

  struct Case {
    const char* name;
    LordsOrderSlot* slot;
    bushou* officer;
    int32_t group;
    bool answer;
    int32_t reason, flag;
  } cases[] = {
      {"no slot", nullptr, free, 0, false, -2, 0},
      {"no officer", &slot, nullptr, 0, false, -2, 0},
      {"another corps", &slot, stranger, 0, false, 0, 0},
      {"free retainer", &slot, free, 0, true, -1, 1},
      {"the area's castle lord, group 6", &slot, lordOfArea, 6, false, 2, 1},
      {"the area's castle lord", &slot, lordOfArea, 0, true, -1, 1},
      {"a retainer away on a mission", &slot, busy, 0, false, 3, 1},
  };
  for (const Case& c : cases) {
    type->group = static_cast<uint8_t>(c.group);
    int32_t flag = -9;
    int32_t reason = -9;
    EXPECT_EQ(CanAssign(c.slot, c.officer, &flag, &reason), c.answer) << c.name;
    EXPECT_EQ(reason, c.reason) << c.name;
    EXPECT_EQ(flag, c.flag) << c.name;
  }
  // A fief holder who is neither the castle lord nor a corps leader: 1
  // (when his main fief is valid).
  int32_t reason = -9;
  ASSERT_TRUE(IsValidPtr(fiefHolder->GetMainFief()));
  EXPECT_FALSE(CanAssign(&slot, fiefHolder, nullptr, &reason));
  EXPECT_EQ(reason, 1);
  slot.order_type = 60;
  EXPECT_FALSE(CanAssign(&slot, free, nullptr, &reason));
  EXPECT_EQ(reason, -2);
}

TEST_F(CommandChecksTest, HomeCastleReasons) {
  Param(0, 0);
  std::vector<int32_t> reasons;
  int32_t cost = -1;
  // The current home castle: 0.
  EXPECT_FALSE(CanBecomeHomeCastle(home_, corps_, reasons, 1, 0, &cost));
  EXPECT_EQ(reasons, (std::vector<int32_t>{0}));
  EXPECT_EQ(cost, 0);
  EXPECT_TRUE(CanBecomeHomeCastle(other_, corps_, reasons, 1, 0, &cost));
  EXPECT_TRUE(reasons.empty());
  // Another clan's castle: 1.
  gundan* foreignCorps = nullptr;
  LedClan(300, &foreignCorps);
  castle* foreign = CorpsCastle(7, foreignCorps);
  EXPECT_FALSE(CanBecomeHomeCastle(foreign, corps_, reasons, 1, 0, nullptr));
  EXPECT_EQ(reasons, (std::vector<int32_t>{1}));
  // Another corps' castle of the clan: 4, which does not refuse.
  gundan* second = Corps(clan_, nullptr);
  castle* theirs = CorpsCastle(8, second);
  EXPECT_TRUE(CanBecomeHomeCastle(theirs, corps_, reasons, 1, 0, nullptr));
  EXPECT_EQ(reasons, (std::vector<int32_t>{4}));
  // Invalid input: 0 without reasons.
  EXPECT_FALSE(CanBecomeHomeCastle(nullptr, corps_, reasons, 1, 0, nullptr));
  EXPECT_TRUE(reasons.empty());
  // An army of a clan at war with it marching on the castle: 2. An army
  // aimed elsewhere, or of a clan at peace, does not count.
  unit* army = Unit(foreignCorps);
  army->target.SetCastle(home_);
  EXPECT_TRUE(CanBecomeHomeCastle(other_, corps_, reasons, 1, 0, nullptr));
  army->target.SetCastle(other_);
  EXPECT_FALSE(CanBecomeHomeCastle(other_, corps_, reasons, 1, 0, nullptr));
  EXPECT_EQ(reasons, (std::vector<int32_t>{2}));
  ResetRelation(clan_, foreign->GetOwnerClan(), 1, 720, nullptr, nullptr, 0);
  ClanWarCache::Reset();
  EXPECT_TRUE(CanBecomeHomeCastle(other_, corps_, reasons, 1, 0, nullptr));
  army->state_flags = 0;

  // The clan's relocation: one castle only, 1.
  daimyou* small = LedClan(310);
  CorpsCastle(9, small->GetFirstCorps());
  EXPECT_FALSE(CanRelocateHome(small, reasons, &cost, 0));
  EXPECT_EQ(reasons, (std::vector<int32_t>{1}));
  EXPECT_FALSE(CanRelocateHome(nullptr, reasons, &cost, 0));
  EXPECT_EQ(reasons, (std::vector<int32_t>{0}));
  // A second castle whose corps reference went stale is not the clan's.
  castle* lost = CorpsCastle(11, small->GetFirstCorps());
  EXPECT_EQ(CountLiveCastles(small), 2);
  lost->corps.Set(nullptr);
  EXPECT_EQ(CountLiveCastles(small), 1);
  EXPECT_FALSE(CanRelocateHome(small, reasons, &cost, 0));
  EXPECT_EQ(reasons, (std::vector<int32_t>{1}));
  // Two castles and no cost: it may move.
  EXPECT_TRUE(CanRelocateHome(clan_, reasons, &cost, 0)) << (reasons.empty() ? -1 : reasons[0]);
  // An officer of the home castle away at another castle: 3.
  bushou* away = Retainer(205, corps_);
  home_->staff[0].push_back(away);
  away->location.SetCastle(other_);
  EXPECT_FALSE(CanRelocateHome(clan_, reasons, &cost, 0));
  EXPECT_EQ(reasons, (std::vector<int32_t>{3}));
  home_->staff[0].remove(away);
  // Every castle but the home castle under an enemy army's march: 2.
  gundan* enemyCorps = nullptr;
  LedClan(320, &enemyCorps);
  unit* onOther = Unit(enemyCorps);
  onOther->target.SetCastle(other_);
  EXPECT_TRUE(CanRelocateHome(clan_, reasons, &cost, 0));  // the second corps' castle still may
  unit* onTheirs = Unit(enemyCorps);
  onTheirs->target.SetCastle(theirs);
  EXPECT_FALSE(CanRelocateHome(clan_, reasons, &cost, 0));
  EXPECT_EQ(reasons, (std::vector<int32_t>{2}));
  onOther->state_flags = 0;
  onTheirs->state_flags = 0;
}

TEST_F(CommandChecksTest, LeaderAndCorpsCastleCommands) {
  int32_t out = -9;
  // The main corps' leader is the clan lord: 3.
  EXPECT_FALSE(CheckLeaderCastle(corps_, &out));
  EXPECT_EQ(out, 3);
  gundan* second = Corps(clan_, nullptr);
  EXPECT_FALSE(CheckLeaderCastle(second, &out));  // no leader: 4
  EXPECT_EQ(out, 4);
  bushou* leader = Retainer(206, second);
  second->leader = leader;
  castle* seat = CorpsCastle(8, second);
  Seat(leader, seat);
  EXPECT_TRUE(CheckLeaderCastle(second, &out));
  EXPECT_EQ(out, 0);

  // Corps castle commands, in their order of checks.
  gundan* foreignCorps = nullptr;
  LedClan(300, &foreignCorps);
  castle* foreign = CorpsCastle(7, foreignCorps);
  Param(747, 50);
  province* here = District(50, other_);
  other_->province_index = static_cast<int16_t>(here->GetIndex());
  struct Case {
    const char* name;
    std::function<void()> setUp;
    castle* target;
    gundan* corps;
    bool answer;
    int32_t code;
  } cases[] = {
      {"another clan's castle", [] {}, foreign, corps_, false, 0},
      {"another corps' castle", [] {}, seat, corps_, false, 1},
      {"the home castle", [] {}, home_, corps_, false, 2},
      {"no policy points", [] {}, other_, corps_, false, 3},
      {"no holder", [&] { clan_->policy_points = 2; }, other_, corps_, false, 4},
      {"funds below the floor", [&] { here->holder = Retainer(207, corps_); }, other_, corps_, false, 5},
      {"funds enough", [&] { corps_->funds_new = 50; }, other_, corps_, true, -1},
      {"a castle policy set", [&] { other_->policy = 3; }, other_, corps_, true, 6},
  };
  for (const Case& c : cases) {
    c.setUp();
    out = -9;
    EXPECT_EQ(CheckCorpsCastleCommand(c.target, c.corps, &out), c.answer) << c.name;
    EXPECT_EQ(out, c.code) << c.name;
  }
  // An exempt clan needs no floor.
  other_->policy = 0;
  corps_->funds_new = 0;
  clan_->strength_floor_exempt = 1;
  EXPECT_TRUE(CheckCorpsCastleCommand(other_, corps_, &out));
  EXPECT_FALSE(CheckCorpsCastleCommand(other_, nullptr, &out));
  EXPECT_EQ(out, -1);
}

TEST_F(CommandChecksTest, MusterCodes) {
  int32_t out = -9;
  EXPECT_FALSE(CheckMuster(nullptr, &out));
  EXPECT_EQ(out, 5);
  // No districts: 2, or 1 standing at a castle.
  bushou* plain = Retainer(208, corps_);
  EXPECT_FALSE(CheckMuster(plain, &out));
  EXPECT_EQ(out, 2);
  Seat(plain, other_);
  EXPECT_FALSE(CheckMuster(plain, &out));
  EXPECT_EQ(out, 1);
  // A district head with soldiers in his district may.
  province* d = District(60, other_);
  d->controlling_castle = other_;
  bushou* head = Head(60);
  d->holder = nullptr;
  d->soldiers = 500;
  head->status = 7;
  EXPECT_TRUE(CheckMuster(head, &out));
  EXPECT_EQ(out, 5);
  d->state_flags |= 1u << 5;  // condition 4: an uprising
  EXPECT_FALSE(CheckMuster(head, &out));
  EXPECT_EQ(out, 4);
  // An army standing in a district he holds: 0.
  WeakRef<unit> standing;
  standing.Set(Unit(corps_));
  d->armies_here.push_back(standing);
  EXPECT_FALSE(CheckMuster(head, &out));
  EXPECT_EQ(out, 0);
  d->armies_here.clear();
}

TEST_F(CommandChecksTest, ThreatsBordersAndStanding) {
  gundan* enemyCorps = nullptr;
  daimyou* enemy = LedClan(300, &enemyCorps);
  castle* border = CorpsCastle(7, enemyCorps);
  other_->neighbours[0] = border;
  border->neighbours[0] = other_;
  // No relation yet: the check makes one (state 0) and the clans are at war.
  EXPECT_EQ(GetDiplomacyMatrix()->GetPair(clan_, enemy), nullptr);
  // Equal troops (0: not built yet), but the enemy, which targets the
  // clan, regards it at level 1: below 2.
  enemy->priority_force[0] = clan_;
  EXPECT_TRUE(IsThreatened(other_, 0));
  gaikou_relation* made = GetDiplomacyMatrix()->GetPair(clan_, enemy);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->state, 0);
  EXPECT_TRUE(BordersEnemy(other_));
  EXPECT_FALSE(BordersEnemy(home_));
  ResetRelation(clan_, enemy, 1, 720, nullptr, nullptr, 0);
  EXPECT_FALSE(BordersEnemy(other_));

  // Standing in the clan.
  EXPECT_TRUE(IsHomeCastle(home_));
  EXPECT_TRUE(IsOwnerLordSeat(home_));
  EXPECT_FALSE(IsOwnerLordSeat(other_));
  EXPECT_TRUE(IsCorpsSeat(home_));
  other_->corps.Set(nullptr);  // a stale corps reference
  EXPECT_FALSE(IsHomeCastle(other_));
  EXPECT_FALSE(IsCorpsSeat(other_));
  EXPECT_FALSE(AreAllAreaDistrictsHeldByOwner(other_));
  other_->corps.Set(corps_);

  // Flags and marks.
  other_->flags = 1u << 6;
  EXPECT_TRUE(IsPreparing1(other_));
  EXPECT_FALSE(IsPreparing(other_, 3));
  EXPECT_FALSE(IsPreparing(other_, -1));
  EXPECT_TRUE(IsPreparing(other_, 1));
  other_->slot_state[3] = 4;
  EXPECT_TRUE(HasWorksUnderway(other_));
  EXPECT_TRUE(HasWorksUnderwayUnlessLordAway(other_));
  other_->facility_flags = uint64_t{1} << 49;
  EXPECT_TRUE(HasFacilityFlag(other_, 49));
  EXPECT_FALSE(HasFacilityFlag(other_, 50));
  EXPECT_FALSE(HasDistrictOrder(other_));  // an empty district list
  EXPECT_TRUE(AreAllAreaDistrictsDeveloped(other_));  // an empty area
  // Without a lord and with district 1,883: no castle lord.
  other_->province_index = 1883;
  EXPECT_FALSE(IsLordAbilityImpaired(other_, 0));
}

TEST_F(CommandChecksTest, PlayerPredicates) {
  // No player: everything is false.
  EXPECT_FALSE(IsPlayerClan(clan_));
  EXPECT_FALSE(IsPlayerCastle(home_));
  EXPECT_FALSE(IsUnderPlayerCommand(clan_->lord, 0));

  gundan* second = Corps(clan_, nullptr);
  bushou* leader = Retainer(209, second);
  second->leader = leader;
  bushou* member = Retainer(210, second);
  bushou* mainMember = Retainer(211, corps_);
  play().player = leader;  // a corps leader, not the clan lord
  EXPECT_FALSE(IsPlayerClanMember(member));
  EXPECT_TRUE(IsInPlayerClan(mainMember));
  EXPECT_TRUE(IsInPlayerCorps(member));
  EXPECT_FALSE(IsInPlayerCorps(mainMember));
  EXPECT_TRUE(IsUnderPlayerCommand(member, 0));
  EXPECT_FALSE(IsUnderPlayerCommand(mainMember, 0));
  EXPECT_TRUE(IsUnderPlayerCommand(mainMember, 1));
  EXPECT_TRUE(IsUnderPlayerCommand(member, 2));
  EXPECT_FALSE(IsUnderPlayerCommand(member, 3));
  EXPECT_TRUE(IsPlayerClan(clan_));
  EXPECT_FALSE(IsPlayerLedClan(clan_));
  EXPECT_TRUE(BelongsToPlayerClan(corps_));
  EXPECT_FALSE(IsOfPlayerClan(corps_));

  play().player = clan_->lord;  // the clan lord leading the main corps
  EXPECT_TRUE(IsPlayerClanMember(member));
  EXPECT_TRUE(IsPlayerLedClan(clan_));
  EXPECT_TRUE(IsPlayerCastle(home_));
  EXPECT_TRUE(IsOwnedByPlayerClan(other_));
  EXPECT_TRUE(IsPlayerCorpsCastle(home_));
  EXPECT_TRUE(IsPlayerSeat(home_));
  EXPECT_FALSE(IsPlayerSeat(other_));
  home_->lord = clan_->lord;
  EXPECT_TRUE(IsPlayerCastleLord(home_));
  EXPECT_TRUE(IsPlayerCorps(corps_));
  // A unit record is no castle of his.
  EXPECT_FALSE(IsPlayerCastle(nullptr));
  daimyou* enemy = LedClan(300);
  EXPECT_TRUE(IsAtWarWithPlayer(enemy));
  ResetRelation(clan_, enemy, 3, 90, nullptr, nullptr, 0);
  EXPECT_FALSE(IsAtWarWithPlayer(enemy));
  play().player = nullptr;
}

}  // namespace
