#include "game/data/records/district_actions.h"

#include <algorithm>
#include <numeric>

#include "game/base/random.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_facilities.h"
#include "game/data/records/castle_predicates.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/province.h"
#include "game/data/records/province_values.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_access.h"

namespace {

// The chance (in percent, by mode) that a castle opens an order, and the
// longest it lasts in days, after a long wait or not.
constexpr int32_t kOrderChanceParam = 194;
constexpr int32_t kLongOrderDaysParam = 195;
constexpr int32_t kOrderDaysParam = 201;
constexpr int32_t kOrderTypes = 50;
constexpr int32_t kRaidShuffles = 100;

province* DistrictAt(int32_t index) {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetProvince(index) : nullptr;
}

int32_t ElapsedKey() {
  const play_data* p = CurrentPlayData();
  return p != nullptr ? p->dayCount : 0;
}

daimyou* OwnerClanOf(const province* district) {
  const castle* ruling = district->controlling_castle;
  return ruling != nullptr ? ruling->GetOwnerClan() : nullptr;
}

// The raid of code 2: one developed rural or market slot of the target,
// found in an order fixed by the district and the game state, loses two
// levels, and the target's damage rises.
void Raid(province* target) {
  const int32_t t = target->GetIndex();
  int32_t order[province::kSlots];
  std::iota(std::begin(order), std::end(order), 0);
  for (int32_t j = 0; j < kRaidShuffles; ++j) {
    std::swap(order[RandomFromKeys(province::kSlots, 1, j, t, 0, 0)],
              order[RandomFromKeys(province::kSlots, 1, j + kRaidShuffles, t, 0, 0)]);
  }
  for (int32_t slot : order) {
    const settlement* record = target->GetSlot(slot);
    if (!IsValidPtr(record)) continue;
    const int32_t type = target->GetSlotSettlementIndex(slot);
    if ((type == 0 || type == 1) && target->GetSlotLevel(slot) == 10) {
      target->AddSlotLevel(slot, -kRaidSlotLoss, 0);
      break;
    }
  }
  target->damage = static_cast<uint16_t>(std::min(target->damage + kRaidDamage, kMaxDistrictDamage));
}

void PlaceSettlement(province* district, int32_t slot) {
  const int32_t type = static_cast<int8_t>(district->task_settlement);
  if (district->task_settlement > 99) return;
  district->SetSlotType(slot, type);
  const unit* army = district->assigned_unit;
  if (IsLedByPlayer(army != nullptr ? army->GetOwnerCorps() : nullptr)) {
    ShowMapEffect(district, kPlacedSettlementEffect, -1, 1.0f);
    float point[4] = {0, 0, 0, 1};
    if (WorldMap().DistrictPoint(district->GetIndex(), point)) {
      WorldApp().PlaySoundAt(kPlacedSettlementSound, point[0], point[1], point[2]);
    }
  }
  district->task_settlement = 255;
}

}  // namespace

void ExecuteAction(province* district, int32_t entry) {
  if (district == nullptr || static_cast<uint32_t>(entry) > 3) return;
  const int32_t code = district->task_types[entry];
  const int32_t target = entry < 3 ? district->task_targets[entry] : -1;
  switch (code) {
    case kActionRaiseSlot:
      if (static_cast<uint32_t>(target) < static_cast<uint32_t>(province::kSlots)) {
        const int32_t type = district->GetSlotSettlementIndex(target);
        if (type >= 0 && type <= 99 && district->GetSlotLevel(target) < 10) district->AddSlotLevel(target, 1, 0);
      }
      break;
    case kActionActivate:
    case kActionActivateToo:
      if (province* other = DistrictAt(target)) ActivateLinkedRecord(other, OwnerClanOf(district), 0, 5, 0);
      break;
    case kActionRaid:
      if (province* other = DistrictAt(target)) Raid(other);
      break;
    case kActionMark:
      if (province* other = DistrictAt(target)) {
        other->state_flags |= 1u << 6;
        vlib::ptr_list<province*> one;
        one.push_back(other);
        RefreshList(one, 0);
      }
      break;
    case kActionPlaceSettlement:
      PlaceSettlement(district, target);
      break;
    default:
      break;
  }
}

