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
  // The two command-screen flags, tested together; the phase manager sets
  // the first when an in-game or command scene becomes the screen root.
  int32_t commandScreenFlags[2] = {0, 0};
  // Cancels the in-game start delay when set.
  int32_t startDelayBlocker = 0;

  bool CommandScreenFlagsClear() const { return commandScreenFlags[0] == 0 && commandScreenFlags[1] == 0; }
  int32_t GetBlockFlag() const { return startDelayBlocker; }
};
