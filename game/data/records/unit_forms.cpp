// The stream forms of the army unit and of the play data.

#include <cstring>

#include "game/base/random.h"
#include "game/base/save_versions.h"
#include "game/data/database/table_refs.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"

using namespace stream;

namespace {

using DB = CWorldDatabase;


// A saved list of districts: its id (not kept), its count, then the
// districts; an empty list reads back empty and without an id.
template <class List>
void SavedDistrictList(SaveArchive& a, List& list) {
  int32_t id = list.id();
  Value(a, id);
  const uint32_t count = Count(a, list.size(), kMaxListCount);
  if (a.IsReading()) {
    list.Release();
    for (uint32_t i = 0; i < count && a.ErrorCount() == 0; ++i) {
      province* p = nullptr;
      DistrictRef(a, p);
      list.push_back(p);
    }
  } else {
    for (auto* n = list.begin(); n != nullptr; n = n->next) {
      auto* p = static_cast<province*>(const_cast<void*>(n->value));
      DistrictRef(a, p);
    }
  }
}

// Entries marked 0xFF leave the plan, from the last counted entry down to
// entry 1; entry 0 stays.
void CompactRoutePlan(RoutePlan& plan) {
  for (int32_t i = plan.count; i >= 1; --i) {
    if (i > 7 || plan.steps[i].flag != 0xFF) continue;
    for (int32_t j = i; j < plan.count && j < 7; ++j) plan.steps[j] = plan.steps[j + 1];
    --plan.count;
  }
}

}  // namespace

bool unit::Serialize(SaveArchive& a) {
  if (a.IsFixedData()) return a.ErrorCount() == 0;
  const int32_t v = a.GetVersion();
  const bool reading = a.IsReading();
  WeakTableRef(a, owner, &DB::gundan_table);
  if (v < save_version::kUnitCorpsRefDropped) {
    WeakRef<gundan> dropped;
    WeakTableRef(a, dropped, &DB::gundan_table);
  }
  Value(a, actor_value);
  location.Serialize(a);
  TableRefList<uint16_t>(a, officers, &DB::bushou_table);
  Values(a, cell);
  base_cell[0] = cell[0];
  base_cell[1] = cell[1];
  Values(a, target_cell);
  // The route plan: its count (at most 7), then all eight steps.
  Value(a, route_plan.count);
  if (reading && (route_plan.count < 0 || route_plan.count > 7)) route_plan.count = route_plan.count < 0 ? 0 : 7;
  for (RoutePlan::Step& step : route_plan.steps) {
    Value(a, step.flag);
    if (reading && v < save_version::kUnitStepFlag7 && step.flag == 7) step.flag = 0xFF;
    // The step's order target travels with it.
    step.target.Serialize(a);
  }
  CompactRoutePlan(route_plan);
  Value(a, value_c);
  if (!reading && (flags & 0x1000u) != 0 && !owner.IsAlive()) flags &= ~0x1000u;
  Value(a, flags);
  if (reading) {
    if (v < save_version::kUnitFlag5) flags &= ~0x20u;
    if (v < save_version::kUnitFlag8) flags &= ~0x100u;
    if (v < save_version::kUnitListD) flags &= ~0x200u;
    if (v < save_version::kUnitFlags10And11) flags &= ~0xC00u;
  }
  SavedDistrictList(a, stored_list);
  DistrictRef(a, current_province);
  DistrictRef(a, previous_province);
  target.Serialize(a);
  ObjectRefList(a, queued_targets);
  if (v < save_version::kUnitRefListDropped) {
    vlib::ref_list dropped;
    ObjectRefList(a, dropped);
  }
  if (v >= save_version::kUnitListD) TableRefList<uint16_t>(a, list_d, &DB::province_table);
  else if (reading) list_d.clear();
  if (v >= save_version::kUnitByteA) Value(a, byte_a);
  else if (reading) byte_a = 0;
  Value(a, byte_b);
  Date(a, date);
  DistrictRef(a, battle_group.district);
  WeakTableRefList(a, battle_group.units, &DB::unit_table);
  if (!reading && serial == 0) save_serial = 0;
  uint32_t stored = save_serial;
  Value(a, stored);
  if (reading) serial = save_serial = stored;
  TableRef<uint16_t>(a, battle_group.corps, &DB::gundan_table);
  Value(a, value_e);
  reference.Serialize(a);
  Date(a, date2);
  Value(a, state_flags);
  DistrictRef(a, province2);
  TableRef<uint16_t>(a, unit2, &DB::unit_table);
  WeakTableRefList(a, visited, &DB::unit_table);
  TableRef<uint16_t>(a, link, &DB::kind34_table);
  // The progress runs from the link's lower-numbered district.
  float stored_progress = progress;
  const bool reversed = link != nullptr && link->ends[0] != nullptr && link->ends[1] != nullptr &&
                        IndexOf(link->ends[0]) > IndexOf(link->ends[1]);
  if (!reading && reversed) stored_progress = 1.0f - progress;
  Value(a, stored_progress);
  if (reading) progress = stored_progress;
  if (v >= save_version::kUnitValueF) Value(a, value_f);
  else if (reading) value_f = -1;
  if (v >= save_version::kUnitCastleList) TableRefList<uint16_t>(a, list_g, &DB::castle_table);
  else if (reading) list_g.clear();
  if (v >= save_version::kUnitCounters) Values(a, counters);
  else if (reading) counters[0] = counters[1] = 0;
  if (v >= save_version::kUnitFirstByte) Value(a, two_bytes[0]);
  else if (reading) two_bytes[0] = 0;
  if (v >= save_version::kUnitSecondByte) Value(a, two_bytes[1]);
  else if (reading) two_bytes[1] = 0;
  if (reading && IsValid() && current_province != nullptr) {
    province* here = current_province;
    here->armies_here.remove_if([this](const WeakRef<unit>& r) { return r.object == this; });
    SetCurrentProvince(here);
    WeakRef<unit> self;
    self.Set(this);
    here->armies_here.push_back(self);
  }
  return a.ErrorCount() == 0;
}

