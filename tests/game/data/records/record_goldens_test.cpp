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

#include "game/base/random.h"
#include "game/data/database/log_data.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/data/save/log_stream.h"
#include "tests/game/data/records/stream_bytes.h"
#include "tests/support/test_world.h"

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
  // The fixed-data form: the record writes the golden bytes, a fresh
  // record reads them whole and writes them again.
  template <class T>
  static Bytes WriteFixed(T& record) {
    Bytes buffer(64 * 1024);
    SaveArchive out(239);
    out.OpenMemory(buffer.data(), static_cast<uint32_t>(buffer.size()), kSaveArchiveWrite, true);
    EXPECT_TRUE(record.SerializeFixedData(out));
    buffer.resize(out.GetSize());
    return buffer;
  }
  template <class T>
  static void ExpectFixedGolden(T& record, T& fresh, const Bytes& golden) {
    const Bytes written = WriteFixed(record);
    EXPECT_EQ(written, golden) << Where(written, golden);
    Bytes in = golden;
    SaveArchive a(239);
    a.OpenMemory(in.data(), static_cast<uint32_t>(in.size()), kSaveArchiveRead, true);
    ASSERT_TRUE(fresh.SerializeFixedData(a));
    EXPECT_EQ(a.GetSize(), golden.size());
    const Bytes again = WriteFixed(fresh);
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
  o->faith = 21;
  o->origin = 22;
  o->outlook = 303;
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
  for (int i = 0; i < 4; ++i) o->ability_experience[i] = static_cast<int16_t>(441 + i);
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
  b.u8(21).u8(22).u16(303).u8(23).u8(24);  // faith, origin, outlook, b9, b10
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
  c->castle_class = 5;
  gundan* corps = LiveCorps(0x41424344);
  c->corps.Set(corps);
  c->lord = w.GetBushou(45);
  c->province_index = 1000;
  c->b1 = 1;
  c->b2 = 2;
  c->b3 = 3;
  c->flags = 0x1F3;
  c->controlled_provinces.push_back(w.GetProvince(1000));
  c->controlled_provinces.push_back(w.GetProvince(1001));
  c->soldiers = 500000;
  c->durability_base = 40001;
  for (int i = 0; i < 6; ++i) c->neighbours[i] = w.GetCastle(1 + i);
  for (int i = 0; i < castle::kSlots; ++i) {
    c->slot_facility[i] = static_cast<int16_t>(20 + i);
    c->slot_state[i] = static_cast<int16_t>(i % 5);
    c->slot_level[i] = static_cast<int8_t>(4 - i % 5);
  }
  c->stock = 1000000;
  c->durability = 40002;
  c->damage_counter = 123;
  c->food_arg = 77;
  c->siege_gauge = 999;
  c->link_index = 21;
  c->link_date = GameDate(1600, 9, 15, 0);
  for (int i = 0; i < 7; ++i) c->b4_b10[i] = static_cast<uint8_t>(4 + i);
  c->policy = 5;
  c->lords_order_slots[4].target = w.GetProvince(3);
  c->lords_order_slots[4].officer = w.GetBushou(46);
  c->lords_order_slots[4].order_type = 49;
  c->lords_order_slots[4].date = GameDate(1561, 2, 3, 4);
  c->lords_order_slots[4].progress = 77;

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
  EXPECT_EQ(fresh->damage_counter, 123);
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
  clan->crest_colour = 976;
  clan->castle_link1 = w.GetCastle(8);
  clan->clan_flags = 0xABCD;
  clan->w2 = 977;
  clan->level_cap_enabled = 2;
  clan->policy = w.GetSeisaku(49);
  clan->home_castle = w.GetCastle(9);
  clan->command_range_lord = 601;
  clan->command_range_retainer = 602;
  clan->food_arg = 603;
  clan->d2 = 0x21222324;
  clan->date2 = GameDate(1562, 2, 2, 2);
  clan->end_date = GameDate(1563, 3, 3, 3);
  clan->date1 = GameDate(1561, 1, 1, 1);
  clan->officer_link1 = w.GetBushou(11);
  for (int i = 0; i < daimyou::kPolicies; ++i) {
    clan->policy_state[i] = static_cast<uint8_t>(i);
    clan->policy_levels[i] = static_cast<uint8_t>(100 + i);
  }
  clan->prestige = 65535;
  clan->policy_points = 303;
  clan->strength_floor_exempt = 304;
  for (int i = 0; i < 3; ++i) {
    clan->priority_force[i] = w.GetDaimyou(20 + i);
    clan->priority_region[i] = w.GetRegion(3 + i);
    clan->priority_castle[i] = w.GetCastle(30 + i);
    clan->priority_exclusion[i] = w.GetCastle(40 + i);
    clan->treasures[i] = w.GetKind10(190 + i);
  }
  for (int i = 0; i < 15; ++i) clan->priority_state[i] = w.GetKuni(50 + i);
  for (int i = 0; i < 5; ++i) {
    clan->friendly_force[i] = w.GetDaimyou(60 + i);
    clan->unfriendly_force[i] = w.GetDaimyou(70 + i);
  }
  clan->date0 = GameDate(1560, 10, 10, 10);
  clan->w5 = 305;
  clan->date4 = GameDate(1564, 4, 4, 4);
  clan->date5 = GameDate(1565, 5, 5, 5);
  clan->date6 = GameDate(1566, 6, 6, 6);
  clan->date7 = GameDate(1567, 7, 7, 7);
  clan->castle_link2 = w.GetCastle(12);
  clan->b3 = 3;
  clan->reserved_officer = w.GetBushou(13);
  clan->date8 = GameDate(1568, 8, 8, 8);
  clan->w9 = 309;
  clan->highest_castle_date = GameDate(1569, 9, 9, 9);
  clan->highest_castle_count = -3;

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
  EXPECT_EQ(fresh->clan_flags, 0xABCD & ~0x2000);
  ASSERT_TRUE(ReadRecord(*fresh, b.bytes(), 238));
  EXPECT_EQ(fresh->clan_flags, 0xABCD);
}

// ---- Corps ----

TEST_F(RecordGoldenTest, Corps) {
  CWorldDatabase& w = world();
  gundan* corps = LiveCorps(0x0A0B0C0D);
  corps->leader = w.GetBushou(9);
  corps->clan = w.GetDaimyou(2);
  corps->money = 0x11111112;
  corps->muskets = 0x11111113;
  corps->corps_number = 3;
  for (int i = 0; i < 5; ++i) corps->d3_d7[i] = 0x30 + i;
  corps->d8 = 0x88;
  corps->d9 = 0x99;
  corps->funds_new = 101;
  corps->funds_upgrade = 102;
  corps->target_flag = 1;
  corps->extra_castles.push_back(w.GetCastle(12));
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
  r->state_end = GameDate(1562, 2, 2, 2);
  r->state_start = GameDate(1561, 1, 1, 1);
  for (int s = 0; s < 2; ++s) {
    RelationSide& side = r->sides[s];
    side.clan = w.GetDaimyou(10 + s);
    side.trust = static_cast<uint8_t>(20 + s);
    side.side_flag = static_cast<uint8_t>(30 + s);
    side.emissary = w.GetBushou(40 + s);
    side.date_a = GameDate(1570 + s, 1, 2, 3);
    side.marriage_officer = w.GetBushou(50 + s);
    side.date_b = GameDate(1572 + s, 4, 5, 6);
    side.side_date = GameDate(1574 + s, 7, 8, 9);
    side.link = w.GetKind17(60 + s);
    side.reinforce_date = GameDate(1576 + s, 10, 11, 12);
    side.reinforce_target = w.GetCastle(70 + s);
    side.reinforce_state = static_cast<int8_t>(80 + s);
  }
  r->extra = 1;
  r->date_x = GameDate(1563, 3, 3, 3);
  r->last_contact = GameDate(1565, 5, 5, 5);
  r->impression = 2;
  r->impression_until = GameDate(1564, 4, 4, 4);
  r->b3 = 3;
  r->b4 = 4;

  ByteWriter b;
  b.u8(2).date(1562, 2, 2, 2).date(1561, 1, 1, 1);  // state, its end and its start
  for (uint32_t s = 0; s < 2; ++s) {
    b.u8(10 + s).u8(20 + s).u8(30 + s).u16(40 + s).date(1570 + s, 1, 2, 3).u16(50 + s);
    b.date(1572 + s, 4, 5, 6).date(1574 + s, 7, 8, 9).u16(60 + s).date(1576 + s, 10, 11, 12).u16(70 + s).u8(80 + s);
  }
  b.u8(1).date(1563, 3, 3, 3).date(1565, 5, 5, 5).u8(2).date(1564, 4, 4, 4).u8(3).u8(4);
  gaikou_relation* fresh = w.GetRelation(1);
  ExpectGolden(*r, *fresh, b.bytes());
  EXPECT_EQ(fresh->state_start, GameDate(1561, 1, 1, 1));
  EXPECT_EQ(fresh->state_end, GameDate(1562, 2, 2, 2));
}

