#pragma once
// The calendar of the strategy layer: 12 months of 30 days, 24 hours a day,
// no weekdays and no leap days. Intervals are differences of day counts or
// of hour stamps.

#include <cstdint>

class SaveArchive;

struct GameDate {
  int16_t year = 0;   // 1400-1700 for a set date, 0 in the empty date
  int8_t month = 1;   // 1-12 (signed in arithmetic)
  int8_t day = 1;     // 1-30
  uint8_t hour = 0;   // 0-23
  uint8_t spare = 0;  // never copied by assignment, never stored

  // The empty date: year 0, January 1, hour 0.
  GameDate() = default;
  // A month or day of 0 becomes 1.
  GameDate(int32_t year, int32_t month, int32_t day, int32_t hour);
  GameDate(const GameDate& other) : year(other.year), month(other.month), day(other.day), hour(other.hour) {}
  // Copies year, month, day and hour; the spare byte stays.
  GameDate& operator=(const GameDate& other) {
    year = other.year;
    month = other.month;
    day = other.day;
    hour = other.hour;
    return *this;
  }

  // year x 8640 + month x 720 + day x 24 + hour.
  int32_t HourOrdinal() const { return year * 8640 + month * 720 + day * 24 + hour; }

  bool operator==(const GameDate& other) const { return HourOrdinal() == other.HourOrdinal(); }
  bool operator!=(const GameDate& other) const { return HourOrdinal() != other.HourOrdinal(); }
  bool operator<(const GameDate& other) const { return HourOrdinal() < other.HourOrdinal(); }
  bool operator>(const GameDate& other) const { return HourOrdinal() > other.HourOrdinal(); }
  bool operator>=(const GameDate& other) const { return HourOrdinal() >= other.HourOrdinal(); }

  // Sets the date from a day count; the hour becomes 0.
  void FromDays(int32_t days);
  // Sets the date from an hour stamp (year x 8640 + (month - 1) x 720 +
  // (day - 1) x 24 + hour).
  void FromHours(int32_t hours);
  // Back to the empty date.
  void Clear() { *this = GameDate(); }

  // Five bytes: year (16 bits), month, day, hour. True while the archive
  // has counted no error.
  bool Serialize(SaveArchive& archive);
};

// year x 360 + month x 30 + day - 31; the empty date gives 0.
int32_t DateToDays(const GameDate& date);
// The hour stamp of a date: DateToDays x 24 + hour.
int32_t DateToHours(const GameDate& date);
// 1400-1700, month 1-12, day 1-30, hour 0-23; the empty date never is.
bool IsValidDate(const GameDate& date);
bool IsEmptyDate(const GameDate& date);
