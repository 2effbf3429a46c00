#include "game/system/system_start_steps.h"

#include <atomic>

#include "platform/core/not_built_yet.h"

namespace {
std::atomic<int32_t> g_timeSpeed{0};
}

void FixUpSystemOptions() { NOT_BUILT_YET("system/SystemData::FixUpOptions"); }
void RefreshMessageTables() { NOT_BUILT_YET("system/RefreshMessageTables"); }
void FinishMessageTables() { NOT_BUILT_YET("system/FinishMessageTables"); }
void InitAchievements() { NOT_BUILT_YET("system/InitAchievements"); }
void PlayRecordsStartUp() { NOT_BUILT_YET("system/PlayRecordData::StartUp"); }
int32_t GetTimeSpeedSetting() { return g_timeSpeed.load(); }
void SetTimeSpeedSetting(int32_t speed) { g_timeSpeed.store(speed); }
