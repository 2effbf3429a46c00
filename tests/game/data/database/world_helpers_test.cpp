// The small world helpers and record operations built on the tables:
// crest choice, officer key sort, old-province entries, the planning mark
// and officer blueprints.

#include "game/data/database/world_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/base/save_archive.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/play_data.h"
#include "tests/support/test_world.h"

namespace {

class HelpersTest : public WorldTest {};

// ---- Crest choice ----

TEST_F(HelpersTest, CrestTableHasItsRowsInCrestOrder) {
  const HouseCrestRow* rows = GetHouseCrestTable();
  for (int32_t i = 1; i < kHouseCrestRows; ++i) EXPECT_LT(rows[i - 1].crest, rows[i].crest) << i;
  EXPECT_EQ(rows[0].crest, 0);
  EXPECT_EQ(rows[kHouseCrestRows - 1].crest, 240);
  // Crest 2 and 23 belong to no row; 128 is family 489's; 182 no family's.
  auto find = [&](int32_t crest) {
    return std::find_if(rows, rows + kHouseCrestRows, [crest](const HouseCrestRow& r) { return r.crest == crest; });
  };
  EXPECT_EQ(find(2), rows + kHouseCrestRows);
  EXPECT_EQ(find(23), rows + kHouseCrestRows);
  EXPECT_EQ(find(128)->family_group, 489);
  EXPECT_EQ(find(182)->family_group, -1);
}

TEST_F(HelpersTest, CrestChoiceSkipsUsedAndReservedCrests) {
  // 23 of the reserved ids are rows of the table (523, 860, 861, 863, 975
  // and 158 are not; 94 is listed twice).
  constexpr int32_t kFree = kHouseCrestRows - 23;
  std::vector<int32_t> ids;
  EXPECT_EQ(BuildCrestChoiceList(-1, &ids), kFree);
  ASSERT_EQ(static_cast<int32_t>(ids.size()), kFree);
  EXPECT_EQ(ids[0], 182);
  EXPECT_EQ(ids[1], 0);
  EXPECT_TRUE(std::is_sorted(ids.begin() + 1, ids.end()));
  for (int32_t reserved : {3, 26, 94, 201, 233}) EXPECT_EQ(std::count(ids.begin(), ids.end(), reserved), 0);
  EXPECT_EQ(BuildCrestChoiceList(-1, nullptr), kFree);

  daimyou* clan = world().GetDaimyou(5);
  clan->lord = world().GetBushou(1);
  clan->crest_id = 10;
  EXPECT_EQ(BuildCrestChoiceList(-1, &ids), kFree - 1);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 10), 0);
  // The current crest is offered even while another clan uses it, and
  // even when it is reserved.
  EXPECT_EQ(BuildCrestChoiceList(10, &ids), kFree);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 10), 1);
  EXPECT_EQ(BuildCrestChoiceList(3, &ids), kFree);
  // A clan using crest 182 takes it from the front.
  clan->crest_id = 182;
  EXPECT_EQ(BuildCrestChoiceList(-1, &ids), kFree - 1);
  EXPECT_EQ(ids[0], 0);
}

// ---- Officer key sort ----

