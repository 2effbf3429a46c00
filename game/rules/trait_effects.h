#pragma once
// Officer traits act for a group: the staff of a castle, the officers of an
// army unit, or one officer. A trait is in force when its holder's post
// class is low enough (or he belongs to a tribe); a stacking trait grows one
// level per further holder and one or two more when the group's linked
// ability reaches 80 or 90, never above level 4. The effect queries turn a
// group's trait table into sums per effect id (0-99) that combat values,
// proposals, screens and events read.

#include <cstdint>
#include <vector>

#include "game/base/object_ref.h"
#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class tokusei;
class unit;

using OfficerList = vlib::ptr_list<bushou*>;

// One row of a group's trait table (the caller owns exactly
// kTraitTableSize of them).
struct TraitGroupEntry {
  int32_t trait = -1;   // trait index 0-254; -1 a free entry
  // While filling: the number of holders; after: the effect level 0-4 in
  // force, 5 not in force or free.
  int32_t level = 0;
  OfficerList officers;  // the holders (kept unless the caller skips lists)
  int32_t threshold = 0; // 0, 80 or 90: the group ability that raised it
  int32_t bonus = 0;     // 0, 1 or 2 levels from that threshold
};

constexpr int32_t kTraitTableSize = 30;
constexpr int32_t kTraitEffectCount = 100;

// The effect ids let through; null lets every trait through, an empty
// filter none.
using TraitEffectFilter = std::vector<int32_t>;

// ---- The trait record's fields ----
// Linked ability 0-3 (leadership, valor, intelligence, politics); other
// values link none.
int32_t TraitAbilityIndex(const tokusei* trait);
int32_t TraitEffectId(const tokusei* trait);
// The effect value at level 0-4; 0 outside.
int32_t TraitLevelValue(const tokusei* trait, int32_t level);
// The highest post class at which the trait is in force.
int32_t TraitMaxPostClass(const tokusei* trait);
// Flag bit 1: stacking, ability-linked; bit 3: left out of sums on request.
bool IsStackingTrait(const tokusei* trait);
bool IsExcludableTrait(const tokusei* trait);

// ---- The group's trait table ----
// Fills table; answers the number of entries with holders. ref names the
// castle or unit the group belongs to (its group ability); leader, when
// given, overrides the post class of the officers of class 2 and above (2
// for the leader himself, else 4 under a clan lord and 3 otherwise).
int32_t GroupListElements(const OfficerList& officers, TraitGroupEntry (&table)[kTraitTableSize],
                          const TraitEffectFilter* filter, int32_t skipLists, int32_t includeUnmet,
                          bushou* leader, bushou* abilityLeader, const ObjectRef* ref);
// The castle's staff, its lord as ability leader; 0 for an invalid castle.
int32_t GroupCastleTraits(castle* target, TraitGroupEntry (&table)[kTraitTableSize], const TraitEffectFilter* filter,
                          int32_t skipLists, int32_t includeUnmet);

// ---- Effect sums (sums: kTraitEffectCount entries, zeroed here) ----
void SumGroupTraitEffects(const OfficerList& officers, int32_t* sums, const TraitEffectFilter* filter,
                          int32_t excludeFlagged, bushou* abilityLeader, const ObjectRef* ref);
// The group behind an officer (kind 1), castle (2) or unit (3); any other
// kind leaves the sums as they are.
void SumRefTraitEffects(const ObjectRef& ref, int32_t* sums, const TraitEffectFilter* filter, int32_t excludeFlagged);
int32_t GetRefTraitEffect(const ObjectRef& ref, int32_t effectId, int32_t excludeFlagged);
int32_t GetListTraitEffect(const OfficerList& officers, int32_t effectId, int32_t excludeFlagged,
                           bushou* abilityLeader, const ObjectRef* ref);
int32_t GetUnitTraitEffect(unit* army, int32_t effectId, int32_t excludeFlagged);
// The largest effect over the live units of the list; 0 for none.
int32_t GetBestUnitTraitEffect(const std::vector<unit*>& units, int32_t effectId);
// Effect 37 of the unit, kept in its cache while its cache switch is on.
int32_t GetCachedTraitEffect(unit* army);

// ---- Holders ----
// Every trait slot holding a valid trait of the effect counts (and appends
// the officer to out) once; the trait need not be in force.
int32_t CountTraitEffectHolders(const OfficerList& officers, int32_t effectId, OfficerList* out);
// Each holder of an in-force trait of the effect marks one use of it.
void CountTraitUses(unit* army, int32_t effectId);
// Once the army's own date lies behind the game's: every holder of an
// in-force trait of effect 63 who is not ill falls ill when parameter 981
// of (the day count of the army's date, his index) answers 1; the
// player's army reports them (log kinds 134 and 135).
void RollEffect63Condition(unit* army);

// ---- Armies by trait effect ----
// The armies whose officers hold a trait of effect 41, 38, 63 or 56 (one
// list each), and the armies entered (one bit per unit table slot).
class TraitEffectCache {
 public:
  static constexpr int32_t kEffects[4] = {41, 38, 63, 56};
  static constexpr int32_t kUnits = 700;
  // The list of the effect; one shared empty list for any other effect.
  const std::vector<unit*>& GetList(int32_t effectId) const;
  // Enters the army in the list of every effect some officer of it holds.
  void Add(unit* army);
  // Takes the army out of every list when it was entered.
  void Remove(unit* army);
  void Clear();

 private:
  std::vector<unit*> lists_[4];
  std::vector<bool> entered_ = std::vector<bool>(kUnits, false);
};
// The world's cache.
TraitEffectCache& GetTraitEffectCache();

// ---- Display ----
// The effect's name text (27001 upward for the named effects).
const char16_t* GetEffectNameText(int32_t effectId);
// (The message posted when the trait takes effect, GetTraitMessageId:
// trait_notices.h.)
// {image, frame, text colour, second frame} of a trait's badge.
void GetTraitBadge(const tokusei* trait, int32_t (&out)[4], int32_t selected, int32_t level);
