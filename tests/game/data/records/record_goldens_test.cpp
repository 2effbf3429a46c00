// Golden byte layouts of the record stream forms at version 239: for each
// record kind one small record whose fields all hold different values is
// written and compared with its bytes laid out by hand, field by field, in
// the order and widths of the form; the same bytes read into a fresh record
// give the fields back. Two fields of the same width that trade places
// change the bytes.
//
// And old versions with the blocks and flags filled, so that the clean-ups
// that a version gates are seen acting on one side of the gate and not on
// the other.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "tests/game/data/records/stream_bytes.h"
#include "tests/game/data/world_fixture.h"

namespace {

using stream_test::ByteWriter;
using stream_test::Bytes;
using stream_test::ReadRecord;
using stream_test::WriteRecord;

// Where two byte strings part, for a readable failure.
std::string Where(const Bytes& a, const Bytes& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "equal";
  std::string around;
  for (size_t k = i; k < i + 8 && k < a.size() && k < b.size(); ++k) {
    around += " " + std::to_string(a[k]) + "/" + std::to_string(b[k]);
  }
  return "first difference at byte " + std::to_string(i) + " of " + std::to_string(a.size()) + " and " +
         std::to_string(b.size()) + ":" + around;
}

class RecordGoldenTest : public WorldTest {
 protected:
  // The record writes the golden bytes; read into a fresh record they are
  // taken whole, and that record writes them again.
  template <class T>
  static void ExpectGolden(T& record, T& fresh, const Bytes& golden) {
    const Bytes written = WriteRecord(record);
    EXPECT_EQ(written, golden) << Where(written, golden);
    uint32_t consumed = 0;
    ASSERT_TRUE(ReadRecord(fresh, golden, 239, &consumed));
    EXPECT_EQ(consumed, golden.size());
    const Bytes again = WriteRecord(fresh);
    EXPECT_EQ(again, golden) << Where(again, golden);
  }
  // A record live under the serial a save gave it (as after a load), so
  // that the references read back are alive too.
  gundan* LiveCorps(uint32_t serial) {
    gundan* corps = world().AllocateCorps();
    corps->serial = corps->save_serial = serial;
    return corps;
  }
  unit* LiveUnit(uint32_t serial) {
    unit* u = world().AllocateUnit();
    u->serial = u->save_serial = serial;
    return u;
  }
};

// ---- Officer ----

TEST_F(RecordGoldenTest, Officer) {
  CWorldDatabase& w = world();
  bushou* o = w.GetBushou(10);
  o->family_name_id = 101;
  o->given_name_id = 102;
  o->alt_family_name_id = 103;
  o->alt_given_name_id = 104;
  o->family_group2 = 105;
  o->person_list1.push_back(w.GetBushou(1));
  o->person_list2.push_back(w.GetBushou(2));
  o->person_list2.push_back(w.GetBushou(3));
  o->treasures.push_back(w.GetKind10(5));
  o->father = w.GetBushou(6);
  o->adoptive_father = w.GetBushou(7);
  o->spouse = w.GetBushou(8);
  o->concubines = {w.GetBushou(9), nullptr};
  gundan* corps = LiveCorps(0x51525354);
  o->corps.Set(corps);
  o->location.SetCastle(w.GetCastle(11));
  o->family_group = 201;
  o->face_a = 202;
  o->face_base = 203;
  o->face_b = 204;
  o->face_b2 = 205;
  o->birth_year = 1531;
  o->debut_year = 1546;
  o->death_year = 1590;
  o->status = 7;
  o->b1 = 11;
  o->b2 = 12;
  o->b3 = 13;
  o->b4 = 14;
  o->home_kuni = w.GetKuni(15);
  o->merit = 0x01020304;
  o->tactic = w.GetKind14(16);
  o->mother = w.GetBushou(17);
  o->service_date = GameDate(1560, 5, 19, 10);
  for (int i = 0; i < 4; ++i) o->ability_base[i] = static_cast<uint8_t>(71 + i);
  o->compatibility = 301;
  o->w8 = 302;
  o->b7 = 21;
  o->b8 = 22;
  o->w7 = 303;
  o->b9 = 23;
  o->b10 = 24;
  for (int i = 0; i < 3; ++i) o->traits[i] = w.GetTokusei(31 + i);
  o->w3 = 401;
  for (int i = 0; i < 4; ++i) {
    o->ability_growth[i] = static_cast<int16_t>(411 + i);
    o->ability_bonus[i] = static_cast<int16_t>(421 + i);
    o->ability_third[i] = static_cast<int16_t>(431 + i);
  }
  o->w6 = 402;
  o->status_date = GameDate(1561, 6, 20, 11);
  for (int i = 0; i < bushou::kLoyaltyEntries; ++i) {
    o->loyalty_block[i] = static_cast<int8_t>(i + 1);
    o->loyalty_timers[i] = static_cast<uint8_t>(100 + i);
  }
  for (int i = 0; i < 4; ++i) o->words_a[i] = static_cast<int16_t>(441 + i);
  for (int i = 0; i < 3; ++i) {
    o->merit_last_year[i] = 501 + i;
    o->merit_year[i] = 504 + i;
  }
  o->w9 = 403;
  o->assigned_province = w.GetProvince(1000);
  o->duty.SetClan(w.GetDaimyou(40));
  o->submission = w.GetKind21(12);
  for (int i = 0; i < 3; ++i) o->trait_value[i] = static_cast<int16_t>(451 + i);
  o->flags = 0x0123456789ABCDEFull;
  o->b5 = 25;
  o->b6 = 26;
  o->flags2 = 0x89ABCDEFu;

  ByteWriter b;
  b.u16(101).u16(102).u16(103).u16(104);  // name ids
  b.u16(105);                              // w1
  b.u32(1).u16(1);                         // first personal list
  b.u32(2).u16(2).u16(3);                  // second personal list
  b.u32(1).u16(5);                         // kind-10 records
  b.u16(6).u16(7).u16(8);                  // father, related officers 2 and 3
  b.u32(2).u16(9).u16(0xFFFF);             // the reference vector
  b.u16(static_cast<uint32_t>(corps->GetIndex())).u32(0x51525354);  // corps weak ref
  b.u32(2).u16(11);                        // location: castle 11
  b.u16(201).u16(202).u16(203).u16(204).u16(205).u16(1531).u16(1546).u16(1590);
  b.u8(7).u8(11).u8(12).u8(13).u8(14);     // status, b1-b4
  b.u8(15);                                // old province
  b.u32(0x01020304);                       // merit
  b.u8(16);                                // tactic
  b.u16(17);                               // related officer 4
  b.date(1560, 5, 19, 10);
  b.u8(71).u8(72).u8(73).u8(74);           // ability bases
  b.u16(301).u16(302);                     // compatibility, w8
  b.u8(21).u8(22).u16(303).u8(23).u8(24);  // b7, b8, w7, b9, b10
  b.u16(31).u16(32).u16(33);               // traits
  b.u16(401);                              // w3
  for (uint32_t base : {411u, 421u, 431u}) {
    for (uint32_t i = 0; i < 4; ++i) b.u16(base + i);
  }
  b.u16(402).date(1561, 6, 20, 11);        // w6, officer date
  for (uint32_t i = 0; i < 25; ++i) b.u8(i + 1);
  for (uint32_t i = 0; i < 25; ++i) b.u8(100 + i);
  for (uint32_t i = 0; i < 4; ++i) b.u16(441 + i);
  for (uint32_t i = 0; i < 6; ++i) b.u32(501 + i);  // merit parts 1-6
  b.u16(403).u16(1000);                    // w9, district
  b.u32(5).u8(40);                         // duty: clan 40
  b.u16(12);                               // kind-21 record
  b.u16(451).u16(452).u16(453);            // word group B
  b.u64(0x0123456789ABCDEFull).u8(25).u8(26).u32(0x89ABCDEFu);
  bushou* fresh = w.GetBushou(20);
  ExpectGolden(*o, *fresh, b.bytes());
  EXPECT_EQ(fresh->adoptive_father, w.GetBushou(7));
  EXPECT_EQ(fresh->b2, 12);
  EXPECT_EQ(fresh->merit_year[0], 504);
}

// The stream of an officer at a version, every field filled: 16-bit name
// ids from 156, traits from 147, word group B from 160 (the older fields
// are not carried: the forms below 160 are fixtures of their own), the two
// blocks and both flag words as given.
Bytes OfficerAt(int32_t version, uint8_t blockByte, uint64_t flags, uint32_t flags2) {
  ByteWriter b;
  b.repeat(4, 2, 7).u16(0xFFFF);
  b.u32(0).u32(0).u32(0);
  b.u16(0xFFFF).u16(0xFFFF).u16(0xFFFF).u32(0);
  b.u16(0xFFFF).u32(0);
  b.u32(0).u16(0);
  b.repeat(8, 2, 0).repeat(5, 1, 0).u8(255).u32(0).u8(255).u16(0xFFFF).empty_date();
  b.repeat(4, 1, 1).u16(0).u16(0).u8(0).u8(0).u16(0).u8(0).u8(0);
  b.repeat(3, 2, 0xFFFF);
  b.u16(0).repeat(12, 2, 0).u16(0).empty_date();
  b.repeat(25, 1, blockByte).repeat(25, 1, blockByte);
  b.repeat(4, 2, 0).repeat(6, 4, 0);
  b.u16(0).u16(0xFFFF).u32(0).u16(0).u16(0xFFFF);
  if (version >= 160) b.repeat(3, 2, 0);
  b.u64(flags).u8(0).u8(0).u32(flags2);
  return b.bytes();
}

// The clean-ups of the loyalty blocks and of the two flag words, each on
// both sides of its version gate.
TEST_F(RecordGoldenTest, OfficerCleanUpsActBelowTheirVersionsOnly) {
  CWorldDatabase& w = world();
  bushou* o = w.GetBushou(30);
  struct BlockCase {
    int32_t version;
    std::vector<int> cleared;  // block bytes cleared in both blocks
  } blockCases[] = {
      {168, {7, 18, 20, 21, 23}},  // below 169 and 170
      {169, {20, 21, 23, 7}},      // below 170 only (byte 7 of the first block; see below)
      {170, {}},
      {239, {}},
  };
  for (const BlockCase& c : blockCases) {
    ASSERT_TRUE(ReadRecord(*o, OfficerAt(c.version, 0x5A, 0, 0), c.version)) << c.version;
    for (int i = 0; i < bushou::kLoyaltyEntries; ++i) {
      bool clearedTimers = false;
      for (int k : c.cleared) clearedTimers |= k == i;
      // At 169 byte 7 of the second block stays: only the first loses it.
      const bool clearedFirst = clearedTimers;
      if (c.version == 169 && i == 7) clearedTimers = false;
      EXPECT_EQ(static_cast<uint8_t>(o->loyalty_block[i]), clearedFirst ? 0 : 0x5A) << c.version << " byte " << i;
      EXPECT_EQ(o->loyalty_timers[i], clearedTimers ? 0 : 0x5A) << c.version << " byte " << i;
    }
  }
  struct FlagCase {
    int32_t version;
    uint64_t flags;
    uint32_t flags2;
  } flagCases[] = {
      {160, ~((uint64_t{1} << 33) | (uint64_t{1} << 34)), ~((1u << 16) | (1u << 18) | (7u << 19))},
      {176, ~((uint64_t{1} << 33) | (uint64_t{1} << 34)), ~((1u << 16) | (1u << 18) | (7u << 19))},
      {177, ~((uint64_t{1} << 33) | (uint64_t{1} << 34)), ~((1u << 18) | (7u << 19))},
      {197, ~((uint64_t{1} << 33) | (uint64_t{1} << 34)), ~((1u << 18) | (7u << 19))},
      {198, ~(uint64_t{1} << 34), ~((1u << 18) | (7u << 19))},
      {223, ~(uint64_t{1} << 34), ~((1u << 18) | (7u << 19))},
      {224, ~(uint64_t{1} << 34), ~(7u << 19)},
      {233, ~(uint64_t{1} << 34), ~(7u << 19)},
      {234, ~(uint64_t{1} << 34), ~0u},
      {235, ~(uint64_t{1} << 34), ~0u},
      {236, ~uint64_t{0}, ~0u},
  };
  for (const FlagCase& c : flagCases) {
    ASSERT_TRUE(ReadRecord(*o, OfficerAt(c.version, 0, ~uint64_t{0}, ~0u), c.version)) << c.version;
    EXPECT_EQ(o->flags, c.flags) << c.version;
    EXPECT_EQ(o->flags2, c.flags2) << c.version;
  }
  // Officer 2355 gets bits 18-21 of flags 2 below 224 and 234 whatever the
  // stream held.
  bushou* special = w.GetBushou(2355);
  ASSERT_TRUE(ReadRecord(*special, OfficerAt(223, 0, 0, 0), 223));
  EXPECT_EQ(special->flags2, (1u << 18) | (7u << 19));
  ASSERT_TRUE(ReadRecord(*special, OfficerAt(224, 0, 0, 0), 224));
  EXPECT_EQ(special->flags2, 7u << 19);
  ASSERT_TRUE(ReadRecord(*special, OfficerAt(234, 0, 0, 0), 234));
  EXPECT_EQ(special->flags2, 0u);
}

// ---- Castle ----

TEST_F(RecordGoldenTest, Castle) {
  CWorldDatabase& w = world();
  castle* c = w.GetCastle(20);
  unit* u = LiveUnit(0x61626364);
  c->AddPlacedObject(u);
  ninmu* duty = w.GetNinmu(8);
  duty->pool_index = 8;
  duty->serial = duty->save_serial = 0x71727374;
  WeakRef<ninmu> dref;
  dref.Set(duty);
  c->duties1.push_back(dref);
  c->staff[0].push_back(w.GetBushou(44));
  c->index = 20;
  c->type = 5;
  gundan* corps = LiveCorps(0x41424344);
  c->corps.Set(corps);
  c->lord = w.GetBushou(45);
  c->province_index = 1000;
  c->b1 = 1;
  c->b2 = 2;
  c->b3 = 3;
  c->flags = 0x1F3;
  c->provinces.push_back(w.GetProvince(1000));
  c->provinces.push_back(w.GetProvince(1001));
  c->soldiers = 500000;
  c->durability_base = 40001;
  for (int i = 0; i < 6; ++i) c->links[i] = w.GetCastle(1 + i);
  for (int i = 0; i < castle::kSlots; ++i) {
    c->slot_type[i] = static_cast<int16_t>(20 + i);
    c->slot_state[i] = static_cast<int16_t>(i % 5);
    c->slot_level[i] = static_cast<int8_t>(4 - i % 5);
  }
  c->stock = 1000000;
  c->durability = 40002;
  c->damage = 123;
  c->d3 = 77;
  c->siege_gauge = 999;
  c->link_index = 21;
  c->link_date = GameDate(1600, 9, 15, 0);
  for (int i = 0; i < 7; ++i) c->b4_b10[i] = static_cast<uint8_t>(4 + i);
  c->policy = 5;
  c->lords_orders[4].district = w.GetProvince(3);
  c->lords_orders[4].officer = w.GetBushou(46);
  c->lords_orders[4].order_type = 49;
  c->lords_orders[4].date = GameDate(1561, 2, 3, 4);
  c->lords_orders[4].value = 77;

  ByteWriter b;
  b.u32(1).u16(static_cast<uint32_t>(u->GetIndex())).u32(0x61626364);  // units
  b.u32(1).u16(8).u32(0x71727374);                                     // duty list 1
  b.u32(0);                                                            // duty list 2
  b.u32(1).u16(44).u32(0);                                             // officer lists 1 and 2
  b.u32(20).u32(5);                                                    // index, type
  b.u16(static_cast<uint32_t>(corps->GetIndex())).u32(0x41424344);
  b.u16(45);                    // lord
  b.u16(1000).u8(2).u8(1).u8(3);  // district, then b2, b1, b3
  b.u32(0x1F3);
  b.u32(2).u16(1000).u16(1001);
  b.u32(500000).u16(40001);
  for (uint32_t i = 0; i < 6; ++i) b.u16(1 + i);
  for (uint32_t i = 0; i < 10; ++i) b.u16(20 + i);
  for (uint32_t i = 0; i < 10; ++i) b.u16(i % 5);
  for (uint32_t i = 0; i < 10; ++i) b.u8(4 - i % 5);
  b.u32(1000000).u16(40002).u16(123).u32(77).u16(999);
  b.u16(21).date(1600, 9, 15, 0);
  for (uint32_t i = 0; i < 7; ++i) b.u8(4 + i);
  b.u8(5);
  for (int slot = 0; slot < 4; ++slot) b.u16(0xFFFF).u16(0xFFFF).u8(255).empty_date().u16(0xFFFF);
  b.u16(3).u16(46).u8(49).date(1561, 2, 3, 4).u16(77);
  castle* fresh = w.GetCastle(21);
  ExpectGolden(*c, *fresh, b.bytes());
  EXPECT_EQ(fresh->b1, 1);
  EXPECT_EQ(fresh->b2, 2);
  EXPECT_EQ(fresh->durability, 40002);
  EXPECT_EQ(fresh->damage, 123);
}

TEST_F(RecordGoldenTest, CastleFlagsLoseTheirBitsBelowTheirVersions) {
  // A castle at 209 and 210 (both with every field of 206 on).
  auto stream = [](int32_t) {
    ByteWriter b;
    b.u32(0).u32(0).u32(0).u32(0).u32(0).u32(1).u32(0).u16(0xFFFF).u32(0).u16(0xFFFF);
    b.u16(5).u8(0).u8(0).u8(0).u32(0xFFFFFFFF).u32(0).u32(0).u16(0);
    b.repeat(6, 2, 0xFFFF).repeat(20, 2, 0xFFFF).repeat(10, 1, 0);
    b.u32(0).u16(0).u16(0).u32(0).u16(0).u16(0xFFFF).empty_date().repeat(7, 1, 0).u8(0);
    for (int i = 0; i < 5; ++i) b.u16(0xFFFF).u16(0xFFFF).u8(255).empty_date().u16(0xFFFF);
    return b.bytes();
  };
  castle* c = world().GetCastle(30);
  for (auto [version, flags] : {std::pair{209, 0xFFFFFEFFu}, std::pair{210, 0xFFFFFFFFu}, std::pair{239, 0xFFFFFFFFu}}) {
    uint32_t consumed = 0;
    const Bytes bytes = stream(version);
    ASSERT_TRUE(ReadRecord(*c, bytes, version, &consumed)) << version;
    EXPECT_EQ(consumed, bytes.size()) << version;
    EXPECT_EQ(c->flags, flags) << version;
  }
}

// ---- Clan ----

TEST_F(RecordGoldenTest, Clan) {
  CWorldDatabase& w = world();
  daimyou* clan = w.GetDaimyou(10);
  gundan* corps = LiveCorps(0x31323334);
  clan->AddCorps(corps);
  clan->name_id = 253;
  clan->child_list.push_back(w.GetBushou(5));
  clan->hime_list.push_back(w.GetBushou(6));
  clan->lord = w.GetBushou(7);
  clan->b1 = 1;
  clan->d1 = 0x11121314;
  clan->link1 = w.GetDaimyou(147);
  clan->crest_id = 975;
  clan->w1 = 976;
  clan->castle_link1 = w.GetCastle(8);
  clan->flags = 0xABCD;
  clan->w2 = 977;
  clan->b2 = 2;
  clan->policy = w.GetSeisaku(49);
  clan->home_castle = w.GetCastle(9);
  clan->w6 = 601;
  clan->w7 = 602;
  clan->w8 = 603;
  clan->d2 = 0x21222324;
  clan->date2 = GameDate(1562, 2, 2, 2);
  clan->end_date = GameDate(1563, 3, 3, 3);
  clan->date1 = GameDate(1561, 1, 1, 1);
  clan->officer_link1 = w.GetBushou(11);
  for (int i = 0; i < daimyou::kPolicies; ++i) {
    clan->policy_states[i] = static_cast<uint8_t>(i);
    clan->policy_levels[i] = static_cast<uint8_t>(100 + i);
  }
  clan->prestige = 65535;
  clan->w3 = 303;
  clan->w4 = 304;
  for (int i = 0; i < 3; ++i) {
    clan->ai_clans[i] = w.GetDaimyou(20 + i);
    clan->ai_objects[i] = w.GetRegion(3 + i);
    clan->ai_castles[i] = w.GetCastle(30 + i);
    clan->ai_support[i] = w.GetCastle(40 + i);
    clan->treasures[i] = w.GetKind10(190 + i);
  }
  for (int i = 0; i < 15; ++i) clan->ai_targets[i] = w.GetKuni(50 + i);
  for (int i = 0; i < 5; ++i) {
    clan->ai_allies[i] = w.GetDaimyou(60 + i);
    clan->ai_enemies[i] = w.GetDaimyou(70 + i);
  }
  clan->date0 = GameDate(1560, 10, 10, 10);
  clan->w5 = 305;
  clan->date4 = GameDate(1564, 4, 4, 4);
  clan->date5 = GameDate(1565, 5, 5, 5);
  clan->date6 = GameDate(1566, 6, 6, 6);
  clan->date7 = GameDate(1567, 7, 7, 7);
  clan->castle_link2 = w.GetCastle(12);
  clan->b3 = 3;
  clan->officer_link2 = w.GetBushou(13);
  clan->date8 = GameDate(1568, 8, 8, 8);
  clan->w9 = 309;
  clan->date9 = GameDate(1569, 9, 9, 9);
  clan->w10 = -3;

  ByteWriter b;
  b.u16(253);
  b.u32(1).u16(static_cast<uint32_t>(corps->GetIndex())).u32(0x31323334);
  b.u32(1).u16(5).u32(1).u16(6);
  b.u16(7).u8(1).u32(0x11121314).u8(147);
  b.u16(975).u16(976).u16(8).u16(0xABCD).u16(977).u8(2);
  b.u16(49).u16(9).u16(601).u16(602).u16(603);
  b.u32(0x21222324);
  b.date(1562, 2, 2, 2).date(1563, 3, 3, 3).date(1561, 1, 1, 1);  // dates 2, 3, 1
  b.u16(11);
  for (uint32_t i = 0; i < 50; ++i) b.u8(i);
  for (uint32_t i = 0; i < 50; ++i) b.u8(100 + i);
  b.u16(65535).u16(303).u16(304);
  for (uint32_t i = 0; i < 3; ++i) b.u8(20 + i);
  for (uint32_t i = 0; i < 3; ++i) b.u8(3 + i);
  for (uint32_t i = 0; i < 15; ++i) b.u8(50 + i);
  for (uint32_t i = 0; i < 3; ++i) b.u16(30 + i);
  for (uint32_t i = 0; i < 3; ++i) b.u16(40 + i);
  for (uint32_t i = 0; i < 5; ++i) b.u8(60 + i);
  for (uint32_t i = 0; i < 5; ++i) b.u8(70 + i);
  b.date(1560, 10, 10, 10).u16(305);
  b.date(1564, 4, 4, 4).date(1565, 5, 5, 5).date(1566, 6, 6, 6).date(1567, 7, 7, 7);
  b.u16(12).u8(3).u16(13).date(1568, 8, 8, 8).u16(309);
  for (uint32_t i = 0; i < 3; ++i) b.u16(190 + i);
  b.date(1569, 9, 9, 9).u16(static_cast<uint16_t>(-3));
  daimyou* fresh = w.GetDaimyou(11);
  ExpectGolden(*clan, *fresh, b.bytes());
  EXPECT_EQ(fresh->end_date, GameDate(1563, 3, 3, 3));
  EXPECT_EQ(fresh->date1, GameDate(1561, 1, 1, 1));
  // Flag bit 13 goes below version 238 only.
  const Bytes at237 = WriteRecord(*clan, 237);
  ASSERT_TRUE(ReadRecord(*fresh, at237, 237));
  EXPECT_EQ(fresh->flags, 0xABCD & ~0x2000);
  ASSERT_TRUE(ReadRecord(*fresh, b.bytes(), 238));
  EXPECT_EQ(fresh->flags, 0xABCD);
}

// ---- Corps ----

TEST_F(RecordGoldenTest, Corps) {
  CWorldDatabase& w = world();
  gundan* corps = LiveCorps(0x0A0B0C0D);
  corps->leader = w.GetBushou(9);
  corps->clan = w.GetDaimyou(2);
  corps->money = 0x11111112;
  corps->muskets = 0x11111113;
  corps->b3 = 3;
  for (int i = 0; i < 5; ++i) corps->d3_d7[i] = 0x30 + i;
  corps->d8 = 0x88;
  corps->d9 = 0x99;
  corps->w1 = 101;
  corps->w2 = 102;
  corps->target_flag = 1;
  corps->target_castles.push_back(w.GetCastle(12));
  corps->target_corps = w.GetGundan(349);
  corps->d11 = 0x1111;
  corps->w3 = 103;
  corps->stock = 900;
  corps->stock_cap = 1000;
  for (int i = 0; i < 3; ++i) corps->castle_group[i] = w.GetCastle(1 + i);
  corps->w6 = 106;
  corps->b2 = 2;
  corps->d10 = 0x1010;

  ByteWriter b;
  b.u16(9).u8(2).u32(0x11111112).u32(0x11111113).u32(0x0A0B0C0D).u8(3);
  for (uint32_t i = 0; i < 5; ++i) b.u32(0x30 + i);
  b.u32(0x88).u32(0x99).u16(101).u16(102);  // d8, d9, w1, w2
  b.u8(1).u32(1).u16(12).u16(349);          // target flag, castles, corps
  b.u32(0x1111).u16(103).u16(900).u16(1000);
  b.u16(1).u16(2).u16(3).u16(106).u8(2).u32(0x1010);
  gundan* fresh = w.GetGundan(100);
  const Bytes written = WriteRecord(*corps);
  EXPECT_EQ(written, b.bytes()) << Where(written, b.bytes());
  ASSERT_TRUE(ReadRecord(*fresh, b.bytes()));
  EXPECT_EQ(fresh->serial, 0x0A0B0C0Du);  // the saved serial is the live one
  EXPECT_EQ(fresh->d8, 0x88);
  EXPECT_EQ(fresh->d9, 0x99);
  fresh->save_serial = fresh->serial;
  EXPECT_EQ(WriteRecord(*fresh), b.bytes());
}

// ---- Relation ----

TEST_F(RecordGoldenTest, Relation) {
  CWorldDatabase& w = world();
  gaikou_relation* r = w.GetRelation(0);
  r->state = 2;
  r->date2 = GameDate(1562, 2, 2, 2);
  r->date1 = GameDate(1561, 1, 1, 1);
  for (int s = 0; s < 2; ++s) {
    RelationSide& side = r->sides[s];
    side.clan = w.GetDaimyou(10 + s);
    side.trust = static_cast<uint8_t>(20 + s);
    side.envoy_flag = static_cast<uint8_t>(30 + s);
    side.envoy = w.GetBushou(40 + s);
    side.envoy_date = GameDate(1570 + s, 1, 2, 3);
    side.second_officer = w.GetBushou(50 + s);
    side.date2 = GameDate(1572 + s, 4, 5, 6);
    side.date3 = GameDate(1574 + s, 7, 8, 9);
    side.linked_record = w.GetKind17(60 + s);
    side.reinforcement_date = GameDate(1576 + s, 10, 11, 12);
    side.reinforcement_castle = w.GetCastle(70 + s);
    side.reinforcement_kind = static_cast<uint8_t>(80 + s);
  }
  r->b1 = 1;
  r->date3 = GameDate(1563, 3, 3, 3);
  r->date5 = GameDate(1565, 5, 5, 5);
  r->b2 = 2;
  r->date4 = GameDate(1564, 4, 4, 4);
  r->b3 = 3;
  r->b4 = 4;

  ByteWriter b;
  b.u8(2).date(1562, 2, 2, 2).date(1561, 1, 1, 1);  // state, dates 2 and 1
  for (uint32_t s = 0; s < 2; ++s) {
    b.u8(10 + s).u8(20 + s).u8(30 + s).u16(40 + s).date(1570 + s, 1, 2, 3).u16(50 + s);
    b.date(1572 + s, 4, 5, 6).date(1574 + s, 7, 8, 9).u16(60 + s).date(1576 + s, 10, 11, 12).u16(70 + s).u8(80 + s);
  }
  b.u8(1).date(1563, 3, 3, 3).date(1565, 5, 5, 5).u8(2).date(1564, 4, 4, 4).u8(3).u8(4);
  gaikou_relation* fresh = w.GetRelation(1);
  ExpectGolden(*r, *fresh, b.bytes());
  EXPECT_EQ(fresh->date1, GameDate(1561, 1, 1, 1));
  EXPECT_EQ(fresh->date2, GameDate(1562, 2, 2, 2));
}

}  // namespace
