// The castle menu's corps commands and why they are refused, the
// situations behind trait and policy bonuses, and the home region of the
// player's base castle.

#include "game/rules/castle_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "game/rules/value_formulas.h"
#include "tests/support/officer_world.h"
#include "tests/support/test_messages.h"

namespace {

using test_support::Msg;

class CastleCommandsTest : public OfficerWorldTest {
 protected:
  void SetUp() override {
    OfficerWorldTest::SetUp();
    clan_ = LedClan(10, &corps_);
    play().player = clan_->lord;
    clan_->policy_effect[68] = 1;  // fiefs organised
    target_ = OwnedCastle(1, corps_);
    target_->lord = Retainer(11, corps_);
    target_->province_index = 100;
    seat_ = District(100, target_);
    seat_->castle_here = target_;
    open_ = District(101, target_);
    other_ = District(102, target_);
    target_->controlled_provinces.push_back(seat_);
    target_->controlled_provinces.push_back(open_);
    // A castle of the corps with an officer who could take a fief.
    second_ = OwnedCastle(2, corps_);
    clan_->home_castle = second_;
    Ranks({0, 1000}, {2});
    candidate_ = Serve(Retainer(12, corps_), second_);
  }
  // The answer of a command and the message written with it.
  std::pair<bool, std::u16string> Ask(bool (*command)(const castle*, char16_t*)) {
    char16_t message[kCommandMessageSize] = u"unset";
    const bool ok = command(target_, message);
    return {ok, message};
  }
  daimyou* clan_ = nullptr;
  gundan* corps_ = nullptr;
  castle* target_ = nullptr;
  castle* second_ = nullptr;
  province* seat_ = nullptr;
  province* open_ = nullptr;
  province* other_ = nullptr;
  bushou* candidate_ = nullptr;
};

TEST_F(CastleCommandsTest, CommandsOpenOnAnOrganisedCastleWithRoom) {
  EXPECT_EQ(Ask(CanUseCommandA), std::make_pair(true, std::u16string(u"unset")));
  EXPECT_EQ(Ask(CanUseCommandB), std::make_pair(true, std::u16string(u"unset")));
  EXPECT_TRUE(CanUseCommandA(target_, nullptr));
}

TEST_F(CastleCommandsTest, EachRefusalWritesItsMessage) {
  // Made anew in each case: every case starts from an empty world.
  auto other = [&] { return LedClan(20); };
  auto worker = [&] { return Unit(corps_); };
  struct Case {
    const char* what;
    std::function<void()> change;
    int32_t a, b;  // the message of each entry
  } cases[] = {
      {"not organised", [&] { clan_->policy_effect[68] = 0; }, 28319, 28319},
      {"the player is its lord", [&] { target_->lord = clan_->lord; }, 28564, 28564},
      {"another clan's castle", [&] { target_->corps.Set(other()->GetFirstCorps()); }, 28212, 28212},
      {"work in its area", [&] { other_->assigned_unit = worker(); }, 27811, 27811},
      {"its seat occupied", [&] { seat_->clan = other(); }, 28174, 28174},
      {"no open district", [&] { open_->clan = other_->clan = other(); }, 28542, 28509},
      {"no fief candidate", [&] { second_->RemoveFromStaffList(0, candidate_); }, 0, 28567},
      {"no district of its own", [&] { target_->controlled_provinces.clear(); }, 28542, 27811},
      {"every own district busy", [&] { target_->controlled_provinces.remove(open_);
                                         target_->controlled_provinces.remove(seat_);
                                         target_->controlled_provinces.push_back(other_);
                                         other_->assigned_unit = worker();
                                         target_->area_provinces.remove(other_); }, 28542, 27811},
  };
  for (Case& c : cases) {
    SetUp();
    c.change();
    const auto a = Ask(CanUseCommandA);
    const auto b = Ask(CanUseCommandB);
    if (c.a == 0) {
      EXPECT_TRUE(a.first) << c.what;  // the area's districts still count for entry A
    } else {
      EXPECT_EQ(a, std::make_pair(false, Msg(c.a))) << c.what;
    }
    EXPECT_EQ(b, std::make_pair(false, Msg(c.b))) << c.what;
    TearDown();
  }
  SetUp();
}

TEST_F(CastleCommandsTest, FiefCandidates) {
  EXPECT_TRUE(HasFiefCandidate(second_));
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"a corps leader", [&] { Corps(clan_, candidate_); }},
      {"a rank without fiefs", [&] { world().GetMibun(0)->max_fiefs = 0; }},
      {"not seated with the lord", [&] { clan_->home_castle = target_; }},
      {"with an army", [&] { unit* army = Unit(corps_); candidate_->location.SetUnit(army); }},
  };
  for (Case& c : cases) {
    SetUp();
    c.change();
    EXPECT_FALSE(HasFiefCandidate(second_)) << c.what;
    TearDown();
  }
  SetUp();
  // A fief outside the home area also qualifies him away from the lord.
  clan_->home_castle = target_;
  province* fief = District(300, second_);
  candidate_->fief_list.push_back(fief);
  EXPECT_TRUE(HasFiefCandidate(second_));
  EXPECT_FALSE(HasFiefCandidate(nullptr));
}

