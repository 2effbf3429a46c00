#include "game/rules/record_resets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "game/data/database/type_tables.h"
#include "game/data/records/kuni.h"
#include "game/data/records/province.h"
#include "game/data/records/rules_fields.h"
#include "tests/support/test_world.h"

namespace {

class RecordResetTest : public PlayWorldTest {};

bool AllBytes(const void* p, size_t n, uint8_t value) {
  const auto* bytes = static_cast<const uint8_t*>(p);
  for (size_t i = 0; i < n; ++i) {
    if (bytes[i] != value) return false;
  }
  return true;
}

TEST_F(RecordResetTest, ProvinceHoldsAThousandWithEmptyOrderSlots) {
  province* d = world().GetProvince(7);
  d->rating = 12;
  for (int i = 0; i < 3; ++i) {
    d->task_types[i] = 4;
    d->task_targets[i] = 99;
    d->task_days[i] = 3;
  }
  d->selected_slot = 5;
  d->development_countdown = 9;
  d->ordered_settlement = 2;
  d->task_settlement = 1;
  d->cached_values[2] = 5;
  d->cached_slot_levels[19] = 4;
  d->unit_slots[3].Set(Unit(nullptr));
  d->armies_here.push_back(d->unit_slots[3]);
  const float moved[4] = {1, 2, 3, 4};
  std::memcpy(d->position2, moved, sizeof moved);
  d->Reset();

  EXPECT_EQ(d->rating, 1000);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(static_cast<uint8_t>(d->task_types[i]), 255) << i;
    EXPECT_EQ(d->task_targets[i], -1) << i;
    EXPECT_EQ(d->task_days[i], 255) << i;
  }
  // Special settlement slot, the age byte after it, the special settlement
  // index and the order summary byte.
  EXPECT_EQ(static_cast<uint8_t>(d->selected_slot), 255);
  EXPECT_EQ(ProvinceAgeByte(*d), 0);
  EXPECT_EQ(d->ordered_settlement, 255);
  EXPECT_EQ(d->task_settlement, 255);
  EXPECT_EQ(d->position2[3], 1.0f);
  EXPECT_EQ(d->position2[0], 0.0f);
  EXPECT_EQ(d->cached_values[2], -1);
  EXPECT_EQ(d->cached_slot_levels[19], -1);
  EXPECT_FALSE(d->unit_slots[3].IsAlive());
  EXPECT_TRUE(d->armies_here.empty());
}

