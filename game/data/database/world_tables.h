#pragma once
// The record tables of the world database, listed once. Each row names
//   the record class, the database member holding its pointer table, the
//   lookup (CWorldDatabase::Get<lookup>), the capacity, and how the table
//   lives: kRecords (a table of fixed records), kPool (records handed out
//   and taken back; the tear-down skips their release hook), and what a
//   new game does to it: kReset (ClearRecords resets each record),
//   kResetConstructed (back to the constructed values), kResetWithLists
//   (ResetWorld resets them before it empties the header lists) or kKept
//   (the fixed data read for every game fills them again).
// The rows run in the order the tables are built and torn down. Users
// expand ZORA26_WORLD_TABLES(X) with their own X(Type, table, Lookup,
// capacity, life, reset); the duty pool, the play data and the log store
// are single objects and kept apart.

#include <cstdint>

// clang-format off
#define ZORA26_WORLD_TABLES(X)                                                   \
  X(RecordKind9,     kind9_table,           Kind9,          28,   kRecords, kReset)            \
  X(bushou,          bushou_table,          Bushou,         6133, kRecords, kReset)            \
  X(castle,          castle_table,          Castle,         350,  kRecords, kReset)            \
  X(RecordKind8,     kind8_table,           Kind8,          30,   kRecords, kReset)            \
  X(daimyou,         daimyou_table,         Daimyou,        148,  kRecords, kResetConstructed) \
  X(gundan,          gundan_table,          Gundan,         350,  kPool,    kReset)            \
  X(kahou,           kind10_table,          Kind10,         200,  kRecords, kReset)            \
  X(kuni,            kuni_table,            Kuni,           72,   kRecords, kReset)            \
  X(region,          region_table,          Region,         12,   kRecords, kReset)            \
  X(senpou,          kind14_table,          Kind14,         241,  kRecords, kReset)            \
  X(kind13,          kind13_table,          Kind13,         149,  kRecords, kReset)            \
  X(unit,            unit_table,            Unit,           700,  kPool,    kReset)            \
  X(province,        province_table,        Province,       1883, kRecords, kReset)            \
  X(gaikou_relation, relation_table,        Relation,       1500, kRecords, kResetWithLists)   \
  X(kind17,          kind17_table,          Kind17,         1000, kRecords, kReset)            \
  X(kind18,          kind18_table,          Kind18,         20,   kRecords, kKept)             \
  X(title,          kind19_table,          Kind19,         500,  kRecords, kReset)            \
  X(kind20,          kind20_table,          Kind20,         500,  kRecords, kKept)             \
  X(kind21,          kind21_table,          Kind21,         800,  kRecords, kReset)            \
  X(kind22,          kind22_table,          Kind22,         100,  kRecords, kReset)            \
  X(tribe,           tribe_table,           Tribe,          350,  kRecords, kReset)            \
  X(kind24,          kind24_table,          Kind24,         30,   kRecords, kKept)             \
  X(kind25,          kind25_table,          Kind25,         4,    kRecords, kReset)            \
  X(kind26,          kind26_table,          Kind26,         15,   kRecords, kReset)            \
  X(battlefield,     battlefield_table,     Battlefield,    30,   kRecords, kKept)             \
  X(kind28,          kind28_table,          Kind28,         100,  kRecords, kReset)            \
  X(kind29,          kind29_table,          Kind29,         500,  kRecords, kReset)            \
  X(kind30,          kind30_table,          Kind30,         32,   kRecords, kReset)            \
  X(kind31,          kind31_table,          Kind31,         5,    kRecords, kReset)            \
  X(kind32,          kind32_table,          Kind32,         1000, kRecords, kReset)            \
  X(seisaku,         seisaku_table,         Seisaku,        50,   kRecords, kReset)            \
  X(kind34,          kind34_table,          Kind34,         5000, kRecords, kReset)            \
  X(kind35,          kind35_table,          Kind35,         350,  kPool,    kReset)            \
  X(settlement,      settlement_table,      Settlement,     100,  kRecords, kKept)             \
  X(facility,        facility_table,        Facility,       50,   kRecords, kKept)             \
  X(mibun,           mibun_table,           Mibun,          8,    kRecords, kKept)             \
  X(district_action, district_action_table, DistrictAction, 50,   kRecords, kKept)             \
  X(kind40,          kind40_table,          Kind40,         2400, kRecords, kKept)             \
  X(kind41,          kind41_table,          Kind41,         20,   kRecords, kKept)             \
  X(tokusei,         tokusei_table,         Tokusei,        255,  kRecords, kKept)             \
  X(kind43,          kind43_table,          Kind43,         1000, kRecords, kKept)             \
  X(tendency,        tendency_table,        Tendency,       20,   kRecords, kKept)             \
  X(lords_order,     lords_order_table,     LordsOrder,     50,   kRecords, kKept)             \
  X(kind46,          kind46_table,          Kind46,         100,  kRecords, kKept)             \
  X(kind47,          kind47_table,          Kind47,         100,  kRecords, kKept)
// clang-format on

namespace world_tables {
enum TableLife { kRecords, kPool };
enum TableReset { kReset, kResetConstructed, kResetWithLists, kKept };
}  // namespace world_tables

#define ZORA26_DECLARE_RECORD_CLASS(Type, table, Lookup, capacity, life, reset) class Type;
ZORA26_WORLD_TABLES(ZORA26_DECLARE_RECORD_CLASS)
#undef ZORA26_DECLARE_RECORD_CLASS
