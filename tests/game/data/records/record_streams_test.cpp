#include "game/data/records/record_streams.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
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
#include "tests/support/test_world.h"

namespace {

using stream_test::ByteWriter;
using stream_test::Bytes;
using stream_test::ReadRecord;
using stream_test::WriteRecord;

class RecordStreamTest : public WorldTest {
 protected:
  // An officer with every kind of field set.
  void FillOfficer(bushou* o) {
    CWorldDatabase& w = world();
    o->family_name_id = 100;
    o->given_name_id = 200;
    o->alt_family_name_id = 300;
    o->alt_given_name_id = -1;
    o->family_group2 = 77;
    o->person_list1.push_back(w.GetBushou(1));
    o->person_list2.push_back(nullptr);
    o->treasures.push_back(w.GetKind10(5));
    o->father = w.GetBushou(2);
    o->spouse = w.GetBushou(6000);
    o->concubines = {w.GetBushou(3), nullptr};
    gundan* corps = w.AllocateCorps();
    corps->save_serial = corps->serial;
    o->corps.Set(corps);
    o->location.SetCastle(w.GetCastle(7));
    o->family_group = 9;
    o->face_a = 1234;
    o->birth_year = 1534;
    o->death_year = 1582;
    o->status = 7;
    o->b3 = 3;
    o->home_kuni = w.GetKuni(71);
    o->merit = 65535;
    o->tactic = w.GetKind14(240);
    o->mother = w.GetBushou(4);
    o->service_date = GameDate(1560, 5, 19, 10);
    o->ability_base[2] = 99;
    o->compatibility = 42;
    o->traits[1] = w.GetTokusei(254);
    o->ability_growth[3] = 10000;
    o->status_date = GameDate(1575, 6, 29, 0);
    o->loyalty_block[0] = -5;
    o->loyalty_timers[24] = 255;
    o->merit_year[2] = -7;
    o->assigned_province = w.GetProvince(1882);
    o->duty.SetClan(w.GetDaimyou(147));
    o->submission = w.GetKind21(12);
    o->trait_value[2] = 5;
    o->flags = (uint64_t{1} << 34) | 2;
    o->flags2 = 0x80000001u;
  }
};

TEST_F(RecordStreamTest, OfficersRoundTripByteForByte) {
  CWorldDatabase& w = world();
  bushou* o = w.GetBushou(10);
  FillOfficer(o);
  const Bytes first = WriteRecord(*o);
  bushou* copy = w.GetBushou(11);
  uint32_t consumed = 0;
  ASSERT_TRUE(ReadRecord(*copy, first, 239, &consumed));
  EXPECT_EQ(consumed, first.size());
  EXPECT_EQ(WriteRecord(*copy), first);
  EXPECT_EQ(copy->spouse, w.GetBushou(6000));
  EXPECT_EQ(copy->concubines.size(), 2u);
  EXPECT_EQ(copy->corps.object, o->corps.object);
  EXPECT_EQ(copy->corps.serial, o->corps.serial);
  EXPECT_EQ(copy->location.GetPointer(), w.GetCastle(7));
  EXPECT_EQ(copy->duty.GetClan(), w.GetDaimyou(147));
  EXPECT_EQ(copy->home_kuni, w.GetKuni(71));
  EXPECT_EQ(copy->service_date, o->service_date);
  EXPECT_EQ(copy->flags, o->flags);
}

TEST_F(RecordStreamTest, HeadOfficersHaveAnEmptyStream) {
  CWorldDatabase& w = world();
  bushou* head = w.GetBushou(3000);
  FillOfficer(head);
  EXPECT_TRUE(WriteRecord(*head).empty());
  uint32_t consumed = 0;
  EXPECT_TRUE(ReadRecord(*head, Bytes{1, 2, 3}, 239, &consumed));
  EXPECT_EQ(consumed, 0u);
}

// The stream of an officer at an old version, field by field.
Bytes OldOfficer(int32_t version, uint32_t familyId, uint32_t flags2) {
  ByteWriter b;
  if (version >= 156) {
    b.u16(familyId).u16(1).u16(0xFFFF).u16(0xFFFF);
  } else {
    b.u32(familyId).u32(1).u32(0xFFFFFFFF).u32(0xFFFFFFFF);
  }
  b.u16(0xFFFF);                            // w1
  if (version < 141) b.u32(0);              // a dropped text
  b.u32(0).u32(0).u32(0);                   // three lists
  b.u16(0xFFFF).u16(0xFFFF).u16(0xFFFF);    // father, related 2 and 3
  b.u32(0);                                 // reference vector
  b.u16(0xFFFF).u32(0);                     // corps
  b.u32(0).u16(0);                          // location: empty reference
  if (version < 121) b.u16(0xFFFF).u32(0);  // dropped duty
  b.repeat(8, 2, 0);                        // lineage, faces, years
  b.repeat(5, 1, 0);                        // status, b1-b4
  b.u8(255).u32(0).u8(255).u16(0xFFFF);     // kuni, merit, tactic, related 4
  b.empty_date();
  b.repeat(4, 1, 1).u16(0).u16(0);          // abilities, compatibility, w8
  if (version < 141) b.repeat(3, 1, 0);
  if (version < 129) b.u16(0xFFFF);
  b.u8(0).u8(0).u16(0);                     // faith, origin, outlook
  if (version < 145) b.u16(0);
  b.u8(0).u8(0);                            // b9, b10
  if (version >= 147) b.repeat(3, 2, 0xFFFF);
  b.u16(0).repeat(12, 2, 0).u16(0);         // w3, ability sets, w6
  b.empty_date();
  b.repeat(50, 1, 0);                       // the two blocks
  b.repeat(4, 2, 0).repeat(6, 4, 0);        // words, merit parts
  if (version < 129) b.empty_date();
  b.u16(0).u16(0xFFFF);                     // w9, district
  b.u32(0).u16(0);                          // duty: empty reference
  b.u16(0xFFFF);                            // kind-21
  if (version >= 160) b.repeat(3, 2, 0xFFFF);
  b.u64(0).u8(0).u8(0).u32(flags2);
  return b.bytes();
}

TEST_F(RecordStreamTest, OlderOfficerStreams) {
  CWorldDatabase& w = world();
  bushou* o = w.GetBushou(20);
  // Version 155: 32-bit name ids keep their low 16 bits.
  Bytes v155 = OldOfficer(155, 70000, 0);
  uint32_t consumed = 0;
  ASSERT_TRUE(ReadRecord(*o, v155, 155, &consumed));
  EXPECT_EQ(consumed, v155.size());
  EXPECT_EQ(o->family_name_id, static_cast<int16_t>(70000 & 0xFFFF));
  EXPECT_EQ(o->given_name_id, 1);
  for (int16_t c : o->trait_value) EXPECT_EQ(c, -1);
  // Versions from before every dropped field.
  for (int32_t version : {100, 120, 128, 140, 144, 146, 159, 223, 239}) {
    Bytes old = OldOfficer(version, 5, 0);
    ASSERT_TRUE(ReadRecord(*o, old, version, &consumed)) << version;
    EXPECT_EQ(consumed, old.size()) << version;
  }
  // Officer 2355 gets flags-2 bits 18-21 below version 224 whatever the
  // stream held; others lose bit 18.
  bushou* special = w.GetBushou(2355);
  ASSERT_TRUE(ReadRecord(*special, OldOfficer(223, 4839, 0), 223));
  EXPECT_EQ(special->flags2 & 0x3C0000u, 0x3C0000u);
  ASSERT_TRUE(ReadRecord(*o, OldOfficer(223, 5, 0x3C0000u), 223));
  EXPECT_EQ(o->flags2 & 0x3C0000u, 0u);
  ASSERT_TRUE(ReadRecord(*o, OldOfficer(239, 5, 0x3C0000u), 239));
  EXPECT_EQ(o->flags2 & 0x3C0000u, 0x3C0000u);
}

TEST_F(RecordStreamTest, FixedDataEndsTheOfficerAfterHisTraits) {
  CWorldDatabase& w = world();
  bushou* o = w.GetBushou(30);
  FillOfficer(o);
  const Bytes full = WriteRecord(*o);
  const Bytes fixed = WriteRecord(*o, 239, true);
  ASSERT_LT(fixed.size(), full.size());
  EXPECT_TRUE(std::equal(fixed.begin(), fixed.end(), full.begin()));
  // What follows the traits: w3 and the 12 words of the ability sets.
  const size_t rest = 2 + 24 + 2 + 5 + 50 + 8 + 24 + 2 + 2 + 5 + 2 + 6 + 8 + 2 + 4;
  EXPECT_EQ(full.size() - fixed.size(), rest);
}

// A castle at version 239 with lists, references and slots.
TEST_F(RecordStreamTest, CastlesRoundTripAndKeepTheirFixedData) {
  CWorldDatabase& w = world();
  castle* c = w.GetCastle(20);
  // A save numbers every live record; here the numbers are the serials.
  unit* u = w.AllocateUnit();
  u->save_serial = u->serial;
  c->AddPlacedObject(u);
  ninmu* duty = w.GetNinmu(8);
  duty->pool_index = 8;
  duty->serial = duty->save_serial = 5;
  WeakRef<ninmu> dref;
  dref.Set(duty);
  c->duties2.push_back(dref);
  c->staff[1].push_back(w.GetBushou(44));
  c->index = 20;
  c->castle_class = 5;
  c->lord = w.GetBushou(45);
  c->province_index = 1000;
  c->b2 = 2;
  c->flags = 0x1FF;
  c->controlled_provinces.push_back(w.GetProvince(1000));
  c->controlled_provinces.push_back(nullptr);
  c->soldiers = 500000;
  c->durability_base = 50000;
  c->neighbours[5] = w.GetCastle(349);
  c->slot_facility[9] = 49;
  c->slot_state[0] = 4;
  c->slot_level[3] = 4;
  c->stock = 1000000;
  c->durability = 40000;
  c->damage_counter = 123;
  c->siege_gauge = 1000;
  c->link_index = 21;
  c->link_date = GameDate(1600, 9, 15, 0);
  c->b4_b10[6] = 6;
  c->policy = 5;
  c->lords_order_slots[4].target = w.GetProvince(3);
  c->lords_order_slots[4].order_type = 49;
  c->lords_order_slots[4].progress = 77;
  const Bytes first = WriteRecord(*c);
  castle* copy = w.GetCastle(21);
  uint32_t consumed = 0;
  ASSERT_TRUE(ReadRecord(*copy, first, 239, &consumed));
  EXPECT_EQ(consumed, first.size());
  EXPECT_EQ(WriteRecord(*copy), first);
  EXPECT_EQ(copy->link_index, 21);
  EXPECT_EQ(copy->controlled_provinces.size(), 2u);
  EXPECT_EQ(copy->stock, 1000000);  // the castle's food is saved
  EXPECT_EQ(copy->lords_order_slots[4].progress, 77);
  // The fixed-data pass of castles: the lord mark (d4) from version 110; ten dropped
  // words between 95 and 157.
  ByteWriter fixed;
  fixed.repeat(10, 2, 0x7777).u32(123456);
  SaveArchive in(150);
  Bytes data = fixed.bytes();
  in.OpenMemory(data.data(), static_cast<uint32_t>(data.size()), kSaveArchiveRead, true);
  ASSERT_TRUE(copy->SerializeFixedData(in));
  EXPECT_EQ(copy->lord_mark, 123456);
  EXPECT_EQ(in.GetSize(), 24u);
}

Bytes OldCastle(int32_t version, uint32_t wide) {
  ByteWriter b;
  b.u32(0).u32(0).u32(0);                  // units and the two duty lists
  if (version <= 120) b.u32(0);
  b.u32(0).u32(0);                         // officer lists
  b.u32(3).u32(1);                         // index, type
  b.u16(0xFFFF).u32(0).u16(0xFFFF);        // corps, lord
  b.u16(5).u8(1).u8(2).u8(3);
  b.u32(0xFFFFFFFF);                       // flags
  b.u32(0).u32(100);                       // provinces, soldiers
  if (version >= 190) {
    b.u16(wide);
  } else {
    b.u32(wide);
  }
  b.repeat(6, 2, 0xFFFF).repeat(20, 2, 0xFFFF);
  if (version >= 171) b.repeat(10, 1, 2);
  b.u32(7);                                // d2
  if (version >= 190) {
    b.u16(1).u16(2);
  } else {
    b.u32(wide);
  }
  if (version >= 146) b.u32(0);
  if (version >= 163) b.u16(0);
  if (version >= 177) b.u16(0xFFFF).empty_date();
  if (version >= 194) b.repeat(7, 1, 0);
  if (version >= 204) b.u8(0);
  if (version >= 206) {
    for (int i = 0; i < 5; ++i) b.u16(0xFFFF).u16(0xFFFF).u8(3).date(1550, 1, 1, 0).u16(9);
  }
  return b.bytes();
}

TEST_F(RecordStreamTest, OlderCastleStreams) {
  CWorldDatabase& w = world();
  castle* c = w.GetCastle(30);
  uint32_t consumed = 0;
  for (uint32_t wide : {60000u, 0xFFFFFFFFu}) {
    Bytes v189 = OldCastle(189, wide);
    c->damage_counter = 99;
    ASSERT_TRUE(ReadRecord(*c, v189, 189, &consumed));
    EXPECT_EQ(consumed, v189.size());
    EXPECT_EQ(c->durability_base, 50000);
    EXPECT_EQ(c->durability, 50000);
    EXPECT_EQ(c->damage_counter, 0);
  }
  ASSERT_TRUE(ReadRecord(*c, OldCastle(189, 30000), 189));
  EXPECT_EQ(c->durability_base, 30000);
  // Flags: bits 4-7 from version 105, bit 8 from 210.
  EXPECT_EQ(c->flags, 0xFFFFFEFFu);
  ASSERT_TRUE(ReadRecord(*c, OldCastle(104, 1), 104));
  EXPECT_EQ(c->flags & 0x1F0u, 0u);
  EXPECT_EQ(c->slot_level[0], 0);
  // Version 205 has no lord's-order slots: all five come back cleared.
  c->lords_order_slots[2].order_type = 4;
  c->lords_order_slots[2].progress = 5;
  Bytes v205 = OldCastle(205, 1);
  ASSERT_TRUE(ReadRecord(*c, v205, 205, &consumed));
  EXPECT_EQ(consumed, v205.size());
  for (const LordsOrderSlot& slot : c->lords_order_slots) {
    EXPECT_EQ(slot.order_type, 255);
    EXPECT_EQ(slot.progress, -1);
    EXPECT_TRUE(IsEmptyDate(slot.date));
  }
  Bytes v206 = OldCastle(206, 1);
  ASSERT_TRUE(ReadRecord(*c, v206, 206, &consumed));
  EXPECT_EQ(consumed, v206.size());
  EXPECT_EQ(c->lords_order_slots[4].progress, 9);
  Bytes v120 = OldCastle(120, 1);
  ASSERT_TRUE(ReadRecord(*c, v120, 120, &consumed));
  EXPECT_EQ(consumed, v120.size());
}

TEST_F(RecordStreamTest, ClansRoundTrip) {
  CWorldDatabase& w = world();
  daimyou* clan = w.GetDaimyou(10);
  gundan* corps = w.AllocateCorps();
  corps->save_serial = corps->serial;
  clan->AddCorps(corps);
  clan->name_id = 253;
  clan->child_list.push_back(w.GetBushou(5));
  clan->lord = w.GetBushou(5);
  clan->link1 = w.GetDaimyou(147);
  clan->crest_id = 975;
  clan->clan_flags = 0xFFFF;
  clan->policy = w.GetSeisaku(49);
  clan->home_castle = w.GetCastle(0);
  clan->end_date = GameDate(1615, 5, 8, 0);
  clan->policy_levels[49] = 4;
  clan->prestige = 65535;
  clan->priority_state[14] = w.GetKuni(0);
  clan->priority_region[2] = w.GetRegion(11);
  clan->unfriendly_force[4] = w.GetDaimyou(1);
  clan->treasures[0] = w.GetKind10(199);
  clan->highest_castle_date = GameDate(1650, 1, 1, 1);
  clan->highest_castle_count = -3;
  const Bytes first = WriteRecord(*clan);
  daimyou* copy = w.GetDaimyou(11);
  uint32_t consumed = 0;
  ASSERT_TRUE(ReadRecord(*copy, first, 239, &consumed));
  EXPECT_EQ(consumed, first.size());
  EXPECT_EQ(WriteRecord(*copy), first);
  EXPECT_EQ(copy->corps_list.size(), 1u);
  EXPECT_EQ(copy->priority_state[14], w.GetKuni(0));
  // Flag bit 13 is cleared below version 238; date 9 comes from 230.
  daimyou* older = w.GetDaimyou(12);
  ASSERT_TRUE(ReadRecord(*older, WriteRecord(*clan, 229), 229));
  EXPECT_EQ(older->clan_flags, 0xDFFF);
  EXPECT_TRUE(IsEmptyDate(older->highest_castle_date));
  // The fixed data ends after words w6-w8.
  const Bytes fixed = WriteRecord(*clan, 239, true);
  EXPECT_TRUE(std::equal(fixed.begin(), fixed.end(), first.begin()));
  EXPECT_EQ(first.size() - fixed.size(), size_t{4 + 15 + 2 + 100 + 6 + 3 + 3 + 15 + 12 + 10 + 5 + 2 + 20 + 2 + 1 + 2 +
                                                5 + 2 + 6 + 5 + 2});
}

TEST_F(RecordStreamTest, CorpsRoundTripAndOldTargetForms) {
  CWorldDatabase& w = world();
  gundan* corps = w.AllocateCorps();
  corps->save_serial = 1;  // renumbered for the save
  corps->leader = w.GetBushou(9);
  corps->clan = w.GetDaimyou(2);
  corps->money = 5;
  corps->muskets = 9999999;
  corps->target_flag = 1;
  corps->extra_castles.push_back(w.GetCastle(12));
  corps->target_corps = w.GetGundan(349);
  corps->stock = 1000;
  corps->castle_group[2] = w.GetCastle(1);
  corps->w6 = 8;
  corps->d10 = -1;
  const Bytes first = WriteRecord(*corps);
  gundan* copy = w.GetGundan(100);
  ASSERT_TRUE(ReadRecord(*copy, first));
  EXPECT_EQ(copy->serial, 1u);  // the saved serial becomes the live one
  EXPECT_EQ(copy->money, 5);    // both stocks are saved
  EXPECT_EQ(copy->muskets, 9999999);
  copy->save_serial = copy->serial;
  EXPECT_EQ(WriteRecord(*copy), first);
  // A free corps saves serial 0.
  gundan* free = w.GetGundan(200);
  free->save_serial = 77;
  Bytes freeBytes = WriteRecord(*free);
  EXPECT_EQ(std::vector<uint8_t>(freeBytes.begin() + 11, freeBytes.begin() + 15), (Bytes{0, 0, 0, 0}));

  // Version 155: a target mode and ten castle indexes, the first used.
  auto old = [](uint32_t mode, uint32_t firstCastle) {
    ByteWriter b;
    b.u16(0xFFFF).u8(2).u32(0).u32(0).u32(0).u32(9);  // leader, clan, money, dropped, reserve, serial
    b.repeat(5, 4, 0).u32(0).u32(0).u32(0).u16(0).u16(0);
    b.u16(mode).u16(firstCastle).repeat(9, 2, 0xFFFF);
    b.u32(0).repeat(3, 4, 0).u16(0).u16(0).u16(0);
    b.repeat(3, 2, 0xFFFF).u32(0);
    return b.bytes();
  };
  gundan* target = w.GetGundan(101);
  uint32_t consumed = 0;
  Bytes withMode = old(1, 12);
  ASSERT_TRUE(ReadRecord(*target, withMode, 155, &consumed));
  EXPECT_EQ(consumed, withMode.size());
  EXPECT_EQ(target->target_flag, 1);
  ASSERT_EQ(target->extra_castles.size(), 1u);
  EXPECT_EQ(target->extra_castles.begin()->value, w.GetCastle(12));
  EXPECT_EQ(target->w6, -1);
  ASSERT_TRUE(ReadRecord(*target, old(0, 12), 155));
  EXPECT_EQ(target->target_flag, 0);
  EXPECT_TRUE(target->extra_castles.empty());
  EXPECT_EQ(target->target_corps, nullptr);
}

TEST_F(RecordStreamTest, RelationsRoundTripAndOldForms) {
  CWorldDatabase& w = world();
  gaikou_relation* r = w.GetRelation(0);
  r->state = 2;
  r->state_start = GameDate(1560, 1, 2, 3);
  r->sides[0].clan = w.GetDaimyou(0);
  r->sides[0].trust = 100;
  r->sides[1].emissary = w.GetBushou(77);
  r->sides[1].link = w.GetKind17(999);
  r->sides[1].reinforce_target = w.GetCastle(5);
  r->impression = 3;
  r->last_contact = GameDate(1570, 1, 1, 0);
  const Bytes first = WriteRecord(*r);
  gaikou_relation* copy = w.GetRelation(1);
  uint32_t consumed = 0;
  ASSERT_TRUE(ReadRecord(*copy, first, 239, &consumed));
  EXPECT_EQ(consumed, first.size());
  EXPECT_EQ(WriteRecord(*copy), first);
  const Bytes fixed = WriteRecord(*r, 239, true);
  EXPECT_EQ(first.size() - fixed.size(), size_t{1 + 5 + 5 + 1 + 5 + 2});

  // Version 97: no fifth date and a relation byte scaled by 50.
  auto side = [](ByteWriter& b, int32_t version) {
    b.u8(255).u8(0).u8(0);
    if (version < 220) b.u8(9);
    b.u16(0xFFFF).empty_date().u16(0xFFFF).empty_date().empty_date().u16(0xFFFF).empty_date().u16(0xFFFF).u8(0);
  };
  ByteWriter v97;
  v97.u8(0).empty_date().empty_date();
  side(v97, 97);
  side(v97, 97);
  v97.u8(0).empty_date().u8(150).empty_date().u8(0).u8(0);
  ASSERT_TRUE(ReadRecord(*copy, v97.bytes(), 97, &consumed));
  EXPECT_EQ(consumed, v97.bytes().size());
  EXPECT_EQ(copy->impression, 3);
  EXPECT_TRUE(IsEmptyDate(copy->last_contact));
}

TEST_F(RecordStreamTest, RelationSidesDropAByteBefore220) {
  RelationSide side;
  const Bytes at220 = WriteRecord(side, 220);
  const Bytes at219 = WriteRecord(side, 219);
  EXPECT_EQ(at219.size(), at220.size() + 1);
}

TEST_F(RecordStreamTest, DutiesRoundTripAndOldPositions) {
  CWorldDatabase& w = world();
  ninmu_positioned moving;
  moving.serial = 3;
  moving.save_serial = 1;
  moving.members.push_back(w.GetBushou(1));
  ObjectRef target;
  target.SetCastle(w.GetCastle(4));
  moving.targets.push_back(target);
  moving.duty_castle = w.GetCastle(2);
  moving.start_date = GameDate(1561, 1, 1, 0);
  moving.ended = 1;
  moving.position[0] = -5;
  moving.destination[1] = 70000;
  const Bytes first = WriteRecord(moving);
  ninmu_positioned copy;
  ASSERT_TRUE(ReadRecord(copy, first));
  EXPECT_EQ(copy.serial, 1u);
  EXPECT_EQ(copy.destination[1], 70000);
  copy.save_serial = 1;
  EXPECT_EQ(WriteRecord(copy), first);

  // Version 125: the positions come from the old pairs.
  ByteWriter v125;
  v125.u32(4).u32(0).u32(0).u16(0xFFFF).empty_date().empty_date().u32(0);
  v125.u32(11).u32(12).u32(21).u32(22);
  ninmu_positioned old;
  uint32_t consumed = 0;
  ASSERT_TRUE(ReadRecord(old, v125.bytes(), 125, &consumed));
  EXPECT_EQ(consumed, v125.bytes().size());
  EXPECT_EQ(old.position[0], 11);
  EXPECT_EQ(old.destination[1], 22);

  ninmu_timed staying;
  staying.remaining = 999999;
  const Bytes timed = WriteRecord(staying);
  ninmu_timed timedCopy;
  ASSERT_TRUE(ReadRecord(timedCopy, timed));
  EXPECT_EQ(timedCopy.remaining, 999999);
  EXPECT_EQ(WriteRecord(staying, 185).size(), timed.size() + 1);  // a date, not a count
}

TEST_F(RecordStreamTest, SmallFixedTables) {
  CWorldDatabase& w = world();
  RecordKind8* k8 = w.GetKind8(0);
  k8->index = 9;
  k8->flags = 2;
  k8->value = -300;
  Bytes buffer(16);
  SaveArchive out(239);
  out.OpenMemory(buffer.data(), 16, kSaveArchiveWrite, true);
  ASSERT_TRUE(k8->SerializeFixedData(out));
  EXPECT_EQ(out.GetSize(), 6u);
  RecordKind8* back = w.GetKind8(1);
  SaveArchive in(239);
  in.OpenMemory(buffer.data(), 6, kSaveArchiveRead, true);
  ASSERT_TRUE(back->SerializeFixedData(in));
  EXPECT_EQ(back->value, -300);
  EXPECT_TRUE(back->IsValid());

  battlefield* field = w.GetBattlefield(0);
  Bytes stage(498);
  for (size_t i = 0; i < stage.size(); ++i) stage[i] = static_cast<uint8_t>(i);
  stage[0] = 29;
  stage[1] = 0;
  SaveArchive fieldIn(239);
  fieldIn.OpenMemory(stage.data(), 498, kSaveArchiveRead, true);
  ASSERT_TRUE(field->SerializeFixedData(fieldIn));
  EXPECT_EQ(fieldIn.GetSize(), 498u);
  EXPECT_TRUE(field->IsValid());
  EXPECT_TRUE(WriteRecord(*field).empty());  // saves carry nothing
}

TEST_F(RecordStreamTest, ListsAndWeakReferences) {
  CWorldDatabase& w = world();
  // An empty officer list is a 32-bit zero.
  vlib::ptr_list<bushou*> officers;
  Bytes buffer(64);
  {
    SaveArchive out(239);
    out.OpenMemory(buffer.data(), 64, kSaveArchiveWrite, false);
    stream::BushouPtrList(out, officers);
    EXPECT_EQ(out.GetSize(), 4u);
  }
  // A castle list with a null entry keeps its place.
  vlib::ptr_list<castle*> castles;
  castles.push_back(w.GetCastle(1));
  castles.push_back(nullptr);
  castles.push_back(w.GetCastle(349));
  SaveArchive out(239);
  out.OpenMemory(buffer.data(), 64, kSaveArchiveWrite, false);
  stream::CastlePtrList(out, castles);
  ASSERT_EQ(out.GetSize(), 10u);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 10), (Bytes{3, 0, 0, 0, 1, 0, 0xFF, 0xFF, 0x5D, 1}));
  vlib::ptr_list<castle*> back;
  back.push_back(w.GetCastle(7));  // replaced by the read
  SaveArchive in(239);
  in.OpenMemory(buffer.data(), 10, kSaveArchiveRead, false);
  stream::CastlePtrList(in, back);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back.begin()->next->value, nullptr);

  // A corps that was released is written as none and serial 0.
  gundan* corps = w.AllocateCorps();
  WeakRef<gundan> ref;
  ref.Set(corps);
  w.ReleaseCorps(corps);
  w.AllocateCorps();
  SaveArchive weakOut(239);
  weakOut.OpenMemory(buffer.data(), 64, kSaveArchiveWrite, false);
  stream::GundanWeakRef(weakOut, ref);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 6), (Bytes{0xFF, 0xFF, 0, 0, 0, 0}));

  // A clan index of 147 is one byte; 255 reads back as none.
  daimyou* clan = w.GetDaimyou(147);
  SaveArchive clanOut(239);
  clanOut.OpenMemory(buffer.data(), 64, kSaveArchiveWrite, false);
  stream::DaimyouPtr(clanOut, clan);
  EXPECT_EQ(clanOut.GetSize(), 1u);
  EXPECT_EQ(buffer[0], 147);
  buffer[0] = 255;
  SaveArchive clanIn(239);
  clanIn.OpenMemory(buffer.data(), 1, kSaveArchiveRead, false);
  stream::DaimyouPtr(clanIn, clan);
  EXPECT_EQ(clan, nullptr);
}