TEST_F(HelpersTest, SortOfficersByKeyIsStableAndClearsTheKeys) {
  CWorldDatabase& w = world();
  vlib::ptr_list<bushou*> list;
  const int32_t order[] = {7, 3, 9, 1, 5};
  for (int32_t i : order) list.push_back(w.GetBushou(i));
  auto key = [](const bushou* o) { return o->GetIndex() % 2 == 1 ? 1 : 0; };  // every one is odd: all equal
  auto read = [&] {
    std::vector<int32_t> out;
    for (auto* n = list.begin(); n != nullptr; n = n->next) out.push_back(vlib::ptr_list<bushou*>::value(n)->GetIndex());
    return out;
  };
  struct Case {
    int32_t ascending;
    const int32_t* indexFlag;
    std::vector<int32_t> expected;
  };
  const int32_t up = 1;
  const int32_t down = 0;
  // Equal keys fall back on the index; without a flag its direction is
  // the opposite of the key order's.
  const Case cases[] = {
      {1, &up, {1, 3, 5, 7, 9}},
      {1, &down, {9, 7, 5, 3, 1}},
      {1, nullptr, {9, 7, 5, 3, 1}},
      {0, nullptr, {1, 3, 5, 7, 9}},
  };
  for (const Case& c : cases) {
    SortOfficersByKey(list, key, c.ascending, c.indexFlag);
    EXPECT_EQ(read(), c.expected) << c.ascending;
  }
  // Distinct keys: the key order decides.
  auto byTens = [](const bushou* o) { return 100 - o->GetIndex(); };
  SortOfficersByKey(list, byTens, 1, &up);
  EXPECT_EQ(read(), (std::vector<int32_t>{9, 7, 5, 3, 1}));
  SortOfficersByKey(list, byTens, 0, &up);
  EXPECT_EQ(read(), (std::vector<int32_t>{1, 3, 5, 7, 9}));
  for (int32_t i : order) EXPECT_EQ(w.GetBushou(i)->sort_key, -1);
  EXPECT_EQ(list.size(), 5u);

  vlib::ptr_list<bushou*> empty;
  SortOfficersByKey(empty, key, 1, nullptr);
  EXPECT_TRUE(empty.empty());
}

// ---- Old-province entries ----

TEST_F(HelpersTest, OldProvinceEntryStreamForm) {
  std::vector<uint8_t> buffer(64);
  SaveArchive out(239);
  out.OpenMemory(buffer.data(), static_cast<uint32_t>(buffer.size()), kSaveArchiveWrite, false);
  kuni::Entry a{world().GetKuni(71), 123456};
  kuni::Entry none{nullptr, -7};
  ASSERT_TRUE(a.Serialize(out));
  ASSERT_TRUE(none.Serialize(out));
  ASSERT_EQ(out.GetSize(), 10u);
  EXPECT_EQ(buffer[0], 71);
  EXPECT_EQ(buffer[5], 0xFF);

  SaveArchive in(239);
  in.OpenMemory(buffer.data(), 10, kSaveArchiveRead, false);
  kuni::Entry readA;
  kuni::Entry readNone{world().GetKuni(1), 0};
  ASSERT_TRUE(readA.Serialize(in));
  ASSERT_TRUE(readNone.Serialize(in));
  EXPECT_EQ(readA.other, world().GetKuni(71));
  EXPECT_EQ(readA.value, 123456);
  EXPECT_EQ(readNone.other, nullptr);
  EXPECT_EQ(readNone.value, -7);

  // An index past the table reads as none; a cut stream fails.
  buffer[0] = 72;
  SaveArchive bad(239);
  bad.OpenMemory(buffer.data(), 7, kSaveArchiveRead, false);
  kuni::Entry first;
  kuni::Entry second;
  EXPECT_TRUE(first.Serialize(bad));
  EXPECT_EQ(first.other, nullptr);
  EXPECT_FALSE(second.Serialize(bad));
}

// ---- Planning mark ----

TEST_F(HelpersTest, PlanningMarkIsSetOnce) {
  play_data* data = world().play_data;
  ASSERT_NE(data, nullptr);
  for (int32_t start : {0, 2}) {
    data->planning_mark = start;
    PlanningNoticeValue() = 0;
    GetGameStateRecord()->state_flag = 0;
    data->MarkPlanningShown();
    EXPECT_EQ(data->planning_mark, 1);
    EXPECT_EQ(PlanningNoticeValue(), 1);
    EXPECT_EQ(GetGameStateRecord()->state_flag, 1);
  }
  // Already shown: nothing else changes.
  PlanningNoticeValue() = 0;
  GetGameStateRecord()->state_flag = 0;
  data->MarkPlanningShown();
  EXPECT_EQ(PlanningNoticeValue(), 0);
  EXPECT_EQ(GetGameStateRecord()->state_flag, 0);
  data->planning_mark = 0;
}

