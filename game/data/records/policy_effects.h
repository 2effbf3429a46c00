#pragma once
// A clan's policy effects summed over chosen policies (the clan's own sum,
// daimyou::SumPolicyEffect, walks them) and the policy tests it asks.

#include <cstdint>

class daimyou;
class kind41;
class seisaku;

// The effect cache of GetPolicyEffectByGroup: 134 entries (one per effect
// id) preset to this.
inline constexpr int16_t kPolicyEffectNotCached = 32767;

// The policy's kind byte; kind 4 marks the special policies.
int32_t GetPolicyKind(const seisaku* policy);
// Effect e summed over the clan's valid policies of kind 4 (group4 set) or
// of any other kind (clear), as daimyou::SumPolicyEffect counts them; 0
// for an invalid clan. With a cache and e below 134, an entry other than
// kPolicyEffectNotCached answers, and a computed sum is kept there.
int32_t GetPolicyEffectByGroup(const daimyou* clan, int32_t effect, int32_t group4, int16_t* cache);

// The clan's two policy tests of a policy record.
bool IsPolicyActive(const daimyou* clan, const seisaku* policy);
bool IsPolicyPending(const daimyou* clan, const seisaku* policy);

// ---- The policy record's fields ----
// Category 1-3 (the kinds of clan value its officer count weighs) or 4 (a
// clan's own chosen policy); the group record index 0-19; the requirement
// kind (1: a clan counter must also reach a count); the flag byte (bit 0:
// locked until a clan has been founded); the highest level that exists.
int32_t GetRawCategory(const seisaku* policy);
int32_t GetPolicyGroupIndex(const seisaku* policy);
int32_t GetPolicyRequirementKind(const seisaku* policy);
int32_t GetPolicyFlags(const seisaku* policy);
int32_t GetMaxLevel(const seisaku* policy);
// Level 0-4 exists when its first effect id, read unsigned, is below 500.
bool PolicyLevelExists(const seisaku* policy, int32_t level);
// Effect id n (0-3) of level 0-4; -1 outside.
int32_t GetEffectId(const seisaku* policy, int32_t level, int32_t n);
// Effect value n (0-3) of level 0-4; 0 outside.
int32_t GetEffectValue(const seisaku* policy, int32_t level, int32_t n);
// A level's requirement category (0-99 a clan counter), requirement count
// and prestige threshold, unsigned; 0 outside level 0-4.
int32_t GetPolicyRequirementCategoryAt(const seisaku* policy, int32_t level);
int32_t GetPolicyRequirementCountAt(const seisaku* policy, int32_t level);
int32_t GetPrestigeThreshold(const seisaku* policy, int32_t level);

// ---- The policy group records (kind 41, 20 of them) ----
// The policy's group record by its group record index; null above 19.
const kind41* GetCategoryRecord(const seisaku* policy);
// Per level 0-4: the monthly upkeep base, the enactment cost base, the
// officers a level needs and the category value; -1 above level 4 or
// without a record.
int32_t GetPolicyGroupUpkeepBase(const seisaku* policy, int32_t level);
int32_t GetPolicyGroupCostBase(const seisaku* policy, int32_t level);
int32_t GetPolicyGroupOfficerBase(const seisaku* policy, int32_t level);
int32_t GetPolicyGroupCategoryValue(const seisaku* policy, int32_t level);
