// Stream forms of the world records: version rules, fields that only some
// records carry, and forms whose reading fixes up other records.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/base/save_archive.h"
#include "game/data/database/log_data.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/kuni.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "game/data/save/log_stream.h"
#include "tests/support/test_world.h"

namespace {

// Bytes of one pass over a record in write mode.
struct Stream {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(1 << 20);
  int32_t version;
  bool fixed;

  Stream(int32_t v, bool f) : version(v), fixed(f) {}

  template <class Pass>
  uint32_t Write(Pass pass) {
    SaveArchive out(version);
    out.OpenMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), kSaveArchiveWrite, fixed);
    pass(out);
    return out.GetSize();
  }
  // Reads size bytes back; the bytes consumed.
  template <class Pass>
  uint32_t Read(uint32_t size, Pass pass) {
    SaveArchive in(version);
    in.OpenMemory(bytes.data(), size, kSaveArchiveRead, fixed);
    pass(in);
    EXPECT_EQ(in.ErrorCount(), 0);
    return in.GetSize();
  }
};

class StreamFormsTest : public WorldTest {};

TEST_F(StreamFormsTest, DownloadableTreasuresCarryTheirFixedDataInSaves) {
  for (int32_t index : {179, 185}) {
    kahou* record = world().kind10_table[index];
    record->id = static_cast<int16_t>(index);
    Stream s(205, false);
    const uint32_t size = s.Write([&](SaveArchive& a) { record->Serialize(a); });
    // Officers 2 x u16, 2 x i32, i32, i16; then id and an empty list.
    EXPECT_EQ(size, index == 185 ? 18u + 2u + 4u : 18u) << index;
    record->id = -1;
    s.Read(size, [&](SaveArchive& a) { record->Serialize(a); });
    EXPECT_EQ(record->id, index == 185 ? 185 : -1);
  }
}

TEST_F(StreamFormsTest, DistrictFromAVersion140SaveGetsItsDefaults) {
  province* p = world().province_table[12];
  p->soldiers = 321;
  p->returning_soldiers = 44;
  p->slots[3] = world().settlement_table[7];
  Stream s(140, false);
  const uint32_t size = s.Write([&](SaveArchive& a) { p->Serialize(a); });
  p->Reset();
  p->damage = 9;
  p->event_countdown = 3;
  s.Read(size, [&](SaveArchive& a) { p->Serialize(a); });
  EXPECT_EQ(p->damage, 0);
  EXPECT_EQ(p->soldiers, 321);
  EXPECT_EQ(p->returning_soldiers, 44);
  EXPECT_EQ(p->selected_slot, -1);
  EXPECT_EQ(p->ordered_settlement, 255);
  EXPECT_EQ(p->event_countdown, 0);
  EXPECT_EQ(p->task_settlement, 255);
  EXPECT_EQ(p->plot_cooldown, 0);
  EXPECT_EQ(p->slots[3], world().settlement_table[7]);
}

TEST_F(StreamFormsTest, LogStoreEndMarkerMustMatch) {
  LogDataStore& store = *world().log_store;
  auto* record = new logdata();
  record->flags = logdata::kNotice;
  record->category = 3;
  store.Append(record);
  Stream s(239, false);
  const uint32_t size = s.Write([&](SaveArchive& a) { EXPECT_TRUE(SerializeLogStore(store, a)); });
  s.bytes[size - 1] ^= 0xFF;  // the end marker's last byte
  SaveArchive in(239);
  in.OpenMemory(s.bytes.data(), size, kSaveArchiveRead, false);
  EXPECT_FALSE(SerializeLogStore(store, in));
  ASSERT_EQ(store.notices.size(), 1u);  // what was read stays
  EXPECT_EQ(vlib::ptr_list<logdata*>::value(store.notices.begin())->category, 3);
}

TEST_F(StreamFormsTest, LogStoreCountsAboveTheCapsFailTheRead) {
  Stream s(239, false);
  const int32_t words[3] = {1, 5000, 0};
  std::memcpy(s.bytes.data(), words, sizeof words);
  SaveArchive in(239);
  in.OpenMemory(s.bytes.data(), sizeof words, kSaveArchiveRead, false);
  EXPECT_FALSE(SerializeLogStore(*world().log_store, in));
  EXPECT_GT(in.ErrorCount(), 0);
  EXPECT_EQ(world().log_store->notices.size(), 0u);
}

