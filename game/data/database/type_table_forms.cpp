// The stream forms of the type tables and small state tables (kinds
// 19-47): the save form (saves, snapshots and scenario files; items marked
// save only are skipped with the data-file flag set) and the fixed-data
// form. Kinds without a form in a pass move nothing there.

#include <cstring>

#include "game/base/save_versions.h"
#include "game/data/database/table_refs.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/province.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"

using namespace stream;

namespace {

using DB = CWorldDatabase;

// Three lists of 32-bit integers kept as list values: for each list an
// int32 count, then the values.
void IntegerLists(SaveArchive& a, vlib::obj_list<const void*> (&lists)[3]) {
  for (auto& list : lists) {
    const uint32_t count = Count(a, list.size(), kMaxListCount);
    if (a.IsReading()) {
      list.clear();
      for (uint32_t i = 0; i < count && a.ErrorCount() == 0; ++i) {
        int32_t value = 0;
        Value(a, value);
        list.push_back(reinterpret_cast<const void*>(static_cast<intptr_t>(value)));
      }
    } else {
      for (auto* n = list.begin(); n != nullptr; n = n->next) {
        int32_t value = static_cast<int32_t>(reinterpret_cast<intptr_t>(n->value));
        Value(a, value);
      }
    }
  }
}

// A sub-block: its key, then five int32 (five int16 before version 42).
void SubBlock(SaveArchive& a, int16_t& key, int32_t (&values)[5], bool officerBefore42) {
  Value(a, key);
  if (a.GetVersion() >= save_version::kWideSubBlocks) {
    Values(a, values);
    return;
  }
  if (officerBefore42) Skip<uint16_t>(a);
  for (int32_t& v : values) {
    int16_t narrow = static_cast<int16_t>(v);
    Value(a, narrow);
    v = narrow;
  }
}

// Nine further sub-blocks of streams before version 153, dropped.
void DroppedSubBlocks(SaveArchive& a, bool officerBefore42) {
  if (a.GetVersion() >= save_version::kSubBlocksDropped) return;
  for (int32_t i = 0; i < 9; ++i) {
    int16_t key = 0;
    int32_t values[5] = {};
    SubBlock(a, key, values, officerBefore42);
  }
}

// A pointer kept in a raw block of a record, moved as a table reference.
template <class Stored, class T, size_t N>
void BlockRef(SaveArchive& a, void* block, int32_t i, T* (CWorldDatabase::*table)[N]) {
  T* value = static_cast<T*>(RecordPointerAt(block, i));
  TableRef<Stored>(a, value, table);
  if (a.IsReading()) SetRecordPointerAt(block, i, value);
}

template <class T>
void ClearBits(SaveArchive& a, T& flags, int32_t before, uint32_t bits) {
  if (a.IsReading() && a.GetVersion() < before) flags = static_cast<T>(flags & ~bits);
}

// The serial pair: the save serial (0 for a free record) written, read
// back into both.
void SerialPair(SaveArchive& a, uint32_t& serial, uint32_t& saveSerial) {
  if (!a.IsReading() && serial == 0) saveSerial = 0;
  uint32_t stored = saveSerial;
  Value(a, stored);
  if (a.IsReading()) serial = saveSerial = stored;
}

}  // namespace

// ---- Kind 19 ----

bool title::Serialize(SaveArchive& a) {
  if (a.GetVersion() >= save_version::kKind19HolderFirst) OfficerRef(a, holder);
  if (!a.IsFixedData()) {
    if (a.GetVersion() < save_version::kKind19HolderFirst) OfficerRef(a, holder);
    OfficerRef(a, previous);
  }
  return a.ErrorCount() == 0;
}

bool title::SerializeFixedData(SaveArchive& a) {
  Value(a, id);
  Value(a, grade);
  Value(a, value);
  Value(a, byte2);
  return a.ErrorCount() == 0;
}

// ---- Kind 20 ----

