#include "game/rules/trait_effects.h"

#include <algorithm>

#include "game/data/database/log_data.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/group_abilities.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/world_access.h"
#include "game/data/records/unit.h"
#include "game/rules/record_accessors.h"
#include "game/system/message_tables.h"
#include "game/system/msg_tag_expander.h"

namespace {

const tokusei* SlotTrait(const bushou* officer, int32_t slot) {
  return static_cast<const tokusei*>(GetTraitSlot(officer, slot));
}

bool Passes(const TraitEffectFilter* filter, int32_t effect) {
  return filter == nullptr || std::find(filter->begin(), filter->end(), effect) != filter->end();
}

int32_t TraitIndex(const tokusei* trait) { return trait->id; }

// The distinct officers of a list, first occurrences in order.
void CopyDistinct(const OfficerList& from, OfficerList& to) {
  for (auto* n = from.begin(); n != nullptr; n = n->next) {
    bushou* officer = OfficerList::value(n);
    if (!to.contains(officer)) to.push_back(officer);
  }
}

// The entry of the trait, or the first free one; null when the table is
// full of other traits.
TraitGroupEntry* FindEntry(TraitGroupEntry (&table)[kTraitTableSize], int32_t trait) {
  for (TraitGroupEntry& entry : table) {
    if (entry.trait == -1 || entry.trait == trait) return &entry;
  }
  return nullptr;
}

// The group behind a reference: its officers, ability leader and the
// reference the group ability is cached under (null for none). False for
// a kind that has no group.
bool RefGroup(const ObjectRef& ref, OfficerList& officers, bushou** leader, const ObjectRef** owner) {
  *leader = nullptr;
  *owner = nullptr;
  switch (ref.Kind()) {
    case ObjectRefKindId::Officer:
      if (bushou* officer = GetOfficer(ref)) officers.push_back(officer);
      return true;
    case ObjectRefKindId::Castle: {
      castle* target = ref.GetCastle();
      if (target != nullptr) {
        CollectStaff(target, officers);
        *leader = target->GetCastleLord();
      }
      *owner = &ref;
      return true;
    }
    case ObjectRefKindId::Unit: {
      unit* army = ref.GetUnit();
      if (IsValidPtr(army)) {
        officers.Assign(army->officers.begin(), nullptr);
        *leader = GetCommander(army);
      }
      *owner = &ref;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

int32_t TraitAbilityIndex(const tokusei* trait) { return trait != nullptr ? trait->AbilityIndex() : -1; }
int32_t TraitEffectId(const tokusei* trait) { return trait != nullptr ? trait->EffectKind() : -1; }
int32_t TraitLevelValue(const tokusei* trait, int32_t level) {
  return trait != nullptr && static_cast<uint32_t>(level) < 5u ? trait->bytes2[level] : 0;
}
int32_t TraitMaxPostClass(const tokusei* trait) { return trait != nullptr ? trait->level : -1; }
bool IsStackingTrait(const tokusei* trait) { return trait != nullptr && (trait->value & 0x2) != 0; }
bool IsExcludableTrait(const tokusei* trait) { return trait != nullptr && (trait->value & 0x8) != 0; }

int32_t GroupListElements(const OfficerList& officers, TraitGroupEntry (&table)[kTraitTableSize],
                          const TraitEffectFilter* filter, int32_t skipLists, int32_t includeUnmet,
                          bushou* leader, bushou* abilityLeader, const ObjectRef* ref) {
  OfficerList group;
  CopyDistinct(officers, group);
  for (TraitGroupEntry& entry : table) {
    entry.trait = -1;
    entry.level = 0;
    entry.officers.clear();
    entry.threshold = 0;
    entry.bonus = 0;
  }
  if (group.empty()) {
    for (TraitGroupEntry& entry : table) entry.level = 5;
    return 0;
  }
  const int32_t other = leader != nullptr ? (IsClanLord(leader) ? 4 : 3) : 0;
  for (auto* n = group.begin(); n != nullptr; n = n->next) {
    bushou* officer = OfficerList::value(n);
    if (!IsValidPtr(officer)) continue;
    int32_t postClass = GetShokubun(officer, 0);
    if (leader != nullptr && postClass >= 2) postClass = officer == leader ? 2 : other;
    for (int32_t slot = 0; slot < 3; ++slot) {
      const tokusei* trait = SlotTrait(officer, slot);
      if (!IsValidPtr(trait)) continue;
      if (!Passes(filter, TraitEffectId(trait))) continue;
      if (TraitIndex(trait) > 254) continue;
      const bool inForce = postClass <= TraitMaxPostClass(trait) || IsValidPtr(officer->GetTribe());
      if (!inForce && includeUnmet == 0) continue;
      TraitGroupEntry* entry = FindEntry(table, TraitIndex(trait));
      if (entry == nullptr) continue;  // a full table drops further traits
      entry->trait = TraitIndex(trait);
      if (inForce) entry->level = IsStackingTrait(trait) ? std::min(entry->level + 1, 5) : 1;
      if (skipLists == 0) entry->officers.push_back(officer);
    }
  }
  uint8_t abilities[4] = {};
  StaffList::Combine(group, abilities, leader != nullptr ? leader : abilityLeader, nullptr,
                     leader == nullptr ? ref : nullptr, 0);
  CWorldDatabase* world = GetWorldDatabase();
  int32_t touched = 0;
  for (TraitGroupEntry& entry : table) {
    if (entry.level == 0) {
      entry.level = 5;
    } else {
      const tokusei* trait = world != nullptr ? world->GetTokusei(entry.trait) : nullptr;
      int32_t bonus = 0;
      const int32_t ability = TraitAbilityIndex(trait);
      if (IsStackingTrait(trait) && ability >= 0 && ability <= 3) {
        const int32_t value = abilities[ability];
        if (value >= 90) {
          entry.threshold = 90;
          entry.bonus = bonus = 2;
        } else if (value >= 80) {
          entry.threshold = 80;
          entry.bonus = bonus = 1;
        }
      }
      entry.level = std::clamp(entry.level + bonus - 1, 0, 4);
      ++touched;
    }
    if (skipLists == 0 && !entry.officers.empty()) {
      OfficerList distinct;
      CopyDistinct(entry.officers, distinct);
      StaffList::Sort(distinct);
      entry.officers.Assign(distinct.begin(), nullptr);
    }
  }
  return touched;
}

int32_t GroupCastleTraits(castle* target, TraitGroupEntry (&table)[kTraitTableSize], const TraitEffectFilter* filter,
                          int32_t skipLists, int32_t includeUnmet) {
  if (!IsValidCastle(target)) return 0;
  OfficerList staff;
  CollectStaff(target, staff);
  ObjectRef ref;
  ref.SetCastle(target);
  return GroupListElements(staff, table, filter, skipLists, includeUnmet, nullptr, target->GetCastleLord(), &ref);
}

void SumGroupTraitEffects(const OfficerList& officers, int32_t* sums, const TraitEffectFilter* filter,
                          int32_t excludeFlagged, bushou* abilityLeader, const ObjectRef* ref) {
  std::fill_n(sums, kTraitEffectCount, 0);
  TraitGroupEntry table[kTraitTableSize];
  if (GroupListElements(officers, table, filter, 1, 0, nullptr, abilityLeader, ref) == 0) return;
  CWorldDatabase* world = GetWorldDatabase();
  for (const TraitGroupEntry& entry : table) {
    const tokusei* trait = world != nullptr ? world->GetTokusei(entry.trait) : nullptr;
    if (!IsValidPtr(trait)) continue;
    if (excludeFlagged != 0 && IsExcludableTrait(trait)) continue;
    const int32_t effect = TraitEffectId(trait);
    if (entry.level > 4 || effect < 0 || effect >= kTraitEffectCount) continue;
    sums[effect] += TraitLevelValue(trait, entry.level);
  }
}

void SumRefTraitEffects(const ObjectRef& ref, int32_t* sums, const TraitEffectFilter* filter, int32_t excludeFlagged) {
  OfficerList officers;
  bushou* leader = nullptr;
  const ObjectRef* owner = nullptr;
  if (!RefGroup(ref, officers, &leader, &owner)) return;
  SumGroupTraitEffects(officers, sums, filter, excludeFlagged, leader, owner);
}

int32_t GetRefTraitEffect(const ObjectRef& ref, int32_t effectId, int32_t excludeFlagged) {
  if (effectId < 0 || effectId >= kTraitEffectCount) return 0;
  int32_t sums[kTraitEffectCount] = {};
  const TraitEffectFilter filter{effectId};
  SumRefTraitEffects(ref, sums, &filter, excludeFlagged);
  return sums[effectId];
}

int32_t GetListTraitEffect(const OfficerList& officers, int32_t effectId, int32_t excludeFlagged,
                           bushou* abilityLeader, const ObjectRef* ref) {
  if (effectId < 0 || effectId >= kTraitEffectCount) return 0;
  int32_t sums[kTraitEffectCount] = {};
  const TraitEffectFilter filter{effectId};
  SumGroupTraitEffects(officers, sums, &filter, excludeFlagged, abilityLeader, ref);
  return sums[effectId];
}

int32_t GetUnitTraitEffect(unit* army, int32_t effectId, int32_t excludeFlagged) {
  ObjectRef ref;
  ref.SetUnit(army);
  return GetRefTraitEffect(ref, effectId, excludeFlagged);
}

int32_t GetBestUnitTraitEffect(const std::vector<unit*>& units, int32_t effectId) {
  int32_t best = 0;
  for (unit* army : units) {
    if (!IsValidPtr(army)) continue;
    best = std::max(best, GetUnitTraitEffect(army, effectId, 0));
  }
  return best;
}

int32_t GetCachedTraitEffect(unit* army) {
  if (army == nullptr) return 0;
  if (army->group_cache_on != 0 && army->trait_effect_cache != -1) return army->trait_effect_cache;
  const int32_t value = GetUnitTraitEffect(army, 37, 0);
  if (army->group_cache_on != 0) army->trait_effect_cache = value;
  return value;
}

int32_t CountTraitEffectHolders(const OfficerList& officers, int32_t effectId, OfficerList* out) {
  if (out != nullptr) out->clear();
  if (effectId >= kTraitEffectCount) return 0;
  int32_t count = 0;
  for (auto* n = officers.begin(); n != nullptr; n = n->next) {
    bushou* officer = OfficerList::value(n);
    for (int32_t slot = 0; slot < 3; ++slot) {
      const tokusei* trait = SlotTrait(officer, slot);
      if (!IsValidPtr(trait) || TraitEffectId(trait) != effectId) continue;
      ++count;
      if (out != nullptr) out->push_back(officer);
    }
  }
  return count;
}

void CountTraitUses(unit* army, int32_t effectId) {
  if (army == nullptr || effectId == -1) return;
  OfficerList officers;
  officers.Assign(army->officers.begin(), nullptr);
  TraitGroupEntry table[kTraitTableSize];
  const TraitEffectFilter filter{effectId};
  if (GroupListElements(officers, table, &filter, 0, 0, nullptr, nullptr, nullptr) == 0) return;
  for (const TraitGroupEntry& entry : table) {
    for (auto* n = entry.officers.begin(); n != nullptr; n = n->next) {
      bushou* officer = OfficerList::value(n);
      if (!IsValidPtr(officer)) continue;
      for (int32_t slot = 0; slot < 3; ++slot) {
        const tokusei* trait = SlotTrait(officer, slot);
        if (!IsValidPtr(trait) || TraitEffectId(trait) != effectId) continue;
        int16_t& uses = officer->trait_value[slot];
        if (uses < 255) uses = uses == -1 ? 1 : static_cast<int16_t>(uses + 1);
        break;
      }
    }
  }
}

void RollEffect63Condition(unit* army) {
  const play_data* play = CurrentPlayData();
  if (army == nullptr || play == nullptr || DateToHours(army->date) >= DateToHours(play->current_date)) return;
  OfficerList officers;
  officers.Assign(army->officers.begin(), nullptr);
  TraitGroupEntry table[kTraitTableSize];
  const TraitEffectFilter filter{63};
  GroupListElements(officers, table, &filter, 0, 0, nullptr, nullptr, nullptr);
  std::vector<bushou*> fallen;
  for (const TraitGroupEntry& entry : table) {
    if (entry.trait < 0 || entry.trait > 254 || entry.level < 0 || entry.level > 4) continue;
    for (auto* n = entry.officers.begin(); n != nullptr; n = n->next) {
      bushou* officer = OfficerList::value(n);
      if (!IsValidPtr(officer) || GetCondition(officer) == 2) continue;
      if (GetScriptParam2(981, DateToDays(army->date), officer->GetIndex()) != 1) continue;
      officer->flags = (officer->flags & ~(uint64_t{7} << 3)) | (uint64_t{2} << 3);
      fallen.push_back(officer);
    }
  }
  if (fallen.empty() || !IsLedByPlayer(GetOwningCorps(army))) return;
  MsgArgs args;
  for (size_t i = 0; i < fallen.size() && i < MsgTagExpander::kSlots; ++i) args.objects[i] = fallen[i];
  AddLogData(fallen.size() == 1 ? 134 : 135, args, fallen.front(), nullptr);
}

const std::vector<unit*>& TraitEffectCache::GetList(int32_t effectId) const {
  for (int32_t j = 0; j < 4; ++j) {
    if (kEffects[j] == effectId) return lists_[j];
  }
  static const std::vector<unit*> none;
  return none;
}

void TraitEffectCache::Add(unit* army) {
  const int32_t slot = army != nullptr ? army->GetIndex() : -1;
  if (slot < 0 || slot >= kUnits) return;
  bool held[4] = {};
  for (auto* n = army->officers.begin(); n != nullptr; n = n->next) {
    const bushou* officer = OfficerList::value(n);
    for (int32_t s = 0; s < 3; ++s) {
      const tokusei* trait = SlotTrait(officer, s);
      if (!IsValidPtr(trait)) continue;
      for (int32_t j = 0; j < 4; ++j) held[j] = held[j] || TraitEffectId(trait) == kEffects[j];
    }
  }
  for (int32_t j = 0; j < 4; ++j) {
    if (!held[j]) continue;
    lists_[j].push_back(army);
    entered_[static_cast<size_t>(slot)] = true;
  }
}

void TraitEffectCache::Remove(unit* army) {
  const int32_t slot = army != nullptr ? army->GetIndex() : -1;
  if (slot < 0 || slot >= kUnits || !entered_[static_cast<size_t>(slot)]) return;
  for (std::vector<unit*>& list : lists_) list.erase(std::remove(list.begin(), list.end(), army), list.end());
  entered_[static_cast<size_t>(slot)] = false;
}

void TraitEffectCache::Clear() {
  for (std::vector<unit*>& list : lists_) list.clear();
  entered_.assign(kUnits, false);
}

TraitEffectCache& GetTraitEffectCache() {
  static TraitEffectCache cache;
  return cache;
}

const char16_t* GetEffectNameText(int32_t effectId) {
  // Effects without a name of their own read the first name.
  static const int32_t* table = [] {
    static int32_t ids[kTraitEffectCount];
    auto unnamed = [](int32_t e) {
      return e == 4 || (e >= 7 && e <= 10) || e == 22 || e == 27 || e == 29 || (e >= 60 && e <= 62) || e == 64 ||
             e == 66 || e == 68 || e == 71 || e == 73 || e >= 75;
    };
    int32_t next = 27001;
    for (int32_t e = 0; e < kTraitEffectCount; ++e) ids[e] = unnamed(e) ? 27001 : next++;
    return ids;
  }();
  const int32_t index = effectId >= 0 && effectId < kTraitEffectCount ? effectId : 0;
  return GetMsgText(static_cast<uint32_t>(table[index]));
}

void GetTraitBadge(const tokusei* trait, int32_t (&out)[4], int32_t selected, int32_t level) {
  if (!IsValidPtr(trait)) {
    out[0] = 71827, out[1] = 183, out[2] = 69290, out[3] = 183;
    return;
  }
  static constexpr int32_t kImages[4] = {71658, 71654, 71655, 71657};
  static constexpr int32_t kSelected[4] = {69409, 69415, 69414, 69412};
  static constexpr int32_t kPlain[4] = {69254, 69344, 69335, 69317};
  const int32_t ability = TraitAbilityIndex(trait);
  const bool linked = ability >= 0 && ability <= 3;
  const int32_t image = linked ? kImages[ability] : 71827;
  if (level == 5) {
    out[0] = image, out[1] = 183, out[2] = 69272, out[3] = 183;
  } else if (trait->linked != 0) {
    out[0] = image, out[1] = 183, out[2] = selected != 0 ? 69411 : 69299, out[3] = selected != 0 ? 316 : 183;
  } else {
    const int32_t colour = linked ? (selected != 0 ? kSelected[ability] : kPlain[ability]) : (selected != 0 ? 69410 : 69263);
    out[0] = image, out[1] = 274, out[2] = colour, out[3] = selected != 0 ? 315 : 274;
  }
}
