#pragma once
// The bounded getters of the world tables under the names the rules use,
// the officer index ranges, and the search of an event state by id. Every
// getter compares the index unsigned with the table's capacity: outside it
// answers null, inside it always answers the record (in use or not).

#include <cstdint>

#include "game/data/database/world_database.h"

// Treasures (kind 10), tactics (kind 14), district groups (kind 8),
// clan relations, army groups (kind 35), fief-task types (district
// actions, kind 39) and event states (kind 32).
inline kahou* GetKahou(const CWorldDatabase& w, int32_t i) { return w.GetKind10(i); }
inline senpou* GetSenpou(const CWorldDatabase& w, int32_t i) { return w.GetKind14(i); }
inline RecordKind8* GetDistrictGroup(const CWorldDatabase& w, int32_t i) { return w.GetKind8(i); }
inline gaikou_relation* GetGaikouRelation(const CWorldDatabase& w, int32_t i) { return w.GetRelation(i); }
inline kind35* GetUnitGroup(const CWorldDatabase& w, int32_t i) { return w.GetKind35(i); }
inline district_action* GetFiefTaskType(const CWorldDatabase& w, int32_t i) { return w.GetDistrictAction(i); }
inline kind32* GetEventState(const CWorldDatabase& w, int32_t i) { return w.GetKind32(i); }

// The first event state (in table order) whose 16-bit id equals the id cut
// to 16 bits; null when none does.
kind32* FindEventState(const CWorldDatabase& w, int32_t id);

// Officer ranges 0-5 (0-2399, 2400-2779, 2780-2979, 2980-4862, 4863-5132,
// 5133-6132) and sub-ranges 0-9 as half-open runs of the officer pointer
// table. The numbers are not checked: callers pass constants.
bushou* const* BushouRangeBegin(const CWorldDatabase& w, int32_t range);
bushou* const* BushouRangeEnd(const CWorldDatabase& w, int32_t range);
bushou* const* BushouSubRangeBegin(const CWorldDatabase& w, int32_t subRange);
bushou* const* BushouSubRangeEnd(const CWorldDatabase& w, int32_t subRange);
