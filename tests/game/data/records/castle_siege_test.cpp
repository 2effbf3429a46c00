// A castle under siege: whether it is besieged (flags 0 and 1), under
// attack or on a front; durability damage with the lord's surrender
// (parameter 991) and the exhausted castle's fall; soldiers lost; the
// hourly drain of the siege gauge (parameter 979); and the capture: its
// messages in order, the clan losing its last castle, the proposal 203
// and the durability floor of 500.

#include "game/data/records/castle_siege.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/world_links.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/kuni.h"
#include "game/system/msg_tag_expander.h"
#include "tests/support/compiled_messages.h"
#include "tests/support/scoped_evaluator.h"
#include "tests/support/test_messages.h"
#include "tests/support/test_world.h"

namespace {

// Script parameters by number; parameter 991 remembers its arguments.
class SiegeParams : public ScriptParamEvaluator {
 public:
  int32_t Evaluate(int32_t n, const ScriptParamArg (&args)[kScriptParamArgCount]) override {
    if (n == 991) {
      asked991.assign({args[0].value, args[1].value, args[2].value, args[3].value, args[4].value});
    }
    auto found = values.find(n);
    return found != values.end() ? found->second : 0;
  }
  std::map<int32_t, int32_t> values;
  std::vector<int32_t> asked991;
};

// What the capture tells the player: the messages about an officer (by
// the number the test's message texts carry), modal messages, tutorials
// and proposals.
struct Told : WorldScreensLink, WorldUiLink, WorldAiLink {
  std::vector<std::string> lines;
  void PostLogMessageAbout(bushou*, const char16_t* text) override {
    lines.push_back(std::string(text, text + std::char_traits<char16_t>::length(text)));
  }
  void ShowModalMessage(const char16_t* text, int32_t image) override {
    lines.push_back("modal " + std::string(text, text + std::char_traits<char16_t>::length(text)) + " " +
                    std::to_string(image));
  }
  void ShowTutorialPopUp(int32_t id) override { lines.push_back("tutorial " + std::to_string(id)); }
  void CreateSubmit(int32_t kind, bushou*, gundan*) override { lines.push_back("proposal " + std::to_string(kind)); }
};

void Stand(unit* army, province* where) {
  WeakRef<unit> ref;
  ref.Set(army);
  where->armies_here.push_back(ref);
  army->current_province = where;
}

// The unit's orders: kind 9 on the castle at the top (position top of
// count + 1 entries), a move order under or over it.
void Order(unit* army, const castle* target, int32_t attackAt, int32_t count) {
  army->route_plan.count = count;
  for (int32_t i = 0; i <= count; ++i) {
    army->route_plan.steps[i].flag = 2;
    army->route_plan.steps[i].target.Clear();
  }
  army->route_plan.steps[attackAt].flag = 9;
  army->route_plan.steps[attackAt].target.SetCastle(const_cast<castle*>(target));
}

class CastleSiegeTest : public WorldTest {
 protected:
  static void SetUpTestSuite() {
    test_support::LoadCompiledMessages(
        "siege", {{70074, "70074"}, {70075, "70075"}, {70076, "70076"}, {70077, "70077"}, {70107, "70107"},
                  {70108, "70108"}, {70725, "70725"}, {70746, "70746"}, {70790, "70790"}, {70795, "70795"}});
  }
  static void TearDownTestSuite() { test_support::UnloadCompiledMessages(); }

  void SetUp() override {
    WorldTest::SetUp();
    screens_ = &WorldScreens();
    ui_ = &WorldUi();
    ai_ = &WorldAi();
    SetWorldScreensLink(&told_);
    SetWorldUiLink(&told_);
    SetWorldAiLink(&told_);
    owner_ = LedClan(100, &ownerCorps_);
    enemy_ = LedClan(200, &enemyCorps_);
    target_ = OwnedCastle(3, ownerCorps_);
    own2_ = OwnedCastle(4, ownerCorps_);
    base_ = OwnedCastle(5, enemyCorps_);
    here_ = District(30, target_);
    target_->province_index = 30;
    here_->castle_here = target_;
    next_ = District(31, base_);
    far_ = District(32, base_);
    here_->AddEdge(ProvinceEdge{next_, 1, nullptr});
    next_->AddEdge(ProvinceEdge{here_, 1, nullptr});
    play().current_date = GameDate(1560, 3, 1, 0);
  }
  void TearDown() override {
    SetWorldScreensLink(screens_);
    SetWorldUiLink(ui_);
    SetWorldAiLink(ai_);
    WorldTest::TearDown();
  }
  unit* Attacker(gundan* corps, province* where, bushou* commander = nullptr) {
    unit* army = Unit(corps);
    army->serial = 7;
    if (commander != nullptr) army->AddOfficer(commander);
    Stand(army, where);
    Order(army, target_, 0, 0);
    return army;
  }

