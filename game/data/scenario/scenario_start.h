#pragma once
// A scenario becoming a running game: what the scenario screens show after
// the read (PrepareScenarioState, world_load.h), the start of play once the
// player has chosen, the campaign's first computations, the relations, and
// officers appearing in the world.

#include <cstdint>

class bushou;
class kind13;

// The start of play: seed, turn order, era flags, relations, events, the
// campaign's first computations and the map pieces.
void BeginPlay();
void PrepareCampaignState();
// Every listed relation applied again; with skipPlayerClan 0 the player's
// clan also gets a relation with every other valid clan.
void ApplyRelations(int32_t skipPlayerClan);
// Castle values (kept when at most 500,000) and tribe values.
void StoreCastleValues();
void StoreTribeValues();
// A valid officer waiting to appear (status 6) whose appearance year (the
// year field that follows his birth year) is not after the given year.
bool IsDueToAppear(const bushou* officer, int32_t year);
// A kind-13 record dated before (year, month) gets bit 0 of its flags.
bool IsKind13Past(const kind13* record, int32_t year, int32_t month);
// The log kind of an announced appearance for the tie (1-3), whether the
// clan's lord knows the officer and option 71; -1 for none.
int32_t AppearanceLogKind(int32_t tie, bool lordKnows, bool option71);
// Announces an appearance: the adviser's notice with the header, then one
// window per officer, then the monthly report.
void AnnounceAppearance(bushou* const* officers, int32_t count, int32_t withHeader);
// (MakeOfficerAppear: setup_data_steps.h.)