bool kind20::Serialize(SaveArchive& a) {
  if (a.GetVersion() >= save_version::kKind20Holder) {
    ClanRef(a, holder);
    ClanRef(a, granter);
    Date(a, term);
  } else {
    Skip<uint16_t>(a);
    if (!a.IsFixedData()) Skip<uint16_t>(a);
    if (a.IsReading()) {
      holder = granter = nullptr;
      term = GameDate();
    }
  }
  return a.ErrorCount() == 0;
}

bool kind20::SerializeFixedData(SaveArchive& a) {
  Value(a, id);
  Value(a, level);
  Value(a, value);
  Value(a, byte2);
  TableRef<uint8_t>(a, home, &DB::kuni_table);
  TableRef<uint8_t>(a, home_region, &DB::region_table);
  return a.ErrorCount() == 0;
}

// ---- Kind 21 (saves only) ----

bool kind21::Serialize(SaveArchive& a) {
  if (a.IsFixedData()) return a.ErrorCount() == 0;
  const int32_t v = a.GetVersion();
  Date(a, dates[0]);
  if (v >= save_version::kKind21SecondDate) Date(a, dates[1]);
  else if (a.IsReading()) dates[1] = GameDate();
  OfficerRef(a, officer);
  WeakTableRef(a, corps, &DB::gundan_table);
  Value(a, small_u16);
  if (v < save_version::kWideValueB) Skip<int16_t>(a);
  if (v < save_version::kLegacyFieldsDropped) Skip<int16_t>(a);
  if (v >= save_version::kKind21ValueC) {
    Value(a, value_b);
  } else if (v >= save_version::kWideValueB) {
    uint32_t wide = value_b;
    Value(a, wide);
    value_b = wide < 65536 ? static_cast<uint16_t>(wide) : 0xFFFF;
  } else {
    int16_t narrow = static_cast<int16_t>(value_b / 100);
    Value(a, narrow);
    value_b = static_cast<uint16_t>(narrow * 100);
  }
  if (v >= save_version::kKind21ValueC) Value(a, value_c);
  else if (a.IsReading()) value_c = value_b;
  Value(a, value_d);
  if (v >= save_version::kKind21ValueE) Value(a, value_e);
  else if (a.IsReading()) value_e = 0;
  if (v >= save_version::kKind21SmallTail) Value(a, small_tail);
  else if (a.IsReading()) small_tail = 255;
  IntegerLists(a, lists);
  Values(a, values3);
  SubBlock(a, block_key, block, false);
  DroppedSubBlocks(a, false);
  Value(a, flags);
  ClearBits(a, flags, 150, 0x8u);
  ClearBits(a, flags, 193, 0x10u);
  ClearBits(a, flags, 229, 0xC0u);
  return a.ErrorCount() == 0;
}

// ---- Kind 22 (fixed data only) ----

bool kind22::SerializeFixedData(SaveArchive& a) {
  int16_t* flat = &pairs[0][0];  // the three triples, c, then the three pairs
  Value(a, id);
  Value(a, value);
  Value(a, flat[9]);
  Value(a, value_d);
  for (int32_t i = 0; i < 9; ++i) Value(a, flat[i]);
  for (int32_t i = 10; i < 16; ++i) Value(a, flat[i]);
  Value(a, tail);
  return a.ErrorCount() == 0;
}

// ---- Kind 24 (saves only) ----

bool kind24::Serialize(SaveArchive& a) {
  if (a.IsFixedData()) return a.ErrorCount() == 0;
  DistrictRef(a, district);
  ClanRef(a, clans[0]);
  ClanRef(a, clans[1]);
  Value(a, value1);
  Date(a, dates[0]);
  Date(a, dates[1]);
  Value(a, value2);
  return a.ErrorCount() == 0;
}

// ---- Kinds 25 and 26 (fixed data only) ----

bool kind25::SerializeFixedData(SaveArchive& a) {
  Value(a, id);
  Values(a, values);
  return a.ErrorCount() == 0;
}

bool kind26::SerializeFixedData(SaveArchive& a) {
  Value(a, id);
  Values(a, values_a);
  Values(a, values_b);
  return a.ErrorCount() == 0;
}