TEST_F(RecordStreamTest, DamagedCountsFailTheLoadAndAppendNothing) {
  CWorldDatabase& w = world();
  struct Case {
    uint32_t count;
    const char* what;
  } cases[] = {{6134, "above the officer table"}, {0xFFFFFFFF, "a negative count"}, {3, "beyond the data"}};
  for (const Case& c : cases) {
    ByteWriter b;
    b.u32(c.count).u16(1).u16(2);
    vlib::ptr_list<bushou*> list;
    SaveArchive in(239);
    Bytes data = b.bytes();
    in.OpenMemory(data.data(), static_cast<uint32_t>(data.size()), kSaveArchiveRead, false);
    stream::BushouPtrList(in, list);
    EXPECT_NE(in.ErrorCount(), 0) << c.what;
    EXPECT_LE(list.size(), 2u) << c.what;
  }
  // A reference vector beyond the officer table reads as empty.
  ByteWriter vec;
  vec.u32(100000);
  std::vector<bushou*> values;
  SaveArchive in(239);
  Bytes data = vec.bytes();
  in.OpenMemory(data.data(), static_cast<uint32_t>(data.size()), kSaveArchiveRead, false);
  stream::BushouPtrVector(in, values);
  EXPECT_TRUE(values.empty());
  EXPECT_NE(in.ErrorCount(), 0);
  // A truncated officer fails.
  bushou* o = w.GetBushou(50);
  FillOfficer(o);
  Bytes full = WriteRecord(*o);
  full.resize(full.size() / 2);
  EXPECT_FALSE(ReadRecord(*w.GetBushou(51), full));
}

}  // namespace