int32_t ChooseOrderType(castle* target, province* district, int32_t mode) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return -1;
  int32_t percent = -1;
  if (IsValidPtr(target) && mode == 0) percent = static_cast<int32_t>(GetDevelopmentPercent(target, 0));
  int32_t candidates[kOrderTypes];
  int32_t count = 0;
  for (int32_t i = 0; i < kOrderTypes; ++i) {
    const lords_order* type = world->GetLordsOrder(i);
    if (!IsValidPtr(type) || LordsOrderInUse(*type) != 0 || LordsOrderMode(*type) != mode) continue;
    if (mode == 0 && (percent < LordsOrderMinPercent(*type) || percent > LordsOrderMaxPercent(*type))) continue;
    candidates[count++] = i;
  }
  if (count == 0) return -1;
  if (count == 1) return candidates[0];
  const int32_t d = IsValidPtr(district) ? district->GetIndex() : 0;
  const daimyou* owner = target != nullptr ? target->GetOwnerClan() : nullptr;
  const int32_t c = owner != nullptr ? owner->GetIndex() : 0;
  const int32_t pick = RandomFromKeys(count, 1, ElapsedKey(), d, c, 0);
  return candidates[std::clamp(pick, 0, count - 1)];
}

LordsOrderSlot* TryStartLordsOrder(province* district, int32_t mode, int32_t long_wait) {
  if (!IsValidPtr(district)) return nullptr;
  castle* home = district->home_castle;
  if (!IsValidCastle(home) || !WorldScreens().IsOwnOrderUnlocked()) return nullptr;
  LordsOrderSlot* slot = FindFreeOrderSlot(home, 1);
  if (slot == nullptr || district->HasCastle() || !AreAllAreaDistrictsHeldByOwner(home)) return nullptr;
  const int32_t key = ElapsedKey();
  const int32_t index = home->GetIndex();
  if (RandomFromKeys(100, 1, key, index, 0, 0) > GetScriptParam1(kOrderChanceParam, mode)) return nullptr;
  const int32_t days =
      RandomFromKeys(GetScriptParam(long_wait != 0 ? kLongOrderDaysParam : kOrderDaysParam), 1, key, index, 0, 0);
  const int32_t type = ChooseOrderType(home, district, mode);
  if (type < 0 || type >= kOrderTypes) return nullptr;
  slot->Reset();
  const GameDate* today = Today();
  slot->date.FromDays((today != nullptr ? DateToDays(*today) : 0) + days);
  slot->target = district;
  slot->order_type = static_cast<uint8_t>(type);
  return slot;
}

int32_t GetAbilityId(const lords_order* type, int32_t position) {
  if (type == nullptr || static_cast<uint32_t>(position) > 2) return -1;
  return type->abilities[position];
}

int32_t GetAbilityValue(const LordsOrderSlot* slot, int32_t position) {
  if (slot == nullptr || !IsLordsOrderSlotActive(*slot) || slot->order_type >= kOrderTypes) return 0;
  const CWorldDatabase* world = GetWorldDatabase();
  const lords_order* type = world != nullptr ? world->GetLordsOrder(slot->order_type) : nullptr;
  if (!IsValidPtr(type)) return 0;
  const int32_t id = GetAbilityId(type, position);
  if (id < 1 || id > 4 || !IsValidPtr(slot->officer)) return 0;
  return GetAbility(slot->officer, id - 1, 0);
}

namespace {

// The district's map point, while the field allows map effects.
bool EffectPoint(const province* district, float point[4]) {
  if (district == nullptr) return false;
  const int32_t state = WorldBattle().FieldStateNumber();
  if (!(state >= 0 && state <= 3) && state != 10 && state != 11) return false;
  if (!WorldMap().DistrictPoint(district->GetIndex(), point)) return false;
  point[3] = 1.0f;
  return true;
}

}  // namespace

void ShowMapEffect(const province* district, int32_t effect, int32_t sound, float /*scale*/) {
  float point[4] = {0, 0, 0, 1};
  if (!EffectPoint(district, point)) return;
  WorldBattle().PushMapEffect(effect, point);
  if (sound != -1) WorldApp().PlaySoundAt(sound, point[0], point[1], point[2]);
}

void PlayTimedMapEffect(const province* district, int32_t effect, int32_t durationMs, float /*scale*/) {
  float point[4] = {0, 0, 0, 1};
  if (EffectPoint(district, point)) WorldBattle().PushTimedMapEffect(effect, point, durationMs);
}