// ---- Duties ----

// The duty base (serial, members, targets, castle, start date, ended)
// that every kind of duty begins with, filled alike.
void FillDutyBase(CWorldDatabase& w, ninmu& duty) {
  duty.serial = 3;
  duty.save_serial = 0x0D0E0F10;
  duty.members.push_back(w.GetBushou(1));
  duty.members.push_back(w.GetBushou(2));
  ObjectRef target;
  target.SetCastle(w.GetCastle(4));
  duty.targets.push_back(target);
  duty.duty_castle = w.GetCastle(5);
  duty.start_date = GameDate(1561, 2, 3, 4);
  duty.ended = 1;
}
void DutyBase(ByteWriter& b) {
  b.u32(0x0D0E0F10).u32(2).u16(1).u16(2).u32(1).u32(2).u16(4).u16(5).date(1561, 2, 3, 4).u32(1);
}

TEST_F(RecordGoldenTest, Duties) {
  CWorldDatabase& w = world();
  ninmu_travel travel, travelBack;
  FillDutyBase(w, travel);
  travel.position[0] = -5;
  travel.position[1] = 6;
  travel.destination[0] = 70000;
  travel.destination[1] = -8;
  travel.travel_value_a = 11;
  travel.travel_value_b = 12;
  ByteWriter t;
  DutyBase(t);
  t.u32(static_cast<uint32_t>(-5)).u32(6).u32(70000).u32(static_cast<uint32_t>(-8)).u32(11).u32(12);
  Bytes written = WriteRecord(travel);
  EXPECT_EQ(written, t.bytes()) << Where(written, t.bytes());
  ASSERT_TRUE(ReadRecord(travelBack, t.bytes()));
  EXPECT_EQ(travelBack.serial, 0x0D0E0F10u);
  EXPECT_EQ(travelBack.destination[0], 70000);
  EXPECT_EQ(travelBack.travel_value_b, 12);

  ninmu_construction work, workBack;
  FillDutyBase(w, work);
  work.remaining = 21;
  work.castle_index = 22;
  work.facility_index = 23;
  work.corps_amount = 24;
  work.cost = 25;
  work.slot_mask = 0x3FF;
  work.is_upgrade = 1;
  ByteWriter c;
  DutyBase(c);
  c.u32(21).u32(22).u32(23).u32(24).u32(25).u32(0x3FF).u32(1);
  written = WriteRecord(work);
  EXPECT_EQ(written, c.bytes()) << Where(written, c.bytes());
  ASSERT_TRUE(ReadRecord(workBack, c.bytes()));
  EXPECT_EQ(workBack.facility_index, 23);
  EXPECT_EQ(workBack.corps_amount, 24);

  ninmu_policy policy, policyBack;
  FillDutyBase(w, policy);
  policy.remaining = 31;
  policy.policy = w.GetSeisaku(32);
  policy.clan = w.GetDaimyou(33);
  ByteWriter p;
  DutyBase(p);
  p.u32(31).u16(32).u8(33);
  written = WriteRecord(policy);
  EXPECT_EQ(written, p.bytes()) << Where(written, p.bytes());
  ASSERT_TRUE(ReadRecord(policyBack, p.bytes()));
  EXPECT_EQ(policyBack.policy, w.GetSeisaku(32));
  EXPECT_EQ(policyBack.clan, w.GetDaimyou(33));
}

// ---- District ----

TEST_F(RecordGoldenTest, District) {
  CWorldDatabase& w = world();
  province* d = w.GetProvince(100);
  d->controlling_castle = w.GetCastle(1);
  d->home_castle = w.GetCastle(2);
  d->resident_tribe = w.GetTribe(3);
  d->castle_here = w.GetCastle(4);
  d->left_behind = w.GetBushou(5);
  d->state_flags = 0x12345678;
  d->task_parameter = 6;
  d->slots[0] = w.GetSettlement(7);
  d->slots[19] = w.GetSettlement(8);
  d->slot_levels[0] = 0x11111111;
  d->slot_levels[1] = 0x22222222;
  d->slot_levels[2] = 0x33333333;
  d->holder = w.GetBushou(9);
  d->rating = 901;
  d->fief_date = GameDate(1561, 1, 1, 1);
  d->condition_date = GameDate(1562, 2, 2, 2);
  d->clan = w.GetDaimyou(10);
  for (int i = 0; i < 3; ++i) {
    d->task_types[i] = static_cast<int8_t>(11 + i);
    d->task_targets[i] = static_cast<int16_t>(21 + i);
    d->task_days[i] = static_cast<uint8_t>(31 + i);
  }
  d->assigned_unit = w.GetUnit(40);
  d->committed_soldiers = 4001;
  d->damage = 4002;
  d->soldiers = 4003;
  d->returning_soldiers = 4004;
  d->return_date = GameDate(1563, 3, 3, 3);
  d->war_footing = 41;
  d->selected_slot = 19;
  d->development_countdown = 42;
  d->event_countdown = 43;
  d->ordered_settlement = 44;
  d->task_settlement = 45;
  d->plot_cooldown = 2;

  ByteWriter b;
  b.u16(1).u16(2).u16(3).u16(4).u16(5).u32(0x12345678).u8(6);
  b.u8(7).repeat(18, 1, 255).u8(8);
  b.u32(0x11111111).u32(0x22222222).u32(0x33333333);
  b.u16(9).u16(901).date(1561, 1, 1, 1).date(1562, 2, 2, 2).u8(10);
  b.u8(11).u8(12).u8(13).u16(21).u16(22).u16(23).u8(31).u8(32).u8(33);
  b.u16(40).u16(4001).u16(4002).u16(4003).u16(4004).date(1563, 3, 3, 3);
  b.u8(41).u8(19).u8(42).u8(43).u8(44).u8(45).u8(2);
  province* fresh = w.GetProvince(101);
  ExpectGolden(*d, *fresh, b.bytes());
  EXPECT_EQ(fresh->controlling_castle, w.GetCastle(1));
  EXPECT_EQ(fresh->home_castle, w.GetCastle(2));
  EXPECT_EQ(fresh->left_behind, w.GetBushou(5));
  EXPECT_EQ(fresh->holder, w.GetBushou(9));
  EXPECT_EQ(fresh->returning_soldiers, 4004);
}

// A district at a version from 101 on, every field of that version there,
// with its state flags as given.
Bytes DistrictAt(int32_t v, uint32_t flags) {
  ByteWriter b;
  b.u16(0xFFFF).u16(0xFFFF).u16(0xFFFF).u16(0xFFFF).u16(0xFFFF);
  if (v < 142) b.repeat(6, 2, 0);
  if (v < 166) b.repeat(2, 2, 0);
  b.u32(flags).u8(0);
  if (v < 142) b.u8(0);
  b.repeat(v > 164 ? 20 : 30, 1, 255);
  if (v > 164) {
    b.repeat(3, 4, 0);
  } else if (v >= 152) {
    b.repeat(4, 4, 0);
  } else if (v >= 142) {
    b.repeat(2, 4, 0);
  }
  b.u16(0xFFFF).u16(0).empty_date().empty_date().u8(255);
  if (v >= 142) {
    b.repeat(3, 1, 0).repeat(3, 2, 0).repeat(3, 1, 0);
  } else {
    b.u8(255).u8(255).repeat(7, 1, 0).repeat(7, 2, 0).repeat(7, 1, 0).empty_date();
  }
  b.u16(0xFFFF).u16(0);
  if (v >= 142) {
    b.u16(0);
  } else {
    b.u32(0);
  }
  b.u16(0).u16(0).empty_date().u8(0);
  if (v > 151) b.u8(0).u8(0);
  if (v > 153) b.u8(0);
  if (v > 159) b.u8(0);
  if (v > 184) b.u8(0);
  if (v > 191) b.u8(0);
  return b.bytes();
}

