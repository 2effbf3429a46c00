// The candidates a district's holder is offered: the fixed checks before
// any type's, each duty type's own rule, and the choice that draws from them
// into the district's first fief-task slot.

#include "game/rules/duty_candidates.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/data/database/type_tables.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_refresh.h"
#include "game/data/records/fief_tasks.h"
#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/world_collections.h"
#include "tests/support/district_world.h"

namespace {

using Pairs = std::vector<std::pair<int32_t, int32_t>>;

// The AI's answers a test sets: a war target and whether proposals are open.
class TestAi : public WorldAiLink {
 public:
  province* ChooseWarTarget(province*) override { return war_target; }
  bool AreProposalsOpen() override { return proposals_open; }
  province* war_target = nullptr;
  bool proposals_open = false;
};

class DutyCandidatesTest : public district_test::DistrictWorldTest {
 protected:
  void SetUp() override {
    DistrictWorldTest::SetUp();
    saved_ai_ = &WorldAi();
    SetWorldAiLink(&ai_);
    for (int32_t t = 0; t < district_action::kCapacity; ++t) world().GetDistrictAction(t)->Reset();
    d_ = Ruled(0, home_);
    holder_ = Retainer(100, corps_);
    d_->holder = holder_;
    SetBaseAbilities(holder_, 50, 50, 50, 50);
  }
  void TearDown() override {
    SetWorldAiLink(saved_ai_);
    for (int32_t t = 0; t < district_action::kCapacity; ++t) world().GetDistrictAction(t)->Reset();
    BuildDistrictActionTables();
    DistrictWorldTest::TearDown();
  }
  // Duty type t offered in ordinary times with the offer flags.
  district_action* Type(int32_t t, uint8_t flags = kDutyWithoutCastle | kDutyWithCastle) {
    district_action* type = world().GetDistrictAction(t);
    type->scope = 0;
    type->offer_flags = flags;
    return type;
  }
  Pairs Offered(int32_t t, province* d = nullptr) {
    ActionCandidateList list;
    AddDutyCandidates(DistrictActionContext::For(d != nullptr ? d : d_), Type(t), list);
    return ToPairs(list);
  }
  static Pairs ToPairs(const ActionCandidateList& list) {
    Pairs out;
    for (const auto& c : list.Items()) out.emplace_back(c.Type(), c.Target());
    return out;
  }
  static void Link(province* a, province* b) {
    a->AddEdge(ProvinceEdge{b, 1, nullptr});
    b->AddEdge(ProvinceEdge{a, 1, nullptr});
  }

