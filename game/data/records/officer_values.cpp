#include "game/data/records/officer_values.h"

#include <algorithm>

#include "game/data/database/clan_officer_iterator.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/group_abilities.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_growth.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_data.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/unit.h"
#include "game/system/game_options.h"
#include "lib/qwinsys/qd3dapp.h"

namespace {

// The merit a serving officer's rank and total are counted with at most.
constexpr int32_t kMeritCap = 50000;
constexpr int32_t kNoAge = -2;

const play_data* PlayData() {
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->play_data : nullptr;
}

bool Valid(const bushou* officer) { return officer != nullptr && officer->IsValid(); }

// A retainer of a valid clan: only his merit counts this year's and last
// year's parts, and only his is capped.
bool ServesValidClan(const bushou* officer) { return officer->status == 7 && IsValidPtr(officer->GetClan()); }

int32_t Sum3(const int32_t (&parts)[3]) { return parts[0] + parts[1] + parts[2]; }

int32_t Age(const bushou* officer, bool checked) {
  if (officer == nullptr) return kNoAge;
  if (HasFixedAge(officer)) return 20;
  const play_data* play = PlayData();
  if (play == nullptr) return kNoAge;
  const int32_t year = play->current_date.year;
  if (checked && year < officer->birth_year) return kNoAge;
  return year - officer->birth_year + 1;
}

// The rank records 1-7 in turn while their threshold is above 0 and the
// merit reaches it.
int32_t RankReached(int32_t merit) {
  int32_t rank = 0;
  for (int32_t i = 1; i <= 7; ++i) {
    const int32_t threshold = GetMibunThreshold(i);
    if (threshold <= 0 || merit < threshold) break;
    rank = i;
  }
  return rank;
}

}  // namespace

// ---- Age ----

int32_t GetAge(const bushou* officer) { return Age(officer, true); }
int32_t GetAgeUnchecked(const bushou* officer) { return Age(officer, false); }

// ---- Merit and status rank ----

int32_t GetMeritTotal(const bushou* officer, int32_t without_last_year, int32_t without_this_year) {
  if (!Valid(officer)) return 0;
  int32_t merit = officer->merit;
  if (!ServesValidClan(officer)) return merit;
  if (without_last_year != 0) merit -= Sum3(officer->merit_last_year);
  if (without_this_year == 0) merit += Sum3(officer->merit_year);
  return std::min(merit, kMeritCap);
}

int32_t GetMibunRank(const bushou* officer, int32_t without_last_year, int32_t merit) {
  if (!Valid(officer)) return 0;
  if (merit < 0) {
    if (IsClanLord(officer)) return 6;
    merit = officer->merit;
    if (ServesValidClan(officer)) {
      if (without_last_year != 0) merit -= Sum3(officer->merit_last_year);
      merit = std::min(merit, kMeritCap);
    }
  }
  return RankReached(merit);
}

int32_t GetMaxFiefs(const bushou* officer) {
  if (!Valid(officer)) return 0;
  const CWorldDatabase* world = GetWorldDatabase();
  const mibun* rank = world != nullptr ? world->GetMibun(GetMibunRank(officer, 0, -1)) : nullptr;
  return rank != nullptr ? rank->max_fiefs : 0;
}

int32_t GetRankByMerit(const bushou* officer) {
  if (!Valid(officer)) return 0;
  if (IsClanLord(officer)) return 6;
  return RankReached(officer->merit);
}

int32_t GetRankForMerit(int32_t merit) { return RankReached(merit); }

int32_t GetMibunThreshold(int32_t rank) {
  const CWorldDatabase* world = GetWorldDatabase();
  const mibun* record = world != nullptr ? world->GetMibun(rank) : nullptr;
  return IsValidPtr(record) ? record->merit_threshold : 0;
}

int32_t CountOfficersOfRank(const daimyou* clan, int32_t min_rank) {
  if (!IsValidPtr(clan)) return 0;
  int32_t count = 0;
  ForEachClanOfficer(clan, [&](const bushou* officer) {
    if (officer != clan->lord && GetMibunRank(officer, 0, -1) >= min_rank) ++count;
  });
  return count;
}

// ---- Loyalty ----

int32_t CalcLoyalty(const bushou* officer, const int8_t* block) {
  if (IsLoyaltyExempt(officer)) return 10;
  if (block[0] != 0) return 20;
  int32_t loyalty = 10;
  for (int32_t i = 1; i < bushou::kLoyaltyEntries; ++i) loyalty += block[i];
  return std::clamp(loyalty, 0, 20);
}

int32_t GetLoyalty(const bushou* officer) {
  return officer != nullptr ? CalcLoyalty(officer, officer->loyalty_block) : 10;
}

