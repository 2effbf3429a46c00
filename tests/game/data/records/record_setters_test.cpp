// Bounded setters, counters and link operations of the world records.

#include <gtest/gtest.h>

#include <cstdint>

#include "game/data/database/type_tables.h"
#include "game/data/database/world_helpers.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "tests/support/test_world.h"

namespace {

class SettersTest : public WorldTest {};

TEST_F(SettersTest, CountersClampToTheirRanges) {
  CWorldDatabase& w = world();
  castle* c = w.GetCastle(0);
  gundan* g = w.GetGundan(0);
  struct Case {
    const char* what;
    int64_t start;
    int32_t delta;
    int64_t expected;
    void (*apply)(castle*, gundan*, int64_t, int32_t);
    int64_t (*read)(castle*, gundan*);
  } cases[] = {
      {"soldiers down", 500, -900, 0, [](castle* x, gundan*, int64_t s, int32_t d) {
         x->soldiers = static_cast<uint32_t>(s);
         x->AddSoldiers(d);
       }, [](castle* x, gundan*) { return int64_t{x->soldiers}; }},
      {"soldiers up", 0, 600000, 500000, [](castle* x, gundan*, int64_t s, int32_t d) {
         x->soldiers = static_cast<uint32_t>(s);
         x->AddSoldiers(d);
       }, [](castle* x, gundan*) { return int64_t{x->soldiers}; }},
      {"money at the cap", 10000000, 1, 10000000, [](castle*, gundan* y, int64_t s, int32_t d) {
         y->money = static_cast<int32_t>(s);
         y->AddMoney(d);
       }, [](castle*, gundan* y) { return int64_t{y->money}; }},
      {"money below 0", 5, -10, 0, [](castle*, gundan* y, int64_t s, int32_t d) {
         y->money = static_cast<int32_t>(s);
         y->AddMoney(d);
       }, [](castle*, gundan* y) { return int64_t{y->money}; }},
      {"muskets", 9999998, 5, 9999999, [](castle*, gundan* y, int64_t s, int32_t d) {
         y->muskets = static_cast<int32_t>(s);
         y->AddMuskets(d);
       }, [](castle*, gundan* y) { return int64_t{y->muskets}; }},
      {"food bought wraps", 5, -10, 300000, [](castle*, gundan* y, int64_t s, int32_t d) {
         y->food_bought = static_cast<uint32_t>(s);
         y->AddFoodBought(d);
       }, [](castle*, gundan* y) { return int64_t{y->food_bought}; }},
      {"muskets bought", 299999, 1, 300000, [](castle*, gundan* y, int64_t s, int32_t d) {
         y->muskets_bought = static_cast<uint32_t>(s);
         y->AddMusketsBought(d);
       }, [](castle*, gundan* y) { return int64_t{y->muskets_bought}; }},
      {"food sold", 10, 20, 30, [](castle*, gundan* y, int64_t s, int32_t d) {
         y->food_sold = static_cast<uint32_t>(s);
         y->AddFoodSold(d);
       }, [](castle*, gundan* y) { return int64_t{y->food_sold}; }},
  };
  for (const Case& k : cases) {
    k.apply(c, g, k.start, k.delta);
    EXPECT_EQ(k.read(c, g), k.expected) << k.what;
  }
  AddCorpsMuskets(nullptr, 5);  // nothing for no corps
}

TEST_F(SettersTest, OfficerSettersStoreOnlyInRange) {
  CWorldDatabase& w = world();
  bushou* o = w.GetBushou(2500);
  o->family_name_id = o->given_name_id = 1;
  o->SetFamilyNameId(3332);
  EXPECT_EQ(o->family_name_id, 1);
  o->SetFamilyNameId(3331);
  EXPECT_EQ(o->family_name_id, 3331);
  o->SetEditGivenNameId(3332);
  EXPECT_EQ(o->given_name_id, 3332);
  o->SetEditGivenNameId(8924);
  EXPECT_EQ(o->given_name_id, 3332);
  o->SetMerit(65536);
  EXPECT_EQ(o->merit, 0);
  o->SetMerit(65535);
  EXPECT_EQ(o->merit, 65535);
  o->SetRankValue(-5);
  EXPECT_EQ(o->rank_value, 0);
  o->SetRankValue(99);
  EXPECT_EQ(o->rank_value, 63);
  o->SetSecondBlockEntry(3, -3);
  EXPECT_EQ(o->loyalty_timers[3], 255);
  o->SetSecondBlockEntry(3, 500);
  EXPECT_EQ(o->loyalty_timers[3], 120);
  o->SetSecondBlockEntry(25, 1);  // no such entry
  o->SetLoyaltyEntry(16, 30);     // the range allows 30, the store 20
  EXPECT_EQ(o->loyalty_block[16], 20);
  o->SetLoyaltyEntry(1, 5);       // -10 to 0
  EXPECT_EQ(o->loyalty_block[1], 0);
  o->SetLoyaltyEntry(12, -9);     // -5 to 0
  EXPECT_EQ(o->loyalty_block[12], -5);
  o->SetPersonalTroops(50001);
  EXPECT_EQ(o->personal_troops, 0);
  o->SetPersonalTroops(50000);
  EXPECT_EQ(o->personal_troops, 50000);
  o->SetSmallValue(2, 255);
  o->SetSmallValue(2, 256);
  o->SetSmallValue(3, 1);
  EXPECT_EQ(o->small_values[2], 255);

  // Years of index category 2 only, for a valid officer.
  o->given_name_id = 1;
  o->SetBirthYear(1560);
  EXPECT_EQ(o->birth_year, 1560);
  bushou* other = w.GetBushou(10);
  other->family_name_id = other->given_name_id = 1;
  other->SetBirthYear(1560);
  EXPECT_EQ(other->birth_year, 0);
  other->SetYear3Raw(1600);
  EXPECT_EQ(other->death_year, 1600);
}

TEST_F(SettersTest, OfficerTraitsAndLinkedOfficers) {
  CWorldDatabase& w = world();
  bushou* o = w.GetBushou(20);
  tokusei* bold = w.GetTokusei(5);
  bold->id = 5;
  o->SetTraitSlot(1, bold);
  EXPECT_EQ(o->traits[1], bold);
  o->SetTraitSlot(2, bold);  // already held in slot 1
  EXPECT_EQ(o->traits[2], nullptr);
  o->SetTraitSlot(0, w.GetTokusei(9));  // not a valid trait: empties the slot
  EXPECT_EQ(o->traits[0], nullptr);
  o->SetTraitSlot(3, bold);

  bushou* friendOfficer = w.GetBushou(21);
  friendOfficer->family_name_id = friendOfficer->given_name_id = 2;
  o->SetLinkedOfficer(0, friendOfficer);
  o->SetLinkedOfficer(1, friendOfficer);
  EXPECT_EQ(o->linked_officers[0], friendOfficer);
  EXPECT_EQ(o->linked_officers[1], nullptr);
  o->SetLinkedOfficer(2, w.GetBushou(22));  // not valid
  EXPECT_EQ(o->linked_officers[2], nullptr);
}

TEST_F(SettersTest, OfficerFlagPackers) {
  CWorldDatabase& w = world();
  bushou* o = w.GetBushou(30);
  o->family_name_id = o->given_name_id = 1;
  struct Case {
    void (bushou::*set)(int32_t);
    int32_t value;
    int32_t first;
    int32_t width;
    uint64_t expected;
  } cases[] = {
      {&bushou::SetFlag0, 3, 0, 1, 1},           {&bushou::SetFlag29, 3, 29, 1, 1},
      {&bushou::SetFlag30, 2, 30, 1, 0},         {&bushou::SetFlag34, 7, 34, 1, 1},
      {&bushou::SetFlagBits3to5, 15, 3, 3, 7},   {&bushou::SetFlagBits11to13, 9, 11, 3, 4},
      {&bushou::SetFlagBits11to13, -1, 11, 3, 0}, {&bushou::SetFlagBits20to23, 12, 20, 4, 10},
      {&bushou::SetFlagBits24to25, 7, 24, 2, 3},
  };
  for (const Case& c : cases) {
    o->flags = 0;
    (o->*c.set)(c.value);
    EXPECT_EQ((o->flags >> c.first) & ((uint64_t{1} << c.width) - 1), c.expected) << c.first << " " << c.value;
    EXPECT_EQ(o->flags & ~(((uint64_t{1} << c.width) - 1) << c.first), 0u);
  }
  struct Base {
    uint8_t base;
    uint64_t packed;
  } bases[] = {{0, 1}, {20, 15}, {16, 15}, {7, 7}};
  for (const Base& b : bases) {
    o->base_value = b.base;
    o->SyncBaseToFlags();
    EXPECT_EQ((o->flags >> 15) & 31, b.packed);
  }
  o->SetExtraFlag15(1);
  EXPECT_EQ(o->extra_flags, 0x8000);
  o->SetExtraFlag15(0);
  EXPECT_EQ(o->extra_flags, 0);
}

TEST_F(SettersTest, OfficerLinks) {
  CWorldDatabase& w = world();
  bushou* o = w.GetBushou(40);
  for (int32_t i = 0; i < 4; ++i) o->AddConcubine(w.GetBushou(50 + i));
  EXPECT_EQ(o->concubines.size(), 3u);
  for (int32_t i = 0; i < 4; ++i) o->AddToFirstPersonList(w.GetBushou(60 + i));
  EXPECT_EQ(o->person_list1.size(), 3u);

  province* plain = w.GetProvince(1);
  province* seat = w.GetProvince(2);
  castle* c = w.GetCastle(4);
  c->province_index = 2;
  seat->castle_here = c;
  o->AddFief(plain);
  o->AddFief(seat);
  EXPECT_EQ(o->fief_list.begin()->value, seat);
  EXPECT_EQ(o->fief_list.size(), 2u);
  plain->map_anchor = 1;
  EXPECT_EQ(o->GetMainFief(), plain);  // the seat is not a valid district
  seat->map_anchor = 2;
  EXPECT_EQ(o->GetMainFief(), seat);
}

TEST_F(SettersTest, ClanSetters) {
  CWorldDatabase& w = world();
  daimyou* clan = w.GetDaimyou(6);
  seisaku* policy = w.GetSeisaku(7);
  policy->id = 7;
  clan->SetPolicyState(policy, 3);
  EXPECT_EQ(clan->policy_state[7], 0);
  clan->SetPolicyState(policy, 5);
  EXPECT_EQ(clan->policy_state[7], 5);
  clan->SetPolicyState(w.GetSeisaku(8), 1);  // not a valid policy
  EXPECT_EQ(clan->policy_state[8], 0);
  clan->SetPolicyStateRaw(49, 3);
  EXPECT_EQ(clan->policy_state[49], 3);
  clan->SetPolicyStateRaw(50, 1);
  clan->SetPolicyLevel(0, 5);
  EXPECT_EQ(clan->policy_levels[0], 0);
  clan->SetPolicyLevel(0, 4);
  EXPECT_EQ(clan->policy_levels[0], 4);

  daimyou* ally = w.GetDaimyou(7);
  clan->SetAiAllySlot(0, clan);
  EXPECT_EQ(clan->friendly_force[0], nullptr);
  clan->SetAiAllySlot(5, ally);
  clan->SetAiAllySlot(4, ally);
  EXPECT_EQ(clan->friendly_force[4], ally);
  clan->SetAiTargetSlot(14, w.GetKuni(3));
  clan->SetAiTargetSlot(15, w.GetKuni(3));
  EXPECT_EQ(clan->priority_state[14], w.GetKuni(3));

  clan->SetValue(65536);
  EXPECT_EQ(clan->value16, 0);
  clan->SetValue(65535);
  EXPECT_EQ(clan->value16, 65535);
  clan->SetFlag7(1);
  EXPECT_EQ(clan->clan_flags, 0x80);
  clan->SetNameId(5);  // refused for a clan not in play
  EXPECT_EQ(clan->name_id, -1);

  EXPECT_EQ(clan->CountSettlement(12), 5);
  clan->settlement_counts[0] = 255;
  EXPECT_EQ(clan->CountSettlement(2), 0);
  EXPECT_EQ(clan->settlement_counts[0], 255);
  EXPECT_EQ(clan->CountSettlement(10), -1);

  bushou* lord = w.GetBushou(70);
  lord->family_name_id = lord->given_name_id = 1;
  clan->SetLord(lord);
  EXPECT_EQ(clan->lord_list.size(), 1u);
  clan->SetLord(w.GetBushou(71));  // not valid: the list stays empty
  EXPECT_TRUE(clan->lord_list.empty());

  w.play_data->start_date = GameDate(1560, 1, 1, 0);
  clan->SetDaysSinceStart(GameDate(1561, 2, 3, 0));
  EXPECT_EQ(clan->days_since_start, 360 + 30 + 2);
}

TEST_F(SettersTest, CastleSetters) {
  CWorldDatabase& w = world();
  castle* c = w.GetCastle(8);
  province* p = w.GetProvince(3);
  c->controlled_provinces.push_back(p);
  c->SetSlotFacility(0, 50);
  c->SetSlotFacility(0, -2);
  c->SetSlotFacility(10, 1);
  EXPECT_EQ(c->slot_facility[0], -1);
  p->cached_values[0] = 5;
  c->SetSlotFacility(0, -1);  // the same type: the caches stay
  EXPECT_EQ(p->cached_values[0], 5);
  c->SetSlotFacility(0, 49);
  EXPECT_EQ(c->slot_facility[0], 49);
  EXPECT_EQ(p->cached_values[0], -1);
  c->SetSlotState(0, 5);
  c->SetSlotState(0, 4);
  EXPECT_EQ(c->slot_state[0], 4);
  c->SetStock(1000001);
  c->SetStock(1000000);
  EXPECT_EQ(c->stock, 1000000);
  // The gauge keeps to its range 0-1,000 (a larger one would never drain).
  c->SetSiegeGauge(1000);
  EXPECT_EQ(c->siege_gauge, 1000);
  c->SetSiegeGauge(1001);
  c->SetSiegeGauge(50000);
  c->SetSiegeGauge(-1);
  EXPECT_EQ(c->siege_gauge, 1000);
  c->SetCappedValue(1001);
  c->SetCappedValue(1000);
  EXPECT_EQ(c->capped_value, 1000);
  c->SetLinkIndex(351);
  EXPECT_EQ(c->link_index, 350);
  c->SetLinkIndex(12);
  EXPECT_EQ(c->link_index, 12);
  c->SetEventValueA(9);
  EXPECT_EQ(c->event_value_a, 7);
  c->SetType(6);
  c->SetType(5);
  EXPECT_EQ(c->castle_class, 5);
  c->SetNameIndex(350);
  EXPECT_EQ(c->index, -1);
  c->SetStateBit1(1);
  EXPECT_EQ(c->state_word, 2u);

  // A castle that no clan owns has no maximum durability: its durability
  // is kept rather than stored as 65,535.
  c->durability = 1234;
  EXPECT_EQ(c->SetDurability(40000), -1);
  EXPECT_EQ(c->durability, 1234);

  c->AddProvince(p);
  EXPECT_EQ(c->controlled_provinces.size(), 1u);
  province* seat = w.GetProvince(4);
  seat->castle_here = c;
  c->province_index = 4;
  c->AddProvince(seat);
  EXPECT_EQ(c->controlled_provinces.begin()->value, seat);
  c->AddOfficer(1, w.GetBushou(1));
  c->AddOfficer(1, w.GetBushou(1));
  EXPECT_EQ(c->staff[1].size(), 1u);
  c->RemoveFromStaffList(1, w.GetBushou(2));  // not listed: nothing
  EXPECT_EQ(c->staff[1].size(), 1u);
}

TEST_F(SettersTest, CorpsSetters) {
  CWorldDatabase& w = world();
  gundan* g = w.GetGundan(9);
  EXPECT_EQ(g->SetFunds(-5), 0);
  EXPECT_EQ(g->SetFunds(20000000), 10000000);
  g->SetReserve(10000000);
  EXPECT_EQ(g->muskets, 9999999);
  g->SetMoneyForecast(2000000);
  EXPECT_EQ(g->money_forecast, 1000000);
  g->SetMode(3);
  g->SetMode(2);
  EXPECT_EQ(g->mode, 2);
  g->SetProposalByte(101);
  g->SetProposalByte(100);
  EXPECT_EQ(g->proposal_byte, 100);
  SetFundsChecked(nullptr, 5);
  vlib::ptr_list<bushou*> source;
  source.push_back(w.GetBushou(1));
  source.push_back(w.GetBushou(2));
  g->second_members.push_back(w.GetBushou(3));
  g->ReplaceSecondList(source);
  ASSERT_EQ(g->second_members.size(), 2u);
  EXPECT_EQ(g->second_members.begin()->value, w.GetBushou(1));
}

TEST_F(SettersTest, ProvinceSetters) {
  province* p = world().GetProvince(12);
  struct Case {
    void (province::*set)(int32_t);
    int32_t good;
    int32_t bad;
    int32_t (*read)(const province*);
  } cases[] = {
      {&province::SetRating, 1000, 1001, [](const province* x) { return int32_t{x->rating}; }},
      {&province::SetSoldiers, 50000, 50001, [](const province* x) { return int32_t{x->soldiers}; }},
      {&province::SetUnitSoldiers, 50000, 50001, [](const province* x) { return int32_t{x->committed_soldiers}; }},
      {&province::SetReserve, 50000, 50001, [](const province* x) { return int32_t{x->returning_soldiers}; }},
      {&province::SetSmallCount, 24, 25, [](const province* x) { return int32_t{x->war_footing}; }},
      {&province::SetByteValue, 255, 256, [](const province* x) { return int32_t{x->event_countdown}; }},
      {&province::SetPlotCooldown, 3, 4, [](const province* x) { return int32_t{x->plot_cooldown}; }},
      {&province::SetRating, 0, -1, [](const province* x) { return int32_t{x->rating}; }},
  };
  for (const Case& c : cases) {
    (p->*c.set)(c.good);
    (p->*c.set)(c.bad);
    EXPECT_EQ(c.read(p), c.good);
  }
}

TEST_F(SettersTest, DatedMemoryReplacesTheOldest) {
  CWorldDatabase& w = world();
  DatedMemory10 memory;
  for (int32_t key = 0; key < 10; ++key) {
    w.play_data->current_date = GameDate(1560, 1, 1 + key, 0);
    memory.Record(key);
  }
  w.play_data->current_date = GameDate(1561, 1, 1, 0);
  memory.Record(3);  // present: only its date changes
  EXPECT_EQ(memory.entries[3].date, GameDate(1561, 1, 1, 0));
  memory.Record(200);  // full: the oldest entry (key 0) goes
  EXPECT_EQ(memory.entries[0].key, 200);
  memory.Record(255);  // ignored
  for (const auto& e : memory.entries) EXPECT_NE(e.key, 255);
}

TEST_F(SettersTest, ClanSettlementCounts) {
  CWorldDatabase& w = world();
  daimyou* clan = w.GetDaimyou(20);
  clan->lord = w.GetBushou(1);
  gundan* corps = w.AllocateCorps();
  corps->clan = clan;
  clan->AddCorps(corps);
  castle* c = w.GetCastle(30);
  c->index = 30;
  c->corps.Set(corps);
  corps->AddCastle(c);
  province* p = w.GetProvince(30);
  c->controlled_provinces.push_back(p);
  settlement* market = w.GetSettlement(12);
  market->type = 2;  // level 10 always
  p->SetSlotType(0, 12);
  p->SetSlotType(1, 12);
  EXPECT_EQ(clan->CountSettlements(12, -1), 2);
  EXPECT_EQ(clan->CountSettlements(12, 1), 1);
  EXPECT_EQ(clan->CountSettlements(100, -1), 0);
  clan->RecountSettlements();
  EXPECT_EQ(clan->settlement_counts[5], 2);
  p->controlling_castle = c;
  CountSpecialVillage(p, 0);
  EXPECT_EQ(clan->settlement_counts[5], 3);
  CountSpecialVillage(p, 5);  // an empty slot
  EXPECT_EQ(clan->settlement_counts[5], 3);
}

}  // namespace
