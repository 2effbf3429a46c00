#pragma once
// The monthly record passes: the corps' upkeep and its effects, two
// further per-corps values, and the castles' food. The month step runs
// each once a month with silent clear; the world's full recomputation runs
// all four with silent set (upkeep, castle food, value 3, value 4), so the
// records settle without counting the month report twice.
//
// The corps passes walk the clans of the world's clan list and in each the
// corps of its corps list; an entry is taken only while its serial still
// matches, and the first entry whose corps is gone ends the whole pass.
// Corps without a leader are skipped.

#include <cstdint>

struct CorpsMonthValue;
class bushou;
class castle;
class daimyou;
class gundan;
class MapActor;

void MonthlyCorpsUpkeep(int32_t silent);
// Does nothing when silent.
void MonthlyCastleFood(int32_t silent);
void MonthlyCorpsValue3(int32_t silent);
void MonthlyCorpsValue4(int32_t silent);
// Runs the officer refresh on a copy of the map army's officer list (an
// army unit's officers; other map armies have none); the castle hand-over
// calls it for the armies that withdraw.
void RefreshListOfficers(MapActor* object);

// New food = old + income held between min(cap, 0) and max(cap, 0).
int32_t ClampCastleFood(int32_t old, int32_t income, int32_t cap);

namespace testing_monthly_passes {
// The computations the passes call; a test replaces them and null
// restores the rules'.
struct Services {
  CorpsMonthValue (*monthlyValue)(gundan*, int32_t mode);
  void (*applyValue)(gundan*, const CorpsMonthValue&);
  void (*applySecond)(gundan*, const CorpsMonthValue&);
  void (*applyCastle)(castle*, int32_t);
  void (*corpsMonth)(gundan*);
  void (*clanMonth)(daimyou*);
  void (*ownerStep)(gundan*);
  int32_t (*corpsValue)(const gundan*);
  int32_t (*foodIncome)(const castle*);
  int32_t (*foodCap)(const castle*);
  void (*refreshOfficer)(bushou*);
};
void SetServices(const Services* services);
}  // namespace testing_monthly_passes
