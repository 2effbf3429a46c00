// A castle's lord and its links to its corps and owner clan: installing
// or removing the lord with everything that follows from it.

#include "game/data/database/clan_officer_iterator.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/facility_values.h"
#include "game/data/records/fief_holders.h"
#include "game/data/records/facility_works.h"
#include "game/data/records/gundan.h"
#include "game/data/records/loyalty_factors.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/province.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/world_rules.h"

namespace {

// The loyalty factor that follows the lord of an officer's castle.
constexpr int32_t kCastleLordFactor = 20;

// Officers of this rank may hold a castle.
bool RankMayHoldCastle(const bushou* officer) {
  CWorldDatabase* world = GetWorldDatabase();
  const mibun* rank = world != nullptr ? world->GetMibun(GetMibunRank(officer, 0, -1)) : nullptr;
  return IsValidPtr(rank) && (rank->flags & 1u) != 0;
}

void RefreshLoyalty(bushou* officer) {
  if (officer != nullptr) RefreshLoyaltyFactor(officer, -1, 0, 0, nullptr);
}

}  // namespace

void castle::SetLordRaw(bushou* officer) {
  lord = officer;
  RefreshLordCount();
  MarkChanged();
}

daimyou* castle::RefreshOwnerClan() {
  const gundan* owner = corps.Get();
  owner_clan = IsValidPtr(owner) ? owner->clan : nullptr;
  return owner_clan;
}

daimyou* castle::SetCorps(gundan* owner) {
  corps.Set(owner);
  return RefreshOwnerClan();
}

daimyou* castle::SetCorpsAndMark(gundan* owner) {
  daimyou* clan = SetCorps(owner);
  MarkChanged();
  return clan;
}

void SetBaseDeputy(castle* target, bushou* officer, int32_t mode, int32_t keepPolicy) {
  if (target == nullptr) return;
  if (officer != nullptr) {
    // Only an officer of the castle's own corps, of a rank that may hold
    // a castle, becomes its lord.
    if (target->corps.Get() != officer->corps.Get()) return;
    if (!RankMayHoldCastle(officer)) return;
  }
  bushou* previous = target->lord;
  CWorldDatabase* world = GetWorldDatabase();
  province* seat = world != nullptr ? world->GetProvince(target->province_index) : nullptr;
  // The district holder change takes the holder mode as its keep-tasks
  // flag and the keep-policy flag as its no-policy-review flag.
  AssignHolder(seat, officer, mode, 0, keepPolicy);
  target->SetLordRaw(officer);
  RefreshLoyalty(officer);
  RefreshLoyalty(previous);
  ResetAssignment(seat, 0, 0, 0);
  if (!IsValidPtr(officer) && target->policy >= 1 && target->policy <= 5 && keepPolicy == 0) ResetPolicy(target);
  ForEachPlacedOfficer(target, 0, [](bushou* placed) {
    if (IsValidPtr(placed)) RefreshLoyaltyFactor(placed, kCastleLordFactor, 0, 0, nullptr);
  });
}
