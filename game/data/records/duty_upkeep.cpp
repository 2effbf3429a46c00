#include "game/data/records/duty_upkeep.h"

#include <cstdint>
#include <vector>

#include "game/base/object_ref.h"
#include "game/data/database/log_data.h"
#include "game/data/database/record_index.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/gundan.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/officer_transfers.h"
#include "game/data/records/player_predicates.h"
#include "game/system/msg_tag_expander.h"

namespace {

constexpr int32_t kTravelDuty = 0;
constexpr int32_t kLogOneReturned = 131;
constexpr int32_t kLogSeveralReturned = 132;

// The castle the duty's first target names.
castle* DutyCastle(const ninmu* duty) {
  const ObjectRef* first = duty->GetFirstTarget();
  return first != nullptr ? first->GetCastle() : nullptr;
}

bushou* FirstMember(const ninmu* duty) {
  auto* n = duty->members.begin();
  return n != nullptr ? vlib::ptr_list<bushou*>::value(n) : nullptr;
}

}  // namespace

void DissolveArrivedDuties() {
  CWorldDatabase* world = GetWorldDatabase();
  ninmu_pool* pool = world != nullptr ? world->duty_pool : nullptr;
  if (pool == nullptr) return;
  std::vector<std::vector<ninmu*>> byCastle(castle::kCapacity);
  for (ninmu* duty : pool->Live()) {
    if (!IsValidPtr(duty) || duty->GetSubtype() != kTravelDuty || !duty->IsNearDestination() || duty->members.empty()) {
      continue;
    }
    castle* home = DutyCastle(duty);
    const int32_t index = home != nullptr ? IndexOf(home) : -1;
    if (IsValidPtr(home) && index >= 0 && index < castle::kCapacity) byCastle[static_cast<size_t>(index)].push_back(duty);
  }
  for (const std::vector<ninmu*>& duties : byCastle) {
    if (duties.empty()) continue;
    castle* home = DutyCastle(duties.front());
    if (!IsValidPtr(home)) continue;
    bushou* first = nullptr;
    int32_t returned = 0;
    for (ninmu* duty : duties) {
      if (!IsValidPtr(duty)) continue;
      if (first == nullptr && IsValidPtr(FirstMember(duty))) first = FirstMember(duty);
      returned += duty->CountMembers();
      duty_members::Dissolve(duty);
    }
    const gundan* corps = first != nullptr ? first->corps.Get() : nullptr;
    if (!IsValidPtr(first) || corps == nullptr || !IsOfPlayerClan(corps)) continue;
    MsgArgs args;
    args.objects[0] = first;
    args.objects[1] = home;
    const int32_t at[2] = {home->map_location.x, home->map_location.y};
    if (returned <= 1) {
      AddLogDataAt(kLogOneReturned, args, at, first, nullptr);
    } else {
      args.numbers[0] = returned;
      AddLogDataAt(kLogSeveralReturned, args, at, first, nullptr);
    }
  }
}
