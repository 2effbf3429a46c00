#include "game/data/records/officer_growth.h"

#include "game/base/object_ref.h"
#include "game/data/database/log_data.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/group_abilities.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_pair_score.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/player_predicates.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_names.h"
#include "game/data/records/record_stubs.h"
#include "game/system/msg_tag_expander.h"

namespace {

constexpr int32_t kExperienceParam = 58;
constexpr int32_t kMeritParam = 100;
constexpr int32_t kMaxExperience = 10000;
constexpr int32_t kMaxGain = 65535;
constexpr int32_t kGrowthLogKind = 65;
constexpr int32_t kServing = 7;
constexpr int32_t kLordCountIndex = 47;
constexpr int32_t kMeritTraitKind = 43;
constexpr int32_t kFiefMeritEffect = 12;

// The officers that govern with him (none for post classes 3 to 5); he is
// never among them.
void CollectFollowers(bushou* officer, OfficerList& followers) {
  uint8_t abilities[4] = {};
  GetGroupAbilities(officer, abilities, &followers);
}

// Officers 2,400 to 2,779 and the district head officers keep their
// experience as it stands.
bool GrowthFrozen(const bushou* officer) {
  const int32_t group = GetIndexGroup(officer);
  return group == 2 || group == 6;
}

int32_t LordCount(const bushou* officer, const daimyou* clan) {
  if (!IsValidPtr(clan) || !IsValidPtr(clan->lord) || !IsKin(clan->lord, officer, 0, 0)) return 0;
  ObjectRef ref;
  ref.SetOfficer(clan->lord);
  return CountInRefRange(ref, kLordCountIndex, 0);
}

int32_t MeritTraitCount(const bushou* officer) {
  for (const tokusei* trait : officer->traits) {
    if (!IsValidPtr(trait) || trait->EffectKind() != kMeritTraitKind) continue;
    ObjectRef ref;
    ref.SetOfficer(const_cast<bushou*>(officer));
    return CountInRefRange(ref, kMeritTraitKind, 0);
  }
  return 0;
}

void StoreGain(bushou* officer, int32_t category, int32_t value) {
  if (value >= 0 && value <= kMaxGain) officer->merit_year[category] = value;
}

}  // namespace

void GrowCorpsAbilities(bushou* leader, int32_t ability, int32_t amount) {
  if (!IsValidPtr(leader) || static_cast<uint32_t>(ability) > 3) return;
  OfficerList followers;
  CollectFollowers(leader, followers);
  GrowOfficerAbility(leader, ability, amount, 0);
  for (auto* n = followers.begin(); n != nullptr; n = n->next) {
    bushou* member = OfficerList::value(n);
    if (IsValidPtr(member)) GrowOfficerAbility(member, ability, amount, 1);
  }
}

void GrowOfficerAbility(bushou* officer, int32_t ability, int32_t amount, int32_t isMember) {
  if (!IsValidPtr(officer) || officer->status != kServing) return;
  const int32_t oldGrowth = GetGrowthFromExperience(officer, ability);
  const int32_t oldValue = GetAbility(officer, ability, 0);
  const bool known = static_cast<uint32_t>(ability) <= 3;
  const int32_t points = known ? officer->ability_experience[ability] : 0;
  const daimyou* clan = officer->GetClan();
  const int32_t bonus = IsValidPtr(clan) ? GetPolicyEffect(clan, 1, nullptr) : 0;
  const int32_t next = GetScriptParam5(kExperienceParam, points, amount, bonus, isMember, LordCount(officer, clan));
  if (known && !GrowthFrozen(officer)) {
    officer->ability_experience[ability] =
        static_cast<int16_t>(next < 0 ? 0 : (next > kMaxExperience ? kMaxExperience : next));
    const int16_t stored = officer->ability_growth[ability];
    officer->ability_growth[ability] = static_cast<int16_t>(GetGrowthFromExperience(officer, ability));
    const province* fief = officer->GetMainFief();
    if (officer->ability_growth[ability] != stored && fief != nullptr && fief->controlling_castle != nullptr) {
      fief->controlling_castle->MarkChanged();
    }
  }
  if (IsInPlayerCorps(officer) && GetGrowthFromExperience(officer, ability) > oldGrowth) {
    MsgArgs args;
    args.objects[0] = officer;
    args.numbers[0] = oldValue;
    args.numbers[1] = GetAbility(officer, ability, 0);
    args.texts[0] = GetTitleText(ability);
    AddLogData(kGrowthLogKind, args, officer, nullptr);
  }
}

int32_t CalcMeritGain(const bushou* officer, int32_t category, int32_t amount, int32_t isFollower) {
  if (!IsValidPtr(officer) || static_cast<uint32_t>(category) > 2) return -1;
  const int32_t current = officer->merit_year[category];
  const daimyou* clan = officer->GetClan();
  int32_t bonus = IsValidPtr(clan) ? GetPolicyEffect(clan, 0, nullptr) : 0;
  if (HoldsHomeAreaFief(officer) && IsValidPtr(clan)) bonus += GetPolicyEffect(clan, 8, nullptr);
  int32_t fiefs = 0;
  for (auto* n = officer->fief_list.begin(); n != nullptr; n = n->next) {
    const province* fief = vlib::ptr_list<province*>::value(n);
    if (IsValidPtr(fief)) fiefs += GetProvinceEffectTotal(fief, kFiefMeritEffect, 0);
  }
  return GetScriptParam6(kMeritParam, current, amount, bonus, MeritTraitCount(officer), isFollower, fiefs);
}

void AwardCorpsMerit(bushou* officer, int32_t category, int32_t amount) {
  if (!IsValidPtr(officer) || static_cast<uint32_t>(category) > 2) return;
  OfficerList followers;
  CollectFollowers(officer, followers);
  StoreGain(officer, category, CalcMeritGain(officer, category, amount, 0));
  if (category == 1) return;
  for (auto* n = followers.begin(); n != nullptr; n = n->next) {
    bushou* member = OfficerList::value(n);
    if (member == officer || !IsValidPtr(member)) continue;
    StoreGain(member, category, CalcMeritGain(member, category, amount, 1));
  }
}
