// The stream forms of the treasures, old provinces, regions, kinds 13, 17
// and 18, districts and tribes: the save form (saves, snapshots and
// scenario files) and the fixed-data form of each.

#include <cstring>

#include "game/base/save_versions.h"
#include "game/data/database/table_refs.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/kuni.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"

using namespace stream;

namespace {

using DB = CWorldDatabase;

int32_t PositionOf(const kahou* r) { return TablePosition<uint16_t>(&DB::kind10_table, r); }

}  // namespace

// ---- Kind 10: treasures ----

bool kahou::Serialize(SaveArchive& a) {
  const int32_t v = a.GetVersion();
  const int32_t position = PositionOf(this);
  if (v < save_version::kTreasureOldForm) {
    if (position > 120) {
      if (a.IsReading()) {
        holder = previous = nullptr;
        keys[0] = keys[1] = -1;
        value = -1;
        state = 2;
      }
      return a.ErrorCount() == 0;
    }
    Value(a, id);
  }
  OfficerRef(a, holder);
  OfficerRef(a, previous);
  Values(a, keys);
  Value(a, value);
  int16_t low = static_cast<int16_t>(state);
  Value(a, low);
  if (a.IsReading()) {
    state = (state & ~0xFFFF) | static_cast<uint16_t>(low);
    if (v < save_version::kTreasureState5) state &= ~0x20;
  }
  // The downloadable treasures carry their fixed data in the save.
  if (v > save_version::kTreasureDownloadableData && !a.IsFixedData() && position >= 180 && position <= 199) {
    SerializeFixedData(a);
  }
  return a.ErrorCount() == 0;
}

bool kahou::SerializeFixedData(SaveArchive& a) {
  if (a.GetVersion() > save_version::kTreasureFixedId) {
    Value(a, id);
    TableRefList<uint16_t>(a, officers, &DB::bushou_table);
  } else if (a.IsReading() && PositionOf(this) > 120) {
    id = -1;
    officers.clear();
  }
  return a.ErrorCount() == 0;
}

// ---- Kind 11: old provinces ----

bool kuni::Serialize(SaveArchive& a) {
  const uint32_t count = Count(a, entries.size(), kMaxListCount);
  if (a.IsReading()) entries.assign(count, Entry());
  for (uint32_t i = 0; i < count && a.ErrorCount() == 0; ++i) entries[i].Serialize(a);
  TableRefList<uint16_t>(a, castles, &DB::castle_table);
  Value(a, id);
  TableRefList<uint8_t>(a, neighbours, &DB::kuni_table);
  TableRefList<uint16_t>(a, provinces, &DB::province_table);
  Values(a, values);
  return a.ErrorCount() == 0;
}

bool kuni::SerializeFixedData(SaveArchive& a) {
  Value(a, id);
  TableRef<uint8_t>(a, parent_region, &DB::region_table);
  return a.ErrorCount() == 0;
}

// ---- Kind 12: regions (fixed data only) ----

bool region::SerializeFixedData(SaveArchive& a) {
  Value(a, id);
  // One byte per member, as the fixed data stores them.
  TableRefList<uint8_t>(a, members, &DB::kuni_table);
  return a.ErrorCount() == 0;
}

// ---- Kind 13 ----

bool kind13::Serialize(SaveArchive& a) {
  uint16_t half = static_cast<uint16_t>(static_cast<uint32_t>(value2) >> 16);
  if (a.GetVersion() > save_version::kKind13Halves) {
    Value(a, half);
  } else {
    int32_t truth = half != 0 ? 1 : 0;
    Value(a, truth);
    half = truth != 0 ? 1 : 0;
  }
  if (a.IsReading()) value2 = static_cast<int32_t>((static_cast<uint32_t>(value2) & 0xFFFFu) | (uint32_t{half} << 16));
  return a.ErrorCount() == 0;
}

bool kind13::SerializeFixedData(SaveArchive& a) {
  Values(a, name_parts);
  Date(a, date);
  bushou* officer1 = static_cast<bushou*>(refs[1]);
  castle* home = static_cast<castle*>(refs[0]);
  OfficerRef(a, officer1);
  CastleRef(a, home);
  OfficerRef(a, officer2);
  if (a.IsReading()) {
    refs[0] = home;
    refs[1] = officer1;
  }
  TableRef<uint8_t>(a, link, &DB::kind13_table);
  Value(a, value1);
  for (int32_t i : {1, 2, 0}) {
    int32_t halves[2] = {static_cast<int32_t>(values[i] & 0xFFFFFFFF), static_cast<int32_t>(values[i] >> 32)};
    Values(a, halves);
    if (a.IsReading()) values[i] = (static_cast<int64_t>(halves[1]) << 32) | static_cast<uint32_t>(halves[0]);
  }
  uint16_t low = static_cast<uint16_t>(static_cast<uint32_t>(value2) & 0xFFFFu);
  if (a.GetVersion() > save_version::kKind13Halves) {
    Value(a, low);
  } else {
    low = 0;
  }
  if (a.IsReading()) value2 = static_cast<int32_t>((static_cast<uint32_t>(value2) & 0xFFFF0000u) | low);
  return a.ErrorCount() == 0;
}

