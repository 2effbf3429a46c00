#pragma once
// Steps of the system services that the application's start-up and its
// managers run, and the time-speed setting the clock reads.

#include <cstdint>

// Post-load fix-up of the current options (once, after the system file).
void FixUpSystemOptions();
// The step run after the message tables are loaded, and the one run last
// by the managers' start-up.
void RefreshMessageTables();
void FinishMessageTables();
// The achievement and stats callbacks of the store client.
void InitAchievements();
// The play records' start-up step.
void PlayRecordsStartUp();
// The time-speed setting (0..3) the speed buttons store.
int32_t GetTimeSpeedSetting();
void SetTimeSpeedSetting(int32_t speed);
