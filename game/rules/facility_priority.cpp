#include "game/rules/facility_priority.h"

#include <algorithm>

#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/castle_predicates.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/derived_values.h"
#include "game/data/records/facility_values.h"
#include "game/data/records/group_abilities.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_predicates.h"
#include "game/rules/record_validity.h"

namespace {

constexpr int32_t kTypes = 50;
constexpr int32_t kTraits = 100;
// The ten facility types with a share threshold (parameters 715-724) and
// an over-share bonus (705-714), in parameter order.
constexpr int32_t kShareTypes[10] = {0, 1, 5, 8, 14, 17, 18, 19, 37, 38};

int32_t Param(int32_t n) { return GetScriptParam(n); }
int32_t Param1(int32_t n, int32_t a) { return GetScriptParam1(n, a); }

int32_t ShareSlot(int32_t type) {
  for (int32_t i = 0; i < 10; ++i) {
    if (kShareTypes[i] == type) return i;
  }
  return -1;
}

int32_t Effect(const daimyou* clan, int32_t effect) {
  return IsValidPtr(clan) ? GetPolicyEffect(clan, effect, nullptr) : 0;
}

int32_t Level(const daimyou* clan, int32_t policy) { return IsValidPtr(clan) ? clan->policy_levels[policy] : 0; }

// The tendency record a policy of 2-5 selects; null for another policy.
const tendency* TendencyFor(int32_t policy) {
  if (policy < 2 || policy > 5) return nullptr;
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetTendency(policy - 2) : nullptr;
}

// Types 17 and 18: the first build of the kind the clan's policies know.
int32_t SpecialScore(const castle* target, const daimyou* clan, int32_t effect, int32_t criterion,
                     int32_t siteParam, int32_t levelParam, int32_t policy, int32_t built) {
  if (!IsValidPtr(clan) || Effect(clan, effect) < 1) {
    int32_t a = 0;
    int32_t b = 0;
    return HasProvinceMatching(target, &a, &b, criterion) ? Param(siteParam) : 0;
  }
  return built == 0 ? Param1(levelParam, Level(clan, policy)) : 0;
}

}  // namespace

void CountStaffTraits(const castle* target, int32_t out[100]) {
  std::fill(out, out + kTraits, 0);
  if (!IsValidPtr(target)) return;
  OfficerList staff;
  CollectStaff(target, staff);
  bool lordListed = false;
  auto count = [&](const bushou* officer) {
    if (!IsValidPtr(officer)) return;
    for (int32_t t = 0; t < kTraits; ++t) out[t] += HasTrait(officer, t) ? 1 : 0;
  };
  for (auto* n = staff.begin(); n != nullptr; n = n->next) {
    const bushou* officer = OfficerList::value(n);
    lordListed = lordListed || officer == target->lord;
    count(officer);
  }
  if (!lordListed) count(target->lord);
}