int32_t GetBaseLoyalty(const bushou* officer) {
  if (IsLoyaltyExempt(officer)) return 10;
  const int8_t* block = officer->loyalty_block;
  if (block[0] != 0) return block[0] + 10;
  int32_t loyalty = 10;
  for (int32_t i = 1; i < bushou::kLoyaltyEntries; ++i) {
    // The entries a previewed change recomputes.
    if (i == 17 || i == 20 || i == 21 || i == 23) continue;
    loyalty += block[i];
  }
  return loyalty;
}

int32_t GetLoyaltyLevel(const bushou* officer, int32_t loyalty) {
  if (IsLoyaltyExempt(officer)) return 3;
  if (loyalty < 0) loyalty = GetLoyalty(officer);
  if (loyalty <= GetScriptParam(155)) return 0;
  if (loyalty < GetScriptParam(154)) return 1;
  return 2;
}

int32_t GetLoyaltyWarning(const bushou* officer) {
  if (!IsValidPtr(officer)) return -1;
  if (IsLoyaltyExempt(officer)) return 0;
  const int32_t loyalty = GetLoyalty(officer);
  if (loyalty > 10) return 0;
  return std::min(11 - loyalty, 3);
}

// ---- Abilities ----

int32_t GetAptitudeClass(const bushou* officer) {
  constexpr int32_t kLow = 40;
  if (officer == nullptr || IsOfficerCategory1or3(officer) || IsClanLord(officer)) return 0;
  int32_t values[4];
  int32_t highest = 0;
  for (int32_t i = 0; i < 4; ++i) {
    values[i] = GetAbility(officer, i, 0);
    if (values[i] > values[highest]) highest = i;
  }
  if ((highest == 0 || highest == 1) && values[3] < kLow) return 1;
  if (highest == 3 && values[0] < kLow && values[1] < kLow) return 2;
  return 0;
}

int32_t GetAbility(const bushou* officer, int32_t ability, int32_t whole) {
  if (officer == nullptr || static_cast<uint32_t>(ability) > 3) return 0;
  int32_t policyBonus = 0;
  if (HoldsHomeAreaFief(officer)) {
    const daimyou* clan = officer->GetClan();
    if (IsValidPtr(clan)) policyBonus = GetPolicyEffect(clan, 7, nullptr);
  }
  const int32_t percent = whole == 0 && GetCondition(officer) != 0 ? 50 : 100;
  // Only base and growth are halved; the bonuses count in full.
  int32_t core = (officer->ability_base[ability] + officer->ability_growth[ability]) * percent / 100;
  if (core <= 0) core = 1;
  return policyBonus + GetAssignmentBonus(officer, ability) + core + officer->ability_bonus[ability];
}

int32_t GetLeadership(const bushou* officer) { return GetAbility(officer, 0, 0); }
int32_t GetValor(const bushou* officer) { return GetAbility(officer, 1, 0); }
int32_t GetPolitics(const bushou* officer) { return GetAbility(officer, 3, 0); }

int32_t GetParamRating(const bushou* officer) {
  if (!Valid(officer)) return -1;
  int32_t sum = 0;
  int32_t count70 = 0;
  int32_t count80 = 0;
  int32_t count90 = 0;
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t v = GetAbility(officer, i, 0);
    sum += v;
    count70 += v >= 70 ? 1 : 0;
    count80 += v >= 80 ? 1 : 0;
    count90 += v >= 90 ? 1 : 0;
  }
  int32_t traits = 0;
  for (const tokusei* trait : officer->traits) traits += IsValidPtr(trait) ? 1 : 0;
  const int32_t v = GetScriptParam5(94, sum, count90, count80, count70, traits);
  if (v > 1439) return 4;
  if (v > 679) return 3;
  if (v < 320) return v > 79 ? 1 : 0;
  return 2;
}

int32_t PickAbilityIndex(const bushou* officer, int32_t selector) {
  if (selector < 0 || selector > 4) return 4;
  if (selector < 4) return selector;
  int32_t best = 4;
  int32_t bestValue = 0;
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t v = GetAbility(officer, i, 0);
    if (v > bestValue) {
      best = i;
      bestValue = v;
    }
  }
  return best;
}

int32_t PickAbilityValue(const bushou* officer, int32_t selector) {
  return GetAbility(officer, PickAbilityIndex(officer, selector), 0);
}

int32_t GetMaxAbility(const castle* target, int32_t ability, int32_t present_only) {
  if (!IsValidPtr(target)) return 0;
  int32_t best = 0;
  for (auto* n = target->staff[0].begin(); n != nullptr; n = n->next) {
    const bushou* officer = vlib::ptr_list<bushou*>::value(n);
    if (!Valid(officer)) continue;
    if (present_only != 0) {
      // Away in a unit or on a duty.
      const ObjectRefKindId kind = officer->location.Kind();
      if (kind == ObjectRefKindId::Unit || kind == ObjectRefKindId::Duty) continue;
    }
    best = std::max(best, GetAbility(officer, ability, 0));
  }
  return best;
}

