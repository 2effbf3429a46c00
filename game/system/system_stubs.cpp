// The system services that are not built yet: each gives its "none"
// answer and reports itself once.

#include "game/system/game_options.h"
#include "game/system/play_records.h"
#include "platform/core/not_built_yet.h"

int32_t SystemData::GetLifespanMode() const {
  NOT_BUILT_YET("system/SystemData::GetLifespanMode");
  return 0;
}

bool PlayRecordData::CheckMonthlyRecord(int32_t, int32_t, int32_t) {
  NOT_BUILT_YET("system/PlayRecordData::CheckMonthlyRecord");
  return false;
}

void PlayRecordData::CountClanDestroyed() { NOT_BUILT_YET("system/PlayRecords::CountClanDestroyed"); }

void PlayRecordData::AddCounter(int32_t) { NOT_BUILT_YET("system/PlayRecordData::AddCounter"); }

void PlayRecordData::MarkMovieSeen(int32_t, int32_t) { NOT_BUILT_YET("system/PlayRecordData::MarkMovieSeen"); }

void PlayRecordData::SyncAchievements() { NOT_BUILT_YET("system/PlayRecordData::SyncAchievements"); }
void UnlockAchievementN(int32_t, int32_t, int32_t, int32_t) { NOT_BUILT_YET("system/UnlockAchievementN"); }
