#pragma once
// Small services of the save-data module that other subsystems call: a
// few world queries of the start-up menus, the officer editor and the
// rules, the option copy, and the entry into the ending phase.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class daimyou;
class GameOptions;
class kuni;
class region;
namespace z26archive {
struct ScenarioDataHeader;
}

// (a + c - 1) / c with c = script parameter 14 of the clan's accumulated
// policy effect 20 (0 for an invalid clan); 0 when c is not positive.
int32_t CeilDivByScriptParam14(int32_t a, const daimyou* clan);
// The group 0-5 of a region ({0, 1, 2}, {3}, {4, 5, 6}, {7}, {8, 9, 10},
// {11}); -1 for none.
int32_t GetRegionGroup(const region* record);
// Appends, in the database's old-province order, each old province whose
// first live castle is a valid castle; the list's element count.
int32_t FillKuniList(vlib::ptr_list<kuni*>& list);
// Historical women of the play who may appear now: flag bit 0, status 6,
// debut year reached, tied to the player (1-3); 0 without play data.
int32_t CountEligibleOfficers();
int32_t GetScenarioNumberByte(const z26archive::ScenarioDataHeader& header);
// Puts the officer at the castle (a castle location reference).
void SetOfficerLocationCastle(bushou* officer, castle* target);
// Copies the record into the current options.
void ApplyGameOptions(const GameOptions& options);
// The ending: the autosave context released, then game phase 10 pushed.
void EnterPhase10(int32_t flag);
void EnterPhase10Resumed();