TEST_F(RecordGoldenTest, DistrictFlagsLoseTheirBitsBelowTheirVersions) {
  province* d = world().GetProvince(200);
  struct Case {
    int32_t version;
    uint32_t cleared;
  } cases[] = {{141, 0x400 | 0x21BC | 0x200}, {142, 0x21BC | 0x200}, {153, 0x21BC | 0x200},
               {154, 0x200},                  {184, 0x200},          {185, 0},
               {239, 0}};
  for (const Case& c : cases) {
    const Bytes bytes = DistrictAt(c.version, 0xFFFFFFFF);
    uint32_t consumed = 0;
    ASSERT_TRUE(ReadRecord(*d, bytes, c.version, &consumed)) << c.version;
    EXPECT_EQ(consumed, bytes.size()) << c.version;
    EXPECT_EQ(d->state_flags, ~c.cleared) << c.version;
  }
}

// ---- Old province, treasure, kinds 13 and 17 ----

TEST_F(RecordGoldenTest, OldProvince) {
  CWorldDatabase& w = world();
  kuni* k = w.GetKuni(5);
  k->entries = {kuni::Entry{w.GetKuni(6), 601}, kuni::Entry{w.GetKuni(7), 701}};
  k->castles.push_back(w.GetCastle(8));
  k->id = 5;
  k->neighbours.push_back(w.GetKuni(9));
  k->neighbours.push_back(w.GetKuni(10));
  k->provinces.push_back(w.GetProvince(1100));
  k->values[0] = 0x0A0A;
  k->values[1] = 0x0B0B;
  ByteWriter b;
  b.u32(2).u8(6).u32(601).u8(7).u32(701);
  b.u32(1).u16(8).u32(5).u32(2).u8(9).u8(10).u32(1).u16(1100).u32(0x0A0A).u32(0x0B0B);
  ExpectGolden(*k, *w.GetKuni(6), b.bytes());
}

TEST_F(RecordGoldenTest, TreasureWithItsDownloadableFixedData) {
  CWorldDatabase& w = world();
  kahou* t = w.GetKind10(185);
  t->holder = w.GetBushou(11);
  t->previous = w.GetBushou(12);
  t->keys[0] = 0x1313;
  t->keys[1] = 0x1414;
  t->value = 0x1515;
  t->state = 0x7FFF;
  t->id = 185;
  t->officers.push_back(w.GetBushou(16));
  ByteWriter b;
  b.u16(11).u16(12).u32(0x1313).u32(0x1414).u32(0x1515).u16(0x7FFF);
  b.u16(185).u32(1).u16(16);  // the fixed-data form of a downloadable treasure
  kahou* fresh = w.GetKind10(186);
  ExpectGolden(*t, *fresh, b.bytes());
  EXPECT_EQ(fresh->previous, w.GetBushou(12));
  // Below 213 bit 5 of the state is cleared.
  kahou* older = w.GetKind10(100);
  ByteWriter at212;
  at212.u16(11).u16(12).u32(1).u32(2).u32(3).u16(0xFFFF);
  ASSERT_TRUE(ReadRecord(*older, at212.bytes(), 212));
  EXPECT_EQ(older->state & 0xFFFF, 0xFFDF);
  ASSERT_TRUE(ReadRecord(*older, at212.bytes(), 213));
  EXPECT_EQ(older->state & 0xFFFF, 0xFFFF);
}

TEST_F(RecordGoldenTest, Kinds13And17) {
  CWorldDatabase& w = world();
  kind13* k13 = w.GetKind13(3);
  k13->value2 = static_cast<int32_t>(0xABCD1234u);
  ExpectGolden(*k13, *w.GetKind13(4), ByteWriter().u16(0xABCD).bytes());

  kind17* k17 = w.GetKind17(3);
  k17->officer = w.GetBushou(21);
  k17->lord = w.GetBushou(22);
  k17->value = reinterpret_cast<intptr_t>(w.GetBushou(23));
  k17->type = 24;
  k17->dates[0] = GameDate(1561, 1, 1, 1);
  k17->dates[1] = GameDate(1562, 2, 2, 2);
  ByteWriter b;
  b.u16(21).u16(22).u16(23).u16(24).date(1561, 1, 1, 1).date(1562, 2, 2, 2);
  kind17* fresh = w.GetKind17(4);
  ExpectGolden(*k17, *fresh, b.bytes());
  EXPECT_EQ(fresh->dates[1], GameDate(1562, 2, 2, 2));
  EXPECT_EQ(fresh->lord, w.GetBushou(22));
}

// ---- The log store ----

TEST_F(RecordGoldenTest, LogRecordAndStore) {
  CWorldDatabase& w = world();
  LogDataStore& store = *w.log_store;
  ResetLogStore(&store);
  auto* notice = new logdata();
  notice->detail_text[0] = u'D';
  notice->short_text[0] = u'S';
  notice->category = 6;
  notice->style = 4;
  notice->officer = w.GetBushou(31);
  notice->subject = w.GetBushou(32);
  notice->subject2 = w.GetBushou(33);
  notice->extra_message_id = 66460;
  notice->location[0] = 40;
  notice->location[1] = 50;
  notice->date = GameDate(1561, 1, 2, 3);
  notice->flags = logdata::kNotice | logdata::kPriority;
  notice->link_kind = 2;
  notice->link_object = w.GetBushou(34);
  notice->display_a = 228;
  notice->display_b = 229;
  store.Append(notice);
  store.cursor = store.notices.begin();
  auto* message = new logdata();
  message->category = 3;
  message->style = 4;
  message->flags = logdata::kKeep;
  store.Append(message);
  store.modified = 1;

  auto record = [](ByteWriter& b, uint32_t d, uint32_t sh, uint32_t category, uint32_t officer, uint32_t s1,
                   uint32_t s2, uint32_t extra, uint32_t x, uint32_t y, bool dated, uint32_t flags, uint32_t link,
                   uint32_t linked, uint32_t a, uint32_t bb) {
    b.u16(d).repeat(70, 2, 0).u16(sh).repeat(50, 2, 0);
    b.u16(category).u8(4).u16(officer).u16(s1).u16(s2).u32(extra).u32(x).u32(y);
    if (dated) {
      b.date(1561, 1, 2, 3);
    } else {
      b.empty_date();
    }
    b.u32(flags).u16(link).u16(linked).u16(a).u16(bb);
  };
  ByteWriter b;
  b.u32(1).u32(1).u32(1);  // modified, the two counts
  record(b, u'D', u'S', 6, 31, 32, 33, 66460, 40, 50, true, logdata::kNotice | logdata::kPriority, 2, 34, 228, 229);
  b.u32(0);  // the cursor at the first notice
  record(b, 0, 0, 3, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, false, logdata::kKeep,
         0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF);
  b.u32(0xDADA1144u);
  Bytes buffer(64 * 1024);
  SaveArchive out(239);
  out.OpenMemory(buffer.data(), static_cast<uint32_t>(buffer.size()), kSaveArchiveWrite, false);
  ASSERT_TRUE(SerializeLogStore(store, out));
  buffer.resize(out.GetSize());
  EXPECT_EQ(buffer, b.bytes()) << Where(buffer, b.bytes());

  Bytes golden = b.bytes();
  SaveArchive in(239);
  in.OpenMemory(golden.data(), static_cast<uint32_t>(golden.size()), kSaveArchiveRead, false);
  ASSERT_TRUE(SerializeLogStore(store, in));
  ASSERT_EQ(store.notices.size(), 1u);
  const logdata* back = vlib::ptr_list<logdata*>::value(store.notices.begin());
  EXPECT_EQ(back->subject, w.GetBushou(32));
  EXPECT_EQ(back->subject2, w.GetBushou(33));
  EXPECT_EQ(back->location[1], 50);
  EXPECT_EQ(back->display_b, 229);
  EXPECT_EQ(store.cursor, store.notices.begin());

  // Below version 154 the keep flag is dropped; from 154 it stays.
  for (auto [version, flags] : {std::pair{153, 0x6u}, std::pair{154, 0xEu}}) {
    ByteWriter old;
    old.repeat(71, 2, 0).repeat(41, 2, 0).u16(3).u8(4).u16(0xFFFF).u16(0xFFFF).u16(0xFFFF);
    old.u32(0).u32(0).u32(0).date(1561, 1, 1, 0).u32(0xE).u16(0xFFFF).u16(0xFFFF).u16(0).u16(0);
    logdata read;
    Bytes bytes = old.bytes();
    SaveArchive at(version);
    at.OpenMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), kSaveArchiveRead, false);
    ASSERT_TRUE(SerializeLogRecord(read, at)) << version;
    EXPECT_EQ(at.GetSize(), bytes.size()) << version;
    EXPECT_EQ(read.flags, flags) << version;
  }
  ResetLogStore(&store);
}

// ---- Army unit ----

