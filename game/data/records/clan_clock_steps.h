#pragma once
// Clock handlers of the clans and corps: the castles' stock sinking to
// their capacity each day and the corps' quarterly tallies.

#include <cstdint>

class gundan;

// Hour handler 14 (hour 0): each owned castle (index below 350) above its
// stock capacity loses at most script parameter 3074 of the excess.
void DecayCastleStock();
// Monthly handler 23: every valid corps with a valid leader re-bases its
// stock cap on its labour and its stock on what the labour leaves after
// its standing charges (works under construction, special castles, lord's
// orders), both within 0-1,000.
void RunMonthlyCorpsStock();
// The standing charges of one corps' month.
int32_t CalcCorpsStandingCharges(const gundan* corps);
// The four quarterly tallies, each stored as min(value, 300,000).
void SetQuarterTally1(gundan* corps, uint32_t value);
void SetQuarterTally2(gundan* corps, uint32_t value);
void SetQuarterTally3(gundan* corps, uint32_t value);
void SetQuarterTally4(gundan* corps, uint32_t value);
// Monthly handler 25 (months 1, 4, 7, 10): every valid corps' tallies 0.
void ResetQuarterTallies();
