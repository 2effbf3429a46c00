#pragma once
// A finished field battle carried back to the map: battle merit, the
// winners' troop losses, the officers who fell, parted or were taken, the
// losers removed, the contest recorded, ended engagements dropped and the
// battle request reset.

#include <cstdint>
#include <vector>

class bushou;
class daimyou;
class unit;
struct KassenInfo;

// What the field battle hands back for one of its units.
struct FieldBattleUnit {
  static constexpr uint32_t kOutFlags = 0x4 | 0x400000;
  static constexpr int32_t kParts = 0x2;
  static constexpr int32_t kTaken = 0x4;
  unit* strategyUnit = nullptr;  // the map army it stands for (its link)
  int32_t officers[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int32_t fates[10] = {};
  uint32_t stateFlags = 0;
  int32_t troopsStart = 0;
  int32_t troopsEnd = 0;
  int32_t merit = 0;
};
using FieldBattleUnits = std::vector<const FieldBattleUnit*>;

void ApplyFieldBattleResult(const FieldBattleUnits& winners, const FieldBattleUnits& losers, daimyou* winnerClan,
                            daimyou* loserClan, int32_t handOverCaptives);
void AwardBattleMerit(const FieldBattleUnits& winners, const FieldBattleUnits& losers);
void SettleWinningSide(const FieldBattleUnits& winners, const std::vector<unit*>& side, daimyou* loserClan);
void SettleLosingSide(const FieldBattleUnits& losers, const std::vector<unit*>& side, const FieldBattleUnits& winners,
                      daimyou* winnerClan, int32_t handOverCaptives);
// Of the officers of the battle units who serve the clan and are not its
// lord: the most intelligent, then the most merit, then the lowest index.
bushou* PickBestClanOfficer(const FieldBattleUnits& units, const daimyou* clan);
// The first live army of the side holding one of the officers (in order).
unit* FindUnitWithOfficer(const int32_t (&officers)[10], const std::vector<unit*>& side);
