#include "game/data/records/policy_effects.h"

#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/daimyou.h"

namespace {

// Effect e of one policy at the clan's level of it, when the policy counts.
int32_t PolicyShare(const daimyou* clan, const seisaku* policy, int32_t effect) {
  if (!IsValidPtr(policy)) return 0;
  const int32_t index = IndexOf(policy);
  if (static_cast<uint32_t>(index) >= daimyou::kPolicies) return 0;
  const int32_t state = clan->policy_state[index];
  const bool counts = state == 1 || (state == 3 && effect != 9) || IsPolicyActive(clan, policy) ||
                      (effect == 9 && IsPolicyPending(clan, policy));
  if (!counts) return 0;
  const int32_t level = clan->policy_levels[index];
  if (level < 0 || level > 4) return 0;
  int32_t sum = 0;
  const seisaku::Level& at = policy->levels[level];
  for (int32_t k = 0; k < 4; ++k) {
    if (at.effect[k] >= 0 && at.effect[k] <= 499 && at.effect[k] == effect) sum += at.value[k];
  }
  return sum;
}

}  // namespace

int32_t daimyou::SumPolicyEffect(int32_t effect, const vlib::ptr_list<seisaku*>* policies) const {
  int32_t sum = 0;
  if (policies != nullptr) {
    for (auto* n = policies->begin(); n != nullptr; n = n->next) {
      sum += PolicyShare(this, vlib::ptr_list<seisaku*>::value(n), effect);
    }
    return sum;
  }
  const CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return 0;
  for (int32_t i = 0; i < kPolicies; ++i) sum += PolicyShare(this, world->GetSeisaku(i), effect);
  return sum;
}

int32_t GetPolicyKind(const seisaku* policy) { return policy != nullptr ? policy->byte0 : -1; }

int32_t GetPolicyEffectByGroup(const daimyou* clan, int32_t effect, int32_t group4, int16_t* cache) {
  const bool cacheable = cache != nullptr && effect >= 0 && effect < daimyou::kPolicyEffects;
  if (cacheable && cache[effect] != kPolicyEffectNotCached) return cache[effect];
  int32_t result = 0;
  const CWorldDatabase* world = GetWorldDatabase();
  if (IsValidPtr(clan) && world != nullptr) {
    vlib::ptr_list<seisaku*> policies;
    for (int32_t i = 0; i < daimyou::kPolicies; ++i) {
      seisaku* policy = world->GetSeisaku(i);
      if (IsValidPtr(policy) && (GetPolicyKind(policy) == 4) == (group4 != 0)) policies.push_back(policy);
    }
    result = clan->SumPolicyEffect(effect, &policies);
  }
  if (cacheable) cache[effect] = static_cast<int16_t>(result);
  return result;
}

// ---- The policy record's fields ----

const kind41* GetCategoryRecord(const seisaku* policy) {
  const CWorldDatabase* world = GetWorldDatabase();
  if (policy == nullptr || world == nullptr || policy->id > 19) return nullptr;
  return world->GetKind41(policy->id);
}

namespace {

const seisaku::Level* LevelOf(const seisaku* policy, int32_t level) {
  return policy != nullptr && static_cast<uint32_t>(level) < 5u ? &policy->levels[level] : nullptr;
}

const kind41* GroupOf(const seisaku* policy) {
  const kind41* group = GetCategoryRecord(policy);
  return IsValidPtr(group) ? group : nullptr;
}

}  // namespace

int32_t GetRawCategory(const seisaku* policy) { return policy != nullptr ? static_cast<int8_t>(policy->byte0) : -1; }
int32_t GetPolicyGroupIndex(const seisaku* policy) { return policy != nullptr ? static_cast<int8_t>(policy->id) : -1; }
int32_t GetPolicyRequirementKind(const seisaku* policy) {
  return policy != nullptr ? static_cast<int8_t>(policy->bytes[0]) : -1;
}
int32_t GetPolicyFlags(const seisaku* policy) { return policy != nullptr ? policy->bytes[1] : 0; }
int32_t GetMaxLevel(const seisaku* policy) { return policy != nullptr ? static_cast<int8_t>(policy->tail) : -1; }

bool PolicyLevelExists(const seisaku* policy, int32_t level) {
  const seisaku::Level* at = LevelOf(policy, level);
  return at != nullptr && static_cast<uint16_t>(at->effect[0]) < 500;
}

void seisaku::RecomputeMaxLevel() {
  tail = 0;
  for (int32_t n = 4; n >= 0; --n) {
    if (PolicyLevelExists(this, n)) {
      tail = static_cast<uint8_t>(n);
      return;
    }
  }
}

int32_t GetEffectId(const seisaku* policy, int32_t level, int32_t n) {
  const seisaku::Level* at = LevelOf(policy, level);
  return at != nullptr && static_cast<uint32_t>(n) < 4u ? at->effect[n] : -1;
}
int32_t GetEffectValue(const seisaku* policy, int32_t level, int32_t n) {
  const seisaku::Level* at = LevelOf(policy, level);
  return at != nullptr && static_cast<uint32_t>(n) < 4u ? at->value[n] : 0;
}
int32_t GetPolicyRequirementCategoryAt(const seisaku* policy, int32_t level) {
  const seisaku::Level* at = LevelOf(policy, level);
  return at != nullptr ? static_cast<uint16_t>(at->pair[0]) : 0;
}
int32_t GetPolicyRequirementCountAt(const seisaku* policy, int32_t level) {
  const seisaku::Level* at = LevelOf(policy, level);
  return at != nullptr ? static_cast<uint16_t>(at->pair[1]) : 0;
}
int32_t GetPrestigeThreshold(const seisaku* policy, int32_t level) {
  const seisaku::Level* at = LevelOf(policy, level);
  return at != nullptr ? static_cast<uint16_t>(at->last) : 0;
}

int32_t GetPolicyGroupUpkeepBase(const seisaku* policy, int32_t level) {
  const kind41* group = GroupOf(policy);
  return group != nullptr && static_cast<uint32_t>(level) < 5u ? group->values_a[level] : -1;
}
int32_t GetPolicyGroupCostBase(const seisaku* policy, int32_t level) {
  const kind41* group = GroupOf(policy);
  return group != nullptr && static_cast<uint32_t>(level) < 5u ? group->values_c[level] : -1;
}
int32_t GetPolicyGroupOfficerBase(const seisaku* policy, int32_t level) {
  const kind41* group = GroupOf(policy);
  return group != nullptr && static_cast<uint32_t>(level) < 5u ? group->five[level] : -1;
}
int32_t GetPolicyGroupCategoryValue(const seisaku* policy, int32_t level) {
  const kind41* group = GroupOf(policy);
  return group != nullptr && static_cast<uint32_t>(level) < 5u ? group->values_b[level] : -1;
}