// ---- Officer blueprints and base refresh ----

TEST_F(HelpersTest, ApplyTemplateCopiesTheBlueprint) {
  CWorldDatabase& w = world();
  bushou* o = w.GetBushou(4900);
  o->family_name_id = 5;
  o->spouse = w.GetBushou(2);
  o->family_group2 = 9;
  o->flags = ~uint64_t{0};
  gundan* corps = w.AllocateCorps();

  OfficerBlueprint b;
  b.family_name_id = 8924;  // beyond the name table: kept out
  b.given_name_id = 8923;
  b.alt_family_name_id = 44;
  b.father = w.GetBushou(3);
  b.mother = w.GetBushou(4);
  b.family_group = 12;
  b.faces[0] = 100;
  b.faces[1] = 101;
  b.birth_year = 1550;
  b.death_year = 1600;
  b.service_date = GameDate(1565, 3, 4, 0);
  b.ability_base[2] = 77;
  b.status = 7;
  b.corps = corps;
  b.base_value = 10;
  b.female = 1;
  b.entry_flag = 1;
  b.type_code = 9;
  b.value_11_13 = 5;
  b.value_3_5 = 6;
  b.old_province = w.GetKuni(3);
  b.bytes_a[3] = 4;
  b.extra_flags = 0x1FF;
  b.merit = 900;
  b.traits[1] = w.GetTokusei(7);
  o->ApplyTemplate(b);

  EXPECT_EQ(o->family_name_id, 5);
  EXPECT_EQ(o->given_name_id, 8923);
  EXPECT_EQ(o->alt_family_name_id, 44);
  EXPECT_EQ(o->father, w.GetBushou(3));
  EXPECT_EQ(o->mother, w.GetBushou(4));
  EXPECT_EQ(o->spouse, nullptr);
  EXPECT_EQ(o->family_group, 12);
  EXPECT_EQ(o->family_group2, -1);
  EXPECT_EQ(o->face_a, 100);
  EXPECT_EQ(o->face_b, 100);
  EXPECT_EQ(o->face_base, 101);
  EXPECT_EQ(o->face_b2, 101);
  EXPECT_EQ(o->death_year, 1600);
  EXPECT_EQ(o->service_date, GameDate(1565, 3, 4, 0));
  EXPECT_EQ(o->ability_base[2], 77);
  EXPECT_EQ(o->status, 7);
  EXPECT_EQ(o->corps.Get(), corps);
  EXPECT_EQ(o->corps.serial, corps->serial);
  // The flag word is built from nothing.
  const uint64_t expected = (uint64_t{10} << 15) | (1u << 1) | (1u << 2) | (uint64_t{9} << 6) | (uint64_t{5} << 11) |
                            (uint64_t{6} << 3);
  EXPECT_EQ(o->flags, expected);
  EXPECT_EQ(o->home_kuni, w.GetKuni(3));
  EXPECT_EQ(o->b4, 4);
  EXPECT_EQ(o->extra_flags, 0x1FF);
  EXPECT_EQ(o->merit, 900);
  EXPECT_EQ(o->traits[1], w.GetTokusei(7));
}

TEST_F(HelpersTest, RefreshBasePacksTheBaseOfValidOfficersOnly) {
  bushou* o = Officer(100);
  for (auto [base, packed] : {std::pair{0, 1}, std::pair{7, 7}, std::pair{20, 15}}) {
    o->base_value = static_cast<uint8_t>(base);
    o->RefreshBase(0);
    EXPECT_EQ((o->flags >> 15) & 31, static_cast<uint64_t>(packed)) << base;
  }
  bushou* invalid = world().GetBushou(101);
  invalid->base_value = 7;
  invalid->RefreshBase(0);
  EXPECT_EQ(invalid->flags, 0u);
}

}  // namespace
