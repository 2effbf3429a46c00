#pragma once
// Small helpers of the world records: a ten-entry dated memory, the count
// of special villages, and program-wide switches the rules set.

#include <cstdint>

#include "game/data/game_date.h"

class bushou;
class province;

// Ten keys (0-254; 255 or more marks an empty entry) with the date each
// was last recorded.
struct DatedMemory10 {
  struct Entry {
    uint16_t key = 255;
    GameDate date;
  };
  Entry entries[10];

  // The key's date becomes the current date; a new key takes the first
  // empty entry, else the oldest one (the first of equal ones). Keys above
  // 254 are ignored.
  void Record(int32_t key);
};

// Raises the owning clan's counter of a special settlement kind (2, 3, 4,
// 9, 11, 12) when the district's slot holds a done village of it.
void CountSpecialVillage(province* district, int32_t slot);

// The play data's player officer, when a play-data record exists.
void SetPlayerOfficerIfAny(bushou* officer);

// Set when the timed-event check found a change.
void MarkTimedEventsChanged();
int32_t TimedEventsChanged();

// While non-zero, face display option 42 does not remap face images.
void SetFaceRemapOff(int32_t value);
int32_t IsFaceRemapOff();