TEST_F(StreamFormsTest, RoutePlanDropsMarkedEntriesAndItsCountIsClamped) {
  unit* u = world().unit_table[4];
  u->route_plan.count = 3;
  u->route_plan.steps[1].flag = 5;
  u->route_plan.steps[2].flag = 0xFF;
  u->route_plan.steps[3].flag = 0xFF;
  Stream s(239, false);
  const uint32_t size = s.Write([&](SaveArchive& a) { u->Serialize(a); });
  EXPECT_EQ(u->route_plan.count, 1);  // also in the running game
  s.Read(size, [&](SaveArchive& a) { u->Serialize(a); });
  EXPECT_EQ(u->route_plan.count, 1);
  EXPECT_EQ(u->route_plan.steps[1].flag, 5);

  // A stored count of 1000 reads back as 7.
  const int32_t huge = 1000;
  std::memcpy(s.bytes.data() + 2 + 4 + 4 + 4 + 4 + 8 + 8, &huge, 4);
  s.Read(size, [&](SaveArchive& a) { u->Serialize(a); });
  EXPECT_LE(u->route_plan.count, 7);
}

TEST_F(StreamFormsTest, UnitProgressRunsFromTheLowerDistrict) {
  unit* u = world().unit_table[9];
  kind34* link = world().kind34_table[0];
  link->ends[0] = world().province_table[120];
  link->ends[1] = world().province_table[45];
  u->link = link;
  u->progress = 0.25f;
  Stream s(239, false);
  const uint32_t size = s.Write([&](SaveArchive& a) { u->Serialize(a); });
  float stored = 0;
  // Progress, value F, list G (empty), two counters, two bytes.
  std::memcpy(&stored, s.bytes.data() + size - 4 - 2 - 4 - 4 - 2, 4);
  EXPECT_FLOAT_EQ(stored, 0.75f);
  s.Read(size, [&](SaveArchive& a) { u->Serialize(a); });
  EXPECT_FLOAT_EQ(u->progress, 0.75f);
}

TEST_F(StreamFormsTest, UnitSerialsSurviveSaveAndLoad) {
  unit* u = world().unit_table[2];
  u->serial = 0;
  u->save_serial = 99;
  Stream s(239, false);
  s.Write([&](SaveArchive& a) { u->Serialize(a); });
  EXPECT_EQ(u->save_serial, 0u);  // a free unit saves serial 0
  u->serial = 5;
  u->save_serial = 17;
  const uint32_t size = s.Write([&](SaveArchive& a) { u->Serialize(a); });
  u->serial = u->save_serial = 0;
  s.Read(size, [&](SaveArchive& a) { u->Serialize(a); });
  EXPECT_EQ(u->serial, 17u);
}

TEST_F(StreamFormsTest, ScenarioFilesCarryNoUnitAndPartOfThePlayData) {
  Stream scenario(239, true);
  EXPECT_EQ(scenario.Write([&](SaveArchive& a) { world().unit_table[0]->Serialize(a); }), 0u);
  const uint32_t playScenario = scenario.Write([&](SaveArchive& a) { world().play_data->Serialize(a); });
  Stream save(239, false);
  const uint32_t playSave = save.Write([&](SaveArchive& a) { world().play_data->Serialize(a); });
  // Items 1-17, 22, 71 and 72.
  EXPECT_EQ(playScenario, 2u + 4 + 128 + 5 + 4 + 5 + 5 + 2 + 1 + 2 + 8 + 4 * 5 + 4 + 4 + 20 * (8 + 17 + 77) * 2 + 2);
  EXPECT_GT(playSave, playScenario);
}

TEST_F(StreamFormsTest, PlayDataByteFReadsBackAsAtLeastOne) {
  play_data& play = *world().play_data;
  play.byte_f = 0;
  Stream s(239, false);
  const uint32_t size = s.Write([&](SaveArchive& a) { play.Serialize(a); });
  s.Read(size, [&](SaveArchive& a) { play.Serialize(a); });
  EXPECT_EQ(play.byte_f, 1);
}

TEST_F(StreamFormsTest, TacticFlagsFollowTheVersion) {
  senpou* record = world().kind14_table[155];
  senpou* other = world().kind14_table[10];
  for (int32_t version : {78, 190, 239}) {
    for (senpou* r : {record, other}) {
      r->flags = 0;
      Stream s(version, true);
      const uint32_t size = s.Write([&](SaveArchive& a) { r->SerializeFixedData(a); });
      EXPECT_EQ(size, version >= 79 ? 32u : 30u);
      s.Read(size, [&](SaveArchive& a) { r->SerializeFixedData(a); });
    }
    EXPECT_EQ(record->flags, version == 190 ? 2 : 0) << version;
    EXPECT_EQ(other->flags, 0) << version;
  }
  EXPECT_EQ(record->GetEffect(2), record->GetEffect(0));
  senpou* none = world().kind14_table[3];
  none->id = -1;
  EXPECT_FALSE(none->IsValid());
  EXPECT_EQ(none->GetComment()[0], 0);
}