void ScoreFacilityCandidates(castle* target, const std::vector<facility*>& candidates,
                             const std::vector<const facility*>* planned, int32_t override_policy) {
  if (target == nullptr) return;
  const bool owned = static_cast<uint32_t>(target->GetIndex()) < castle::kCapacity && target->corps.IsAlive();
  const daimyou* clan = owned ? target->owner_clan : nullptr;
  const int32_t mode = override_policy != 0 ? override_policy : GetEffectivePolicy(target);
  if ((target->dirty_flags & 8u) != 0) UpdateTendencyFlags(target);

  int32_t built[kTypes] = {};
  for (int32_t s = 0; s < castle::kSlots; ++s) {
    const int32_t state = target->slot_state[s];
    const int32_t type = target->slot_facility[s];
    if (state >= 2 && state <= 4 && static_cast<uint32_t>(type) < kTypes) ++built[type];
  }
  if (planned != nullptr) {
    for (const facility* f : *planned) {
      const int32_t type = f != nullptr ? IndexOf(f) : -1;
      if (static_cast<uint32_t>(type) < kTypes) ++built[type];
    }
  }
  int32_t traits[kTraits];
  CountStaffTraits(target, traits);

  // The tendency whose bonus applies: the castle's own policy, read as 1
  // while its clan has no policy points, or the override.
  int32_t tendencyPolicy = 0;
  if (override_policy == 0) {
    if (target->IsValid() && IsValidPtr(clan)) {
      tendencyPolicy = target->policy;
      if (tendencyPolicy >= 2 && tendencyPolicy <= 5 && clan->policy_points == 0) tendencyPolicy = 1;
    }
  } else {
    tendencyPolicy = override_policy;
  }
  const tendency* favoured = TendencyFor(tendencyPolicy);

  int32_t leading = 0;
  while (leading < castle::kSlots && target->slot_state[leading] != -1) ++leading;
  const int32_t line = target->ai_line_class;
  CWorldDatabase* world = GetWorldDatabase();
  auto figure0 = [&](int32_t index) {
    const facility* f = world != nullptr ? world->GetFacility(index) : nullptr;
    return GetFigure(f, 0, 0);
  };

  for (facility* candidate : candidates) {
    if (candidate == nullptr) continue;
    const int32_t type = IndexOf(candidate);
    int32_t score = favoured != nullptr && FavoursFacility(favoured, type) ? favoured->bonus : 0;
    const int32_t count = static_cast<uint32_t>(type) < kTypes ? built[type] : 0;
    const int32_t slot = ShareSlot(type);
    const int32_t threshold = slot >= 0 ? Param(715 + slot) : 100;
    const int32_t overShare = slot >= 0 ? Param(705 + slot) : 0;
    if (static_cast<int64_t>(leading) * threshold < static_cast<int64_t>(count) * 100) score += overShare;
    score += Param1(748, count);
    switch (type) {
      case 0:
        if (line > 1) score += Param(725);
        if (mode == 4) score += Param(749);
        if (mode == 3) score += Param(755);
        break;
      case 1:
        if (built[5] == 0 && GetFigure(candidate, 0, 0) + Effect(clan, 80) < figure0(5)) score += Param(726);
        if (line > 1) score += Param1(745, line);
        if (mode == 5) score += Param(750);
        break;
      case 5:
        if (GetFigure(candidate, 0, 0) < figure0(1) + Effect(clan, 80)) score += Param(727);
        break;
      case 8:
        if (IsValidPtr(clan) && Effect(clan, 78) > 0) score += Param1(728, Level(clan, 4));
        if (mode == 5) score += Param(771);
        break;
      case 14:
        if (IsValidPtr(clan) && Effect(clan, 74) > 0) score += Param1(729, Level(clan, 2));
        if (IsThreatened(target, 1)) score += Param(738);
        if (mode == 3) score += Param(751);
        if (mode == 2) score += Param(756);
        if (mode == 4) score += Param(757);
        break;
      case 17:
        score += SpecialScore(target, clan, 51, 8, 731, 730, 8, built[17]);
        if (traits[34] > 0) score += Param(773);
        if (traits[35] > 0) score += Param(774);
        break;
      case 18:
        score += SpecialScore(target, clan, 97, 7, 733, 732, 9, built[18]);
        if (traits[33] > 0) score += Param(775);
        if (traits[35] > 0) score += Param(776);
        break;
      case 19:
        if (mode == 2) score += Param(763);
        if (mode == 3) score += Param(764);
        if (mode == 4) score += Param(762);
        break;
      case 37:
      case 38: {
        const bool first = type == 37;
        if (line > 1) score += Param(first ? 742 : 743);
        if (IsThreatened(target, 0)) score += Param(first ? 739 : 740);
        if (mode == 2) score += Param(first ? 752 : 753);
        if (mode == 3) score += Param(first ? 765 : 766);
        if (mode == 4) score += Param(first ? 767 : 768);
        if (mode == 5) score += Param(first ? 769 : 770);
        break;
      }
      default:
        break;
    }
    candidate->score = static_cast<int16_t>(score);
  }
}
