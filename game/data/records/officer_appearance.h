#pragma once
// Officers come into play at the turn of the year: every officer not yet
// in play whose birth year has come joins the family of a parent who
// serves a clan, or comes into play on his own.

#include <cstdint>

class bushou;
class daimyou;

// The step into month 1: every valid officer's appearance mark is reset;
// each one of status 0 born this year or before gets status 1 with his
// parent (or none), becomes unattached when his record asks for it (and
// is marked for the clan's offer when game option 71 is 0), takes his
// father's spouse as mother when he has none, and is reported. Nothing
// without play data.
void MonthlyOfficerAppearance();

// The candidate may take the officer into his family: set, of a clan, not
// of a valid tribe, not the player's officer unless a clan lord, close kin
// of his clan's lord, and the officer is of that lord's family.
bool IsAcceptableParent(const bushou* officer, const bushou* candidate);

// The appearance mark: 1 for a family member who came into play this year
// and waits for his clan's offer (the new-year update reads and clears
// it). 0 for an officer outside the table.
int32_t GetAppearanceMark(const bushou* officer);
void SetAppearanceMark(bushou* officer, int32_t value);

// Not built yet (nothing): the officer becomes unattached, with a clan a
// family member (status 6) tied to it, without status 6 for family
// members, else status 3 at his castle; and the appearance report of an
// officer who came into play.
void MakeUnattached(bushou* officer, daimyou* clan);
void LogAppearance(bushou* officer);
