#pragma once
// The world database's and the save layer's steps that the title, the
// new-game set-up and the loading phase call. Each works on the world
// database; without one it does nothing and queries give their "none"
// answer.

#include <cstdint>

class bushou;
class daimyou;

// ---- Title and new-game set-up ----
// The background workers are idle.
bool AreWorkersIdle();
// Stops the battle view and clears the highlight selections.
void StopBattleViewAndHighlights();
// Resets the set-up's officer tables.
void ResetSetUpOfficerTables();
// Reads the third edit file kind and prepares the scenario data.
void PrepareScenarioSetUp();
// (The edit officers are placed by PlaceEditedOfficers, placed_officers.h.)
// Brings a waiting officer into the world, announcing him when asked and
// tied to the player; 1 when he took a place at a castle, else 0.
int32_t MakeOfficerAppear(bushou* officer, int32_t announce = 0, int32_t announceArg = 0);
// Refreshes the clan tables.
void RefreshClanTables();
// Sets the player's castle from the clan owner's castle.
void SetPlayerCastleFromClan(daimyou* clan);
// The world database allows saving the system file now.
bool WorldAllowsSystemFileSave();
// The new-game world's preparation and its second pass.
void PrepareNewGameWorld();
void PrepareNewGameWorldSecondPass();

// ---- After a load ----
// Every object of the world's first refresh list refreshed; every object of
// its second list rebuilds its map presence and is refreshed.
void RefreshWorldLists();
