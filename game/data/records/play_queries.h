#pragma once
// The small read-only queries of the play-data record and the player that the whole world asks (the record orders and the
// rules' accessors among them). None of them fails: a missing or dead
// object answers null.

#include <cstdint>

#include "game/base/shared_linked_list.h"

// The officer tests and the player's context these build on.
#include "game/data/records/officer_predicates.h"
#include "game/data/records/player_context.h"

class bushou;
class castle;
class daimyou;
class gundan;
class play_data;


// ---- The play-data record (the record must exist) ----

// The player's officer as stored: possibly null or dead.
bushou* GetPlayerEntry(const play_data& p);
// The player officer's clan when he is alive and its lord; else null.
daimyou* GetPlayerRelated(const play_data& p);
// The player officer's corps when he is alive and leads it; else null.
gundan* GetPlayerRefTarget(const play_data& p);
// The player officer's castle when he is alive; else null.
castle* GetPlayerCastle(const play_data& p);
// The castle whose command screen must open before the clock runs again.
castle* GetPendingCastle(const play_data& p);
// Bit n of the condition word; false for n outside 0-31.
bool TestConditionBit(const play_data& p, int32_t n);
vlib::ptr_list<daimyou*>* GetClanList(play_data& p);

// ---- The player, through the world's play data (null without one) ----

// The corps is led by the player's officer.
bool IsLedByPlayer(const gundan* corps);
// The play data's game-mode value (2: the officers of index 2,350-2,399
// start as retainers; dated officer terms start only while it is 0).
int32_t PlayDataModeValue();