TEST_F(StreamFormsTest, DownloadableTacticsOnlyInNewerSaves) {
  senpou* record = world().kind14_table[200];
  Stream s188(188, false);
  EXPECT_EQ(s188.Write([&](SaveArchive& a) { record->Serialize(a); }), 0u);
  Stream s239(239, false);
  EXPECT_EQ(s239.Write([&](SaveArchive& a) { record->Serialize(a); }), 32u);
  EXPECT_EQ(s239.Write([&](SaveArchive& a) { world().kind14_table[20]->Serialize(a); }), 0u);
}

TEST_F(StreamFormsTest, TypeTableVersionRules) {
  // Kind 21: b before 188 is a 16-bit value x 100; from 188 to 210 a
  // 32-bit value capped at 0xFFFF.
  kind21* proposal = world().kind21_table[0];
  struct Case {
    int32_t version;
    uint32_t stored;
    uint16_t expected;
  };
  for (const Case& c : {Case{187, 7, 700}, Case{200, 70000, 0xFFFF}, Case{200, 1234, 1234}}) {
    Stream s(c.version, false);
    proposal->value_b = 0;
    const uint32_t size = s.Write([&](SaveArchive& a) { proposal->Serialize(a); });
    const uint32_t at = 5 + (c.version >= 94 ? 5 : 0) + 2 + 6 + 2 + (c.version < 188 ? 2 : 0) + (c.version < 122 ? 2 : 0);
    std::memcpy(s.bytes.data() + at, &c.stored, c.version >= 188 ? 4 : 2);
    s.Read(size, [&](SaveArchive& a) { proposal->Serialize(a); });
    EXPECT_EQ(proposal->value_b, c.expected) << c.version;
  }

  // Kind 19 in a version-25 scenario file moves nothing.
  Stream old(25, true);
  EXPECT_EQ(old.Write([&](SaveArchive& a) { world().kind19_table[0]->Serialize(a); }), 0u);

  // A tribe from a version-102 save gets value 3 = 5,000.
  tribe* t = world().tribe_table[1];
  t->value3 = 7;
  Stream s102(102, false);
  const uint32_t tribeSize = s102.Write([&](SaveArchive& a) { t->Serialize(a); });
  s102.Read(tribeSize, [&](SaveArchive& a) { t->Serialize(a); });
  EXPECT_EQ(t->value3, 5000);

  // A facility from version-194 fixed data takes its position as index.
  facility* f = world().facility_table[17];
  Stream s194(194, true);
  const uint32_t facilitySize = s194.Write([&](SaveArchive& a) { f->SerializeFixedData(a); });
  f->index = 0;
  s194.Read(facilitySize, [&](SaveArchive& a) { f->SerializeFixedData(a); });
  EXPECT_EQ(f->index, 17);

  // A settlement from version-155 fixed data gets c, d and e defaults.
  settlement* place = world().settlement_table[3];
  place->value_c = place->value_d = 0;
  place->value_e = 0;
  Stream s155(155, true);
  const uint32_t placeSize = s155.Write([&](SaveArchive& a) { place->SerializeFixedData(a); });
  s155.Read(placeSize, [&](SaveArchive& a) { place->SerializeFixedData(a); });
  EXPECT_EQ(place->value_c, 1000);
  EXPECT_EQ(place->value_d, 10);
  EXPECT_EQ(place->value_e, 30);
}

TEST_F(StreamFormsTest, TraitsInSaves) {
  Stream s(239, false);
  EXPECT_GT(s.Write([&](SaveArchive& a) { world().tokusei_table[200]->Serialize(a); }), 0u);
  EXPECT_EQ(s.Write([&](SaveArchive& a) { world().tokusei_table[10]->Serialize(a); }), 0u);
  tokusei* marked = world().tokusei_table[184];
  marked->value = 0;
  const uint32_t size = s.Write([&](SaveArchive& a) { marked->Serialize(a); });
  marked->value = 0;
  marked->text_index = 0;
  s.Read(size, [&](SaveArchive& a) { marked->Serialize(a); });
  EXPECT_EQ(marked->value & 0x8, 0x8);
  EXPECT_EQ(marked->text_index & 1, 1);
}

TEST_F(StreamFormsTest, UnitGroupPointsItsUnitsBack) {
  kind35* group = world().kind35_table[6];
  unit* u = world().unit_table[30];
  u->serial = u->save_serial = 8;
  u->state_flags = 1;
  WeakRef<unit> ref;
  ref.Set(u);
  group->sides[1].push_back(ref);
  group->serial = group->save_serial = 3;
  Stream s(239, false);
  const uint32_t size = s.Write([&](SaveArchive& a) { group->Serialize(a); });
  u->group.Clear();
  s.Read(size, [&](SaveArchive& a) { group->Serialize(a); });
  EXPECT_EQ(u->group.object, group);
  EXPECT_EQ(u->group.serial, 3u);
}

}  // namespace
