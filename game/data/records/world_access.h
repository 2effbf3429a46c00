#pragma once
// The world's play data and today's date, as the record rules read them;
// null (day count 0) before a world or a game exists.

#include <cstdint>

#include "game/data/database/world_database.h"
#include "game/data/records/game_date.h"
#include "game/data/records/play_data.h"

inline play_data* CurrentPlayData() {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->play_data : nullptr;
}

// Today's date; null without play data.
inline const GameDate* Today() {
  const play_data* p = CurrentPlayData();
  return p != nullptr ? &p->current_date : nullptr;
}

// Today's day count; 0 without play data.
inline int32_t TodayDays() {
  const GameDate* today = Today();
  return today != nullptr ? DateToDays(*today) : 0;
}

// Days from today to the date, counted month by month as the relation
// timers count them: ((year - now.year) x 12 + month - now.month) x 30 +
// day - now.day.
inline int32_t DaysFromToday(const GameDate& date) {
  const GameDate* now = Today();
  if (now == nullptr) return 0;
  return ((date.year - now->year) * 12 + date.month - now->month) * 30 + date.day - now->day;
}
