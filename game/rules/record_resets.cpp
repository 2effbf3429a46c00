#include "game/rules/record_resets.h"

#include <cstring>

#include "game/data/database/world_database.h"
#include "game/data/records/game_date.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/rules_fields.h"

void InitHistoryRecord(const ObjectRef& key, uint8_t (&body)[kHistoryBodyBytes], GameDate& date) {
  std::memset(body, 0, sizeof body);
  if (key.Kind() != ObjectRefKindId::Province) return;
  const province* district = key.GetProvince();
  const CWorldDatabase* world = GetWorldDatabase();
  if (district == nullptr || world == nullptr || world->play_data == nullptr) return;
  date.FromDays(DateToDays(world->play_data->current_date) - ProvinceAgeByte(*district));
}
