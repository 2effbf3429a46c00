// Officers moved between corps, castles and duties, and regrouped towards
// the castle they belong to.

#include "game/data/records/officer_transfers.h"

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/duty_upkeep.h"
#include "game/data/database/log_data.h"
#include "game/system/msg_tag_expander.h"
#include "game/data/records/gundan.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/officer_regroup.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_rules.h"
#include "tests/support/test_world.h"

namespace {

vlib::ptr_list<bushou*> List(std::initializer_list<bushou*> officers) {
  vlib::ptr_list<bushou*> out;
  for (bushou* o : officers) out.push_back(o);
  return out;
}

class OfficerTransferTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    clan_ = LedClan(100, &main_);
    second_ = Corps(clan_, Retainer(101, nullptr));
    other_ = LedClan(200, &otherCorps_);
    seat_ = OwnedCastle(3, main_);
    fort_ = OwnedCastle(4, second_);
    foreign_ = OwnedCastle(5, otherCorps_);
    clan_->home_castle = seat_;
    Serve(clan_->lord, seat_);
    Serve(second_->leader, fort_);
    play().current_date = GameDate(1562, 7, 3, 9);
  }
  // A retainer of the main corps at the seat with merit, a date and a
  // fief of the seat's area.
  bushou* Veteran(int32_t index) {
    bushou* o = Serve(Retainer(index, main_), seat_);
    o->merit = 1200;
    o->SetServiceDate(GameDate(1550, 1, 1, 0));
    o->SetRankValue(40);
    o->SetFlag30(1);
    clan_->member_list.push_back(o);
    return o;
  }
  daimyou* clan_ = nullptr;
  daimyou* other_ = nullptr;
  gundan* main_ = nullptr;
  gundan* second_ = nullptr;
  gundan* otherCorps_ = nullptr;
  castle *seat_ = nullptr, *fort_ = nullptr, *foreign_ = nullptr;
};

TEST_F(OfficerTransferTest, AMoveWithinTheClanKeepsMeritDatesAndFiefs) {
  bushou* o = Veteran(120);
  province* fief = District(40, seat_);
  fief->holder = o;
  o->AddFief(fief);
  MoveToCorps(o, second_);
  EXPECT_EQ(o->corps.Get(), second_);
  EXPECT_EQ(o->merit, 1200);
  EXPECT_EQ(o->service_date, GameDate(1550, 1, 1, 0));
  EXPECT_EQ(o->rank_value, 40);
  EXPECT_TRUE(o->fief_list.contains(fief));
  EXPECT_EQ(fief->holder, o);
  EXPECT_TRUE(clan_->member_list.contains(o));
}

// Going over to another clan: he leaves the old clan's member list, his
// service restarts today and his counters are cleared.
TEST_F(OfficerTransferTest, GoingOverToAnotherClanRestartsHisService) {
  bushou* o = Veteran(121);
  o->SetFlagBits20to23(7);
  o->SetFlag0(1);
  o->status_date = GameDate(1560, 2, 2, 0);
  MoveToCorps(o, otherCorps_);
  EXPECT_EQ(o->corps.Get(), otherCorps_);
  EXPECT_FALSE(clan_->member_list.contains(o));
  EXPECT_EQ(o->service_date, GameDate(1562, 7, 3, 9));
  EXPECT_EQ(o->rank_value, 0);
  EXPECT_EQ((o->flags >> 20) & 15u, 0u);
  EXPECT_EQ(o->flags & 1u, 0u);
  EXPECT_EQ((o->flags >> 30) & 1u, 0u);
  EXPECT_EQ(o->status_date, GameDate(0, 1, 1, 0));
  EXPECT_EQ(o->merit, 1200) << "a clan change alone keeps his merit";
}

