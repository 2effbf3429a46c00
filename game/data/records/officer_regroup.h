#pragma once
// Officers left away from the castle they now belong to (after a castle
// changed hands, a corps merged, a unit fell or an officer was released)
// are sent there: those travelling from one place to one castle go
// together as one travelling duty led by the first of them, or, when
// asked, are placed at their castle at once.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;

// destinationMode 0: each officer's home castle; 1: his current castle;
// other values do nothing. Only officers of status 7 are handled; a tribe
// member or a district head officer only leaves his unit (and his tribe).
void RegroupOfficers(const vlib::ptr_list<bushou*>& officers, int32_t destinationMode, int32_t placeNow);
void RegroupOfficer(bushou* officer, int32_t destinationMode, int32_t placeNow);
// The castle an officer belongs to and returns to: a district head
// officer's district castle, a clan lord's home castle, none for a tribe
// member, else the castle of his corps' leader (his own castle when the
// corps has none).
castle* GetHomeCastle(const bushou* officer);
