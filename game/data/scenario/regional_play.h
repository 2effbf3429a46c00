#pragma once
// Regional play: a freshly read scenario cut down to the region group that
// option 91 names.

#include <cstdint>
#include <map>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class CWorldObject;

// Whether the castle's region (through the old province of its district)
// is in play.
bool IsCastleInPlay(const castle* target);
// Officers of index categories 1 and 9 leave the game instead of moving.
bool LeavesWithCastle(const bushou* officer);
// Every relation ended; clans keep their castles in play (or disappear),
// their officers move to the kept castle or leave the game; districts and
// old provinces outside the group emptied; castle lists rebuilt.
void ApplyRegionalPlay();

// The start menu's clan selection: what the screen shows now, and the copy
// it keeps to come back to when the player steps back.
struct StartSelectionState {
  vlib::ptr_list<CWorldObject*> lists[2];
  std::map<int32_t, int32_t> map;
  int32_t counter = 0;
};
struct StartMenuSelection {
  StartSelectionState current;
  StartSelectionState saved;
};
StartMenuSelection& GetStartMenuSelection();
// The current selection becomes the saved copy again, lists in order.
void RestoreStartSelection();