TEST_F(RecordGoldenTest, Unit) {
  CWorldDatabase& w = world();
  unit* u = LiveUnit(0x0C0C0C0C);
  u->state_flags = 0x81;
  gundan* owner = LiveCorps(0x0B0B0B0B);
  u->owner.Set(owner);
  u->actor_value = 0x0A0A;
  u->location.SetCastle(w.GetCastle(7));
  u->officers.push_back(w.GetBushou(8));
  u->officers.push_back(w.GetBushou(9));
  u->cell[0] = 101;
  u->cell[1] = 102;
  u->target_cell[0] = 103;
  u->target_cell[1] = 104;
  u->route_plan.count = 2;
  for (RoutePlan::Step& step : u->route_plan.steps) {
    step.flag = 0;
    step.target.Clear();
  }
  u->route_plan.steps[0].flag = 3;
  u->route_plan.steps[0].target.SetCastle(w.GetCastle(10));
  u->route_plan.steps[1].flag = 4;
  u->route_plan.steps[1].target.SetProvince(w.GetProvince(11));
  u->value_c = 0x0C0D;
  u->flags = 0xF0;
  u->stored_list.push_back(w.GetProvince(12));
  u->current_province = w.GetProvince(13);
  u->previous_province = w.GetProvince(14);
  u->target.SetCastle(w.GetCastle(15));
  ObjectRef queued;
  queued.SetProvince(w.GetProvince(16));
  u->queued_targets.push_back(queued);
  u->list_d.push_back(w.GetProvince(17));
  u->byte_a = 18;
  u->byte_b = 19;
  u->date = GameDate(1561, 1, 1, 1);
  u->battle_group.district = w.GetProvince(20);
  u->battle_group.corps = w.GetGundan(21);
  u->value_e = 22;
  u->reference.SetClan(w.GetDaimyou(23));
  u->date2 = GameDate(1562, 2, 2, 2);
  u->province2 = w.GetProvince(24);
  u->unit2 = w.GetUnit(25);
  u->progress = 0.25f;
  u->value_f = 26;
  u->list_g.push_back(w.GetCastle(27));
  u->counters[0] = 28;
  u->counters[1] = 29;
  u->two_bytes[0] = 30;
  u->two_bytes[1] = 31;

  ByteWriter b;
  b.u16(static_cast<uint32_t>(owner->GetIndex())).u32(0x0B0B0B0B).u32(0x0A0A);
  b.u32(2).u16(7);                       // location
  b.u32(2).u16(8).u16(9);                // officers
  b.u32(101).u32(102).u32(103).u32(104);  // cell, target cell
  b.u32(2).u8(3).u32(2).u16(10).u8(4).u32(9).u16(11);
  for (int step = 2; step < 8; ++step) b.u8(0).u32(0).u16(0);
  b.u32(0x0C0D).u32(0xF0);
  b.u32(static_cast<uint32_t>(u->stored_list.id())).u32(1).u16(12);
  b.u16(13).u16(14).u32(2).u16(15).u32(1).u32(9).u16(16).u32(1).u16(17);
  b.u8(18).u8(19).date(1561, 1, 1, 1);
  b.u16(20).u32(0).u32(0x0C0C0C0C).u16(21);  // battle group: district, units, the serial pair, corps
  b.u16(22).u32(5).u8(23).date(1562, 2, 2, 2).u32(0x81).u16(24).u16(25);
  b.u32(0).u16(0xFFFF).u32(0x3E800000);  // visited, link, progress 0.25
  b.u16(26).u32(1).u16(27).u16(28).u16(29).u8(30).u8(31);
  const Bytes written = WriteRecord(*u);
  EXPECT_EQ(written, b.bytes()) << Where(written, b.bytes());
  unit* fresh = LiveUnit(1);
  uint32_t consumed = 0;
  ASSERT_TRUE(ReadRecord(*fresh, b.bytes(), 239, &consumed));
  EXPECT_EQ(consumed, b.bytes().size());
  EXPECT_EQ(fresh->serial, 0x0C0C0C0Cu);
  EXPECT_EQ(fresh->target_cell[1], 104);
  EXPECT_EQ(fresh->unit2, w.GetUnit(25));
  EXPECT_EQ(fresh->counters[1], 29);

  // The unit flags lose bit 5 below 119, 8 below 202, 9 below 206, 10
  // and 11 below 207 (the streams here lay out version 239's fields).
  for (auto [version, kept] : {std::pair{206, 0xFFFFF3FFu}, std::pair{207, 0xFFFFFFFFu}}) {
    u->flags = 0xFFFFEFFF;  // bit 12 goes on writing (the owner does not take the unit)
    const Bytes bytes = WriteRecord(*u, version);
    unit* back = LiveUnit(2);
    ASSERT_TRUE(ReadRecord(*back, bytes, version)) << version;
    EXPECT_EQ(back->flags, kept & 0xFFFFEFFF) << version;
  }
}

// ---- Play data ----

// A text table of the play data with a first and a last mark (the rest
// zero), and its bytes.
template <size_t R, size_t C>
void MarkedTable(char16_t (&table)[R][C], uint16_t mark, ByteWriter& b) {
  for (auto& row : table) {
    for (char16_t& c : row) c = 0;
  }
  table[0][0] = mark;
  table[R - 1][C - 1] = static_cast<char16_t>(mark + 1);
  b.u16(mark).repeat(static_cast<int>(R * C - 2), 2, 0).u16(mark + 1u);
}

