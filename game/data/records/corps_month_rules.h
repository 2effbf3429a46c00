#pragma once
// What the monthly record passes ask of the strategy objects and rules:
// the corps' monthly value by mode with its apply operations, the corps-
// and clan-month steps, the castles' food income and cap, the officer
// refresh and the month report's tallies. Each answers its "none" value
// (0, nothing applied) until the rules behind it are built.

#include <cstdint>
#include <map>

class bushou;
class castle;
class daimyou;
class gundan;

// A corps' monthly value of one mode: the value, the five amounts of the
// month report and, for a corps led by the player's officer, the amount of
// every castle.
struct CorpsMonthValue {
  int32_t value = 0;
  int32_t amounts[5] = {0, 0, 0, 0, 0};
  std::map<castle*, int32_t> castleAmounts;
};

// gundan::MonthlyValue: the corps' value in mode 0-4.
CorpsMonthValue CorpsMonthlyValue(gundan* corps, int32_t mode);
// Applies the value to a corps (the corps itself, or its leader's).
void ApplyCorpsMonthValue(gundan* corps, const CorpsMonthValue& value);
// Applies the value's second effect to the corps.
void ApplyCorpsMonthSecondEffect(gundan* corps, const CorpsMonthValue& value);
// Applies one castle's amount of the month to the castle.
void ApplyCastleMonthAmount(castle* target, int32_t amount);
// The corps-month step (run on a clan's first corps) and the clan-month
// step.
void CorpsMonthStep(gundan* corps);
void ClanMonthStep(daimyou* clan);
// The clan owner step of the rules, for a corps led by its clan's lord.
void ClanOwnerMonthStep(gundan* corps);
// The corps' 32-bit value (the second argument of the guide formula).
int32_t GetCorpsValue(const gundan* corps);
// (A castle's food income and food cap, CalcFoodIncome and
// EvalProvinceSum: castle_economy.h.)
// The officer refresh of the strategy objects, with empty arguments.
void RefreshOfficer(bushou* officer);

// The month report's numbered counters (0-15).
class MonthlyReportTallies {
 public:
  static constexpr int32_t kCounters = 16;
  static MonthlyReportTallies& GetInstance();
  // Nothing for a counter outside 0-15.
  void Add(int32_t counter, int64_t amount);
  int64_t Get(int32_t counter) const;
  void Clear();

 private:
  int64_t counters_[kCounters] = {};
};
