#pragma once
// What an officer's loyalty would become: the rank bonus of a long-serving
// retainer, the bonus of a lord, superior or castle lord with a loyalty
// trait, the forecast before a fief or castle is given, its cached change
// for the lists, and marriage with the loyalty that follows.

#include <cstdint>

class bushou;
class castle;
class province;

// 1 and the bonus in *out when the rank bonus applies to the officer (with
// the province, or none); else 0 and *out 0.
int32_t CalcRankLoyaltyBonus(const bushou* officer, const province* fief, int32_t* out);
// The trait count of the first holder of a loyalty trait among his clan's
// lord, his superior and the lord of the castle (the province's, else the
// given one); 0 when none.
int32_t CalcTraitLoyaltyBonus(const bushou* officer, const province* fief, const castle* target);
// 0-20: both bonuses plus the base loyalty.
int32_t ForecastLoyalty(const bushou* officer, const province* fief, const castle* target);
// The change of his loyalty a fief would bring, cached in the officer
// until its owner resets the cache to -1.
int16_t GetLoyaltyChangeForFief(bushou* officer, const province* fief);
// The officer's direct superior: the leader of his corps, when that is a
// valid officer; else null.
bushou* GetSuperior(const bushou* officer);
// What the holder alone yields of the effect of trait record trait (its
// EffectKind, counted by CountInRefRange); 0 for no holder or an invalid
// trait record.
int32_t CountTraitEffect(bushou* holder, int32_t trait);
// The loyalty a retainer's years of service give him (script parameters
// 2116-2120 the thresholds, 2149-2153 the values; the highest threshold
// reached counts); 0 below them all.
int32_t LoyaltyForServiceYears(int32_t years);
// Marries a and b (b a concubine of a with concubine set, else a's
// spouse) and answers the loyalty 0-20 of a (side set) or b (clear) as the
// marriage leaves it; -1 when that officer is null or invalid (and then
// nothing changes). The officer's stored factors are not changed.
int32_t Marry(bushou* a, bushou* b, int32_t concubine, int32_t side);