// ---- Kind 28 (saves only) ----

bool kind28::Serialize(SaveArchive& a) {
  if (a.IsFixedData()) return a.ErrorCount() == 0;
  const int32_t v = a.GetVersion();
  Date(a, date);
  bushou* officer = static_cast<bushou*>(first);
  gundan* corps = static_cast<gundan*>(second);
  OfficerRef(a, officer);
  TableRef<uint16_t>(a, corps, &DB::gundan_table);
  if (a.IsReading()) {
    first = officer;
    second = corps;
  }
  Value(a, value);
  if (v < save_version::kKind28ShortDropped) Skip<int16_t>(a);
  IntegerLists(a, lists);
  SubBlock(a, block_key, block, true);
  DroppedSubBlocks(a, true);
  Value(a, value_c);
  Value(a, value_d);
  Value(a, value_e);
  if (v >= save_version::kKind28ValueF) Value(a, value_f);
  else if (a.IsReading()) value_f = 0;
  if (v < save_version::kLegacyFieldsDropped) Skip<int16_t>(a);
  Value(a, flags);
  ClearBits(a, flags, 151, 0x2u);
  return a.ErrorCount() == 0;
}

// ---- Kind 29 ----

bool kind29::Serialize(SaveArchive& a) {
  if (!a.IsFixedData()) Values(a, save_values);
  return a.ErrorCount() == 0;
}

bool kind29::SerializeFixedData(SaveArchive& a) {
  const int32_t v = a.GetVersion();
  Fixed& f = fixed;
  Value(a, id);
  Value(a, f.b);
  Value(a, f.c);
  Values(a, f.triple);
  Value(a, f.e);
  Value(a, f.f);
  Value(a, f.g);
  Value(a, f.h);
  if (v >= save_version::kKind29I) {
    Value(a, f.i);
    Value(a, f.j);
  } else if (a.IsReading()) {
    f.i = f.j = 10;
  }
  if (v >= save_version::kKind29K) {
    Value(a, f.k);
  } else {
    int16_t narrow = static_cast<int16_t>(f.k / 100);
    Value(a, narrow);
    f.k = narrow * 100;
  }
  Value(a, f.l);
  Value(a, f.m);
  for (auto& group : f.groups) Values(a, group);
  Value(a, f.d);
  if (v >= save_version::kKind29N) {
    Value(a, f.n);
    Value(a, f.o);
  } else if (a.IsReading()) {
    f.n = f.o = -1;
  }
  if (v >= save_version::kKind29Three) Values(a, f.three);
  else if (a.IsReading()) f.three[0] = f.three[1] = f.three[2] = -1;
  if (v >= save_version::kKind29Bytes3) {
    Values(a, f.bytes3);
  } else {
    Skip<uint8_t>(a);
    if (a.IsReading()) f.bytes3[0] = f.bytes3[1] = f.bytes3[2] = 255;
  }
  if (v >= save_version::kKind29P) Value(a, f.p);
  else if (a.IsReading()) f.p = 0;
  if (v >= save_version::kKind29Q) Value(a, f.q);
  else if (a.IsReading()) f.q = 0;
  Value(a, f.flags);
  ClearBits(a, f.flags, 150, 0x1u);
  ClearBits(a, f.flags, 229, 0x20u);
  return a.ErrorCount() == 0;
}

// ---- Kinds 30 and 40 (fixed data only) ----

bool kind30::SerializeFixedData(SaveArchive& a) {
  Value(a, value);
  return a.ErrorCount() == 0;
}

bool kind40::SerializeFixedData(SaveArchive& a) {
  Value(a, value);
  return a.ErrorCount() == 0;
}

// ---- Kind 31 (fixed data only) ----

bool kind31::SerializeFixedData(SaveArchive& a) {
  for (auto& block : blocks) Values(a, block);
  for (senpou*& tactic : tactics) TableRef<uint8_t>(a, tactic, &DB::kind14_table);
  return a.ErrorCount() == 0;
}

// ---- Kind 32: event states ----

