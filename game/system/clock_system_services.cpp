// The system services' answers to the game clock that wait for the play
// data's rules: the lifespan override and the monthly play record.

#include "game/system/game_options.h"
#include "game/system/play_records.h"
#include "platform/core/not_built_yet.h"

int32_t SystemData::GetLifespanMode() const {
  NOT_BUILT_YET("SystemData::GetLifespanMode");
  return 0;
}

bool PlayRecordData::CheckMonthlyRecord(int32_t, int32_t, int32_t) {
  NOT_BUILT_YET("PlayRecordData::CheckMonthlyRecord");
  return false;
}

void PlayRecordData::MarkMovieSeen(int32_t, int32_t) { NOT_BUILT_YET("PlayRecordData::MarkMovieSeen"); }