TEST_F(RecordGoldenTest, PlayData) {
  CWorldDatabase& w = world();
  play_data& p = *w.play_data;
  ByteWriter b;
  p.title_index = 24;
  p.value_after_title = 0x01010101;
  b.u16(24).u32(0x01010101);
  for (int i = 0; i < 16; ++i) {
    p.pairs[i][0] = 0x100 + i;
    p.pairs[i][1] = 0x200 + i;
    b.u32(0x100 + static_cast<uint32_t>(i)).u32(0x200 + static_cast<uint32_t>(i));
  }
  p.start_date = GameDate(1560, 1, 2, 3);
  p.value49 = 49;
  p.date2 = GameDate(1561, 4, 5, 6);
  p.current_date = GameDate(1562, 7, 8, 9);
  p.player = w.GetBushou(10);
  p.player_clan = w.GetDaimyou(11);
  p.player_castle = w.GetCastle(12);
  p.player_value = 13;
  p.value_after_player = 14;
  p.scenario_number = 15;
  p.dayCount = 16;
  p.tenDayCount = 17;
  p.months_elapsed = 18;
  SetRandomSeed(0x19191919);
  p.randomBase = 20;
  b.date(1560, 1, 2, 3).u32(49).date(1561, 4, 5, 6).date(1562, 7, 8, 9);
  b.u16(10).u8(11).u16(12).u32(13).u32(14).u32(15).u32(16).u32(17).u32(18).u32(0x19191919).u32(20);
  p.values_c[0] = 21;
  p.values_c[1] = 22;
  p.clan_c = w.GetDaimyou(23);
  p.castle_b = w.GetCastle(24);
  b.u32(21).u32(22).u8(23).u16(24).u32(0);  // ... and the reserved word
  p.clans.clear();
  p.clans.push_back(w.GetDaimyou(25));
  p.corps.clear();
  p.start_values[0] = 26;
  p.start_values[1] = 27;
  p.values_d[0] = 36;
  p.values_d[1] = 28;
  for (int i = 0; i < 3; ++i) p.featured_treasures[i] = w.GetKind10(29 + i);
  p.officer_b = w.GetBushou(32);
  p.play_flags = 0xFFFFFFFF;
  for (int i = 0; i < 8; ++i) p.raw_value[i] = static_cast<uint8_t>(0x40 + i);
  p.value_b = 33;
  p.clan_b = w.GetDaimyou(34);
  p.date_d = GameDate(1563, 10, 11, 12);
  p.byte_c = 35;
  p.value_c = 37;
  p.date_c = GameDate(1564, 1, 2, 3);
  p.hour_counter = 38;
  p.value_e = 39;
  p.byte_f = 40;
  b.u32(1).u8(25).u32(0).u32(26).u32(27).u32(28).u16(29).u16(30).u16(31).u16(32).u32(0xFFFFFFFF);
  for (uint32_t i = 0; i < 8; ++i) b.u8(0x40 + i);
  b.u32(33).u8(34).date(1563, 10, 11, 12).u8(35).u16(37).date(1564, 1, 2, 3).u32(36);
  b.u8(38).u16(39).u8(40);
  MarkedTable(p.name_table1, 1001, b);
  MarkedTable(p.name_table2, 1003, b);
  p.entry_count = 41;
  b.u16(41);
  MarkedTable(p.name_table3, 1005, b);
  MarkedTable(p.readings_b, 1007, b);
  MarkedTable(p.texts_a, 1009, b);
  MarkedTable(p.names_c, 1011, b);
  MarkedTable(p.readings_c, 1013, b);
  MarkedTable(p.texts_b, 1015, b);
  MarkedTable(p.unit_names, 1017, b);
  p.value_after_texts = 42;
  p.announced_categories = 43;
  b.u16(42).u32(43);
  for (int set = 0; set < 4; ++set) {
    for (int k = 0; k < 4; ++k) {
      p.bit_sets[set][k] = 0x50000000u + static_cast<uint32_t>(set * 4 + k);
      b.u32(0x50000000u + static_cast<uint32_t>(set * 4 + k));
    }
  }
  p.value_g = 44;
  p.values_h_byte = 45;
  for (int i = 0; i < 3; ++i) p.values_h[i] = static_cast<int16_t>(46 + i);
  b.u16(44).u8(45).u16(46).u16(47).u16(48);
  for (int i = 0; i < 12; ++i) p.scenario_title[i] = static_cast<char16_t>(i == 11 ? 0 : u'A' + i);
  for (uint32_t i = 0; i < 12; ++i) b.u16(i == 11 ? 0 : u'A' + i);
  for (int i = 0; i < play_data::kGuideFlags; ++i) {
    p.guide_flags[i] = static_cast<uint8_t>(60 + i);
    b.u8(60 + static_cast<uint32_t>(i));
  }
  p.policies_to_announce.clear();
  p.policies_to_announce.push_back(w.GetSeisaku(49));
  b.u32(1).u16(49);
  for (int r = 0; r < 14; ++r) {
    for (int c = 0; c < 3; ++c) {
      p.name_block[r][c] = 0x700 + r * 3 + c;
      b.u32(0x700 + static_cast<uint32_t>(r * 3 + c));
    }
  }
  MarkedTable(p.trait_names, 1101, b);
  MarkedTable(p.trait_readings, 1103, b);
  MarkedTable(p.trait_texts, 1105, b);
  MarkedTable(p.tactic_names, 1107, b);
  MarkedTable(p.tactic_readings, 1109, b);
  MarkedTable(p.tactic_short, 1111, b);
  MarkedTable(p.tactic_texts1, 1113, b);
  MarkedTable(p.tactic_texts2, 1115, b);
  for (int i = 0; i < 100; ++i) {
    p.byte_block[i] = static_cast<uint8_t>(i);
    b.u8(static_cast<uint32_t>(i));
  }
  p.campaign = w.GetKind21(50);
  p.campaign_values[0] = 51;
  p.campaign_values[1] = 52;
  b.u16(50).u16(51).u16(52);
  MarkedTable(p.treasure_names, 1201, b);
  MarkedTable(p.treasure_readings, 1203, b);
  MarkedTable(p.treasure_texts, 1205, b);
  p.founding[0] = 53;
  p.founding[1] = 54;
  b.u8(53).u8(54);

  const Bytes written = WriteRecord(p);
  EXPECT_EQ(written, b.bytes()) << Where(written, b.bytes());
  play_data fresh;
  uint32_t consumed = 0;
  ASSERT_TRUE(ReadRecord(fresh, b.bytes(), 239, &consumed));
  EXPECT_EQ(consumed, b.bytes().size());
  EXPECT_EQ(fresh.date2, GameDate(1561, 4, 5, 6));
  EXPECT_EQ(fresh.values_d[0], 36);
  EXPECT_EQ(fresh.values_d[1], 28);
  EXPECT_EQ(fresh.texts_b[999][77], 1016);
  EXPECT_EQ(WriteRecord(fresh), b.bytes());

  // The play flags lose bit 11 below 216, bit 0 below 223 and bit 12
  // below 227 (each stream laid out as its version's, whose layout the
  // golden above fixes for 239).
  for (auto [version, flags] : {std::pair{215, 0xFFFFE7FEu}, std::pair{216, 0xFFFFEFFEu},
                                std::pair{222, 0xFFFFEFFEu}, std::pair{223, 0xFFFFEFFFu},
                                std::pair{226, 0xFFFFEFFFu}, std::pair{227, 0xFFFFFFFFu}}) {
    const Bytes at = WriteRecord(p, version);
    play_data old;
    uint32_t read = 0;
    ASSERT_TRUE(ReadRecord(old, at, version, &read)) << version;
    EXPECT_EQ(read, at.size()) << version;
    EXPECT_EQ(old.play_flags, flags) << version;
  }
}

// ---- Tribe and the small state tables ----

TEST_F(RecordGoldenTest, Tribe) {
  CWorldDatabase& w = world();
  tribe* t = w.GetTribe(5);
  t->id = 5;
  t->home = w.GetProvince(6);
  t->head = w.GetBushou(7);
  for (int i = 0; i < 4; ++i) t->members[i] = w.GetBushou(8 + i);
  t->second_officer = w.GetBushou(12);
  t->value3 = 0x13;
  for (int i = 0; i < 3; ++i) {
    t->standings[i].clan = w.GetDaimyou(14 + i);
    t->standings[i].value = static_cast<int16_t>(20 + i);
    t->standings[i].date = GameDate(1561 + i, 1, 1, 1);
    t->dated_clans[i].clan = w.GetDaimyou(30 + i);
    t->dated_clans[i].date = GameDate(1571 + i, 2, 2, 2);
  }
  t->value1 = 0x41;
  t->value2 = 0x42;
  t->date = GameDate(1580, 3, 3, 3);
  t->state = 1;
  ByteWriter b;
  b.u16(5).u16(6).u16(7).u16(8).u16(9).u16(10).u16(11).u16(12).u32(0x13);
  for (uint32_t i = 0; i < 3; ++i) b.u8(14 + i).u16(20 + i).date(1561 + static_cast<int32_t>(i), 1, 1, 1);
  b.u32(0x41).u32(0x42).date(1580, 3, 3, 3);
  for (uint32_t i = 0; i < 3; ++i) b.u8(30 + i).date(1571 + static_cast<int32_t>(i), 2, 2, 2);
  b.u8(1);
  tribe* fresh = w.GetTribe(6);
  ExpectGolden(*t, *fresh, b.bytes());
  EXPECT_EQ(fresh->value1, 0x41);
  EXPECT_EQ(fresh->value2, 0x42);
}

TEST_F(RecordGoldenTest, SmallStateTables) {
  CWorldDatabase& w = world();
  // Kind 19: officer 1, officer 2.
  title* k19 = w.GetKind19(1);
  k19->holder = w.GetBushou(3);
  k19->previous = w.GetBushou(4);
  ExpectGolden(*k19, *w.GetKind19(2), ByteWriter().u16(3).u16(4).bytes());
  // Kind 20: clan 1, clan 2, date.
  kind20* k20 = w.GetKind20(1);
  k20->holder = w.GetDaimyou(5);
  k20->granter = w.GetDaimyou(6);
  k20->term = GameDate(1561, 2, 3, 4);
  ExpectGolden(*k20, *w.GetKind20(2), ByteWriter().u8(5).u8(6).date(1561, 2, 3, 4).bytes());
  // Kind 24: province, clan 1, clan 2, a, date 1, date 2, b.
  kind24* k24 = w.GetKind24(1);
  k24->district = w.GetProvince(7);
  k24->clans[0] = w.GetDaimyou(8);
  k24->clans[1] = w.GetDaimyou(9);
  k24->value1 = 0x0A;
  k24->dates[0] = GameDate(1561, 1, 1, 1);
  k24->dates[1] = GameDate(1562, 2, 2, 2);
  k24->value2 = 0x0B;
  ExpectGolden(*k24, *w.GetKind24(2),
               ByteWriter().u16(7).u8(8).u8(9).u32(0x0A).date(1561, 1, 1, 1).date(1562, 2, 2, 2).u32(0x0B).bytes());
  // Kind 29: the six save values.
  kind29* k29 = w.GetKind29(1);
  ByteWriter b29;
  for (int i = 0; i < 6; ++i) {
    k29->save_values[i] = static_cast<int16_t>(0x290 + i);
    b29.u16(0x290 + static_cast<uint32_t>(i));
  }
  ExpectGolden(*k29, *w.GetKind29(2), b29.bytes());
  // Event state (kind 32): e (64-bit), g.
  kind32* k32 = w.GetKind32(1);
  k32->value2 = 0x0102030405060708ll;
  k32->value_g = 0x32;
  ExpectGolden(*k32, *w.GetKind32(2), ByteWriter().u64(0x0102030405060708ull).u16(0x32).bytes());
  // District link (kind 34): c, flag word.
  kind34* k34 = w.GetKind34(1);
  k34->value_c = 0x34;
  k34->flags = 1;
  ExpectGolden(*k34, *w.GetKind34(2), ByteWriter().u16(0x34).u16(1).bytes());
  // Facility (kind 37): f.
  facility* f = w.GetFacility(1);
  f->value_f = 0x37;
  ExpectGolden(*f, *w.GetFacility(2), ByteWriter().u8(0x37).bytes());
}

