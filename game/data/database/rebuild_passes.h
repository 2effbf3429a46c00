#pragma once
// The passes that recompute, after a scenario or a save was read, what the
// stored data derives or leaves empty: officers' growth, bonuses and
// minimum merits, clans' standing and dates, units' morale. The world's
// refresh after a read runs them. (The district head officers, the
// officers' specialty and the castles' map points: SetUpHeadOfficer,
// SetUpAfterLoad and castle::RefreshMapPoint.)

#include <cstdint>

class bushou;
class castle;
class daimyou;
class seisaku;
class unit;

// Every officer's growth from his experience (script parameter 71), his
// attached records and bonuses; clan lords and retired officers at least
// the merit of rank 5, the kin of a clan lord at least the play's kin
// minimum; then every castle, corps and clan refreshed.
void RebuildOfficerValues();
// Every valid clan's standing from its lord's title (script parameter
// 737), its state and schedule reset, its last update today, its corps
// count; the policies the player's clan may take announced.
void RebuildClanValues();
// Every valid unit's morale pair, the map caches, and the units refreshed.
void RebuildUnitValues();
// The castle record re-initialised, its district index kept.
void ResetKeepingProvince(castle* target);

// ---- Services of the records the passes call ----
// The officer's rank marker (bits 15-19 of his flags) from his rank.
void RefreshRankMarker(bushou* officer, int32_t mode);
// His ability bonuses from the records attached to him.
void RecomputeAttachedBonus(bushou* officer);
// A corps' cached values.
void RefreshCorps(class gundan* corps);
// A clan's state and AI schedule back to their start.
void ResetClanState(daimyou* clan, int32_t a, int32_t b, const char16_t* text, int32_t c);
void ResetClanSchedule(daimyou* clan, int32_t mode);
// Whether the clan may take the policy now.
bool CanTakePolicy(daimyou* clan, seisaku* policy, int32_t level, int32_t a, int32_t b, int32_t c);
// A unit's morale from its officers and men; above 1,000 none.
int32_t CalcMorale(const unit* target);
void RefreshUnit(unit* target);
