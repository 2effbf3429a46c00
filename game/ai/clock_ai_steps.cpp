#include "game/ai/clock_ai_steps.h"

#include "platform/core/not_built_yet.h"

void AiScheduler::HourlyStep(int32_t, int32_t, int32_t) { NOT_BUILT_YET("ai/AiScheduler::HourlyStep"); }

void SubmitManager::HourlyGenerate() { NOT_BUILT_YET("ai/SubmitManager::HourlyGenerate"); }
void SubmitManager::QuarterDayStep(int32_t) { NOT_BUILT_YET("ai/SubmitManager::QuarterDayStep"); }
void SubmitManager::AgePlayerProposals() { NOT_BUILT_YET("ai/SubmitManager::AgePlayerProposals"); }
void SubmitManager::DailyExpire() { NOT_BUILT_YET("ai/SubmitManager::DailyExpire"); }
void SubmitManager::DailyLordCheck() { NOT_BUILT_YET("ai/SubmitManager::DailyLordCheck"); }
void SubmitManager::MonthlyQuotas() { NOT_BUILT_YET("ai/SubmitManager::MonthlyQuotas"); }
void SubmitManager::RefreshAfterLoad() { NOT_BUILT_YET("ai/SubmitManager::RefreshAfterLoad"); }