bool kind32::Serialize(SaveArchive& a) {
  if (a.GetVersion() >= save_version::kKind32Value2) Value(a, value2);
  else if (a.IsReading()) value2 = 0;
  Value(a, value_g);
  return a.ErrorCount() == 0;
}

bool kind32::SerializeFixedData(SaveArchive& a) {
  const int32_t v = a.GetVersion();
  Value(a, id);
  Value(a, value_b);
  Date(a, date);
  // The clans lie in the first eight pointer places of the byte block.
  const int32_t clans = v >= save_version::kKind32EightClans ? 8 : 3;
  for (int32_t i = 0; i < clans; ++i) BlockRef<uint8_t>(a, bytes, i, &DB::daimyou_table);
  if (a.IsReading()) {
    for (int32_t i = clans; i < 8; ++i) SetRecordPointerAt(bytes, i, nullptr);
  }
  Value(a, value_c);
  for (bushou*& officer : officers) OfficerRef(a, officer);
  if (v >= save_version::kKind32Byte) Value(a, byte);
  else if (a.IsReading()) byte = 255;
  Value(a, flags);
  ClearBits(a, flags, 144, 0x100u);
  return a.ErrorCount() == 0;
}

// ---- Kind 33: policies (fixed data only) ----

bool seisaku::SerializeFixedData(SaveArchive& a) {
  if (a.GetVersion() < save_version::kPolicyShortDropped) Skip<int16_t>(a);
  Value(a, byte0);
  Value(a, id);
  Value(a, bytes[0]);
  if (a.GetVersion() >= save_version::kPolicySecondByte) Value(a, bytes[1]);
  else if (a.IsReading()) bytes[1] = 0;
  for (Level& level : levels) {
    Values(a, level.effect);
    Values(a, level.value);
    Values(a, level.small);
    Values(a, level.pair);
    Value(a, level.last);
  }
  return a.ErrorCount() == 0;
}

// ---- Kind 34: district links ----

bool kind34::Serialize(SaveArchive& a) {
  Value(a, value_c);
  Value(a, flags);
  return a.ErrorCount() == 0;
}

bool kind34::SerializeFixedData(SaveArchive& a) {
  DistrictRef(a, ends[0]);
  DistrictRef(a, ends[1]);
  Value(a, value_a);
  Value(a, value_b);
  return a.ErrorCount() == 0;
}

// ---- Kind 35: unit groups (saves only) ----

bool kind35::Serialize(SaveArchive& a) {
  Values(a, values);
  WeakTableRefList(a, sides[0], &DB::unit_table);
  WeakTableRefList(a, sides[1], &DB::unit_table);
  DistrictRef(a, district);
  SerialPair(a, serial, save_serial);
  if (!a.IsFixedData()) {
    if (a.GetVersion() >= save_version::kKind35Flags) Value(a, flags);
    else if (a.IsReading()) flags = 0;
    ClearBits(a, flags, 206, 0x2u);
  }
  if (a.IsReading()) {
    for (auto& side : sides) {
      for (WeakRef<unit>& ref : side) {
        if (IsValidPtr(ref.object)) {
          ref.object->group.object = this;
          ref.object->group.serial = serial;
        }
      }
    }
  }
  return a.ErrorCount() == 0;
}

// ---- Kind 36: settlements (fixed data only) ----

bool settlement::SerializeFixedData(SaveArchive& a) {
  const int32_t v = a.GetVersion();
  const bool reading = a.IsReading();
  Value(a, type);
  if (v >= save_version::kSettlementValueB) Value(a, value_b);
  else if (reading) value_b = 0;
  if (v < save_version::kSettlementOldFieldsDropped) {
    Skip<int16_t>(a);
    Skip<int32_t>(a);
  }
  Value(a, value_g);
  if (v < save_version::kSettlementOldFieldsDropped) SkipN<uint8_t>(a, 2);
  Values(a, two_bytes);
  Values(a, two_values);
  if (v >= save_version::kSettlementState) Value(a, state);
  else if (reading) state = 0;
  ClearBits(a, state, 142, 0x2u);
  if (v >= save_version::kSettlementValueC) {
    Value(a, value_c);
    Value(a, value_d);
    Value(a, value_e);
  } else if (reading) {
    value_c = 1000;
    value_d = 10;
    value_e = 30;
  }
  if (v >= save_version::kSettlementValueF) Value(a, value_f);
  else if (reading) value_f = 255;
  return a.ErrorCount() == 0;
}

