#include "game/data/records/game_date.h"

#include "game/base/save_archive.h"

GameDate::GameDate(int32_t y, int32_t m, int32_t d, int32_t h)
    : year(static_cast<int16_t>(y)),
      month(static_cast<int8_t>(m == 0 ? 1 : m)),
      day(static_cast<int8_t>(d == 0 ? 1 : d)),
      hour(static_cast<uint8_t>(h)) {}

void GameDate::FromDays(int32_t days) {
  year = static_cast<int16_t>(days / 360);
  int32_t rest = days - year * 360;
  if (rest < 0) rest = 0;
  month = static_cast<int8_t>(rest / 30 + 1);
  int32_t d = rest - (month - 1) * 30 + 1;
  day = static_cast<int8_t>(d < 1 ? 1 : d);
  hour = 0;
}

void GameDate::FromHours(int32_t hours) {
  year = static_cast<int16_t>(hours / 8640);
  int32_t rest = hours - year * 8640;
  if (rest < 0) rest = 0;
  month = static_cast<int8_t>(rest / 720 + 1);
  int32_t inMonth = rest - (month - 1) * 720;
  if (inMonth < 0) inMonth = 0;
  day = static_cast<int8_t>(inMonth / 24 + 1);
  hour = static_cast<uint8_t>(inMonth % 24);
}

bool GameDate::Serialize(SaveArchive& archive) {
  archive.Serialize(&year, 2);
  archive.Serialize(&month, 1);
  archive.Serialize(&day, 1);
  archive.Serialize(&hour, 1);
  return archive.ErrorCount() == 0;
}

int32_t DateToDays(const GameDate& date) { return date.year * 360 + date.month * 30 + date.day - 31; }

int32_t DateToHours(const GameDate& date) { return DateToDays(date) * 24 + date.hour; }

bool IsEmptyDate(const GameDate& date) {
  return date.year == 0 && date.month == 1 && date.day == 1 && date.hour == 0;
}

bool IsValidDate(const GameDate& date) {
  if (IsEmptyDate(date)) return false;
  return date.year >= 1400 && date.year <= 1700 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
         date.day <= 30 && date.hour <= 23;
}
