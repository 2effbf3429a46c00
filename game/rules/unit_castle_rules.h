#pragma once
// Small derived values and checks that screens and rules share: an army's
// and a castle's horse and musket rates, troop totals of army lists, a
// treasure's price, a tribe's troop ceiling, the food a castle can give an
// army, whether a clan may attack at an engagement, and the purge of
// engagements whose clans are no longer at war.

#include <cstdint>
#include <list>

#include "game/data/records/world_object.h"

#include "game/base/object_ref.h"
#include "game/base/shared_linked_list.h"

class castle;
class daimyou;
class kahou;
class kind35;
class tribe;
class unit;

// ---- Horse and musket rates ----
// The castle's horse (musket) level: its equipment value with its facility
// total 26 (25); 0 for an invalid castle.
int32_t GetHorseLevel(const castle* target);
int32_t GetMusketLevel(const castle* target);
// A rate from the castle level, the trait effects of the group behind the
// reference (33 or 34, with 35) and the stock term of its clan.
int32_t HorseRateOf(const ObjectRef& ref, int32_t castleLevel);
int32_t MusketRateOf(const ObjectRef& ref, int32_t castleLevel);
// An army's rates at the castle it stands at (level 0 elsewhere); 0 for an
// invalid unit.
int32_t GetHorseRate(const unit* army);
int32_t GetMusketRate(const unit* army);
// A castle's own rates.
int32_t GetHorseRate(const castle* target);
int32_t GetMusketRate(const castle* target);

// ---- Totals and prices ----
// The troops of the live units of a list of weak references.
int32_t SumUnitTroops(const std::list<WeakRef<unit>>& units);
// The troops of the units of a pooled list.
int32_t SumListTroops(const vlib::ptr_list<unit*>& units);
// A treasure's price (parameter 535 of its value and the selling flag); 0
// for an invalid one.
int32_t ItemPrice(const kahou* item, int32_t selling);
// (A tribe's troop ceiling, GetMaxTroops: game/data/records/officer_posts.h.)

// ---- Supply ----
struct CastleSupply {
  castle* source = nullptr;
  int32_t need = 0;
};
// The castle an army standing there can draw its food from, and how much.
CastleSupply CastleSupplyOffer(const unit* army);

// ---- Engagements ----
struct AttackCheck {
  int32_t ok = 0;
  int32_t message = -1;  // the message that says why not, -1 none
};
// Whether the clan may attack at the engagement: its lord's army must stand
// on its side with other armies.
AttackCheck CheckAttack(const kind35* engagement, const daimyou* clan);
// The same for the player's army at an engagement it belongs to.
int32_t PlayerMayAttack(const kind35* engagement);
// Every engagement whose first two clans are not at war is dissolved.
void PurgePeacefulEngagements();