// Without a previous clan: a lord (or an officer of flag bit 0) starts at
// the rank-5 threshold, a kin of the new leader at the play data's kin
// floor, anyone else with his own merit.
TEST_F(OfficerTransferTest, AnOfficerWithoutAClanGetsHisMeritFloor) {
  mibun* rank5 = world().GetMibun(5);
  rank5->id = 5;
  rank5->merit_threshold = 4000;
  play().kin_min_merit = 900;
  struct Case {
    int32_t index;
    bool flag0;
    bool kin;
    int32_t merit;
    int32_t expected;
  };
  const Case cases[] = {
      {130, true, false, 100, 4000},   // flagged: the rank-5 threshold
      {131, true, false, 5000, 5000},  // never lowered
      {132, false, true, 100, 900},    // kin of the leader
      {133, false, true, 1000, 1000},
      {134, false, false, 100, 100},   // a stranger keeps his merit
  };
  for (const Case& c : cases) {
    bushou* o = Officer(c.index);
    o->status = 3;
    o->merit = c.merit;
    o->SetFlag0(c.flag0 ? 1 : 0);
    if (c.kin) o->father = other_->lord;
    MoveToCorps(o, otherCorps_);
    EXPECT_EQ(o->merit, c.expected) << c.index;
    EXPECT_EQ(o->corps.Get(), otherCorps_) << c.index;
    EXPECT_EQ(o->service_date, GameDate(1562, 7, 3, 9)) << c.index;
  }
}

TEST_F(OfficerTransferTest, SetOfficeAppliesTheKinFloorOrClearsMerit) {
  play().kin_min_merit = 900;
  bushou* kin = Veteran(140);
  kin->merit = 10;
  kin->father = clan_->lord;
  bushou* stranger = Veteran(141);
  SetOffice(kin, 1);
  SetOffice(stranger, 0);
  EXPECT_EQ(kin->merit, 900);
  EXPECT_EQ(stranger->merit, 1200) << "without the floor his merit stays";
  SetOffice(stranger, 1);
  EXPECT_EQ(stranger->merit, 0);
  EXPECT_EQ(stranger->service_date, GameDate(1562, 7, 3, 9));
}

TEST_F(OfficerTransferTest, MovingToACastleListsHimByStatus) {
  bushou* retainer = Veteran(150);
  MoveToCastle(retainer, fort_);
  EXPECT_TRUE(fort_->staff[0].contains(retainer));
  EXPECT_EQ(retainer->location.GetCastle(), fort_);
  EXPECT_EQ(retainer->corps.Get(), second_) << "he serves the castle's corps";
  bushou* hime = Officer(151);
  hime->status = 6;
  MoveToCastle(hime, fort_);
  EXPECT_FALSE(fort_->staff[0].contains(hime));
  EXPECT_FALSE(fort_->staff[1].contains(hime));
}

TEST_F(OfficerTransferTest, JoiningACorpsMakesAStrangerARetainer) {
  bushou* ronin = Officer(160);
  ronin->status = 3;
  JoinCorps(ronin, otherCorps_, foreign_, 0);
  EXPECT_EQ(ronin->status, 7);
  EXPECT_EQ(ronin->corps.Get(), otherCorps_);
  bushou* kept = Veteran(161);
  kept->status = 3;
  JoinCorps(kept, second_, nullptr, 1);
  EXPECT_EQ(kept->status, 3) << "keepStatus keeps it";
  EXPECT_EQ(kept->corps.Get(), second_);
  District(12, seat_);
  bushou* head = Head(12);
  head->status = 7;
  JoinCorps(head, otherCorps_, nullptr, 0);
  EXPECT_EQ(head->corps.Get(), nullptr) << "district head officers never join this way";
}

TEST_F(OfficerTransferTest, SpousesAndConcubinesCount) {
  bushou* a = Officer(170);
  bushou* b = Officer(171);
  bushou* c = Officer(172);
  EXPECT_FALSE(IsSpouseOf(a, b));
  a->spouse = b;
  a->concubines.push_back(c);
  EXPECT_TRUE(IsSpouseOf(a, b));
  EXPECT_TRUE(IsSpouseOf(a, c));
  EXPECT_FALSE(IsSpouseOf(b, c));
  EXPECT_FALSE(IsSpouseOf(nullptr, a));
}

