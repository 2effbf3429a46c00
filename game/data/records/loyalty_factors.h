#pragma once
// The 25 loyalty factors of an officer: each has a rule that recomputes it
// from his situation (lord, kin, rank, years of service, castle, fiefs,
// clan policies, traits and the records other actions leave behind), and
// some run on a timer of months that the monthly countdown counts down.
// Callers refresh a factor after they changed what it depends on.

#include <climits>
#include <cstdint>

class bushou;

// The value or timer argument of SetLoyaltyFactor that keeps the stored one.
inline constexpr int32_t kKeepLoyaltyValue = INT32_MAX;
// The effect cache of RefreshLoyaltyFactor: 134 entries preset to this.
inline constexpr int16_t kEffectNotCached = 32767;

// Writes one factor: nothing for an invalid officer; for a spouse or
// concubine of his clan's lord only factor 0 := 20. Otherwise the value
// (unless kKeepLoyaltyValue) kept in the factor's range and in -10..20,
// and the timer (unless kKeepLoyaltyValue): 255 (none) when negative, at
// most 120 months.
void SetLoyaltyFactor(bushou* officer, int32_t factor, int32_t value, int32_t timer);

// Recomputes factor 0-24 (21 and 23 as 20, whose rule writes all three),
// or every factor for -1; nothing for an invalid officer or another
// number. clear makes the timed and conditional factors (2, 6, 10, 11, 12,
// 13, 15, 22) fall to 0; delta is added to factor 10 (the all-factors
// refresh writes 0 there); the effect cache (134 entries preset to
// kEffectNotCached, or null) keeps the clan policy sums of factors 5 and 8.
void RefreshLoyaltyFactor(bushou* officer, int32_t factor, int32_t clear, int32_t delta, int16_t* effectCache);

// An officer filter of the command screens: not his clan's lord, his
// status-rank record (by his own merit) valid with flag bit 1, and the
// lord of his castle.
bool IsCastleLordOfRank(const bushou* officer);