TEST_F(CastleCommandsTest, CorpsCommandNeedsALedCorpsAndOrganisation) {
  char16_t message[kCommandMessageSize] = u"unset";
  EXPECT_TRUE(CanUseCorpsCommand(message));
  clan_->policy_effect[68] = 0;
  clan_->policy_effect[69] = 1;  // the second grade alone organises too
  EXPECT_TRUE(CanUseCorpsCommand(message));
  clan_->policy_effect[69] = 0;
  EXPECT_FALSE(CanUseCorpsCommand(message));
  EXPECT_EQ(std::u16string(message), Msg(28319));
  message[0] = u'x';
  message[1] = 0;
  play().player = candidate_;  // leads no corps: refused without a word
  EXPECT_FALSE(CanUseCorpsCommand(message));
  EXPECT_EQ(std::u16string(message), u"x");
}

TEST_F(CastleCommandsTest, Situations) {
  unit* army = Unit(corps_);
  army->current_province = open_;
  EXPECT_TRUE(TestSituation(army, 41));
  EXPECT_TRUE(TestSituation(army, 15));  // on its clan's ground
  EXPECT_FALSE(TestSituation(army, 2));
  EXPECT_FALSE(TestSituation(army, 31));  // the map's terrain is not there
  daimyou* other = LedClan(20);
  open_->controlling_castle = OwnedCastle(5, other->GetFirstCorps());
  EXPECT_FALSE(TestSituation(army, 15));
  EXPECT_FALSE(TestSituation(nullptr, 41));

  // Engaged with an army of the enemy clan.
  kind35* engagement = world().GetKind35(3);
  engagement->serial = 77;
  engagement->values[0] = engagement->values[1] = 1;
  unit* enemy = Unit(other->GetFirstCorps());
  enemy->AddOfficer(Retainer(21, other->GetFirstCorps()));
  WeakRef<unit> mine;
  mine.Set(army);
  WeakRef<unit> theirs;
  theirs.Set(enemy);
  engagement->sides[0].push_back(mine);
  engagement->sides[1].push_back(theirs);
  army->group.Set(engagement);
  EXPECT_FALSE(TestSituation(army, 53));  // led by a plain retainer
  enemy->AddOfficer(other->lord);
  EXPECT_TRUE(TestSituation(army, 53));
  EXPECT_FALSE(TestSituation(army, 1));  // nobody is pincered yet
}

class RegionTest : public OfficerWorldTest {
 protected:
  // Castle n standing in old province k.
  castle* CastleIn(int32_t n, int32_t k, gundan* corps) {
    castle* c = OwnedCastle(n, corps);
    kuni* old = world().GetKuni(k);
    old->id = k;
    old->castles.push_back(c);
    c->province_index = static_cast<int16_t>(200 + n);
    province* d = District(200 + n, c);
    d->old_province = static_cast<uint8_t>(k);
    return c;
  }
};

