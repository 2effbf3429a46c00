#include "game/rules/value_formulas.h"

#include "game/data/database/script_params.h"
#include "game/data/records/daimyou.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/unit.h"
#include "game/rules/record_accessors.h"

int32_t GradeValue(const CWorldObject* a, const CWorldObject* b, int32_t value) {
  if (!IsValidPtr(a) || !IsValidPtr(b)) return -1;
  if (value >= GetScriptParam(909)) return 3;
  if (value >= GetScriptParam(908)) return 2;
  return value >= GetScriptParam(907) ? 1 : 0;
}

int32_t GetMarchSpeedBase(const daimyou* clan) {
  return GetScriptParam2(14, 0, IsValidPtr(clan) ? GetPolicyEffect(clan, 20, nullptr) : 0);
}

int32_t GetMarchSpeedBase(const unit* army) {
  if (!IsValidPtr(army)) return 0;
  return GetMarchSpeedBase(GetOwnerClan(army));
}