// ---- Kind 17 ----

bool kind17::Serialize(SaveArchive& a) {
  const int32_t v = a.GetVersion();
  // The 64-bit field holds a third officer.
  bushou* third = reinterpret_cast<bushou*>(static_cast<intptr_t>(value));
  if (v > save_version::kKind17Values) {
    if (v < save_version::kKind17FixedReset && a.IsFixedData()) {
      if (a.IsReading()) Reset();
      return a.ErrorCount() == 0;
    }
    OfficerRef(a, officer);
    OfficerRef(a, lord);
    OfficerRef(a, third);
    if (a.IsReading()) value = static_cast<int64_t>(reinterpret_cast<intptr_t>(third));
    Value(a, type);
    Date(a, dates[0]);
    Date(a, dates[1]);
  } else {
    OfficerRef(a, officer);
    OfficerRef(a, lord);
    OfficerRef(a, third);
    Value(a, type);
    Skip<uint8_t>(a);
    Date(a, dates[1]);
    Skip<uint8_t>(a);
    if (a.IsReading()) Reset();
  }
  return a.ErrorCount() == 0;
}

// ---- Kind 18 ----

bool kind18::Serialize(SaveArchive& a) {
  if (a.GetVersion() < save_version::kKind18BytesDropped) {
    SkipN<uint8_t>(a, 2);
    SkipN<int16_t>(a, 5);
    Skip<uint8_t>(a);
  }
  return a.ErrorCount() == 0;
}

bool kind18::SerializeFixedData(SaveArchive& a) {
  uint8_t b0 = static_cast<uint8_t>(value);
  uint8_t b1 = static_cast<uint8_t>(value >> 8);
  int16_t high = static_cast<int16_t>(value >> 16);
  Value(a, b0);
  Value(a, b1);
  Value(a, high);
  if (a.IsReading()) value = static_cast<int32_t>(b0 | (uint32_t{b1} << 8) | (static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16));
  return a.ErrorCount() == 0;
}

// ---- Kind 15: districts ----