// The rules end a duty left without members.
class EndingRules : public WorldRulesLink {
 public:
  void EndDuty(ninmu* duty, int32_t subtype, int32_t, int32_t, int32_t) override {
    if (duty != nullptr && duty->GetSubtype() == subtype) duty->FinishNow();
    ++ended;
  }
  int32_t ended = 0;
};

class DutyMemberTest : public OfficerTransferTest {
 protected:
  void SetUp() override {
    OfficerTransferTest::SetUp();
    saved_ = &WorldRules();
    SetWorldRulesLink(&rules_);
  }
  void TearDown() override {
    SetWorldRulesLink(saved_);
    OfficerTransferTest::TearDown();
  }
  // A travelling duty heading for the castle with the officers.
  ninmu* Travel(castle* to, std::initializer_list<bushou*> members) {
    auto* duty = static_cast<ninmu_travel*>(world().duty_pool->Allocate(0, -1));
    duty->Init(MapCell{0, 0}, to);
    for (bushou* o : members) {
      o->location.SetDuty(duty);
      duty->AddMember(o);
    }
    to->AddDuty(duty);
    return duty;
  }
  EndingRules rules_;
  WorldRulesLink* saved_ = nullptr;
};

TEST_F(DutyMemberTest, DissolvingADutyPlacesItsMembersAndEndsIt) {
  bushou* a = Veteran(180);
  bushou* b = Veteran(181);
  seat_->RemoveFromStaffList(0, b);
  ninmu* duty = Travel(seat_, {a, b});
  const uint32_t serial = duty->serial;
  duty_members::Dissolve(duty);
  EXPECT_TRUE(seat_->staff[0].contains(b)) << "the member away from the castle is placed there";
  EXPECT_EQ(b->location.GetCastle(), seat_);
  EXPECT_TRUE(duty->members.empty());
  EXPECT_EQ(rules_.ended, 1);
  EXPECT_NE(duty->serial, serial) << "the duty ended and its slot is free";
}

TEST_F(DutyMemberTest, AdoptedMembersLeaveTheirOldDutyAndServeTheNewOnesCorps) {
  bushou* a = Veteran(182);
  ninmu* old = Travel(seat_, {a});
  ninmu* next = Travel(fort_, {});
  duty_members::AdoptMembers(old->members, next, 0);
  EXPECT_TRUE(old->members.empty());
  EXPECT_TRUE(next->HasMember(a));
  EXPECT_EQ(a->location.GetDuty(), next);
  EXPECT_EQ(a->corps.Get(), second_);
}

TEST_F(DutyMemberTest, AReleasedDutyLeavesItsCastleAndThePool) {
  ninmu* duty = Travel(fort_, {});
  const int32_t slot = duty->pool_index;
  ASSERT_FALSE(fort_->duties1.empty());
  duty_members::Release(duty);
  EXPECT_TRUE(fort_->duties1.empty());
  EXPECT_EQ(world().duty_pool->GetAt(slot)->serial, 0u);
  EXPECT_TRUE(world().duty_pool->Live().empty());
}

TEST_F(DutyMemberTest, AReferencedPlaceBecomesHisLocationOrDuty) {
  bushou* a = Veteran(185);
  unit* army = Unit(second_);
  ObjectRef ref;
  ref.SetUnit(army);
  AssignByRef(a, &ref);
  EXPECT_EQ(a->location.GetUnit(), army);
  EXPECT_EQ(a->corps.Get(), second_) << "he serves the unit's corps";
  ninmu* travel = Travel(seat_, {});
  ref.SetDuty(travel);
  AssignByRef(a, &ref);
  EXPECT_EQ(a->location.GetDuty(), travel);
  EXPECT_EQ(a->corps.Get(), main_);
  EXPECT_EQ(GetDutyHolder(a), &a->duty);
  EXPECT_EQ(GetDutyHolder(nullptr), nullptr);
}

