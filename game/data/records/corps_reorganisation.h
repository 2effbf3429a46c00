#pragma once
// A clan's lord reorganises a corps in one step: its leader, base castle,
// castles, kept officers, purpose, money and number (which picks its
// colour). Castles and officers the corps gives up or takes over move
// between corps, corps left without castles are dissolved, and the
// officers of the other corps follow their castles.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class gundan;

// The order the command screen or the AI builds.
struct ReorganisationOrder {
  gundan* corps = nullptr;
  bushou* leader = nullptr;
  vlib::ptr_list<bushou*> members;   // the officers it keeps
  vlib::ptr_list<castle*> castles;   // the castles it is to hold (not empty)
  castle* base_castle = nullptr;     // where the leader sits
  int32_t purpose_mode = 0;          // 0 none, 1 a list of targets, 2 one target
  vlib::ptr_list<castle*> purpose_list;
  gundan* purpose_target = nullptr;
  int32_t order_mode = 0;            // 0-2
  int32_t corps_number = 0;          // 0-29
  int32_t money = 0;
  int32_t extra = 0;
};

// Applies the order (nothing unless the corps, the leader and the clan's
// lord castle and first corps are valid and the order names castles).
// The money moves between the corps and the clan's first corps, each
// holding at most 10,000,000; reorganising the first corps itself moves
// none.
void ApplyReorganisation(ReorganisationOrder& order);
// The corps' new leader: the corps refreshed, the leader its castle's
// deputy, and every officer of the corps told (change 20), then the
// leader (change 17).
void SetLeader(gundan* corps, bushou* officer);