  TestAi ai_;
  WorldAiLink* saved_ai_ = nullptr;
  province* d_ = nullptr;
  bushou* holder_ = nullptr;
};

TEST_F(DutyCandidatesTest, DevelopmentTakesTheFirstOpenSlotOfTheRangeElseOneOutsideIt) {
  // Settlement 2 is not a plain field: developed, it leaves the holder's
  // range at slots 0-4.
  Slot(d_, 0, 2, 10);
  Slot(d_, 1, 0, 3);
  Slot(d_, 2, 0, 5);
  EXPECT_EQ(Offered(0), (Pairs{{0, 1}}));
  // The slot an order works on is left to the order.
  d_->selected_slot = 1;
  EXPECT_EQ(Offered(0), (Pairs{{0, 2}}));
  d_->selected_slot = -1;

  // The range developed: the first open slot of all twenty, but not one of
  // a plain settlement of type 1.
  Slot(d_, 1, 2, 10);
  Slot(d_, 2, 2, 10);
  world().GetSettlement(5)->type = 1;
  Slot(d_, 6, 5, 4);
  Slot(d_, 8, 0, 9);
  EXPECT_EQ(Offered(0), (Pairs{{0, 8}}));
  Slot(d_, 8, 0, 10);
  EXPECT_EQ(Offered(0), Pairs{});

  // An uprising stops the work.
  Slot(d_, 3, 0, 2);
  d_->state_flags |= 1u << 5;
  EXPECT_EQ(Offered(0), Pairs{});
}

TEST_F(DutyCandidatesTest, TheTypeMustSuitTheDistrictAndNotRunAlready) {
  Slot(d_, 0, 0, 2);
  ActionCandidateList list;
  const DistrictActionContext context = DistrictActionContext::For(d_);
  // Offered only with a castle: the district has none.
  AddDutyCandidates(context, Type(11, kDutyWithCastle), list);
  EXPECT_TRUE(list.Empty());
  AddDutyCandidates(context, Type(11, kDutyWithoutCastle), list);
  EXPECT_EQ(ToPairs(list), (Pairs{{11, -1}}));

  // A type a slot holds is offered again only when it may repeat.
  d_->task_types[2] = 11;
  list.Clear();
  AddDutyCandidates(context, Type(11, kDutyWithoutCastle), list);
  EXPECT_TRUE(list.Empty());
  AddDutyCandidates(context, Type(11, kDutyWithoutCastle | kDutyRepeatable), list);
  EXPECT_EQ(ToPairs(list), (Pairs{{11, -1}}));
  // An unknown type offers nothing.
  EXPECT_EQ(Offered(12), Pairs{});
}

TEST_F(DutyCandidatesTest, HeadOfficersTakeNothingAndTheClanLordOnlyRestAndWarFooting) {
  Slot(d_, 0, 0, 2);
  home_->flags |= 1u << 5;  // the castle prepares for war
  d_->holder = nullptr;  // the head officer acts
  EXPECT_EQ(Offered(0), Pairs{});
  EXPECT_EQ(Offered(11), Pairs{});
  EXPECT_EQ(Offered(3), Pairs{});

  d_->holder = clan_->lord;
  EXPECT_EQ(Offered(0), Pairs{});
  EXPECT_EQ(Offered(11), (Pairs{{11, -1}}));
  EXPECT_EQ(Offered(3), (Pairs{{3, -1}}));
}

TEST_F(DutyCandidatesTest, WarFootingNeedsAPreparingCastleAndNoUnit) {
  EXPECT_EQ(Offered(3), Pairs{});
  home_->flags |= 1u << 7;
  EXPECT_EQ(Offered(3), (Pairs{{3, -1}}));
  d_->state_flags |= 1u << 11;
  EXPECT_EQ(Offered(3), Pairs{});
  d_->state_flags &= ~(1u << 11);
  unit* u = MakeUnit(world(), corps_);
  d_->assigned_unit = u;
  EXPECT_EQ(Offered(3), Pairs{});
  d_->assigned_unit = nullptr;
}

TEST_F(DutyCandidatesTest, TribeNeighboursByTheirControllingClansStanding) {
  gundan* otherCorps = nullptr;
  daimyou* other = LedClan(20, &otherCorps);
  castle* theirs = OwnedCastle(3, otherCorps);
  province* first = Ruled(1, home_);     // our clan stands first
  province* second = Ruled(2, theirs);   // their clan stands second
  province* settled = Ruled(4, home_);   // our standing is full
  Link(d_, first);
  Link(d_, second);
  Link(d_, settled);
  auto tribeIn = [&](int32_t n, province* d, std::vector<std::pair<daimyou*, int32_t>> standings) {
    tribe* t = world().GetTribe(n);
    t->id = static_cast<int16_t>(n);
    t->home = d;
    d->resident_tribe = t;
    for (size_t s = 0; s < standings.size(); ++s) {
      t->standings[s].clan = standings[s].first;
      t->standings[s].value = static_cast<int16_t>(standings[s].second);
    }
    return t;
  };
  tribeIn(1, first, {{clan_, 80}, {other, 40}});
  tribeIn(2, second, {{clan_, 80}, {other, 40}});
  tribe* full = tribeIn(3, settled, {{clan_, 100}});
  EXPECT_EQ(Offered(21), (Pairs{{21, 1}}));
  EXPECT_EQ(Offered(1), (Pairs{{1, 2}}));
  // A tribe that is gone counts as none.
  full->standings[0].value = 60;
  EXPECT_EQ(Offered(21), (Pairs{{21, 1}, {21, 4}}));
  full->state |= 1u;
  EXPECT_EQ(Offered(21), (Pairs{{21, 1}}));
}

TEST_F(DutyCandidatesTest, HelpGoesToDevelopedNeighboursOfTheSameCastleArea) {
  province* near = Ruled(1, home_);
  province* bare = Ruled(2, home_);
  gundan* otherCorps = nullptr;
  LedClan(20, &otherCorps);
  province* foreign = Ruled(3, OwnedCastle(3, otherCorps));
  for (province* n : {near, bare, foreign}) Link(d_, n);
  Slot(near, 4, 1, 10);
  Slot(bare, 0, 0, 9);
  Slot(foreign, 0, 0, 10);
  ai_.proposals_open = true;
  SetBaseAbilities(holder_, 50, 50, 60, 50);
  EXPECT_EQ(Offered(2), (Pairs{{2, 1}}));
  // A neighbour already schemed against, or stationed in, is left out.
  near->state_flags |= 1u << 13;
  EXPECT_EQ(Offered(2), Pairs{});
  near->state_flags = 0;

  SetBaseAbilities(holder_, 50, 50, 59, 50);
  EXPECT_EQ(Offered(2), Pairs{});
  SetBaseAbilities(holder_, 50, 50, 60, 50);
  d_->plot_cooldown = 3;
  EXPECT_EQ(Offered(2), Pairs{});
  d_->plot_cooldown = 0;
  ai_.proposals_open = false;
  EXPECT_EQ(Offered(2), Pairs{});
}

TEST_F(DutyCandidatesTest, ASpecialSiteIsWorkedInAFinishedFreeVillage) {
  world().GetSettlement(7)->type = 3;
  Slot(d_, 13, 0, 10);
  Slot(d_, 14, 7, 0);  // type 3 reads level 10
  Slot(d_, 15, 7, 0);
  EXPECT_EQ(Offered(8), (Pairs{{8, 14}}));
  d_->selected_slot = 14;
  EXPECT_EQ(Offered(8), (Pairs{{8, 15}}));
  d_->state_flags |= 1u << 5;
  EXPECT_EQ(Offered(8), Pairs{});
}

TEST_F(DutyCandidatesTest, TheWarTargetIsOfferedOnceAndTheConstructionOfTheLord) {
  province* target = Ruled(5, home_);
  ActionCandidateList list;
  EXPECT_EQ(AddFixedCandidates(d_, list), 0);
  EXPECT_TRUE(list.Empty());
  ai_.war_target = target;
  EXPECT_EQ(AddFixedCandidates(d_, list), 1);
  EXPECT_EQ(ToPairs(list), (Pairs{{4, 5}}));
  EXPECT_NE(d_->state_flags & (1u << 10), 0u);
  list.Clear();
  EXPECT_EQ(AddFixedCandidates(d_, list), 0);  // given until the mark is cleared
  EXPECT_TRUE(list.Empty());

  // The castle standing in the district builds what its lord was sent on.
  ai_.war_target = nullptr;
  home_->province_index = 0;
  d_->castle_here = home_;
  auto* work = static_cast<ninmu_construction*>(AllocateNinmu(1));
  ASSERT_NE(work, nullptr);
  holder_->duty.SetDuty(work);
  EXPECT_EQ(AddFixedCandidates(d_, list), 0);
  EXPECT_TRUE(list.Empty());  // not of his own choosing
  holder_->flags |= 1ull << 28;
  AddFixedCandidates(d_, list);
  EXPECT_EQ(ToPairs(list), (Pairs{{6, 0}}));
  work->is_upgrade = 1;
  list.Clear();
  AddFixedCandidates(d_, list);
  EXPECT_EQ(ToPairs(list), (Pairs{{20, 0}}));
  home_->flags |= 1u << 6;  // not while it prepares
  list.Clear();
  AddFixedCandidates(d_, list);
  EXPECT_TRUE(list.Empty());
  work->Finish();
}

TEST_F(DutyCandidatesTest, TheChoicePutsAnOfferedTaskIntoTheFirstSlot) {
  Expr(148, "10");
  Slot(d_, 0, 0, 3);
  Type(0);
  Type(11);
  world().GetDistrictAction(11)->grouping_key = 1;  // drawn after development
  BuildDistrictActionTables();
  ChooseNextFiefTask(d_, 0, 1, 0);
  EXPECT_EQ(d_->task_types[0], 0);
  EXPECT_EQ(d_->task_targets[0], 0);

  // The running development is not offered again unless it may repeat;
  // a repeated development is then taken alone.
  ActionCandidateList drawn;
  DistrictActionContext::For(d_).CollectCandidates(drawn, 1);
  EXPECT_EQ(ToPairs(drawn), (Pairs{{11, -1}}));
  Type(0, kDutyWithoutCastle | kDutyRepeatable);
  DistrictActionContext::For(d_).CollectCandidates(drawn, 1);
  EXPECT_EQ(ToPairs(drawn), (Pairs{{0, 0}}));

  // The war target comes before any type's, unless all are asked for.
  ai_.war_target = Ruled(5, home_);
  DistrictActionContext::For(d_).CollectCandidates(drawn, 1);
  EXPECT_EQ(ToPairs(drawn), (Pairs{{0, 0}}));
  DistrictActionContext::For(d_).CollectCandidates(drawn, 0);
  EXPECT_EQ(ToPairs(drawn), (Pairs{{4, 5}}));
}

TEST_F(DutyCandidatesTest, ThePlayersHolderReportsTheTaskHeTakesUp) {
  PlayerLeads();
  Expr(148, "10");
  Slot(d_, 0, 0, 3);
  Type(0);
  BuildDistrictActionTables();
  ChooseNextFiefTask(d_, 0, 0, 0);
  EXPECT_EQ(d_->task_types[0], 0);
  EXPECT_TRUE(Logged(u"takes up"));  // kind 204
  EXPECT_FALSE(Logged(u"schemes against"));

  // A scheme on a developed neighbour: kind 302, and the target is marked.
  province* near = Ruled(1, home_);
  Link(d_, near);
  Slot(near, 0, 0, 10);
  ai_.proposals_open = true;
  SetBaseAbilities(holder_, 50, 50, 70, 50);
  world().GetDistrictAction(0)->Reset();
  Type(2);
  BuildDistrictActionTables();
  ChooseNextFiefTask(d_, 0, 0, 0);
  EXPECT_EQ(d_->task_types[0], 2);
  EXPECT_EQ(d_->task_targets[0], 1);
  EXPECT_EQ(near->HasCondition(5), 1);  // under a secret plot
  EXPECT_TRUE(Logged(u"schemes against"));  // kind 302
}

}  // namespace
