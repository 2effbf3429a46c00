#include "game/data/records/clan_predicates.h"

#include <algorithm>
#include <iterator>

#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/kuni.h"

namespace {

// The object stands in one of the clan's slots of the member.
template <class T, size_t N>
bool Listed(const daimyou* clan, T* const (daimyou::*slots)[N], const CWorldObject* object) {
  if (clan == nullptr || !IsValidPtr(object)) return false;
  const auto& array = clan->*slots;
  return std::find_if(std::begin(array), std::end(array),
                      [object](const T* slot) { return slot != nullptr && slot == object; }) != std::end(array);
}

bool PolicyInState(const daimyou* clan, const seisaku* policy, uint8_t state) {
  if (clan == nullptr || !IsValidPtr(policy)) return false;
  const int32_t i = policy->GetIndex();
  return static_cast<uint32_t>(i) < static_cast<uint32_t>(daimyou::kPolicies) && clan->policy_state[i] == state;
}

}  // namespace

bool HasLord(const daimyou* clan) { return clan->lord != nullptr; }
bool HasCrest(const daimyou* clan, int32_t crest) { return clan != nullptr && clan->crest_id == crest; }

bool IsValidWith(const daimyou* clan, const daimyou* other) { return IsValidPtr(clan) && IsValidPtr(other); }

bool RefusesShogunate(const daimyou* clan) { return clan != nullptr && (clan->clan_flags & 2u) != 0; }

bool IsPolicyState4(const daimyou* clan, const seisaku* policy) { return PolicyInState(clan, policy, 4); }
bool IsPolicyState2(const daimyou* clan, const seisaku* policy) { return PolicyInState(clan, policy, 2); }

bool IsPriorityForce(const daimyou* clan, const daimyou* other) {
  return other != clan && Listed(clan, &daimyou::priority_force, other);
}
bool IsPriorityRegion(const daimyou* clan, const CWorldObject* object) {
  return Listed(clan, &daimyou::priority_region, object);
}
bool IsPriorityState(const daimyou* clan, const CWorldObject* object) {
  return Listed(clan, &daimyou::priority_state, object);
}
bool IsPriorityCastle(const daimyou* clan, const castle* target) {
  return Listed(clan, &daimyou::priority_castle, target);
}
bool IsExcludedCastle(const daimyou* clan, const castle* target) {
  return Listed(clan, &daimyou::priority_exclusion, target);
}
bool IsFriendlyForce(const daimyou* clan, const daimyou* other) {
  return other != clan && Listed(clan, &daimyou::friendly_force, other);
}
bool IsUnfriendlyForce(const daimyou* clan, const daimyou* other) {
  return other != clan && Listed(clan, &daimyou::unfriendly_force, other);
}
