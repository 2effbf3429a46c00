#pragma once
// The strategic AI's and the retainer proposals' steps that the game clock
// calls.

#include <cstdint>

class AiScheduler {
 public:
  // Every 30 days at hour 0 re-plans; every hour runs the due clans' trees.
  static void HourlyStep(int32_t month, int32_t day, int32_t hour);
};

class SubmitManager {
 public:
  static void HourlyGenerate();
  static void QuarterDayStep(int32_t hour);
  static void AgePlayerProposals();
  static void DailyExpire();
  static void DailyLordCheck();
  // Month end: the proposal types' quotas (game option 96).
  static void MonthlyQuotas();
  // Refreshes the proposals after a load.
  static void RefreshAfterLoad();
};