int32_t GetMaxLeadership(const castle* target) { return GetMaxAbility(target, 0, 0); }
int32_t GetMaxPolitics(const castle* target) { return GetMaxAbility(target, 3, 0); }

void CollectTraitGroup(const bushou* officer, vlib::ptr_list<bushou*>& out) {
  if (!Valid(officer)) return;
  GroupRequest request{const_cast<bushou*>(officer), {1, 1, 1, 1}};
  uint8_t unused[4] = {};
  CalcGroup(request, unused, &out);
  out.push_back(const_cast<bushou*>(officer));
}

// ---- Groups, years ----

int32_t GetIndexGroup(const bushou* officer) { return officer != nullptr ? officer->GetIndexGroup() : -1; }

int32_t CalcEndYearValue(const bushou* officer) {
  if (!Valid(officer)) return 0;
  const int32_t flagBit2 = (officer->flags & officer_flags::kByoushi) != 0 ? 1 : 0;
  return GetScriptParam4(1018, officer->death_year, officer->birth_year, flagBit2,
                         SystemData::GetInstance().GetLifespanMode());
}

// ---- Clan shown, relatives, voice, counters ----

namespace {
bool InMemberList(const daimyou* clan, const bushou* officer) {
  if (clan == nullptr) return false;
  for (auto* n = clan->GetCheckedMemberList().begin(); n != nullptr; n = n->next) {
    if (vlib::ptr_list<bushou*>::value(n) == officer) return true;
  }
  return false;
}
}  // namespace

daimyou* GetDisplayClan(const bushou* officer) {
  if (officer == nullptr) return nullptr;
  if (officer->status == 7 && IsValidPtr(officer->GetClan())) return officer->GetClan();
  if (daimyou* playerClan = GetPlayerLordClan(); InMemberList(playerClan, officer)) return playerClan;
  for (const bushou* parent : {officer->adoptive_father, officer->father}) {
    if (Valid(parent) && parent->status == 7) {
      daimyou* clan = parent->GetClan();
      if (IsValidPtr(clan)) return clan;
    }
  }
  if (officer->corps.IsAlive()) {
    daimyou* clan = officer->GetClan();
    if (IsValidPtr(clan)) return clan;
  }
  if (const CWorldDatabase* world = GetWorldDatabase()) {
    for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
      daimyou* clan = vlib::ptr_list<daimyou*>::value(n);
      if (InMemberList(clan, officer)) return clan;
    }
  }
  return nullptr;
}

bool IsYoungerSiblingOf(const bushou* officer, const bushou* other) {
  if (officer == nullptr || other == nullptr || other == officer) return false;
  const bool sharesFather =
      (officer->father != nullptr && (officer->father == other->father || officer->father == other->adoptive_father)) ||
      (officer->adoptive_father != nullptr &&
       (officer->adoptive_father == other->adoptive_father || officer->adoptive_father == other->father));
  return sharesFather && GetAgeUnchecked(officer) < GetAgeUnchecked(other);
}

int32_t GetBirthOrder(const bushou* officer) {
  if (officer == nullptr) return 0;
  const play_data* play = PlayData();
  if (!HasFixedAge(officer) || play == nullptr) return officer->birth_year;
  return play->current_date.year + 1 - Age(officer, false);
}

int32_t GetVoice(const bushou* officer) {
  const int32_t type = static_cast<int32_t>((officer->flags >> 6) & 31u);
  // The Chinese builds carry fewer voices: each type speaks with one of theirs.
  if (!qd3dapp::HasFlag(6)) return type;
  static constexpr int8_t kChineseVoice[12] = {4, 5, 5, 3, 4, 5, 4, 4, 3, 9, 9, 9};
  return type <= 11 ? kChineseVoice[type] : 4;
}

int32_t GetVoiceNumber(const bushou* officer) { return static_cast<int32_t>((officer->flags >> 6) & 31u); }

void IncrementCappedCounter(bushou* officer) {
  const uint64_t counter = (officer->flags >> 20) & 15u;
  if (counter >= 10) return;
  officer->flags = (officer->flags & ~(uint64_t{15} << 20)) | ((counter + 1) << 20);
}

int32_t EvalKumigashiraMerit(bushou* officer, int32_t preview) {
  const district_action* action = PickKumigashiraAction(officer);
  if (!IsValidPtr(action)) return -1;
  const play_data* play = PlayData();
  const int32_t seed = play != nullptr ? play->dayCount + officer->GetIndex() + static_cast<int32_t>(play->randomBase)
                                       : officer->GetIndex();
  const daimyou* clan = officer->GetClan();
  const int32_t modifier = IsValidPtr(clan) ? clan->kumigashira_modifier : 0;
  const int32_t f = GetScriptParam3(168, action->merit_argument, seed, modifier);
  if (preview == 0) {
    AwardCorpsMerit(officer, 0, f);
    return 0;
  }
  return CalcMeritGain(officer, 0, f, 0) - officer->merit_year[0];
}
