#pragma once
// The clock's monthly officer passes: the loyalty-factor timers counted
// down, the monthly merit of an officer's post, and the quarterly
// settlement that folds the season's merit gains into each retainer's
// merit and reports the promotions of the player's clan.

#include <cstdint>
#include <vector>

class bushou;
class castle;
class daimyou;
class play_data;

// Every valid clan of the world's clan list counts down its officers'
// loyalty timers.
void RunMonthlyOfficerCountdowns();
// The timers of every valid officer the clan's member walk yields: an idle
// (negative) timer stays; 0 turns idle; any other goes down by one, never
// above 120. Then factor 4 and 17 are recomputed, and 2, 6, 9, 11, 13, 15
// and 22 when their timer now stands at 0. Nothing for an invalid clan.
void CountDownOfficerTimers(daimyou* clan);
// One officer's timers, as above.
void CountDownOfficerTimersOf(bushou* officer);

// Every officer of the world's officer list takes his post's monthly merit.
void RunMonthlyPostMerit();
// With flag 0 the merit his post gives this month becomes a merit gain of
// category 0 and 0 is answered; -1 for an officer without a post.
int32_t AwardMonthlyPostMerit(bushou* officer, int32_t flag);

// The quarterly merit settlement (months 1, 4, 7 and 10).
void RunQuarterlyMeritSettlement();

// Bit 6 of the play data's flags word (the rank-grant flag) to 1 or 0.
void SetFlag6(play_data& play, int32_t value);
// The play data's promotion counter rises by n, the sum kept in 0..10,000.
void AddPromotions(play_data& play, int32_t n);

// The castle announces the effects of its officers' traits of the listed
// effect kinds (not built yet: nothing).
void AnnounceTraitEffects(castle* at, const std::vector<int32_t>& kinds);