bool province::Serialize(SaveArchive& a) {
  const int32_t v = a.GetVersion();
  const bool reading = a.IsReading();
  CastleRef(a, controlling_castle);
  CastleRef(a, home_castle);
  TableRef<uint16_t>(a, resident_tribe, &DB::tribe_table);
  CastleRef(a, castle_here);
  if (v < save_version::kDistrictShortsDropped) SkipN<int16_t>(a, 6);
  OfficerRef(a, left_behind);
  if (v < save_version::kDistrictRework) SkipN<int16_t>(a, 6);
  if (v < save_version::kDistrictTwoShortsDropped) SkipN<int16_t>(a, 2);
  Value(a, state_flags);
  if (reading) {
    if (v < save_version::kDistrictRework) state_flags &= ~0x400u;
    if (v < save_version::kDistrictStateFlags154) state_flags &= ~0x21BCu;
    if (v < save_version::kDistrictStateFlag9) state_flags &= ~0x200u;
  }
  Value(a, task_parameter);
  if (v < save_version::kDistrictRework) Skip<uint8_t>(a);
  uint8_t slotBytes[30];
  std::memset(slotBytes, 255, sizeof slotBytes);
  for (int32_t i = 0; i < kSlots; ++i) {
    const int32_t index = TablePosition<uint16_t>(&DB::settlement_table, slots[i]);
    slotBytes[i] = index >= 0 && index < 100 ? static_cast<uint8_t>(index) : 255;
  }
  const int32_t slotCount = v > save_version::kDistrictTwentySlots ? 20 : 30;
  for (int32_t i = 0; i < slotCount; ++i) Value(a, slotBytes[i]);
  if (reading) {
    CWorldDatabase* world = GetWorldDatabase();
    for (int32_t i = 0; i < kSlots; ++i) {
      slots[i] = world != nullptr && slotBytes[i] < 100 ? world->GetSettlement(slotBytes[i]) : nullptr;
    }
  }
  if (v > save_version::kDistrictTwentySlots) {
    Values(a, slot_levels);
  } else if (v >= save_version::kDistrictSlotWords4) {
    uint32_t words[4] = {slot_levels[0], slot_levels[1], slot_levels[2], 0};
    Values(a, words);
    if (reading) std::memcpy(slot_levels, words, sizeof slot_levels);
  } else if (v >= save_version::kDistrictRework) {
    uint32_t words[2] = {slot_levels[0], slot_levels[1]};
    Values(a, words);
    if (reading) slot_levels[0] = words[0], slot_levels[1] = words[1], slot_levels[2] = 0;
  } else if (reading) {
    slot_levels[0] = slot_levels[1] = slot_levels[2] = 0;
  }
  if (!a.IsFixedData()) {
    OfficerRef(a, holder);
    Value(a, rating);
    Date(a, fief_date);
    if (v < save_version::kDistrictOldDateDropped) {
      GameDate dropped;
      Date(a, dropped);
    }
    Date(a, condition_date);
    ClanRef(a, clan);
    if (v >= save_version::kDistrictRework) {
      for (int32_t i = 0; i < 3; ++i) Value(a, task_types[i]);
      Values(a, task_targets);
      Values(a, task_days);
    } else {
      daimyou* dropped = nullptr;
      ClanRef(a, dropped);
      ClanRef(a, dropped);
      int8_t types[7];
      int16_t targets[7];
      uint8_t days[7];
      Values(a, types);
      Values(a, targets);
      Values(a, days);
      for (int32_t i = 0; i < 3; ++i) task_types[i] = types[i], task_targets[i] = targets[i], task_days[i] = days[i];
      GameDate droppedDate;
      Date(a, droppedDate);
    }
    TableRef<uint16_t>(a, assigned_unit, &DB::unit_table);
    Value(a, committed_soldiers);
    if (v >= save_version::kDistrictRework) {
      Value(a, damage);
    } else {
      Skip<int32_t>(a);
      damage = 0;
    }
    Value(a, soldiers);
    if (v > save_version::kDistrictReturningSoldiers) {
      Value(a, returning_soldiers);
      Date(a, return_date);
    } else if (reading) {
      returning_soldiers = 0;
      return_date.Clear();
    }
    if (v > save_version::kDistrictWarFooting) Value(a, war_footing);
    else if (reading) war_footing = 0;
    if (v > save_version::kDistrictSelectedSlot) {
      Value(a, selected_slot);
      Value(a, development_countdown);
    } else if (reading) {
      selected_slot = -1;
    }
    if (v > save_version::kDistrictEventCountdown) Value(a, event_countdown);
    else if (reading) event_countdown = 0;
    if (v > save_version::kDistrictOrderedSettlement) {
      Value(a, ordered_settlement);
    } else if (reading) {
      ordered_settlement = selected_slot >= 0 && selected_slot < 20 ? slotBytes[selected_slot] : 255;
    }
    if (v > save_version::kDistrictTaskSettlement) Value(a, task_settlement);
    else if (reading) task_settlement = 255;
    if (v > save_version::kDistrictPlotCooldown) Value(a, plot_cooldown);
    else if (reading) plot_cooldown = 0;
    if (reading) {
      grid_cell[0] = grid_cell[1] = -1;
      base_cell[0] = base_cell[1] = -1;
      list_position[0] = list_position[1] = -1;
    }
  }
  if (reading) ResetDerivedCache();
  return a.ErrorCount() == 0;
}

bool province::SerializeFixedData(SaveArchive& a) {
  Value(a, name_id);
  Value(a, old_province);
  Value(a, group_index);
  const uint32_t count = Count(a, edges.size(), kMaxListCount);
  if (a.IsReading()) {
    edges.clear();
    for (uint32_t i = 0; i < count && a.ErrorCount() == 0; ++i) {
      ProvinceEdge edge{nullptr, 0, nullptr};
      DistrictRef(a, edge.neighbour);
      Value(a, edge.value);
      AddEdge(edge);
    }
  } else {
    for (auto* n = edges.begin(); n != nullptr; n = n->next) {
      ProvinceEdge edge = GetEdge(n);
      DistrictRef(a, edge.neighbour);
      Value(a, edge.value);
    }
  }
  TableRef<uint16_t>(a, field, &DB::battlefield_table);
  return a.ErrorCount() == 0;
}

// ---- Kind 23: tribes ----

bool tribe::Serialize(SaveArchive& a) {
  const int32_t v = a.GetVersion();
  Value(a, id);
  DistrictRef(a, home);
  OfficerRef(a, head);
  for (bushou*& member : members) OfficerRef(a, member);
  OfficerRef(a, second_officer);
  if (v >= save_version::kTribeValue3) Value(a, value3);
  else if (a.IsReading()) value3 = 5000;
  for (Standing& s : standings) {
    ClanRef(a, s.clan);
    Value(a, s.value);
    Date(a, s.date);
  }
  if (!a.IsFixedData()) {
    Value(a, value1);
    if (v >= save_version::kTribeValue2) {
      Value(a, value2);
      Date(a, date);
    } else if (a.IsReading()) {
      value2 = 0;
      date = GameDate();
    }
    for (DatedClan& d : dated_clans) {
      ClanRef(a, d.clan);
      Date(a, d.date);
    }
    if (v >= save_version::kTribeState) Value(a, state);
    else if (a.IsReading()) state = 0;
  }
  return a.ErrorCount() == 0;
}