TEST_F(RecordGoldenTest, Kinds21And28) {
  CWorldDatabase& w = world();
  kind21* k = w.GetKind21(1);
  k->dates[0] = GameDate(1561, 1, 1, 1);
  k->dates[1] = GameDate(1562, 2, 2, 2);
  k->officer = w.GetBushou(3);
  gundan* corps = LiveCorps(0x21212121);
  k->corps.Set(corps);
  k->small_u16 = 4;
  k->value_b = 5;
  k->value_c = 6;
  k->value_d = 7;
  k->value_e = 8;
  k->small_tail = 9;
  for (int l = 0; l < 3; ++l) {
    k->lists[l].clear();
    k->lists[l].push_back(reinterpret_cast<const void*>(static_cast<intptr_t>(10 + l)));
  }
  for (int i = 0; i < 3; ++i) k->values3[i] = static_cast<int16_t>(13 + i);
  k->block_key = 16;
  for (int i = 0; i < 5; ++i) k->block[i] = 17 + i;
  k->flags = 0xFFFFFFFF;
  ByteWriter b;
  b.date(1561, 1, 1, 1).date(1562, 2, 2, 2).u16(3).u16(static_cast<uint32_t>(corps->GetIndex())).u32(0x21212121);
  b.u16(4).u16(5).u16(6).u32(7).u16(8).u8(9);
  b.u32(1).u32(10).u32(1).u32(11).u32(1).u32(12);
  b.u16(13).u16(14).u16(15).u16(16);
  for (uint32_t i = 0; i < 5; ++i) b.u32(17 + i);
  b.u32(0xFFFFFFFF);
  kind21* fresh = w.GetKind21(2);
  ExpectGolden(*k, *fresh, b.bytes());
  EXPECT_EQ(fresh->value_b, 5);
  EXPECT_EQ(fresh->value_c, 6);
  // Flags: bit 3 goes below 150, bit 4 below 193, bits 6 and 7 below 229.
  for (auto [version, flags] : {std::pair{149, 0xFFFFFF27u}, std::pair{150, 0xFFFFFF2Fu}, std::pair{192, 0xFFFFFF2Fu},
                                std::pair{193, 0xFFFFFF3Fu}, std::pair{228, 0xFFFFFF3Fu}, std::pair{229, 0xFFFFFFFFu}}) {
    const Bytes at = WriteRecord(*k, version);
    uint32_t read = 0;
    ASSERT_TRUE(ReadRecord(*fresh, at, version, &read)) << version;
    EXPECT_EQ(read, at.size()) << version;
    EXPECT_EQ(fresh->flags, flags) << version;
  }

  kind28* k28 = w.GetKind28(1);
  k28->date = GameDate(1563, 3, 3, 3);
  k28->first = w.GetBushou(30);
  k28->second = w.GetGundan(31);
  k28->value = 32;
  for (int l = 0; l < 3; ++l) {
    k28->lists[l].clear();
    for (int e = 0; e <= l; ++e) k28->lists[l].push_back(reinterpret_cast<const void*>(static_cast<intptr_t>(40 + l)));
  }
  k28->block_key = 33;
  for (int i = 0; i < 5; ++i) k28->block[i] = 50 + i;
  k28->value_c = 34;
  k28->value_d = 35;
  k28->value_e = 36;
  k28->value_f = 37;
  k28->flags = 0xFFFF;
  ByteWriter c;
  c.date(1563, 3, 3, 3).u16(30).u16(31).u16(32);
  c.u32(1).u32(40).u32(2).u32(41).u32(41).u32(3).u32(42).u32(42).u32(42);
  c.u16(33);
  for (uint32_t i = 0; i < 5; ++i) c.u32(50 + i);
  c.u16(34).u32(35).u16(36).u16(37).u16(0xFFFF);
  kind28* back = w.GetKind28(2);
  ExpectGolden(*k28, *back, c.bytes());
  EXPECT_EQ(back->value_e, 36);
  EXPECT_EQ(back->value_f, 37);
  // Bit 1 of its flags goes below version 151 only.
  for (auto [version, flags] : {std::pair{150, 0xFFFDu}, std::pair{151, 0xFFFFu}}) {
    const Bytes at = WriteRecord(*k28, version);
    uint32_t read = 0;
    ASSERT_TRUE(ReadRecord(*back, at, version, &read)) << version;
    EXPECT_EQ(read, at.size()) << version;
    EXPECT_EQ(back->flags, flags) << version;
  }
}

TEST_F(RecordGoldenTest, UnitGroup) {
  CWorldDatabase& w = world();
  kind35* g = w.GetKind35(1);
  g->serial = g->save_serial = 0x35353535;
  g->values[0] = 0x11;
  g->values[1] = 0x22;
  unit* a = LiveUnit(0x0A0A0A0A);
  WeakRef<unit> ra;
  ra.Set(a);
  g->sides[1].push_back(ra);
  g->district = w.GetProvince(33);
  g->flags = 0xFF;
  ByteWriter b;
  b.u32(0x11).u32(0x22).u32(0).u32(1).u16(static_cast<uint32_t>(a->GetIndex())).u32(0x0A0A0A0A);
  b.u16(33).u32(0x35353535).u8(0xFF);
  kind35* fresh = w.GetKind35(2);
  ExpectGolden(*g, *fresh, b.bytes());
  // Bit 1 of the flags goes below 206.
  ASSERT_TRUE(ReadRecord(*fresh, b.bytes(), 205));
  EXPECT_EQ(fresh->flags, 0xFD);
  ASSERT_TRUE(ReadRecord(*fresh, b.bytes(), 206));
  EXPECT_EQ(fresh->flags, 0xFF);
}

// ---- The type tables ----

// Kinds of one 32-bit value.
TEST_F(RecordGoldenTest, Kinds30And40) {
  CWorldDatabase& w = world();
  auto check = [](auto* record, auto* fresh, int32_t value) {
    record->value = value;
    ExpectFixedGolden(*record, *fresh, ByteWriter().u32(static_cast<uint32_t>(value)).bytes());
    EXPECT_EQ(fresh->value, value);
  };
  check(w.GetKind30(1), w.GetKind30(2), 0x30313233);
  check(w.GetKind40(1), w.GetKind40(2), 0x40414243);
}

TEST_F(RecordGoldenTest, Kinds8And9AndRegion) {
  CWorldDatabase& w = world();
  RecordKind8* k8 = w.GetKind8(1);
  k8->index = 0x0811;
  k8->flags = 0x0822;
  k8->value = 0x0833;
  ExpectFixedGolden(*k8, *w.GetKind8(2), ByteWriter().u16(0x0811).u16(0x0822).u16(0x0833).bytes());
  EXPECT_EQ(w.GetKind8(2)->value, 0x0833);

  RecordKind9* k9 = w.GetKind9(1);
  k9->index = 0x0911;
  k9->value = 0x92;
  ExpectFixedGolden(*k9, *w.GetKind9(2), ByteWriter().u16(0x0911).u8(0x92).bytes());

  region* r = w.GetRegion(1);
  r->id = 0x0B01;
  r->members.clear();
  r->members.push_back(w.GetKuni(4));
  r->members.push_back(w.GetKuni(5));
  region* fresh = w.GetRegion(2);
  ExpectFixedGolden(*r, *fresh, ByteWriter().u16(0x0B01).u32(2).u8(4).u8(5).bytes());
  ASSERT_EQ(fresh->members.size(), 2u);
  EXPECT_EQ(fresh->members.begin()->value, w.GetKuni(4));
}