// ---- Kind 37: facilities ----

bool facility::Serialize(SaveArchive& a) {
  if (a.GetVersion() >= save_version::kFacilityValueF) Value(a, value_f);
  else if (a.IsReading()) value_f = 0;
  return a.ErrorCount() == 0;
}

bool facility::SerializeFixedData(SaveArchive& a) {
  const int32_t v = a.GetVersion();
  const bool reading = a.IsReading();
  Value(a, id);
  Values(a, values3);
  if (v >= save_version::kFacilityValueBlocks) {
    Values(a, values15);
  } else {
    for (int32_t i : {0, 6, 12}) Value(a, values15[i]);
  }
  if (v < save_version::kFacilityOldBytesDropped) Skip<uint8_t>(a);
  if (v >= save_version::kFacilityValueBlocks) {
    Values(a, values_a);
    Values(a, values_b);
    if (v >= save_version::kFacilityValuesC) {
      Values(a, values_c);
    } else {
      for (int32_t& c : values_c) {
        uint8_t small = static_cast<uint8_t>(c / 100);
        Value(a, small);
        c = small * 100;
      }
    }
  } else {
    int16_t one_a = values_a[0];
    int32_t one_b = values_b[0];
    uint8_t one_c = static_cast<uint8_t>(values_c[0] / 100);
    Value(a, one_a);
    Value(a, one_b);
    Value(a, one_c);
    if (reading) {
      for (int32_t i = 0; i < 5; ++i) values_a[i] = one_a, values_b[i] = one_b, values_c[i] = one_c * 100;
    }
  }
  if (v < save_version::kFacilityOldBytesDropped) Skip<uint8_t>(a);
  Value(a, value_b);
  if (v >= save_version::kFacilityValueBlocks) {
    Value(a, value_d);
    Values(a, values_d);
    Value(a, value_e);
  } else {
    SkipN<uint8_t>(a, 2);
    if (reading) {
      value_d = 255;
      std::memset(values_d, 0, sizeof values_d);
      value_e = 0;
    }
  }
  if (v < save_version::kFacilityValuesC) Skip<int16_t>(a);
  if (v < save_version::kFacilityOldBytesDropped) SkipN<uint8_t>(a, 2);
  Value(a, base_level);
  if (v < save_version::kFacilityOldBytesDropped) Skip<uint8_t>(a);
  if (v >= save_version::kFacilityIndex) {
    Value(a, index);
  } else if (reading) {
    index = static_cast<uint8_t>(TablePosition<uint16_t>(&DB::facility_table, this));
  }
  Value(a, flags);
  ClearBits(a, flags, 193, 0xFu);
  // The stream has no room for the mark that makes the record valid: a
  // record the fixed data fills with a type id is one in play.
  if (reading) first = static_cast<uint16_t>(id) < kCapacity ? 1 : 0;
  return a.ErrorCount() == 0;
}

// ---- Kind 38: status ranks (fixed data only) ----

bool mibun::SerializeFixedData(SaveArchive& a) {
  Value(a, id);
  if (a.GetVersion() >= save_version::kRankMeritThreshold) {
    Value(a, merit_threshold);
  } else {
    int16_t narrow = static_cast<int16_t>(merit_threshold);
    Value(a, narrow);
    merit_threshold = narrow;
  }
  Value(a, max_fiefs);
  if (a.GetVersion() >= save_version::kRankFlags) Value(a, flags);
  else if (a.IsReading()) flags = 0;
  int16_t d = static_cast<int16_t>(command_range);
  Value(a, d);
  if (a.IsReading()) command_range = d;
  return a.ErrorCount() == 0;
}

