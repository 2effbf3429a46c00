#pragma once
// A clan's policy effects summed over chosen policies (the clan's own sum,
// daimyou::SumPolicyEffect, walks them) and the policy tests it asks.

#include <cstdint>

class daimyou;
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