// Arrived parties are dissolved at their castle; the player hears of his
// clan's: log 131 for one officer, 132 with the count for more.
TEST_F(DutyMemberTest, ArrivedPartiesAreDissolvedAndLogged) {
  WorldHome();  // the engine's file system reads the sample's tables
  ASSERT_TRUE(LoadLogKindTable(ZORA26_SAMPLE_FOLDER "/PARAM/LogKindTable.bin"));
  ASSERT_TRUE(MsgTagExpander::GetInstance().LoadFile(ZORA26_SAMPLE_FOLDER "/MSG/JP/msggame.bin"));
  play().player = clan_->lord;
  LogDataStore& store = *GetLogDataStore();
  auto lastText = [&store]() -> std::u16string {
    auto* last = store.messages.begin();
    while (last != nullptr && last->next != nullptr) last = last->next;
    return last != nullptr ? std::u16string(vlib::ptr_list<logdata*>::value(last)->short_text) : u"";
  };
  struct Case {
    std::vector<int32_t> officers;
    std::u16string text;
  };
  const Case cases[] = {
      {{186, 187, 188}, u"3"},  // kind 132 with the count
      {{189}, u"returned to"},  // kind 131
  };
  for (const Case& c : cases) {
    std::vector<bushou*> party;
    for (int32_t i : c.officers) {
      bushou* o = Veteran(i);
      seat_->RemoveFromStaffList(0, o);
      party.push_back(o);
    }
    ninmu* duty = Travel(seat_, {});
    for (bushou* o : party) {
      o->location.SetDuty(duty);
      duty->AddMember(o);
    }
    const uint64_t before = store.messages.size();
    DissolveArrivedDuties();
    EXPECT_TRUE(world().duty_pool->Live().empty());
    for (bushou* o : party) EXPECT_TRUE(seat_->staff[0].contains(o));
    EXPECT_EQ(store.messages.size(), before + 1);
    EXPECT_NE(lastText().find(c.text), std::u16string::npos) << std::string(c.text.begin(), c.text.end());
  }
  // A party still on its way stays.
  auto* far = static_cast<ninmu_positioned*>(Travel(fort_, {Veteran(190)}));
  far->SetPosition(MapCell{90000, 90000});
  far->UpdateDestination();
  DissolveArrivedDuties();
  EXPECT_EQ(world().duty_pool->Live().size(), 1u);
}

// ---- Regrouping ----

class RegroupTest : public DutyMemberTest {};

TEST_F(RegroupTest, OfficersAtTheirCastleStay) {
  bushou* a = Veteran(190);
  vlib::ptr_list<bushou*> list = List({a});
  RegroupOfficers(list, 1, 0);
  RegroupOfficersToCastle(list, seat_, 0);
  EXPECT_TRUE(seat_->staff[0].contains(a));
  EXPECT_EQ(a->location.GetCastle(), seat_);
  EXPECT_TRUE(world().duty_pool->Live().empty());
}

TEST_F(RegroupTest, OfficersOfOneUnitTravelAsOneDutyLedByTheFirst) {
  unit* army = Unit(main_);
  army->cell[0] = army->cell[1] = 30000;
  bushou* a = Veteran(191);
  bushou* b = Veteran(192);
  for (bushou* o : {a, b}) {
    seat_->RemoveFromStaffList(0, o);
    o->SetLocationUnit(army);
    army->AddOfficer(o);
  }
  vlib::ptr_list<bushou*> list = List({a, b});
  RegroupOfficersToCastle(list, fort_, 0);
  ASSERT_EQ(world().duty_pool->Live().size(), 1u);
  ninmu* duty = world().duty_pool->Live().front();
  EXPECT_EQ(duty->GetSubtype(), 0);
  ASSERT_EQ(duty->CountMembers(), 2);
  EXPECT_EQ(vlib::ptr_list<bushou*>::value(duty->members.begin()), a);
  EXPECT_EQ(duty->GetCastle(), fort_);
  EXPECT_EQ(a->location.GetDuty(), duty);
  EXPECT_TRUE(army->officers.empty());
  EXPECT_FALSE(fort_->duties1.empty());
}