TEST_F(RegionTest, DisplayGroupsOfTheBaseCastle) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(10, &corps);
  castle* base = CastleIn(1, 24, corps);   // group E
  castle* e = CastleIn(2, 34, corps);
  castle* b = CastleIn(3, 25, corps);      // group B, beside E's 24
  castle* g = CastleIn(4, 45, corps);      // group G, not I
  castle* i = CastleIn(5, 44, corps);
  castle* special = CastleIn(6, 38, corps);
  vlib::ptr_list<castle*> region;
  CollectBaseRegionCastles(region);
  EXPECT_TRUE(region.empty());  // no base castle
  EXPECT_FALSE(IsInBaseRegion(e));
  play().player_castle = base;
  CollectBaseRegionCastles(region);
  std::vector<castle*> got;
  for (auto* n = region.begin(); n != nullptr; n = n->next) got.push_back(vlib::ptr_list<castle*>::value(n));
  EXPECT_EQ(got, (std::vector<castle*>{e, special, base}));  // 34, 38 ... then 24
  EXPECT_TRUE(IsInBaseRegion(e));
  EXPECT_FALSE(IsInBaseRegion(b));
  play().player_castle = g;
  EXPECT_FALSE(IsInBaseRegion(i));
  EXPECT_TRUE(IsInSpecialKuniSet(special));
  EXPECT_FALSE(IsInSpecialKuniSet(e));

  // Unified: every castle of the region is the player's clan's.
  play().player_castle = base;
  EXPECT_FALSE(IsBaseRegionUnified());  // the player is no lord
  play().player = clan->lord;
  EXPECT_TRUE(IsBaseRegionUnified());
  daimyou* other = LedClan(20);
  special->corps.Set(other->GetFirstCorps());
  EXPECT_FALSE(IsBaseRegionUnified());
}

TEST_F(RegionTest, RegionAndTextsOfACastleByItsOldProvince) {
  gundan* corps = nullptr;
  LedClan(10, &corps);
  struct Case {
    int32_t kuni;
    int32_t region;
    int32_t text;
    int32_t group_text;
  };
  const Case cases[] = {
      {0, 0, 27209, 27209},  {3, 1, 27276, 27209},  {7, 2, 27277, 27209},  {25, 3, 27210, 27210},
      {31, 4, 27211, 27211}, {17, 5, 27212, 27212}, {33, 6, 27213, 27213}, {24, 7, 27214, 27214},
      {44, 8, 27215, 27215}, {45, 9, 27216, 27216}, {61, 9, 27216, 27216}, {71, 10, 27217, 27217},
  };
  int32_t n = 1;
  for (const Case& c : cases) {
    castle* target = CastleIn(n++, c.kuni, corps);
    EXPECT_EQ(GetRegion(target), c.region) << c.kuni;
    EXPECT_EQ(test_support::Str(GetRegionText(target)), Msg(c.text)) << c.kuni;
    EXPECT_EQ(test_support::Str(GetRegionGroupText(target)), Msg(c.group_text)) << c.kuni;
  }
  // A castle whose old province is not valid (no castle listed in it) has
  // none.
  castle* lost = OwnedCastle(n, corps);
  province* d = District(300, lost);
  lost->province_index = 300;
  d->old_province = 60;
  EXPECT_EQ(GetRegion(lost), -2);
  EXPECT_EQ(test_support::Str(GetRegionText(lost)), u"");
  EXPECT_EQ(test_support::Str(GetRegionGroupText(lost)), u"");
  EXPECT_EQ(GetRegion(nullptr), -2);
}

TEST_F(RegionTest, TheFixedAreaListsItsCastlesInProvinceOrder) {
  gundan* corps = nullptr;
  LedClan(10, &corps);
  castle* c42 = CastleIn(1, 42, corps);
  castle* c35 = CastleIn(2, 35, corps);
  CastleIn(3, 36, corps);  // between them, not of the set
  castle* c38a = CastleIn(4, 38, corps);
  castle* c38b = CastleIn(5, 38, corps);
  vlib::ptr_list<castle*> area;
  area.push_back(c42);  // emptied first
  CollectFixedAreaCastles(area);
  std::vector<castle*> got;
  for (auto* n = area.begin(); n != nullptr; n = n->next) got.push_back(vlib::ptr_list<castle*>::value(n));
  EXPECT_EQ(got, (std::vector<castle*>{c35, c38a, c38b, c42}));
}

}  // namespace