TEST_F(RecordGoldenTest, Kinds18And22And25And26And31) {
  CWorldDatabase& w = world();
  // Kind 18: the low byte, the next byte, the high half; nothing in a save.
  kind18* k18 = w.GetKind18(1);
  k18->value = 0x12345678;
  ExpectFixedGolden(*k18, *w.GetKind18(2), ByteWriter().u8(0x78).u8(0x56).u16(0x1234).bytes());
  EXPECT_EQ(w.GetKind18(2)->value, 0x12345678);
  EXPECT_TRUE(WriteRecord(*k18).empty());

  // Kind 22: id, value, the tenth pair value, d, the first nine, the last
  // six, the tail.
  kind22* k22 = w.GetKind22(1);
  int16_t* flat = &k22->pairs[0][0];
  k22->id = 0x2201;
  k22->value = 0x2202;
  k22->value_d = 0x2203;
  k22->tail = 0x22222204;
  for (int i = 0; i < 16; ++i) flat[i] = static_cast<int16_t>(0x2210 + i);
  ByteWriter b22;
  b22.u16(0x2201).u16(0x2202).u16(0x2219).u16(0x2203);
  for (uint32_t i = 0; i < 9; ++i) b22.u16(0x2210 + i);
  for (uint32_t i = 10; i < 16; ++i) b22.u16(0x2210 + i);
  b22.u32(0x22222204);
  ExpectFixedGolden(*k22, *w.GetKind22(2), b22.bytes());
  EXPECT_EQ(w.GetKind22(2)->value_d, 0x2203);

  // Kind 25: id, seven values.
  kind25* k25 = w.GetKind25(1);
  k25->id = 0x2501;
  ByteWriter b25;
  b25.u16(0x2501);
  for (int i = 0; i < 7; ++i) {
    k25->values[i] = static_cast<int16_t>(0x2510 + i);
    b25.u16(0x2510 + static_cast<uint32_t>(i));
  }
  ExpectFixedGolden(*k25, *w.GetKind25(2), b25.bytes());

  // Kind 26: id, four values a, four values b.
  kind26* k26 = w.GetKind26(1);
  k26->id = 0x2601;
  ByteWriter b26;
  b26.u16(0x2601);
  for (int i = 0; i < 4; ++i) {
    k26->values_a[i] = static_cast<int16_t>(0x2610 + i);
    b26.u16(0x2610 + static_cast<uint32_t>(i));
  }
  for (int i = 0; i < 4; ++i) {
    k26->values_b[i] = static_cast<int16_t>(0x2620 + i);
    b26.u16(0x2620 + static_cast<uint32_t>(i));
  }
  ExpectFixedGolden(*k26, *w.GetKind26(2), b26.bytes());
  EXPECT_EQ(w.GetKind26(2)->values_b[0], 0x2620);

  // Kind 31: three blocks of six values, three tactics.
  kind31* k31 = w.GetKind31(1);
  ByteWriter b31;
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < 6; ++i) {
      k31->blocks[k][i] = static_cast<int16_t>(0x3100 + k * 16 + i);
      b31.u16(0x3100 + static_cast<uint32_t>(k * 16 + i));
    }
  }
  for (int i = 0; i < 3; ++i) k31->tactics[i] = w.GetKind14(7 + i);
  b31.u8(7).u8(8).u8(9);
  kind31* fresh31 = w.GetKind31(2);
  ExpectFixedGolden(*k31, *fresh31, b31.bytes());
  EXPECT_EQ(fresh31->tactics[2], w.GetKind14(9));
}

// The downloadable tactics and traits carry their fixed data in the save;
// the others write nothing there.
TEST_F(RecordGoldenTest, DownloadableTacticAndTrait) {
  CWorldDatabase& w = world();
  senpou* t = w.GetKind14(200);
  t->id = 0x1401;
  ByteWriter b14;
  b14.u16(0x1401);
  for (int i = 0; i < 6; ++i) {
    t->values[i] = static_cast<int16_t>(0x1410 + i);
    b14.u16(0x1410 + static_cast<uint32_t>(i));
  }
  for (int e = 0; e < 2; ++e) {
    for (int i = 0; i < 4; ++i) {
      t->effects[e][i] = static_cast<int16_t>(0x1420 + e * 4 + i);
      b14.u16(0x1420 + static_cast<uint32_t>(e * 4 + i));
    }
  }
  t->flags = 0x1431;
  b14.u16(0x1431);
  senpou* freshTactic = w.GetKind14(201);
  ExpectGolden(*t, *freshTactic, b14.bytes());
  EXPECT_EQ(freshTactic->flags, 0x1431);
  EXPECT_TRUE(WriteRecord(*w.GetKind14(10)).empty());

  tokusei* trait = w.GetTokusei(200);
  trait->id = 0x4201;
  ByteWriter b42;
  b42.u16(0x4201);
  for (int i = 0; i < 6; ++i) {
    trait->six[i] = static_cast<uint8_t>(0x60 + i);
    b42.u8(0x60 + static_cast<uint32_t>(i));
  }
  for (int i = 0; i < 5; ++i) {
    trait->bytes2[i] = static_cast<uint8_t>(0x70 + i);
    b42.u8(0x70 + static_cast<uint32_t>(i));
  }
  trait->level = 0x35;
  trait->officer = w.GetBushou(0x123);
  trait->value = 0x4202;
  trait->text_index = 0x42424203;
  b42.u8(0x35).u16(0x123).u16(0x4202).u32(0x42424203);
  tokusei* freshTrait = w.GetTokusei(201);
  ExpectGolden(*trait, *freshTrait, b42.bytes());
  EXPECT_EQ(freshTrait->officer, w.GetBushou(0x123));
  EXPECT_EQ(freshTrait->level, 0x35);
  EXPECT_TRUE(WriteRecord(*w.GetTokusei(10)).empty());
}

TEST_F(RecordGoldenTest, PolicySettlementRankDistrictActionTendency) {
  CWorldDatabase& w = world();
  // Policy: four bytes, then five levels of four effects, four values,
  // four small values, a pair and the last value.
  seisaku* p = w.GetSeisaku(1);
  p->byte0 = 0x01;
  p->id = 0x02;
  p->bytes[0] = 0x03;
  p->bytes[1] = 0x04;
  ByteWriter b33;
  b33.u8(0x01).u8(0x02).u8(0x03).u8(0x04);
  for (int l = 0; l < 5; ++l) {
    seisaku::Level& level = p->levels[l];
    const uint32_t base = 0x3300 + static_cast<uint32_t>(l) * 0x20;
    for (int i = 0; i < 4; ++i) level.effect[i] = static_cast<int16_t>(base + i);
    for (int i = 0; i < 4; ++i) level.value[i] = static_cast<int16_t>(base + 0x10 + i);
    for (int i = 0; i < 4; ++i) level.small[i] = static_cast<uint8_t>(0x80 + l * 8 + i);
    for (int i = 0; i < 2; ++i) level.pair[i] = static_cast<int16_t>(base + 0x18 + i);
    level.last = static_cast<int16_t>(base + 0x1A);
    for (uint32_t i = 0; i < 4; ++i) b33.u16(base + i);
    for (uint32_t i = 0; i < 4; ++i) b33.u16(base + 0x10 + i);
    for (uint32_t i = 0; i < 4; ++i) b33.u8(0x80 + static_cast<uint32_t>(l) * 8 + i);
    b33.u16(base + 0x18).u16(base + 0x19).u16(base + 0x1A);
  }
  seisaku* freshPolicy = w.GetSeisaku(2);
  ExpectFixedGolden(*p, *freshPolicy, b33.bytes());
  EXPECT_EQ(freshPolicy->levels[4].last, 0x33 * 256 + 0x80 + 0x1A);

  // Settlement: type, b, g, two bytes, two values, state, c, d, e, f.
  settlement* s = w.GetSettlement(1);
  s->type = 0x3601;
  s->value_b = 0x62;
  s->value_g = 0x63;
  s->two_bytes[0] = 0x64;
  s->two_bytes[1] = 0x65;
  s->two_values[0] = 0x3602;
  s->two_values[1] = 0x3603;
  s->state = 0x3604;
  s->value_c = 0x3605;
  s->value_d = 0x3606;
  s->value_e = 0x66;
  s->value_f = 0x67;
  ByteWriter b36;
  b36.u16(0x3601).u8(0x62).u8(0x63).u8(0x64).u8(0x65).u16(0x3602).u16(0x3603).u16(0x3604);
  b36.u16(0x3605).u16(0x3606).u8(0x66).u8(0x67);
  settlement* freshSettlement = w.GetSettlement(2);
  ExpectFixedGolden(*s, *freshSettlement, b36.bytes());
  EXPECT_EQ(freshSettlement->value_e, 0x66);

  // Rank: id, merit threshold, fiefs, flags, command range.
  mibun* m = w.GetMibun(1);
  m->id = 0x3801;
  m->merit_threshold = 0x38383802;
  m->max_fiefs = 0x3803;
  m->flags = 0x84;
  m->command_range = 0x3805;
  mibun* freshRank = w.GetMibun(2);
  ExpectFixedGolden(*m, *freshRank, ByteWriter().u16(0x3801).u32(0x38383802).u16(0x3803).u8(0x84).u16(0x3805).bytes());
  EXPECT_EQ(freshRank->command_range, 0x3805);

  // District action: scope, grouping, growth ability, byte 1, merit,
  // offers, growth, duration, byte 3, bytes a, bytes b, value 2.
  district_action* d = w.GetDistrictAction(1);
  d->scope = 0x3901;
  d->grouping_key = 0x3902;
  d->growth_ability = 0x93;
  d->byte1 = 0x94;
  d->merit_argument = 0x95;
  d->offer_flags = 0x96;
  d->growth_amount = 0x3907;
  d->duration_argument = 0x98;
  d->byte3 = 0x99;
  for (int i = 0; i < 4; ++i) {
    d->bytes_a[i] = static_cast<uint8_t>(0xA0 + i);
    d->bytes_b[i] = static_cast<uint8_t>(0xB0 + i);
  }
  d->value2 = 0x390A;
  ByteWriter b39;
  b39.u16(0x3901).u16(0x3902).u8(0x93).u8(0x94).u8(0x95).u8(0x96).u16(0x3907).u8(0x98).u8(0x99);
  b39.u8(0xA0).u8(0xA1).u8(0xA2).u8(0xA3).u8(0xB0).u8(0xB1).u8(0xB2).u8(0xB3).u16(0x390A);
  district_action* freshAction = w.GetDistrictAction(2);
  ExpectFixedGolden(*d, *freshAction, b39.bytes());
  EXPECT_EQ(freshAction->growth_amount, 0x3907);

  // Tendency: id, bonus, settlement kind, d, e.
  tendency* t = w.GetTendency(1);
  t->id = 0x44;
  t->bonus = 0x45;
  t->settlement_kind = 0x4403;
  t->value_d = 0x4404;
  t->value_e = 0x4405;
  tendency* freshTendency = w.GetTendency(2);
  ExpectFixedGolden(*t, *freshTendency, ByteWriter().u8(0x44).u8(0x45).u16(0x4403).u16(0x4404).u16(0x4405).bytes());
  EXPECT_EQ(freshTendency->value_e, 0x4405);
}

