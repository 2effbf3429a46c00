#include "game/rules/corps_month_rules.h"

#include "platform/core/not_built_yet.h"

CorpsMonthValue CorpsMonthlyValue(gundan*, int32_t) {
  NOT_BUILT_YET("gundan::MonthlyValue");
  return CorpsMonthValue{};
}
void ApplyCorpsMonthValue(gundan*, const CorpsMonthValue&) { NOT_BUILT_YET("gundan::ApplyMonthlyValue"); }
void ApplyCorpsMonthSecondEffect(gundan*, const CorpsMonthValue&) {
  NOT_BUILT_YET("gundan::ApplyMonthlySecondEffect");
}
void ApplyCastleMonthAmount(castle*, int32_t) { NOT_BUILT_YET("castle::ApplyMonthlyAmount"); }
void CorpsMonthStep(gundan*) { NOT_BUILT_YET("gundan::MonthStep"); }
void ClanMonthStep(daimyou*) { NOT_BUILT_YET("daimyou::MonthStep"); }
void ClanOwnerMonthStep(gundan*) { NOT_BUILT_YET("ClanOwnerMonthStep"); }
int32_t GetCorpsValue(const gundan*) {
  NOT_BUILT_YET("gundan::GetValue");
  return 0;
}
int32_t CastleFoodIncome(const castle*) {
  NOT_BUILT_YET("castle::CalcFoodIncome");
  return 0;
}
int32_t CastleFoodCap(const castle*) {
  NOT_BUILT_YET("castle::EvalProvinceSum");
  return 0;
}
void RefreshOfficer(bushou*) { NOT_BUILT_YET("bushou::Refresh"); }

MonthlyReportTallies& MonthlyReportTallies::GetInstance() {
  static MonthlyReportTallies tallies;
  return tallies;
}
void MonthlyReportTallies::Add(int32_t counter, int64_t amount) {
  if (static_cast<uint32_t>(counter) < kCounters) counters_[counter] += amount;
}
int64_t MonthlyReportTallies::Get(int32_t counter) const {
  return static_cast<uint32_t>(counter) < kCounters ? counters_[counter] : 0;
}
void MonthlyReportTallies::Clear() {
  for (int64_t& c : counters_) c = 0;
}