// ---- Kind 39: fief-task types (fixed data only) ----

bool district_action::SerializeFixedData(SaveArchive& a) {
  const int32_t v = a.GetVersion();
  Value(a, scope);
  Value(a, grouping_key);
  if (v < save_version::kDistrictActionOldFieldsDropped) Skip<int16_t>(a);
  Value(a, growth_ability);
  Value(a, byte1);
  if (v < save_version::kDistrictActionOldFieldsDropped) SkipN<int16_t>(a, 3);
  Value(a, merit_argument);
  Value(a, offer_flags);
  Value(a, growth_amount);
  Value(a, duration_argument);
  Value(a, byte3);
  if (v < save_version::kDistrictActionOldFieldsDropped) Skip<int16_t>(a);
  if (v >= save_version::kDistrictActionBytesA) {
    Values(a, bytes_a);
    Values(a, bytes_b);
  } else if (a.IsReading()) {
    std::memset(bytes_a, 0xFF, sizeof bytes_a);
    std::memset(bytes_b, 0xFF, sizeof bytes_b);
  }
  Value(a, value2);
  return a.ErrorCount() == 0;
}

// ---- Kind 41 (fixed data only) ----

bool kind41::SerializeFixedData(SaveArchive& a) {
  const int32_t v = a.GetVersion();
  const bool reading = a.IsReading();
  Values(a, values_a);
  if (v >= save_version::kKind41ValuesB) Values(a, values_b);
  else if (reading) std::fill(std::begin(values_b), std::end(values_b), 1);
  if (v >= save_version::kKind41ValuesC) {
    Values(a, values_c);
  } else if (v >= save_version::kKind41NarrowValuesC) {
    for (int32_t& c : values_c) {
      int16_t narrow = static_cast<int16_t>(c / 100);
      Value(a, narrow);
      if (narrow >= 0) c = narrow * 100;
    }
  } else if (reading) {
    std::fill(std::begin(values_c), std::end(values_c), 3000);
  }
  if (v >= save_version::kKind41Five) Values(a, five);
  else if (reading) std::fill(std::begin(five), std::end(five), uint8_t{1});
  return a.ErrorCount() == 0;
}

// ---- Kind 42: traits ----

bool tokusei::SerializeFixedData(SaveArchive& a) {
  const int32_t v = a.GetVersion();
  const bool reading = a.IsReading();
  int16_t narrow = static_cast<int16_t>(id);
  Value(a, narrow);
  if (reading) id = narrow;
  Values(a, six);
  if (v >= save_version::kTraitBytesWhole) {
    Values(a, bytes2);
  } else if (v >= save_version::kTraitBytes) {
    for (int32_t i = 0; i < 4; ++i) Value(a, bytes2[i]);
    bytes2[4] = bytes2[3];
  } else {
    uint8_t nine[9] = {};
    std::memcpy(nine, bytes2, sizeof bytes2);
    Values(a, nine);
    if (reading) std::memcpy(bytes2, nine, sizeof bytes2);
  }
  if (v >= save_version::kTraitBytes) {
    uint8_t g = static_cast<uint8_t>(level);
    Value(a, g);
    if (reading) level = static_cast<int8_t>(g);
  } else {
    Skip<uint8_t>(a);
    if (reading) level = 5;
  }
  if (v >= save_version::kTraitOfficer) OfficerRef(a, officer);
  else if (reading) officer = nullptr;
  uint16_t flags = static_cast<uint16_t>(value);
  Value(a, flags);
  ClearBits(a, flags, 160, 0x1u);
  ClearBits(a, flags, 163, 0x3FCu);
  if (reading) value = static_cast<int16_t>(flags);
  if (v >= save_version::kTraitTextIndex) Value(a, text_index);
  else if (reading) text_index = 0;
  return a.ErrorCount() == 0;
}