TEST_F(RecordGoldenTest, Kinds41And43LordsOrderAndKinds46And47) {
  CWorldDatabase& w = world();
  // Kind 41: five values a, five b, five c, five bytes.
  kind41* k41 = w.GetKind41(1);
  ByteWriter b41;
  for (int i = 0; i < 5; ++i) k41->values_a[i] = 0x41000010 + i;
  for (int i = 0; i < 5; ++i) k41->values_b[i] = 0x41000020 + i;
  for (int i = 0; i < 5; ++i) k41->values_c[i] = 0x41000030 + i;
  for (int i = 0; i < 5; ++i) k41->five[i] = static_cast<uint8_t>(0x50 + i);
  for (uint32_t i = 0; i < 5; ++i) b41.u32(0x41000010 + i);
  for (uint32_t i = 0; i < 5; ++i) b41.u32(0x41000020 + i);
  for (uint32_t i = 0; i < 5; ++i) b41.u32(0x41000030 + i);
  for (uint32_t i = 0; i < 5; ++i) b41.u8(0x50 + i);
  ExpectFixedGolden(*k41, *w.GetKind41(2), b41.bytes());

  // Kind 43: five officers, key, three group keys, three groups of three
  // values, tail.
  kind43* k43 = w.GetKind43(1);
  ByteWriter b43;
  for (int i = 0; i < 5; ++i) {
    SetRecordPointerAt(k43->zeroes, i, w.GetBushou(0x430 + i));
    b43.u16(0x430 + static_cast<uint32_t>(i));
  }
  k43->key = 0x4301;
  b43.u16(0x4301);
  for (int g = 0; g < 3; ++g) {
    k43->group_keys[g] = static_cast<int16_t>(0x4310 + g);
    b43.u16(0x4310 + static_cast<uint32_t>(g));
  }
  for (int g = 0; g < 3; ++g) {
    for (int i = 0; i < 3; ++i) {
      k43->group_values[g][i] = 0x43000020 + g * 3 + i;
      b43.u32(0x43000020 + static_cast<uint32_t>(g * 3 + i));
    }
  }
  k43->tail = 0x4A;
  b43.u8(0x4A);
  kind43* fresh43 = w.GetKind43(2);
  ExpectFixedGolden(*k43, *fresh43, b43.bytes());
  EXPECT_EQ(RecordPointerAt(fresh43->zeroes, 4), w.GetBushou(0x434));

  // Lord's order: id, auto, value 1, two bytes, mode, byte 2, value 2,
  // three abilities, three values, group, h, i, j, tail.
  lords_order* o = w.GetLordsOrder(1);
  o->id = 0x51;
  o->auto_flag = 0x52;
  o->value1 = 0x4503;
  o->two_bytes[0] = 0x54;
  o->two_bytes[1] = 0x55;
  o->mode = 0x56;
  o->byte2 = 0x57;
  o->value2 = 0x4508;
  for (int i = 0; i < 3; ++i) o->abilities[i] = static_cast<int8_t>(0x19 + i);
  for (int i = 0; i < 3; ++i) o->three[i] = static_cast<int16_t>(0x450C + i);
  o->group = 0x5F;
  o->value_h = 0x60;
  o->value_i = 0x61;
  o->value_j = 0x62;
  o->tail = 0x63;
  ByteWriter b45;
  b45.u8(0x51).u8(0x52).u16(0x4503).u8(0x54).u8(0x55).u8(0x56).u8(0x57).u16(0x4508);
  b45.u8(0x19).u8(0x1A).u8(0x1B).u16(0x450C).u16(0x450D).u16(0x450E);
  b45.u8(0x5F).u8(0x60).u8(0x61).u8(0x62).u8(0x63);
  lords_order* freshOrder = w.GetLordsOrder(2);
  ExpectFixedGolden(*o, *freshOrder, b45.bytes());
  EXPECT_EQ(freshOrder->value_i, 0x61);

  // Kind 46: two kind-29 records, a, two bytes, two values, two officers,
  // three bytes a, three bytes b, three values.
  kind46* k46 = w.GetKind46(1);
  k46->refs[0] = w.GetKind29(0x46);
  k46->refs[1] = w.GetKind29(0x47);
  k46->value_a = 0x4A;
  k46->two_bytes[0] = 0x4B;
  k46->two_bytes[1] = 0x4C;
  k46->two_values[0] = 0x46464601;
  k46->two_values[1] = 0x46464602;
  k46->officers[0] = w.GetBushou(0x461);
  k46->officers[1] = w.GetBushou(0x462);
  for (int i = 0; i < 3; ++i) {
    k46->bytes_a[i] = static_cast<uint8_t>(0x71 + i);
    k46->bytes_b[i] = static_cast<uint8_t>(0x74 + i);
    k46->three[i] = static_cast<int16_t>(0x4603 + i);
  }
  ByteWriter b46;
  b46.u16(0x46).u16(0x47).u8(0x4A).u8(0x4B).u8(0x4C).u32(0x46464601).u32(0x46464602).u16(0x461).u16(0x462);
  b46.u8(0x71).u8(0x72).u8(0x73).u8(0x74).u8(0x75).u8(0x76).u16(0x4603).u16(0x4604).u16(0x4605);
  kind46* fresh46 = w.GetKind46(2);
  ExpectFixedGolden(*k46, *fresh46, b46.bytes());
  EXPECT_EQ(fresh46->refs[1], w.GetKind29(0x47));
  EXPECT_EQ(fresh46->officers[1], w.GetBushou(0x462));

  // Kind 47: officer, clan, a, the first byte, value, tail.
  kind47* k47 = w.GetKind47(1);
  k47->refs[0] = w.GetBushou(0x471);
  k47->refs[1] = w.GetDaimyou(0x47);
  k47->value_a = 0x4702;
  k47->bytes[0] = 0x73;
  k47->value = 0x4704;
  k47->tail = 0x75;
  kind47* fresh47 = w.GetKind47(2);
  ExpectFixedGolden(*k47, *fresh47, ByteWriter().u16(0x471).u8(0x47).u16(0x4702).u8(0x73).u16(0x4704).u8(0x75).bytes());
  EXPECT_EQ(fresh47->refs[1], w.GetDaimyou(0x47));
}

}  // namespace