// Each row dirties one record kind, resets it and checks the empty values.
TEST_F(RecordResetTest, EveryKindResetsToItsEmptyValues) {
  CWorldDatabase& w = world();
  bushou* someone = Officer(3);
  const GameDate set(1560, 5, 6, 7);
  struct Row {
    const char* kind;
    std::function<void()> check;
  };
  const Row rows[] = {
      {"kuni", [&] {
         kuni* k = w.GetKuni(1);
         k->entries.push_back({k, 3});
         k->provinces.push_back(w.GetProvince(0));
         k->distance_cache[39] = {k, 8};
         k->link_table[31] = k;
         k->link_count = 32;
         k->district_count = 4;
         k->Reset();
         EXPECT_TRUE(k->entries.empty());
         EXPECT_TRUE(k->provinces.empty());
         EXPECT_TRUE(k->provinces.HasList());  // the list keeps its id
         EXPECT_EQ(k->distance_cache[39].other, nullptr);
         EXPECT_EQ(k->distance_cache[39].steps, 0);
         EXPECT_EQ(k->link_table[31], nullptr);
         EXPECT_EQ(k->link_count, 0);
         EXPECT_EQ(k->district_count, -1);
       }},
      {"treasure", [&] {
         kahou* t = w.GetKind10(2);
         t->holder = t->previous = someone;
         t->state = 1;
         t->keys[0] = t->keys[1] = 4;
         t->officers.push_back(someone);
         t->Reset();
         EXPECT_EQ(t->holder, nullptr);
         EXPECT_EQ(t->previous, nullptr);
         EXPECT_EQ(t->state, 2);
         EXPECT_FALSE(t->IsValid());
         EXPECT_EQ(t->keys[0], -1);
         EXPECT_EQ(t->keys[1], -1);
         EXPECT_TRUE(t->officers.empty());
       }},
      {"kind 19", [&] {
         title* r = w.GetKind19(0);
         r->id = 3, r->value = 9, r->holder = r->previous = someone;
         r->Reset();
         EXPECT_EQ(r->id, -1);
         EXPECT_EQ(r->value, 0);
         EXPECT_EQ(r->holder, nullptr);
         EXPECT_EQ(r->previous, nullptr);
       }},
      {"kind 20", [&] {
         kind20* r = w.GetKind20(0);
         r->id = 3, r->level = 1, r->value = 2, r->byte2 = 3, r->term = set;
         r->Reset();
         EXPECT_EQ(r->id, -1);
         EXPECT_EQ(r->level + r->value + r->byte2, 0);
         EXPECT_EQ(r->home, nullptr);
         EXPECT_EQ(r->holder, nullptr);
         EXPECT_TRUE(IsEmptyDate(r->term));
       }},
      {"kind 21", [&] {
         kind21* r = w.GetKind21(0);
         r->dates[0] = r->dates[1] = set;
         r->officer = someone;
         r->small_u16 = 4;
         r->small_tail = 1;
         r->Reset();
         EXPECT_TRUE(IsEmptyDate(r->dates[0]) && IsEmptyDate(r->dates[1]));
         EXPECT_EQ(r->officer, nullptr);
         EXPECT_EQ(r->small_u16, 0xFFFF);
         EXPECT_EQ(r->small_tail, 255);
       }},
      {"kind 22", [&] {
         kind22* r = w.GetKind22(0);
         r->id = 3, r->pairs[7][0] = 5, r->pairs[7][1] = 6, r->tail = 2;
         r->Reset();
         EXPECT_EQ(r->id, -1);
         EXPECT_EQ(static_cast<uint16_t>(r->pairs[7][0]), 0xFFFF);
         EXPECT_EQ(r->pairs[7][1], 0);
         EXPECT_EQ(r->tail, 0);
       }},
      {"tribe", [&] {
         tribe* r = w.GetTribe(0);
         r->id = 3, r->home = w.GetProvince(0), r->members[3] = someone, r->date = set;
         r->standings[2] = {w.GetDaimyou(0), 50, set};
         r->state = 1, r->value4 = 2, r->value5 = 3;
         r->Reset();
         EXPECT_EQ(r->id, -1);
         EXPECT_EQ(r->home, nullptr);
         EXPECT_EQ(r->members[3], nullptr);
         EXPECT_TRUE(IsEmptyDate(r->date));
         EXPECT_EQ(r->standings[2].clan, nullptr);
         EXPECT_EQ(r->standings[2].value, 0);
         EXPECT_TRUE(IsEmptyDate(r->standings[2].date));
         EXPECT_EQ(r->state, 0);
         EXPECT_EQ(r->value4, -1);
         EXPECT_EQ(r->value5, -1);
       }},
      {"kind 25, 26", [&] {
         kind25* a = w.GetKind25(0);
         kind26* b = w.GetKind26(0);
         a->id = 1, b->id = 2, b->value64 = 3, b->value = 4;
         a->Reset();
         b->Reset();
         EXPECT_EQ(a->id, -1);
         EXPECT_EQ(b->id, -1);
         EXPECT_EQ(b->value64, -1);
         EXPECT_EQ(b->value, -1);
       }},
      {"kind 31", [&] {
         kind31* r = w.GetKind31(0);
         r->values[7] = 1, r->value = 2, r->tail[2] = 3;
         r->Reset();
         EXPECT_EQ(r->values[7], -1);
         EXPECT_EQ(r->value, -1);
         EXPECT_EQ(r->tail[2], 0);
       }},
      {"kind 32", [&] {
         kind32* r = w.GetKind32(0);
         r->id = 1, r->date = set, r->bytes[63] = 1, r->byte = 2;
         r->Reset();
         EXPECT_EQ(r->id, -1);
         EXPECT_TRUE(IsEmptyDate(r->date));
         EXPECT_TRUE(AllBytes(r->bytes, sizeof r->bytes, 0));
         EXPECT_EQ(r->byte, 255);
       }},
      {"seisaku", [&] {
         seisaku* r = w.GetSeisaku(0);
         r->byte0 = 1, r->id = 2, r->bytes[0] = 3, r->bytes[1] = 4, r->tail = 5;
         r->levels[4].effect[0] = 7;
         r->levels[4].value[3] = 8;
         r->Reset();
         const uint8_t head[4] = {r->byte0, r->id, r->bytes[0], r->bytes[1]};
         const uint8_t want[4] = {0, 255, 255, 0};
         EXPECT_EQ(std::memcmp(head, want, 4), 0);
         EXPECT_EQ(r->levels[4].effect[0], -1);
         EXPECT_EQ(r->levels[4].value[3], 0);
         EXPECT_EQ(r->tail, 255);
       }},
      {"kind 35", [&] {
         kind35* r = w.GetKind35(0);
         r->values[0] = r->values[1] = 4;
         r->sides[1].push_back(WeakRef<unit>());
         r->serial = 9;
         r->Reset();
         EXPECT_EQ(r->values[0], -1);
         EXPECT_EQ(r->values[1], -1);
         EXPECT_TRUE(r->sides[1].empty());
         EXPECT_EQ(r->serial, 0u);
       }},
      {"mibun", [&] {
         mibun* r = w.GetMibun(0);
         r->id = 1, r->merit_threshold = 2, r->command_range = 3;
         r->Reset();
         EXPECT_EQ(r->id, -1);
         EXPECT_EQ(r->merit_threshold, 0);
         EXPECT_EQ(r->command_range, 0);
       }},
      {"tokusei", [&] {
         tokusei* r = w.GetTokusei(0);
         r->id = 1, r->six[4] = 9, r->bytes2[4] = 9, r->level = 3, r->value = 4;
         r->Reset();
         const uint8_t want[6] = {255, 255, 255, 255, 0, 255};
         EXPECT_EQ(r->id, -1);
         EXPECT_EQ(std::memcmp(r->six, want, 6), 0);
         EXPECT_TRUE(AllBytes(r->bytes2, sizeof r->bytes2, 0));
         EXPECT_EQ(r->level, -1);
         EXPECT_EQ(r->value, 0);
       }},
      {"tendency", [&] {
         tendency* r = w.GetTendency(0);
         r->id = 1, r->bonus = 2, r->settlement_kind = 3, r->value = 4;
         r->Reset();
         EXPECT_EQ(r->id, 255);
         EXPECT_EQ(r->bonus, 0);
         EXPECT_EQ(static_cast<uint16_t>(r->settlement_kind), 0xFFFF);
         EXPECT_EQ(static_cast<uint16_t>(r->value), 0xFFFF);
       }},
      {"lords_order", [&] {
         lords_order* r = w.GetLordsOrder(0);
         r->id = 1, r->abilities[1] = 2, r->value6 = 3, r->tail = 4;
         r->Reset();
         EXPECT_EQ(r->id, 255);
         EXPECT_EQ(r->abilities[0] & r->abilities[1] & r->abilities[2], -1);
         EXPECT_EQ(static_cast<uint16_t>(r->value6), 65380);
         EXPECT_EQ(r->tail, 255);
       }},
      {"kind 46", [&] {
         kind46* r = w.GetKind46(0);
         r->refs[0] = someone, r->value = 1, r->byte1 = 2, r->value7 = 3;
         r->Reset();
         EXPECT_EQ(r->refs[0], nullptr);
         EXPECT_EQ(r->value, 0xFF00);
         EXPECT_EQ(r->byte1, 255);
         EXPECT_EQ(r->value7, 0);
       }},
      {"kind 13", [&] {
         kind13* r = w.GetKind13(0);
         r->name_parts[0] = r->name_parts[1] = 3;
         r->values[0] = r->values[1] = r->values[2] = 4;
         r->date = set;
         r->refs[0] = r->refs[1] = someone;
         r->bytes[15] = 1;
         r->value1 = 5, r->value2 = 6;
         r->Reset();
         EXPECT_EQ(r->name_parts[0], -1);
         EXPECT_EQ(r->name_parts[1], -1);
         for (int64_t v : r->values) EXPECT_EQ(v, -1);
         EXPECT_EQ(r->date, GameDate());
         EXPECT_EQ(r->refs[0], nullptr);
         EXPECT_EQ(r->refs[1], nullptr);
         EXPECT_TRUE(AllBytes(r->bytes, sizeof r->bytes, 0));
         EXPECT_EQ(r->value1, -1);
         EXPECT_EQ(r->value2, 0);
       }},
      {"kind 17", [&] {
         kind17* r = w.GetKind17(0);
         r->officer = r->lord = someone;
         r->value = 9, r->type = 2;
         r->dates[0] = r->dates[1] = set;
         r->Reset();
         EXPECT_EQ(r->officer, nullptr);
         EXPECT_EQ(r->lord, nullptr);
         EXPECT_EQ(r->value, 0);
         EXPECT_EQ(r->type, -1);
         EXPECT_EQ(r->dates[0], GameDate());
         EXPECT_EQ(r->dates[1], GameDate());
       }},
      {"kind 24", [&] {
         kind24* r = w.GetKind24(0);
         r->district = w.GetProvince(0);
         r->value1 = 3, r->value2 = 4;
         r->dates[1] = set;
         r->lists[3].push_back(someone);
         r->Reset();
         EXPECT_EQ(r->district, nullptr);
         EXPECT_EQ(r->value1, -1);
         EXPECT_EQ(r->value2, 0);
         EXPECT_EQ(r->dates[1], GameDate());
         EXPECT_TRUE(r->lists[3].empty());
         EXPECT_FALSE(r->IsValid());
       }},
      {"kind 28", [&] {
         kind28* r = w.GetKind28(0);
         r->date = set, r->value = 3, r->first = r->second = someone;
         r->lists[0].push_back(someone);
         r->Reset();
         EXPECT_EQ(r->date, GameDate());
         EXPECT_EQ(r->value, -1);
         EXPECT_EQ(r->first, nullptr);
         EXPECT_EQ(r->second, nullptr);
         EXPECT_TRUE(r->lists[0].empty());
       }},
      {"kind 29", [&] {
         kind29* r = w.GetKind29(0);
         r->id = 4, r->values16[15] = 2, r->values32[7] = 8, r->count = 1, r->tail = 3;
         r->Reset();
         EXPECT_EQ(r->id, -1);
         EXPECT_EQ(r->values16[15], -1);
         EXPECT_EQ(r->values32[7], 0);
         EXPECT_EQ(r->tail, 255);
         EXPECT_FALSE(r->IsValid());
       }},
      {"kind 34", [&] {
         kind34* r = w.GetKind34(0);
         r->ends[0] = r->ends[1] = w.GetProvince(1);
         r->flags = 1;
         r->Reset();
         EXPECT_EQ(r->ends[0], nullptr);
         EXPECT_EQ(r->ends[1], nullptr);
         EXPECT_EQ(r->flags, 0);
       }},
      {"kind 39", [&] {
         district_action* r = w.GetDistrictAction(0);
         r->scope = 1, r->value1 = 2, r->value2 = 3, r->growth_ability = 1;
         r->Reset();
         EXPECT_EQ(r->scope, -1);
         EXPECT_EQ(r->value1, -1);
         EXPECT_EQ(r->value2, -1);
         EXPECT_EQ(r->growth_ability, 255);
         EXPECT_FALSE(r->IsValid());
       }},
      {"kind 41", [&] {
         kind41* r = w.GetKind41(0);
         for (int32_t l = 0; l < 5; ++l) r->values_a[l] = r->values_b[l] = r->values_c[l] = 5, r->five[l] = 3;
         EXPECT_TRUE(r->IsValid());
         r->Reset();
         for (int32_t l = 0; l < 5; ++l) {
           EXPECT_EQ(r->values_a[l], -1);
           EXPECT_EQ(r->values_b[l], -1);
           EXPECT_EQ(r->values_c[l], -1);
           EXPECT_EQ(r->five[l], 0);
         }
         EXPECT_FALSE(r->IsValid());
       }},
      {"kind 43", [&] {
         kind43* r = w.GetKind43(0);
         r->zeroes[39] = 1, r->key = 4, r->values[3] = 2, r->values16[3] = 2, r->tail = 1;
         r->Reset();
         EXPECT_TRUE(AllBytes(r->zeroes, sizeof r->zeroes, 0));
         EXPECT_EQ(r->key, -1);
         for (int64_t v : r->values) EXPECT_EQ(v, -1);
         for (int16_t v : r->values16) EXPECT_EQ(v, -1);
         EXPECT_EQ(r->tail, 0);
         EXPECT_FALSE(r->IsValid());
       }},
      {"kind 47", [&] {
         kind47* r = w.GetKind47(0);
         r->refs[1] = someone, r->bytes[3] = 1, r->value = 2;
         r->Reset();
         EXPECT_EQ(r->refs[1], nullptr);
         EXPECT_TRUE(AllBytes(r->bytes, sizeof r->bytes, 0));
         EXPECT_EQ(r->value, 0);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    row.check();
  }
}

TEST_F(RecordResetTest, HistoryRecordOfADistrictStartsAtItsAge) {
  play().current_date = GameDate(1560, 3, 10, 5);
  province* d = world().GetProvince(4);
  d->map_anchor = 1;
  d->development_countdown = 12;  // twelve days old
  ObjectRef key;
  key.SetProvince(d);
  uint8_t body[kHistoryBodyBytes];
  std::memset(body, 0xAB, sizeof body);
  GameDate date(1500, 1, 1, 0);
  InitHistoryRecord(key, body, date);
  EXPECT_TRUE(AllBytes(body, sizeof body, 0));
  EXPECT_EQ(DateToDays(date), DateToDays(GameDate(1560, 2, 28, 0)));

  ObjectRef officerKey;
  officerKey.SetOfficer(Officer(5));
  std::memset(body, 1, sizeof body);
  InitHistoryRecord(officerKey, body, date);
  EXPECT_TRUE(AllBytes(body, sizeof body, 0));
  EXPECT_EQ(DateToDays(date), DateToDays(GameDate(1560, 2, 28, 0)));  // kept
}

}  // namespace