bool tokusei::Serialize(SaveArchive& a) {
  if (a.GetVersion() < save_version::kTraitDownloadableData) return a.ErrorCount() == 0;
  const int32_t position = TablePosition<uint16_t>(&DB::tokusei_table, this);
  // Trait 184 always carries flag bit 3 and bit 0 of its last value: set
  // before writing and after reading, so the stream holds them too.
  auto mark = [&] {
    if (position != 184) return;
    value = static_cast<int16_t>(value | 0x8);
    text_index |= 1;
  };
  if (!a.IsReading()) mark();
  // The downloadable traits carry their fixed data in the save.
  if (!a.IsFixedData() && position >= 180 && position <= 254) SerializeFixedData(a);
  if (a.IsReading()) mark();
  return a.ErrorCount() == 0;
}

// ---- Kind 43: officer remarks (fixed data only) ----

bool kind43::SerializeFixedData(SaveArchive& a) {
  for (int32_t i = 0; i < 5; ++i) BlockRef<uint16_t>(a, zeroes, i, &DB::bushou_table);
  Value(a, key);
  if (a.GetVersion() >= save_version::kKind43GroupKeys) {
    Values(a, group_keys);
    for (auto& group : group_values) Values(a, group);
  } else if (a.IsReading()) {
    for (int32_t g = 0; g < 3; ++g) {
      group_keys[g] = -1;
      for (int32_t& value : group_values[g]) value = -1;
    }
  }
  Value(a, tail);
  return a.ErrorCount() == 0;
}

// ---- Kind 44: tendencies (fixed data only) ----

bool tendency::SerializeFixedData(SaveArchive& a) {
  Value(a, id);
  Value(a, bonus);
  Value(a, settlement_kind);
  Value(a, value_d);
  Value(a, value_e);
  return a.ErrorCount() == 0;
}

// ---- Kind 45: lord's-order types (fixed data only) ----

bool lords_order::SerializeFixedData(SaveArchive& a) {
  const int32_t v = a.GetVersion();
  const bool reading = a.IsReading();
  if (v == save_version::kLordsOrderOldByteFirst || v == save_version::kLordsOrderOldByteLast) Skip<uint8_t>(a);
  Value(a, id);
  Value(a, auto_flag);
  Value(a, value1);
  Values(a, two_bytes);
  Value(a, mode);
  Value(a, byte2);
  Value(a, value2);
  Values(a, abilities);
  Values(a, three);
  Value(a, group);
  if (v >= save_version::kLordsOrderValueH) {
    Value(a, value_h);
    Value(a, value_i);
  } else if (reading) {
    value_h = 0;
    value_i = 100;
  }
  if (v >= save_version::kLordsOrderValueJ) {
    Value(a, value_j);
    Value(a, tail);
  } else if (reading) {
    value_j = 0;
    tail = 255;
  }
  return a.ErrorCount() == 0;
}

// ---- Kinds 46 and 47 (fixed data only) ----

bool kind46::SerializeFixedData(SaveArchive& a) {
  for (void*& ref : refs) {
    kind29* record = static_cast<kind29*>(ref);
    TableRef<uint16_t>(a, record, &DB::kind29_table);
    if (a.IsReading()) ref = record;
  }
  Value(a, value_a);
  Values(a, two_bytes);
  if (a.GetVersion() >= save_version::kKind46TwoValues) Values(a, two_values);
  else if (a.IsReading()) two_values[0] = two_values[1] = -1;
  for (bushou*& officer : officers) OfficerRef(a, officer);
  Values(a, bytes_a);
  Values(a, bytes_b);
  Values(a, three);
  return a.ErrorCount() == 0;
}

bool kind47::SerializeFixedData(SaveArchive& a) {
  bushou* officer = static_cast<bushou*>(refs[0]);
  daimyou* clan = static_cast<daimyou*>(refs[1]);
  OfficerRef(a, officer);
  ClanRef(a, clan);
  if (a.IsReading()) {
    refs[0] = officer;
    refs[1] = clan;
  }
  Value(a, value_a);
  Value(a, bytes[0]);
  Value(a, value);
  Value(a, tail);
  return a.ErrorCount() == 0;
}
