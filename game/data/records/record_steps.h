#pragma once
// The world records' steps that the game clock calls: the daily, monthly,
// quarterly and yearly steps of clans, clan pairs, relations, corps and
// castles, and the officer operations of the month end. Their rules are
// not built yet: each gives its "none" answer (record_stubs.cpp).

#include <cstdint>

class bushou;
class castle;
class daimyou;
class gundan;

// ---- Hourly and daily steps ----
// (Every owned, not besieged castle draining its siege gauge,
// DrainSiegeGauges: castle_siege.h.)
// (Owned castles' stock sinking to capacity, DecayCastleStock:
// clan_clock_steps.h; the waiting court petitions, RunDailyPetitionWait:
// court_titles.h.)

// ---- Monthly steps ----
// The corps applies formula 780 of (value, k, n).
void ApplyCorpsMonthlyRoll(gundan* corps, int32_t k, int32_t n);

// ---- Officers at the month end ----
// The officer dies (cause none, flag 1).
void OfficerDie(bushou* officer, int32_t flag);
// The heir of a dying clan lord for the player's clan; the heir's text in
// text (capacity characters); null when none.
bushou* ChooseHeir(bushou* lord, daimyou* playerClan, char16_t* text, int32_t capacity);
// The second clan is in the first's neighbour list (made anew when
// stale): 0 for a missing or invalid clan or the same clan; with
// need_relation the pair's relation must be valid, with need_war the two
// must be at war.
bool IsInOwnerList(const daimyou* clan, const daimyou* member, int32_t need_relation = 0, int32_t need_war = 0);
// Releases dead officers of index range 4 no longer referenced.
void PurgeDeadOfficers();
// The officer's rank 0..6 and its title text.
// The officer's rank value.
int32_t GetRankValue(const bushou* officer);

// ---- Monthly walks over the world ----
// The officer's term flag, read and set (0 or 1).
bool OfficerTermFlag(const bushou* officer);
void SetOfficerTermFlag(bushou* officer, int32_t value);

// ---- New-game set-up ----
// The play data is told the game starts.
void PlayDataGameStarts();
// The play data asks for a render refresh at the game start / a copy of
// the options with its flag cleared; the special-start values.
bool PlayDataWantsRenderRefresh();
bool PlayDataWantsOptionsCopy();
void PlayDataSetSpecialStart(int32_t value);
// After a load: the event state, the play data's clock display and view.
void PlayDataRefreshAfterLoad();
// A clan's policy effect n (0 without a clan); whether the officer holds a
// reference of the kind.
int32_t GetClanPolicyEffect(const daimyou* clan, int32_t effect);