bool play_data::Serialize(SaveArchive& a) {
  const int32_t v = a.GetVersion();
  const bool reading = a.IsReading();
  const bool save = !a.IsFixedData();
  Value(a, title_index);
  Value(a, value_after_title);
  for (auto& pair : pairs) Values(a, pair);
  Date(a, start_date);
  Value(a, value49);
  Date(a, date2);
  Date(a, current_date);
  OfficerRef(a, player);
  ClanRef(a, player_clan);
  CastleRef(a, player_castle);
  Value(a, player_value);
  Value(a, value_after_player);
  Value(a, scenario_number);
  Value(a, dayCount);
  Value(a, tenDayCount);
  Value(a, months_elapsed);
  uint32_t seed = GetRandomSeed();
  Value(a, seed);
  if (reading) SetRandomSeed(seed);
  Value(a, randomBase);
  if (save) {
    if (v < save_version::kPlayOldTablesDropped) SkipN<uint8_t>(a, 200 * 68);
    Values(a, values_c);
    ClanRef(a, clan_c);
    CastleRef(a, castle_b);
  }
  Skip<int32_t>(a);
  if (save) {
    TableRefList<uint8_t>(a, clans, &DB::daimyou_table);
    WeakTableRefList(a, corps, &DB::gundan_table);
    Values(a, start_values);
    Value(a, values_d[1]);
    for (kahou*& t : featured_treasures) TableRef<uint16_t>(a, t, &DB::kind10_table);
    OfficerRef(a, officer_b);
    if (v < save_version::kPlayOldBytesDropped) SkipN<uint8_t>(a, 15);
    Value(a, play_flags);
    if (reading) {
      if (v < save_version::kPlayFlag11) play_flags &= ~0x800u;
      if (v < save_version::kPlayFlag0) play_flags &= ~0x1u;
      if (v < save_version::kPlayFlag12) play_flags &= ~0x1000u;
    }
    Values(a, raw_value);
    Value(a, value_b);
    ClanRef(a, clan_b);
    Date(a, date_d);
    if (v < save_version::kPlayOldBytesDropped) SkipN<uint8_t>(a, 72 * 12);
    Value(a, byte_c);
    Value(a, value_c);
    Date(a, date_c);
    Value(a, values_d[0]);
    if (v < save_version::kPlayOldTablesDropped) SkipN<uint8_t>(a, 148 * 103);
    Value(a, hour_counter);
    Value(a, value_e);
    if (v >= save_version::kPlayByteF) {
      Value(a, byte_f);
      if (reading && byte_f < 1) byte_f = 1;
    } else if (reading) {
      byte_f = 1;
    }
    for (auto& e : name_table1) Values(a, e);
    for (auto& e : name_table2) Values(a, e);
    Value(a, entry_count);
    for (auto& e : name_table3) Values(a, e);
    if (v >= save_version::kPlayReadings) {
      for (auto& e : readings_b) Values(a, e);
    } else {
      SkipN<int16_t>(a, 200 * 5);
    }
    for (auto& e : texts_a) Values(a, e);
    for (auto& e : names_c) Values(a, e);
    if (v >= save_version::kPlayReadings) {
      for (auto& e : readings_c) Values(a, e);
    } else {
      SkipN<int16_t>(a, 2000 * 5);
    }
    for (auto& e : texts_b) Values(a, e);
    for (auto& e : unit_names) Values(a, e);
    Value(a, value_after_texts);
    if (v < save_version::kPlayOldBytesDropped) {
      for (int32_t i = 0; i < 500; ++i) {
        if (v >= save_version::kPlayOldEntryForm) {
          SkipN<int16_t>(a, 2);
          Skip<int32_t>(a);
        }
      }
      Skip<int16_t>(a);
    }
    if (v >= save_version::kPlayAnnouncedCategories) Value(a, announced_categories);
    else if (reading) announced_categories = 0;
    auto bits = [&](int32_t set, int32_t from) {
      if (v >= from) Values(a, bit_sets[set]);
      else if (reading) std::memset(bit_sets[set], 0, sizeof bit_sets[set]);
    };
    bits(0, 99);
    if (v >= save_version::kPlayBitSetsWhole) {
      Values(a, bit_sets[1]);
    } else if (v >= save_version::kPlayBitSetsFirst) {
      uint32_t first[2] = {bit_sets[1][0], bit_sets[1][1]};
      Values(a, first);
      if (reading) bit_sets[1][0] = first[0], bit_sets[1][1] = first[1], bit_sets[1][2] = bit_sets[1][3] = 0;
    } else if (reading) {
      std::memset(bit_sets[1], 0, sizeof bit_sets[1]);
    }
    bits(2, 225);
    bits(3, 229);
    if (v >= save_version::kPlayValueG) {
      Value(a, value_g);
      Value(a, values_h_byte);
    } else if (reading) {
      value_g = -1;
      values_h_byte = 0;
    }
    if (v >= save_version::kPlayValuesH) Values(a, values_h);
    else if (reading) values_h[0] = values_h[1] = values_h[2] = 0;
    if (v >= save_version::kPlayScenarioTitle) Values(a, scenario_title);
    if (v >= save_version::kPlayGuideFlags) {
      Values(a, guide_flags);
      TableRefList<uint16_t>(a, policies_to_announce, &DB::seisaku_table);
    }
    if (v >= save_version::kPlayNameBlock) {
      for (auto& e : name_block) Values(a, e);
    }
    if (v >= save_version::kPlayTraitNames) {
      for (auto& e : trait_names) Values(a, e);
      for (auto& e : trait_readings) Values(a, e);
      for (auto& e : trait_texts) Values(a, e);
    } else if (v >= save_version::kPlayTacticNames) {
      SkipN<int16_t>(a, 75 * 5 + 75 * 9 + 75 * 78);
    }
    if (v >= save_version::kPlayTacticNames) {
      for (auto& e : tactic_names) Values(a, e);
      for (auto& e : tactic_readings) Values(a, e);
      for (auto& e : tactic_short) Values(a, e);
      for (auto& e : tactic_texts1) Values(a, e);
      for (auto& e : tactic_texts2) Values(a, e);
    }
    if (v >= save_version::kPlayByteBlock) Values(a, byte_block);
    if (v >= save_version::kPlayCampaign) TableRef<uint16_t>(a, campaign, &DB::kind21_table);
    else if (reading) campaign = nullptr;
    if (v >= save_version::kPlayCampaignValue0) Value(a, campaign_values[0]);
    if (v >= save_version::kPlayCampaignValue1) Value(a, campaign_values[1]);
  }
  if (v >= save_version::kPlayTreasureNames) {
    for (auto& e : treasure_names) Values(a, e);
    for (auto& e : treasure_readings) Values(a, e);
    for (auto& e : treasure_texts) Values(a, e);
  }
  if (v >= save_version::kPlayFounding) {
    Values(a, founding);
  } else {
    SkipN<int32_t>(a, 2);
    if (reading) founding[0] = founding[1] = 1;
  }
  if (reading) {
    // Texts from a file may lack their terminator.
    scenario_title[11] = 0;
  }
  return a.ErrorCount() == 0;
}

bool play_data::SerializeFixedData(SaveArchive& a) {
  if (!a.IsFixedData()) return a.ErrorCount() == 0;
  if (a.GetVersion() >= save_version::kPlayFixedTriples) {
    for (Triple& t : triples) {
      Value(a, t.a);
      Value(a, t.b);
      Value(a, t.c);
    }
  } else if (a.IsReading()) {
    for (Triple& t : triples) t = Triple();
  }
  return a.ErrorCount() == 0;
}