  SiegeParams params_;
  ScopedEvaluator scoped_{&params_};
  Told told_;
  WorldScreensLink* screens_ = nullptr;
  WorldUiLink* ui_ = nullptr;
  WorldAiLink* ai_ = nullptr;
  daimyou *owner_ = nullptr, *enemy_ = nullptr;
  gundan *ownerCorps_ = nullptr, *enemyCorps_ = nullptr;
  castle *target_ = nullptr, *own2_ = nullptr, *base_ = nullptr;
  province *here_ = nullptr, *next_ = nullptr, *far_ = nullptr;
};

// ---- Siege and front tests ----

// Who holds the district, where the unit stands, where the attack lies in
// its orders and whether its clan is at peace with the owner decide the
// three tests.
TEST_F(CastleSiegeTest, TheSiegeTestsWithFlags0And1AndTheAttackTest) {
  struct Case {
    const char* what;
    int holder;     // 0 nobody, 1 the attacking clan, 2 the owner
    int where;      // 0 the castle's district, 1 a neighbour, 2 further away
    int attackAt;   // position of the attack; the top is entry 1
    bool truce;     // the attacker's clan holds a truce with the owner
    int flag0, flag1, underAttack;
  } const cases[] = {
      {"held by the attacker, attacking now", 1, 0, 1, false, 1, 1, 1},
      {"from a neighbouring district", 1, 1, 1, false, 1, 1, 1},
      {"from a district further away", 1, 2, 1, false, 0, 0, 0},
      {"nobody holds the district", 0, 0, 1, false, 0, 1, 0},
      {"the owner holds the district", 2, 0, 1, false, 0, 1, 1},
      {"the attack is a later order", 1, 0, 0, false, 0, 1, 0},
      {"at peace with the owner", 1, 0, 1, true, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    here_->armies_here.clear();
    next_->armies_here.clear();
    far_->armies_here.clear();
    here_->clan = c.holder == 0 ? nullptr : c.holder == 1 ? enemy_ : owner_;
    gaikou_relation* relation = FindOrCreateRelation(owner_, enemy_);
    ASSERT_NE(relation, nullptr);
    relation->state = c.truce ? 3 : 0;
    unit* army = Unit(enemyCorps_);
    army->serial = 7;
    Stand(army, c.where == 0 ? here_ : c.where == 1 ? next_ : far_);
    Order(army, target_, c.attackAt, 1);
    EXPECT_EQ(IsCastleBesieged(target_, 0), c.flag0);
    EXPECT_EQ(IsCastleBesieged(target_, 1), c.flag1);
    EXPECT_EQ(IsCastleUnderAttack(target_), c.underAttack);
    // An inactive unit counts for nothing.
    army->state_flags = 0;
    EXPECT_EQ(IsCastleBesieged(target_, 1), 0);
  }
}

TEST_F(CastleSiegeTest, AnInvalidCastleAnswers0ToEveryTest) {
  here_->clan = enemy_;
  Attacker(enemyCorps_, here_);
  ASSERT_EQ(IsCastleBesieged(target_, 0), 1);
  target_->corps.Set(nullptr);  // no owner: the reference is gone
  EXPECT_EQ(IsCastleBesieged(target_, 0), 0);
  EXPECT_EQ(IsCastleBesieged(target_, 1), 0);
  EXPECT_EQ(IsCastleUnderAttack(target_), 0);
  EXPECT_EQ(IsCastleOnFront(target_), 0);
  EXPECT_EQ(IsCastleBesieged(nullptr, 1), 0);
}

TEST_F(CastleSiegeTest, AFrontLiesWhereAnEnemyCastleStandsInTheOldProvinceOrANeighbour) {
  kuni* home = world().GetKuni(0);
  kuni* neighbour = world().GetKuni(1);
  ASSERT_NE(home, nullptr);
  here_->old_province = 0;
  home->id = 0;
  neighbour->id = 1;
  home->AddCastle(target_);
  home->AddCastle(own2_);
  EXPECT_EQ(IsCastleOnFront(target_), 0) << "only its own clan's castles";
  neighbour->AddCastle(base_);
  home->neighbours.push_back(neighbour);
  EXPECT_EQ(IsCastleOnFront(target_), 1);
  FindOrCreateRelation(owner_, enemy_)->state = 3;  // a truce
  EXPECT_EQ(IsCastleOnFront(target_), 0);
}

// A developed special settlement leaving a slot lowers its kind's counter
// of the castle's clan; other kinds and undeveloped slots change nothing.
TEST_F(CastleSiegeTest, AnUncountedSettlementLowersItsKindsCounterDownTo0) {
  for (int32_t kind : {3, 5, 9}) world().GetSettlement(kind)->type = 2;  // always at level 10
  world().GetSettlement(4)->type = 0;                                     // levels of its own
  here_->SetSlotType(0, 3);
  here_->SetSlotType(1, 5);
  here_->SetSlotType(2, 9);
  here_->SetSlotType(3, 4);
  owner_->settlement_counts[1] = 2;  // kind 3
  owner_->settlement_counts[3] = 0;  // kind 9
  owner_->settlement_counts[2] = 4;  // kind 4
  UncountSettlement(here_, 0);
  EXPECT_EQ(owner_->settlement_counts[1], 1);
  UncountSettlement(here_, 2);
  EXPECT_EQ(owner_->settlement_counts[3], 0) << "a counter of 0 stays 0";
  UncountSettlement(here_, 3);
  EXPECT_EQ(owner_->settlement_counts[2], 4) << "a slot below level 10";
  const uint8_t before[6] = {owner_->settlement_counts[0], owner_->settlement_counts[1], owner_->settlement_counts[2],
                             owner_->settlement_counts[3], owner_->settlement_counts[4], owner_->settlement_counts[5]};
  UncountSettlement(here_, 1);   // kind 5 is not counted
  UncountSettlement(here_, 20);  // no such slot
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(owner_->settlement_counts[i], before[i]) << i;
}

// ---- Damage and surrender ----

TEST_F(CastleSiegeTest, DamageBelowTheDurabilityAsksTheLordThroughParameter991) {
  bushou* lord = Serve(Retainer(101, ownerCorps_), target_);
  target_->lord = lord;
  target_->durability = 300;
  here_->state_flags = 1;  // the district collects siege damage
  play().current_date = GameDate(1561, 2, 1, 0);
  const std::vector<WeakRef<unit>> none;
  params_.values[52] = 5000;  // the maximum durability
  EXPECT_EQ(ApplyDamage(target_, 299, nullptr, none), 0);
  EXPECT_EQ(target_->durability, 1);
  EXPECT_EQ(target_->damage_counter, 299);
  ASSERT_EQ(params_.asked991.size(), 5u);
  EXPECT_EQ(params_.asked991[0], 10) << "loyalty";
  EXPECT_EQ(params_.asked991[1], 1) << "durability left";
  EXPECT_EQ(params_.asked991[2], 5000) << "maximum";
  EXPECT_EQ(params_.asked991[3], 101);
  EXPECT_EQ(params_.asked991[4], (1561 * 12 + 2) * 30 - 30);
  // A lord who is a corps leader, or stays at another castle, is never
  // asked.
  params_.asked991.clear();
  target_->lord = owner_->lord;
  Serve(owner_->lord, own2_);
  target_->durability = 300;
  EXPECT_EQ(ApplyDamage(target_, 100, nullptr, none), 0);
  EXPECT_TRUE(params_.asked991.empty());
  EXPECT_EQ(target_->durability, 200);
  EXPECT_EQ(ApplyDamage(target_, 0, nullptr, none), 0);
  EXPECT_EQ(target_->durability, 200);
}

// A castle whose corps has no clan has no maximum (-1): its durability is
// never capped to 65,535, and a capture repairs it to 500.
TEST_F(CastleSiegeTest, ACastleWithoutMaximumKeepsItsDurabilityUncapped) {
  params_.values[52] = 5000;
  const std::vector<WeakRef<unit>> none;
  ownerCorps_->clan = nullptr;
  ASSERT_EQ(target_->CalcMaxDurability(), -1);
  target_->durability = 300;
  EXPECT_EQ(ApplyDamage(target_, 100, nullptr, none), 0);
  EXPECT_EQ(target_->durability, 200);
  target_->durability = 40;
  here_->clan = enemy_;
  unit* army = Attacker(enemyCorps_, here_, Retainer(201, enemyCorps_));
  EXPECT_EQ(ApplyDamage(target_, 40, army, none), 1);
  EXPECT_EQ(target_->corps.Get(), enemyCorps_);
  EXPECT_EQ(target_->durability, 500);
  // With a maximum below 500 the repair stops there.
  ownerCorps_->clan = owner_;
  params_.values[52] = 300;
  target_->durability = 10;
  CaptureCastle(target_, Attacker(ownerCorps_, here_, Retainer(102, ownerCorps_)));
  EXPECT_EQ(target_->durability, 300);
}

TEST_F(CastleSiegeTest, TheAccumulatorGrowsOnlyWithTheDistrictFlagAndStopsAt50000) {
  params_.values[52] = 50000;
  const std::vector<WeakRef<unit>> none;
  target_->durability = 60000;
  EXPECT_EQ(ApplyDamage(target_, 1000, nullptr, none), 0);
  EXPECT_EQ(target_->damage_counter, 0);
  here_->state_flags = 1;
  target_->damage_counter = 49500;
  EXPECT_EQ(ApplyDamage(target_, 1000, nullptr, none), 0);
  EXPECT_EQ(target_->damage_counter, 50000);
  EXPECT_EQ(ApplyDamage(target_, 1000, nullptr, none), 0);
  EXPECT_EQ(target_->damage_counter, 50000);
}

// The lord opens the gates: the player, whose castle it is, hears 70107
// and sees tutorial 44; the castle falls and the capture reports it.
TEST_F(CastleSiegeTest, ALordWhoSurrendersHandsTheCastleOver) {
  params_.values[991] = 1;
  params_.values[52] = 5000;
  bushou* lord = Serve(Retainer(101, ownerCorps_), target_);
  target_->lord = lord;
  target_->durability = 300;
  play().player = owner_->lord;
  here_->clan = enemy_;
  unit* army = Attacker(enemyCorps_, here_, Retainer(201, enemyCorps_));
  const std::vector<WeakRef<unit>> none;
  EXPECT_EQ(ApplyDamage(target_, 100, army, none), 1);
  ASSERT_GE(told_.lines.size(), 3u);
  EXPECT_EQ(told_.lines[0], "70107");
  EXPECT_EQ(told_.lines[1], "tutorial 44");
  EXPECT_EQ(told_.lines[2], "70074") << "the lord opened the gates: the player himself reports";
  EXPECT_EQ(target_->corps.Get(), enemyCorps_);
  EXPECT_EQ(target_->surrender, 0) << "the capture clears the flag";
  EXPECT_EQ(target_->durability, 500);
}

// Damage equal to the durability exhausts it: no lord is asked, the
// castle falls to the unit and is repaired to 500.
TEST_F(CastleSiegeTest, AnExhaustedCastleFallsToTheAttacker) {
  params_.values[991] = 1;
  params_.values[52] = 5000;
  target_->durability = 300;
  here_->clan = enemy_;
  unit* army = Attacker(enemyCorps_, here_, Retainer(201, enemyCorps_));
  std::vector<WeakRef<unit>> units(1);
  units[0].Set(army);
  EXPECT_EQ(ApplyDamage(target_, 300, army, units), 1);
  EXPECT_TRUE(params_.asked991.empty());
  EXPECT_EQ(target_->corps.Get(), enemyCorps_);
  EXPECT_EQ(target_->durability, 500);
  // A durability of 500 or more is kept by a later capture.
  target_->durability = 700;
  unit* back = Attacker(ownerCorps_, here_, Retainer(102, ownerCorps_));
  CaptureCastle(target_, back);
  EXPECT_EQ(target_->corps.Get(), ownerCorps_);
  EXPECT_EQ(target_->durability, 700);
}

// A taken castle keeps at least 100 soldiers, or all its districts' troops
// when they are fewer; a larger garrison stays; its district takes the
// change.
TEST_F(CastleSiegeTest, ACaptureLeavesTheCastleItsSoldierFloor) {
  target_->controlled_provinces.push_back(here_);
  struct Case {
    int32_t yield, before, after;
  } const cases[] = {{1000, 20, 100}, {1000, 0, 100}, {1000, 150, 150}, {60, 20, 90}, {60, 95, 90}, {0, 30, 0}};
  for (const Case& k : cases) {
    params_.values[152] = k.yield;  // the district's yield: 1.5 times it in troops
    target_->soldiers = static_cast<uint32_t>(k.before);
    here_->soldiers = static_cast<uint16_t>(k.before);
    target_->durability = 800;
    gundan* taker = target_->corps.Get() == enemyCorps_ ? ownerCorps_ : enemyCorps_;
    CaptureCastle(target_, Attacker(taker, here_, Retainer(taker == enemyCorps_ ? 201 : 102, taker)));
    ASSERT_EQ(target_->corps.Get(), taker);
    EXPECT_EQ(target_->soldiers, static_cast<uint32_t>(k.after)) << k.yield << " " << k.before;
    EXPECT_EQ(here_->soldiers, k.after) << k.yield << " " << k.before;
  }
}

TEST_F(CastleSiegeTest, TheActiveClanCountIsTheOwnersCommandCounter) {
  EXPECT_EQ(HasActiveClanCount(nullptr), 0);
  for (int16_t count : {int16_t{-1}, int16_t{0}}) {
    owner_->strength_floor_exempt = count;
    EXPECT_EQ(HasActiveClanCount(target_), 0) << count;
  }
  owner_->strength_floor_exempt = 1;
  EXPECT_EQ(HasActiveClanCount(target_), 1);
  target_->owner_clan = nullptr;
  target_->corps.Clear();
  EXPECT_EQ(HasActiveClanCount(target_), 0) << "no owning clan";
}

// The garrison's last strike takes the staff's trait effect 72 in percent
// of each live unit's troops, never its last troop.
TEST_F(CastleSiegeTest, TheLastStrikeNeverTakesAUnitsLastTroop) {
  tokusei* trait = world().GetTokusei(5);
  trait->id = 5;
  trait->six[tokusei::kEffectByte] = 72;
  bushou* lord = Serve(Retainer(101, ownerCorps_), target_);
  target_->lord = lord;
  lord->traits[0] = trait;
  bushou* second = Serve(Retainer(102, ownerCorps_), target_);
  second->traits[1] = trait;  // two holders: 2 percent
  struct Case {
    int32_t troops, left;
  } const cases[] = {{1000, 980}, {150, 147}, {49, 49}, {1, 1}};
  std::vector<WeakRef<unit>> units;
  std::vector<unit*> armies;
  for (const Case& c : cases) {
    unit* army = Unit(enemyCorps_);
    army->serial = 7;
    army->actor_value = c.troops;
    armies.push_back(army);
    units.emplace_back();
    units.back().Set(army);
  }
  StrikeAttackers(target_, units);
  for (size_t i = 0; i < armies.size(); ++i) EXPECT_EQ(armies[i]->actor_value, cases[i].left) << cases[i].troops;
  // Without the effect nothing happens.
  lord->traits[0] = nullptr;
  second->traits[1] = nullptr;
  armies[0]->actor_value = 1000;
  StrikeAttackers(target_, units);
  EXPECT_EQ(armies[0]->actor_value, 1000);
}

TEST_F(CastleSiegeTest, SoldiersLostStopAt0) {
  struct Case {
    uint32_t soldiers, lost, left;
  } const cases[] = {{100, 100, 0}, {100, 99, 1}, {100, 500, 0}, {0, 5, 0}};
  for (const Case& c : cases) {
    target_->soldiers = c.soldiers;
    LoseSoldiers(target_, c.lost);
    EXPECT_EQ(target_->soldiers, c.left) << c.soldiers << " - " << c.lost;
  }
  target_->soldiers = 100;
  LoseSoldiers(nullptr, 5);
  target_->corps.Set(nullptr);
  LoseSoldiers(target_, 5);
  EXPECT_EQ(target_->soldiers, 100u) << "an invalid castle keeps its soldiers";
}

// ---- The siege gauge ----

TEST_F(CastleSiegeTest, TheGaugeDrainsByParameter979UnlessBesieged) {
  params_.values[979] = 10;
  struct Case {
    uint16_t gauge, after;
  } const cases[] = {{5, 0}, {10, 0}, {11, 1}, {1000, 990}, {0, 0}};
  for (const Case& c : cases) {
    target_->siege_gauge = c.gauge;
    DrainSiegeGauges();
    EXPECT_EQ(target_->siege_gauge, c.after) << c.gauge;
  }
  // A besieged castle and a castle without owner keep their gauges.
  here_->clan = enemy_;
  Attacker(enemyCorps_, here_);
  target_->siege_gauge = 500;
  own2_->siege_gauge = 500;
  own2_->corps.Set(nullptr);
  DrainSiegeGauges();
  EXPECT_EQ(target_->siege_gauge, 500);
  EXPECT_EQ(own2_->siege_gauge, 500);
  // A drain of 0 or less leaves every gauge.
  here_->armies_here.clear();
  params_.values[979] = -5;
  DrainSiegeGauges();
  EXPECT_EQ(target_->siege_gauge, 500);
}

// ---- Capture ----

// The player loses a castle: 70074 from his adviser, 70075 for his lord's
// seat; the attacker takes only with a valid receiving corps.
TEST_F(CastleSiegeTest, ThePlayerHearsOfHisCastlesFallInOrder) {
  play().player = owner_->lord;
  here_->clan = enemy_;
  unit* army = Attacker(enemyCorps_, here_, Retainer(201, enemyCorps_));
  CaptureCastle(target_, army);
  ASSERT_FALSE(told_.lines.empty());
  EXPECT_EQ(told_.lines[0], "70074");
  EXPECT_EQ(target_->corps.Get(), enemyCorps_);
  // The seat of the clan's lord.
  told_.lines.clear();
  Serve(owner_->lord, own2_);
  owner_->home_castle = own2_;
  army->route_plan.steps[0].target.SetCastle(own2_);
  CaptureCastle(own2_, army);
  ASSERT_FALSE(told_.lines.empty());
  EXPECT_EQ(told_.lines[0], "70075");
  // Nothing changes for an inactive attacker.
  told_.lines.clear();
  army->state_flags = 0;
  CaptureCastle(OwnedCastle(6, ownerCorps_), army);
  EXPECT_TRUE(told_.lines.empty());
}

// The player takes the last castle of a clan: 70076 (70077 for a lord's
// seat), the clan's fall (70746 with picture 66446), then proposal 203
// while its category is not announced, then tutorial 40.
TEST_F(CastleSiegeTest, ThePlayerTakesAClansLastCastle) {
  daimyou* last = LedClan(300, nullptr);
  gundan* lastCorps = last->GetFirstCorps();
  castle* only = OwnedCastle(7, lastCorps);
  only->province_index = 33;
  province* there = District(33, only);
  there->castle_here = only;
  play().player = enemy_->lord;
  Serve(enemy_->lord, base_);
  base_->controlled_provinces.push_back(next_);
  unit* army = Unit(enemyCorps_);
  army->serial = 7;
  army->AddOfficer(Retainer(201, enemyCorps_));
  Stand(army, there);
  Order(army, only, 0, 0);
  CaptureCastle(only, army);
  const std::vector<std::string> expected = {"70076", "modal 70746 66446", "tutorial 40"};
  std::vector<std::string> got;
  for (const std::string& line : told_.lines) {
    if (line.rfind("proposal", 0) != 0) got.push_back(line);
  }
  EXPECT_EQ(got, expected);
  // Bit 0 marked the clan losing its last castle (message 70746 above);
  // then the clan fell and its record was emptied and dated.
  EXPECT_FALSE(last->IsValid()) << "the clan's last castle is gone";
  EXPECT_TRUE(IsValidDate(last->end_date));
  EXPECT_EQ(only->corps.Get(), enemyCorps_);
}

TEST_F(CastleSiegeTest, TheLandProposalComesOnlyWhileItsCategoryIsNew) {
  play().player = enemy_->lord;
  Serve(enemy_->lord, base_);
  enemy_->home_castle = base_;
  base_->controlled_provinces.push_back(next_);
  here_->clan = enemy_;
  unit* army = Attacker(enemyCorps_, here_, Retainer(201, enemyCorps_));
  play().announced_categories = 0;
  CaptureCastle(target_, army);
  ASSERT_FALSE(told_.lines.empty());
  EXPECT_EQ(told_.lines[0], "70076");
  EXPECT_NE(std::find(told_.lines.begin(), told_.lines.end(), "proposal 203"), told_.lines.end())
      << "a district of the player's castle may be taken";
  told_.lines.clear();
  play().announced_categories = 1u << (203 % 32);
  army->route_plan.steps[0].target.SetCastle(own2_);
  CaptureCastle(own2_, army);
  EXPECT_EQ(std::find(told_.lines.begin(), told_.lines.end(), "proposal 203"), told_.lines.end());
}

}  // namespace
