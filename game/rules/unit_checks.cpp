#include "game/rules/unit_checks.h"

#include <algorithm>

#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/player_context.h"
#include "game/data/records/player_predicates.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/rules/record_accessors.h"

namespace {

constexpr uint32_t kTakesNoOrders = 0x4;
constexpr int32_t kSlots = 700;
constexpr int32_t kPlayerLimit = 200;
constexpr int32_t kOthersLimit = 500;
// The officer flag that has him stand by any army (a bit above 31).
constexpr int32_t kStandsByAnyArmy = 34;

bool AtTribe(const unit* army) {
  return army->location.Kind() == ObjectRefKindId::Tribe && IsValidPtr(GetStationTribe(army));
}

}  // namespace

bool CheckCommandable(const unit* army, const gundan* corps, int32_t* reason, bool ignoreOwnership) {
  auto fail = [reason](int32_t code) {
    if (reason != nullptr) *reason = code;
    return false;
  };
  if (!IsValidUnit(army) || !IsValidPtr(corps)) return fail(6);
  if (!ignoreOwnership && corps->clan != GetCommandClan(army)) return fail(1);
  const bool atTribe = AtTribe(army);
  if (!ignoreOwnership) {
    const gundan* own = atTribe ? GetLeaderOverride(army) : army->GetOwnerCorps();
    if (own != corps) return fail(2);
  }
  if ((army->flags & kTakesNoOrders) != 0) return fail(3);
  // A support army: the owner corps lends it to another leader. Every army
  // a corps sends out names that corps as its leader too, which is no
  // support.
  const gundan* leader = GetLeaderOverride(army);
  if (!ignoreOwnership && !atTribe && army->GetOwnerCorps() != nullptr && leader != nullptr &&
      leader != army->GetOwnerCorps()) {
    return fail(4);
  }
  if (reason != nullptr) *reason = 0;
  return true;
}

bool IsCommandableByPlayer(const unit* army) { return CheckCommandable(army, GetPlayerLedCorps(), nullptr, false); }

bool AnyUnitCommandableByPlayer(const std::vector<unit*>& armies) {
  return std::any_of(armies.begin(), armies.end(), [](const unit* u) { return IsCommandableByPlayer(u); });
}

bool AllUnitsCommandableByPlayer(const std::vector<unit*>& armies) {
  return std::all_of(armies.begin(), armies.end(), [](const unit* u) { return IsCommandableByPlayer(u); });
}

int32_t GetFormableUnits(const gundan* corps) {
  const CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return 0;
  int32_t player = 0;
  int32_t others = 0;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    const unit* army = vlib::ptr_list<unit*>::value(n);
    if (army == nullptr || army->serial == 0) continue;
    const daimyou* clan = GetOwnerClan(army);
    if (clan != nullptr && IsPlayerBushou(clan->lord)) ++player;
    else ++others;
  }
  const int32_t free = kSlots - player - others;
  const int32_t room = IsOfPlayerClan(corps) ? std::min(free, kPlayerLimit - player) : std::min(free, kOthersLimit - others);
  return std::max(room, 0);
}

bool SidesWithUnit(const bushou* officer, const unit* army) {
  if (!IsValidUnit(army) || IsPlayerBushou(officer) || IsCorpsLeader(officer)) return true;
  if (officer == nullptr) return false;
  if (((officer->flags >> kStandsByAnyArmy) & 1u) != 0) return true;
  const daimyou* clan = officer->GetClan();
  const gundan* owner = GetOwnerCorps(army);
  return (owner != nullptr && owner->clan == clan) || clan == GetCommandClan(army);
}
