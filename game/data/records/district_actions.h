#pragma once
// The two ways districts change over game time: a district's action
// entries (raise a slot, raid a neighbour, mark a district, place a
// settlement type) carried out when they are due, and the lord's orders a
// castle opens for one of its districts, by chance and by the
// development of its area.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class castle;
class daimyou;
class lords_order;
class province;
struct LordsOrderSlot;

// Action codes of a district's entries (the index of their type record).
enum DistrictActionCode : int32_t {
  kActionRaiseSlot = 0,       // target: a slot
  kActionActivate = 1,        // target: a district
  kActionRaid = 2,            // target: a district
  kActionMark = 7,            // target: a district
  kActionPlaceSettlement = 8, // target: a slot
  kActionActivateToo = 21,    // target: a district
};
// What a raid does to its target: the damage it adds, the most a district
// takes, and the level a developed slot loses.
constexpr int32_t kRaidDamage = 50;
constexpr int32_t kMaxDistrictDamage = 1000;
constexpr int32_t kRaidSlotLoss = 2;
// The map effect and sound of a settlement type placed in a district led
// by the player.
constexpr int32_t kPlacedSettlementEffect = 125;
constexpr int32_t kPlacedSettlementSound = 175;

// Carries out action entry 0-3 of the district; other entries do nothing.
void ExecuteAction(province* district, int32_t entry);

// The lord's-order type (0-49) the castle opens for the district in the
// mode, -1 when none qualifies: types not in use, of the mode and (mode 0)
// whose development band holds the castle's development percent; one of
// several drawn by the elapsed counter, the district and the owner clan.
int32_t ChooseOrderType(castle* target, province* district, int32_t mode);
// The castle's free order slot (1-4) now holding a new order for the
// district, or null: the district's home castle must be valid with its
// whole area held, own orders unlocked, no castle standing in the
// district, the draw within parameter 194 of the mode; the order lasts a
// drawn number of days (parameter 195 with long_wait, else 201).
LordsOrderSlot* TryStartLordsOrder(province* district, int32_t mode, int32_t long_wait);
// Ability id (1-4: leadership, valor, intelligence, politics) at position
// 0-2 of the order type; -1 for another position.
int32_t GetAbilityId(const lords_order* type, int32_t position);
// The current ability of the slot's officer named by its type's ability
// id at the position; 0 for an inactive slot, an unusable type or id, or
// an officer who is not valid.
int32_t GetAbilityValue(const LordsOrderSlot* slot, int32_t position);

// ---- District services ----
// The map effect at the district (and the sound there unless -1), only
// while the field allows map effects.
void ShowMapEffect(const province* district, int32_t effect, int32_t sound, float scale);
// The same test and effect without a sound, as the one timed effect, for
// durationMs.
void PlayTimedMapEffect(const province* district, int32_t effect, int32_t durationMs, float scale);
// The state of each district of the list recomputed.
void RefreshList(const vlib::ptr_list<province*>& districts, int32_t flag);
// The linked record of the district activated for the clan (or none), when
// it exists and is not active yet.
void ActivateLinkedRecord(province* district, daimyou* clan, int32_t a, int32_t mode, int32_t b);
