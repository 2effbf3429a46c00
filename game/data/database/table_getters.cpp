#include "game/data/database/table_getters.h"

#include "game/data/database/type_tables.h"

namespace {

constexpr CWorldDatabase::IndexRange kRanges[6] = {
    {0, 2400}, {2400, 2780}, {2780, 2980}, {2980, 4863}, {4863, 5133}, {5133, 6133},
};

}  // namespace

kind32* FindEventState(const CWorldDatabase& w, int32_t id) {
  const auto wanted = static_cast<int16_t>(id);
  for (int32_t i = 0; i < kind32::kCapacity; ++i) {
    kind32* record = w.kind32_table[i];
    if (record != nullptr && record->id == wanted) return record;
  }
  return nullptr;
}

bushou* const* BushouRangeBegin(const CWorldDatabase& w, int32_t range) { return w.bushou_table + kRanges[range].first; }
bushou* const* BushouRangeEnd(const CWorldDatabase& w, int32_t range) { return w.bushou_table + kRanges[range].end; }

bushou* const* BushouSubRangeBegin(const CWorldDatabase& w, int32_t subRange) {
  return w.bushou_table + CWorldDatabase::kOfficerCategories[subRange].first;
}
bushou* const* BushouSubRangeEnd(const CWorldDatabase& w, int32_t subRange) {
  return w.bushou_table + CWorldDatabase::kOfficerCategories[subRange].end;
}
