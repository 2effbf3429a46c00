#pragma once
// The army attack order: an engagement of the player's clan turned into a
// field battle. The attack check, both sides collected, the forecast
// confirmed, the battle written into the play data's KassenInfo and the
// field-battle request raised. (The aftermath: battle_aftermath.h.)

#include <cstdint>
#include <functional>
#include <vector>

class bushou;
class daimyou;
class kind35;
class province;
class unit;
struct KassenInfo;

// One army of a side handed to the field battle.
struct BattleUnitEntry {
  int32_t reserved = 0;
  unit* army = nullptr;
  int32_t officers[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int32_t strength = 0;
  int32_t horseRate = 0;
  int32_t musketRate = 0;
  int32_t attack = 0;
  int32_t defence = 0;
  int32_t rating = 0;
  int32_t ledByLord = 0;
};

struct BattleSide {
  daimyou* clan = nullptr;
  std::vector<unit*> objects;  // null for a reference gone stale
  std::vector<BattleUnitEntry*> entries;
  bushou* chief = nullptr;
};

// The forecast shown when the player confirms an attack.
struct BattleForecast {
  struct Side {
    int32_t objects = 0;
    daimyou* clan = nullptr;
    bushou* chief = nullptr;
    int32_t officers = 0;
    int32_t troops = 0;
    int32_t prestige = 0;
    int32_t alliedDistricts = 0;
    int32_t deduction = 0;
    int32_t grade = -1;
    int32_t gain = 0;
    int32_t loss = 0;
  };
  province* district = nullptr;
  std::vector<unit*> first;
  std::vector<unit*> second;
  int32_t participants = 0;
  bushou* adviser = nullptr;
  Side sides[2];
};

using AttackRefusal = std::function<void(int32_t)>;
// 1 when the battle was requested, else 0. The callback (emptied on every
// way out) hears the check's message when the attack check refuses.
int32_t IssueAttackOrder(KassenInfo& info, kind35* engagement, daimyou* clan, AttackRefusal& onRefused);
// The battle stored in KassenInfo and the field battle requested; the
// request's answer (0: no battle could be set up).
int32_t RequestBattle(KassenInfo& info, province* district, BattleSide& sideA, BattleSide& sideB);
// One entry per army of the side, the lord's first, then by rating.
int32_t BuildBattleUnitEntries(KassenInfo& info, province* district, BattleSide& side);
void FreeBattleUnitEntries(std::vector<BattleUnitEntry*>& entries);
// The clan's commander-in-chief among the commanders: its lord, else its
// commander of the most merit, else the first commander; null for none.
bushou* ChooseSideChief(const std::vector<bushou*>& commanders, const daimyou* clan);
// The KassenInfo sides as own and enemy for the clan.
void SplitSidesForClan(const KassenInfo& info, std::vector<unit*>& own, std::vector<unit*>& enemy,
                       const daimyou* clan);
// The live armies of side A, then of side B.
void CollectAllUnits(const KassenInfo& info, std::vector<unit*>& out);
void BuildBattleForecast(BattleForecast& forecast, province* district, int32_t playerIsSideA,
                         const std::vector<unit*>& sideA, const std::vector<unit*>& sideB);
// The side's summary into the forecast's side record; the side's clan.
daimyou* BattleForecastSideSummary(BattleForecast& forecast, int32_t side, const std::vector<unit*>& units);
