#include "game/app/province_slot_pick.h"

#include "game/app/clock_pause.h"
#include "game/base/random.h"
#include "game/data/database/clock_data_steps.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/province.h"
#include "game/rules/clock_world_steps.h"

std::vector<int32_t> ProvinceSlotCandidates(const province* district) {
  std::vector<int32_t> kept;
  if (district == nullptr || !district->IsValid()) return kept;
  int32_t best = -1;
  for (int32_t slot = 0; slot < province::kSlots; ++slot) {
    const settlement* record = district->GetSlot(slot);
    if (record == nullptr || !record->IsValid() || (record->type != 0 && record->type != 5)) continue;
    const int32_t level = district->GetSlotLevel(slot);
    if (level > best) {
      best = level;
      kept.clear();
    }
    if (level == best) kept.push_back(slot);
  }
  return kept;
}

bool IsReleasedAssignmentKind(int32_t kind) { return kind == 0 || kind == 6 || kind == 8 || kind == 20; }

void PickProvinceSlot(province* district, int32_t argument) {
  if (district == nullptr || !district->IsValid()) return;
  const std::vector<int32_t> kept = ProvinceSlotCandidates(district);
  if (!kept.empty()) {
    const int32_t count = static_cast<int32_t>(kept.size());
    const int32_t draw = RandomFromKeys(count, 1, district->GetIndex(), 0, 0, 0);
    // A draw outside the range would index past the list: take none then.
    if (draw >= 0 && draw < count) ProvinceSlotAction(district, kept[draw], argument, 0);
  }
  for (int32_t assignment = 0; assignment < 3; ++assignment) {
    if (IsReleasedAssignmentKind(district->GetTaskType(assignment))) {
      ProvinceAssignmentRelease(district, assignment, 0);
    }
  }
  ProvinceRecompute(district);
}
