#pragma once
// When the castle menu and the map offer the corps commands (the player's
// clan must have organised its fiefs, and the castle must leave room for
// the move), the situations that trigger trait and policy bonuses of an
// army, and the home region around the player's base castle.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class castle;
class unit;

// The size of the message buffer a check writes into (wide characters).
constexpr int32_t kCommandMessageSize = 4096;

// The two castle menu entries of command mode 30. The message explaining a
// refusal is written only when the answer is false and a buffer is given.
bool CanUseCommandA(const castle* target, char16_t* message);
bool CanUseCommandB(const castle* target, char16_t* message);
// The player leads a corps and his clan has organised its fiefs (no
// message when he leads none).
bool CanUseCorpsCommand(char16_t* message);

// The trigger conditions of trait and policy bonuses: 1 an enemy of its
// engagement is pincered, 15 it stands on ground its clan holds, 31 the map
// under it lies low, 41 always, 53 an enemy of its engagement is led by a
// corps leader or clan lord; false otherwise and for an invalid army.
bool TestSituation(const unit* army, int32_t condition);

// ---- Regions ----
// The castles of the display group of the base castle's old province, group
// by group in the fixed order; empty without a valid base castle.
void CollectBaseRegionCastles(vlib::ptr_list<castle*>& list);
// The castles of old provinces 35, 38, 39, 40 and 42, in that order.
void CollectFixedAreaCastles(vlib::ptr_list<castle*>& list);
// The castle's region 0-10 by the fixed grouping of old provinces (not the
// world's region records); -2 for a castle that is not valid or has no
// valid old province.
int32_t GetRegion(const castle* target);
// The name of that region, and of its display group; the empty text for
// a castle without one.
const char16_t* GetRegionText(const castle* target);
const char16_t* GetRegionGroupText(const castle* target);
// The castle's old province lies in the base castle's display group.
bool IsInBaseRegion(const castle* target);
// Old province 35, 38, 39, 40 or 42.
bool IsInSpecialKuniSet(const castle* target);
// The player is a clan lord and his clan holds every castle of the base
// region (true for an empty region).
bool IsBaseRegionUnified();

// The castle's group carries trait effect 70.
bool HasTraitEffect70(const castle* target);
// Some army is sent to attack the castle.
bool HasAiListEntry(const castle* target);
