#include "game/data/database/province_names.h"

#include "game/data/database/world_database.h"
#include "game/data/records/castle.h"
#include "game/data/records/province.h"
#include "platform/core/not_built_yet.h"

namespace {
province* ProvinceAt(int32_t index) {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetProvince(index) : nullptr;
}
}  // namespace

int32_t GetProvinceCastleIndex(int32_t index) {
  const province* p = ProvinceAt(index);
  const castle* here = p != nullptr ? p->castle_here : nullptr;
  return IsValidPtr(here) ? here->GetIndex() : -1;
}

const char16_t* GetProvinceDisplayName(int32_t index) {
  const province* p = ProvinceAt(index);
  return p != nullptr ? p->GetName() : EmptyName();
}

const char16_t* GetProvinceNameReading(int32_t) {
  NOT_BUILT_YET("data/province::GetNameReading");
  return EmptyName();
}
