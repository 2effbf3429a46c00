#pragma once
// The daily siege: each besieged castle is worn down once a day (its siege
// counter raised, walls and, in an assault, garrison damaged, the
// defenders striking back), and the bookkeeping around it: the set of
// besieged districts kept in the battle record, the claims on castle-less
// districts checked, facilities broken by a long assault, and the
// quarterly decay of the districts' counters.

#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "game/data/records/world_object.h"

class castle;
class daimyou;
class province;
class unit;
struct KassenInfo;

using AttackerList = std::list<WeakRef<unit>>;

// A map effect started over a besieged object.
struct SiegeEffectDescription {
  int32_t effect = -1;
  float scale = 1.0f;
  int32_t sound1 = -1;
  int32_t sound2 = -1;
  int32_t toggle = 0;
};

// One day of siege of the castle standing in the district (an assault
// when the district's flag bit 0 is set).
void RunSiegeRound(KassenInfo& info, province* district, const AttackerList& besiegers);
// Starts the effect over the object and counts the object as besieged.
void StartSiegeEffect(KassenInfo& info, const void* object, const SiegeEffectDescription& description);
void ShowSiegeTraitNotices(KassenInfo& info, castle* target, const AttackerList& besiegers);
// The castle's placed officers up to fief class 3 show the filter's traits.
void ShowCastleTraitNotices(castle* target, const std::vector<int32_t>& filter);

// Hour 0, after the engagements' step.
void RunDailySiegeUpkeep();
void RunDailySiegeUpkeep(KassenInfo& info);
// The besieged set of the battle record: the objects (districts) whose
// siege effect runs, with the effect.
std::unordered_map<const void*, int32_t>& SiegeEffects(const KassenInfo& info);
// The district leaves the besieged set, its effect stopped.
void RemoveDistrict(KassenInfo& info, const province* district);
bool IsDistrictBesieged(const KassenInfo& info, const province* district);
// The castle's counter-losses on every active attacker, the sums shown per
// stack, the units left without troops removed.
void CastleDefendersStrikeBack(KassenInfo& info, castle* target, const AttackerList& attackers);
// Months 3, 6, 9 and 12: every valid district's quarter counter down by 1
// and its quarter-long flag (0x400) cleared.
void DecayDistrictCounters();

// The units bearing on the castle standing in the district: attackers of
// the clan holding the district whose top order attacks that castle, not
// engaged and not refused by the castle-attack test, from the district
// and its neighbours. With rewind, units of other clans attacking from
// there drop that order.
void CollectDistrictUnits(AttackerList& out, const province* district, int32_t rewind);

// The assault shown on the map: the castle's animation and, on a close
// map, a hit or a missile at each attacking stack (one per stack).
void ShowAssaultEffects(KassenInfo& info, castle* target, const AttackerList& attackers);
void ShowAssaultMissile(castle* target, unit* army, int32_t zoom);
// The missile's world transform from source to target: rows 0.5 x side,
// up, scale x forward and the source (scale = distance / 1300); false when
// the scale is below 0.01.
bool BuildMissileTransform(const float source[3], const float target[3], float (&out)[4][4]);

// A loss figure over a unit's stack on the map (types 0-5).
void ShowUnitLossEffect(unit* army, int32_t amount, int32_t type, int32_t extra);
// The capture effect over a district taken by the unit.
void ShowDistrictCaptureEffect(province* district, unit* army, daimyou* clan, int32_t highlight);
