#pragma once
// The play-data record: the one record of the world database that describes
// the running game (its clock, counters and seed). Only the fields read so
// far are declared here; the record grows with the game database.

#include <cstdint>

class play_data {
 public:
  // Days elapsed: raised by one at every change of game day.
  int32_t dayCount = 0;
  // Ten-day periods begun: raised when a new day is the 1st, 11th or 21st.
  int32_t tenDayCount = 0;
  // The game's random base: the low 16 bits of the random seed chosen when
  // the game was started.
  uint32_t randomBase = 0;
};