// A unit standing at its castle need not travel: its party is placed.
TEST_F(RegroupTest, AUnitAlreadyThereIsPlacedAtOnce) {
  unit* army = Unit(main_);
  bushou* a = Veteran(198);
  seat_->RemoveFromStaffList(0, a);
  a->SetLocationUnit(army);
  army->AddOfficer(a);
  vlib::ptr_list<bushou*> list = List({a});
  RegroupOfficersToCastle(list, fort_, 0);
  EXPECT_TRUE(world().duty_pool->Live().empty());
  EXPECT_TRUE(fort_->staff[0].contains(a));
  EXPECT_EQ(a->location.GetCastle(), fort_);
}

TEST_F(RegroupTest, ATravellingPartyIsReusedForItsNewCastle) {
  bushou* a = Veteran(193);
  bushou* b = Veteran(194);
  seat_->RemoveFromStaffList(0, a);
  seat_->RemoveFromStaffList(0, b);
  ninmu* duty = Travel(seat_, {a, b});
  vlib::ptr_list<bushou*> list = List({a, b});
  RegroupOfficersToCastle(list, fort_, 0);
  ASSERT_EQ(world().duty_pool->Live().size(), 1u);
  EXPECT_EQ(world().duty_pool->Live().front(), duty);
  EXPECT_EQ(duty->GetCastle(), fort_);
  EXPECT_TRUE(seat_->duties1.empty());
  EXPECT_EQ(duty->CountMembers(), 2);
}

TEST_F(RegroupTest, PlacedAtOnceAnEmptiedDutyGoesBackToThePool) {
  bushou* a = Veteran(195);
  seat_->RemoveFromStaffList(0, a);
  const int32_t slot = Travel(seat_, {a})->pool_index;
  vlib::ptr_list<bushou*> list = List({a});
  RegroupOfficersToCastle(list, fort_, 1);
  EXPECT_TRUE(world().duty_pool->Live().empty());
  EXPECT_TRUE(fort_->staff[0].contains(a));
  EXPECT_EQ(a->location.GetCastle(), fort_);
  EXPECT_EQ(a->corps.Get(), second_);
  EXPECT_EQ(world().duty_pool->GetAt(slot)->serial, 0u);
}

TEST_F(RegroupTest, HeadOfficersAndOtherStatusesAreNeverSent) {
  province* district = District(12, seat_);
  unit* army = Unit(main_);
  district->assigned_unit = army;
  bushou* head = Head(12);
  head->status = 7;
  head->corps.Set(main_);
  head->SetLocationUnit(army);
  army->AddOfficer(head);
  bushou* ronin = Officer(196);
  ronin->status = 3;
  ronin->SetLocationCastle(seat_);
  vlib::ptr_list<bushou*> list = List({head, ronin});
  RegroupOfficersToCastle(list, fort_, 0);
  EXPECT_TRUE(army->officers.empty()) << "the head officer only leaves his district's unit";
  EXPECT_TRUE(world().duty_pool->Live().empty());
  EXPECT_EQ(ronin->location.GetCastle(), seat_);
}

// Without a destination an officer returns to his corps' seat.
TEST_F(RegroupTest, HomeIsTheSeatOfHisCorps) {
  bushou* a = Serve(Retainer(197, second_), seat_);
  EXPECT_EQ(GetHomeCastle(a), fort_);
  EXPECT_EQ(GetHomeCastle(clan_->lord), clan_->home_castle);
  vlib::ptr_list<bushou*> list = List({a});
  RegroupOfficersToCastle(list, nullptr, 1);
  EXPECT_FALSE(seat_->staff[0].contains(a));
  EXPECT_TRUE(fort_->staff[0].contains(a));
}

}  // namespace
