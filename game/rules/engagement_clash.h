#pragma once
// The daily clash of an engagement on the map: the two fighting sides,
// their attack sums and losses, the unit spared when both would be wiped
// out, the troops taken, the defeated units' fates and removal, and the
// notices and trait uses that go with it; the battle-start withdrawals.

#include <cstdint>
#include <vector>

#include "game/base/object_ref.h"
#include "game/base/shared_linked_list.h"

class bushou;
class daimyou;
class kind35;
class province;
class unit;

// ---- One side of a clash ----
struct ClashEntry {
  unit* army = nullptr;
  int32_t conditionFlag = 0;  // caught in a pincer
  int32_t attackLoss = 0;
  int32_t horseLoss = 0;
  int32_t musketLoss = 0;
};
struct ClashSide {
  std::vector<ClashEntry> entries;
  int32_t attackTotal = 0;
  int32_t horseTotal = 0;
  int32_t musketTotal = 0;
  int32_t troopsTotal = 0;
  std::vector<unit*> defeated;
};
void SumClashSide(ClashSide& side, const std::vector<unit*>& units);
void ApplyClashLosses(ClashSide& side, const ClashSide& otherSide);
void ResolveClashAftermath(const std::vector<unit*>& defeated, const ClashSide& otherSide);

// ---- The engagement's daily outcome ----
struct SparedUnit {
  unit* army = nullptr;
  int32_t sideFlag = 0;
  int32_t troops = 0;
};
void ResolveEngagement(kind35* engagement);
void ApplySideLosses(ClashSide& side, const SparedUnit& spared);
// The units of the clan's side and of its opponent into x and y (the side
// that goes first into x); the opponent, null for none.
daimyou* CollectClashSides(const kind35* engagement, daimyou* clan, std::vector<unit*>* x,
                           std::vector<unit*>* y);
// The side whose clan owns the district's home castle, else its
// controlling castle, else the one with more troops, else the lower clan
// index goes to first.
struct OrderedSide {
  const std::vector<unit*>* units = nullptr;
  const daimyou* clan = nullptr;
  int32_t troops = 0;
};
void OrderClashSides(const province* district, const OrderedSide& p, const OrderedSide& q, std::vector<unit*>& first,
                     std::vector<unit*>& second);

// ---- Steps and notices ----
void ShowClashEffect(kind35* engagement);
void GrantClashTraitUses(const ClashSide& losing, const ClashSide& other);
// Hour 0: the clash trait use counters of the retainers run down by 1.
void DecayClashTraitUses();
void LogUnitDefeat(unit* army, int32_t reason);
void NoticeLowTroopUnits(const ClashSide& side);
void ShowGroupTraitNotices(const vlib::ptr_list<bushou*>& officers, const std::vector<int32_t>& filter,
                           const ObjectRef& subject);
void ShowUnitTraitNotices(unit* army, const std::vector<int32_t>& filter);

// ---- Battle start ----
struct BattleStartContext {
  kind35* engagement = nullptr;
  daimyou* weakerClan = nullptr;
  std::vector<unit*> weakerUnits;
  int32_t show = 0;
  int32_t focused = 0;
};
// The camera moves to the meeting once per context.
void FocusCameraOnMeeting(BattleStartContext& context);
// Message 72764 about the leading unit's commander facing the stronger unit.
void PostBattleStartNotice(bushou* commander, unit* stronger, int32_t strongerTroops);
// The units of the weaker side whose commanders answer 990 with 1 withdraw.
void WithdrawWaveringUnits(BattleStartContext& context);
bushou* PickWithdrawalSpokesman(const BattleStartContext& context, const std::vector<unit*>& units);
