#include "game/data/records/village_orders.h"

#include <algorithm>
#include <climits>

#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/gundan.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/record_helpers.h"
#include "game/data/records/record_stubs.h"
#include "game/system/message_tables.h"
#include "game/system/msg_tag_expander.h"

namespace {

// Work figures: the rate and duration of a slot's work, the war footing.
constexpr int32_t kWorkRateParam = 686;
constexpr int32_t kWarFootingParam = 675;
// Orders: the statistics counter of their money, the labour reason, the
// free first order's category, notice, speaker and flag.
constexpr int32_t kDevelopmentStatistic = 4;
constexpr int32_t kLabourCharge = 1;
constexpr int32_t kFirstOrderCategory = 1;
constexpr int32_t kMsgFirstOrder = 80951;
constexpr int32_t kFirstOrderSpeaker = 2792;
constexpr uint32_t kFirstOrderFlag = 1u << 9;
// The settlements: the two plain kinds, the empty special site, the
// village left alone by the normalisation.
constexpr int32_t kPlainFields = 0;
constexpr int32_t kPlainMarkets = 1;
constexpr int32_t kEmptySite = 19;
constexpr int32_t kKeptVillage = 18;

bool Valid(const province* d) { return d != nullptr && d->IsValid(); }

CWorldDatabase* World() { return GetWorldDatabase(); }

int32_t SlotIndex(const province* d, int32_t slot) { return d->GetSlotSettlementIndex(slot); }

// The first fief-task slot of the type (or of either type) whose target
// is the village slot; -1.
int32_t TaskOn(const province* d, int32_t type, int32_t other, int32_t slot) {
  for (int32_t e = 0; e < 3; ++e) {
    if ((d->task_types[e] == type || d->task_types[e] == other) && d->task_targets[e] == slot) return e;
  }
  return -1;
}

// The first fief-task slot of either type; -1.
int32_t FirstTaskOf(const province* d, int32_t type, int32_t other) {
  for (int32_t e = 0; e < 3; ++e) {
    if (d->task_types[e] == type || d->task_types[e] == other) return e;
  }
  return -1;
}

int32_t SettlementType(const settlement* record) { return IsValidPtr(record) ? record->type : -1; }

}  // namespace

// ---- Work figures ----

int32_t GetTaskDuration(const province* district, int32_t type) {
  if (district == nullptr || type < 0 || type >= district_action::kCapacity) return 0;
  return WorldRules().TaskDuration(district, type);
}

void GetSlotWorkDays(const province* district, const settlement* record, int32_t* remaining, int32_t* total) {
  int32_t left = 0;
  int32_t all = 0;
  CWorldDatabase* world = World();
  if (district != nullptr && record != nullptr && world != nullptr) {
    for (int32_t e = 0; e < 3; ++e) {
      const int32_t type = district->task_types[e];
      const int32_t target = district->task_targets[e];
      if (type == 0 && target >= 0 && target < province::kSlots && district->slots[target] == record) {
        const int32_t d = GetTaskDuration(district, 0);
        left = district->task_days[e] + (9 - district->GetSlotLevel(target)) * d;
        all = 10 * d;
        break;
      }
      if (type == 8 && district->task_settlement == IndexOf(record)) {
        left = district->task_days[e];
        if (IsValidPtr(world->GetDistrictAction(8))) all = GetTaskDuration(district, 8);
        break;
      }
    }
  }
  if (remaining != nullptr) *remaining = left;
  if (total != nullptr) *total = all;
}

int32_t GetSlotWorkRateFor(const province* district, const settlement* record, int32_t flag) {
  if (!IsValidPtr(record)) return -1;
  int32_t remaining = 0;
  int32_t total = 0;
  GetSlotWorkDays(district, record, &remaining, &total);
  const int32_t rate = GetScriptParam4(kWorkRateParam, record->value_e, 0, flag != 0 ? total : remaining, total);
  return rate == 0 ? 1 : rate;
}

void GetSlotWorkRate(const province* district, const settlement* record, int32_t* first, int32_t* second,
                     int32_t* rate) {
  const bool valid = IsValidPtr(record);
  if (rate != nullptr) *rate = valid ? GetSlotWorkRateFor(district, record, 0) : -1;
  if (first != nullptr) *first = GetSettlementFigureA(record);
  if (second != nullptr) *second = GetSettlementFigureB(record);
}

bool GetTaskTypeProgress(const province* district, const district_action* type, int32_t* total, int32_t* elapsed) {
  int32_t all = 0;
  int32_t done = 0;
  const int32_t t = GetFiefTaskTypeIndex(type);
  const bool known = district != nullptr && IsValidPtr(type) && t >= 0 && t != 4 && t != 5 && t != 9 && t != 10;
  if (known) {
    const int32_t b = district->task_days[0];
    const ninmu* duty = (t == 6 || t == 20) ? GetDutyNinmu(GetActingOfficer(district)) : nullptr;
    const int32_t d = GetTaskDuration(district, t);
    if (t == 6 || t == 20) {
      all = GetDutyDuration(duty);
      done = all - GetEndDay(duty);
    } else if (t == 0) {
      all = 10 * d;
      const int32_t slot = district->task_targets[0];
      const int32_t level = slot >= 0 && slot < province::kSlots ? district->GetSlotLevel(slot) : 0;
      done = (level + 1) * std::max(b, d) - b;
    } else if (t == 3) {
      all = d;
      done = all - GetWarFootingValue(district);
    } else {
      all = d;
      done = all - b;
    }
  }
  if (total != nullptr) *total = all;
  if (elapsed != nullptr) *elapsed = done;
  return known;
}

int32_t GetWarFootingValue(const province* district) {
  if (district == nullptr) return INT_MAX;
  for (int32_t e = 0; e < 3; ++e) {
    if (district->task_types[e] != 3) continue;
    return GetScriptParam4(kWarFootingParam, district->task_days[e], 0, 0, GetTaskDuration(district, 3));
  }
  return INT_MAX;
}

int32_t GetFiefTaskTypeIndex(const district_action* type) { return type != nullptr ? IndexOf(type) : -1; }

// ---- Officers and duties ----

int32_t PickGrowthAbility(const bushou* officer, int32_t selector) {
  if (selector >= 0 && selector <= 3) return selector;
  if (selector != 4) return -1;
  int32_t best = 0;
  for (int32_t k = 1; k < 4; ++k) {
    if (GetAbility(officer, k, 0) > GetAbility(officer, best, 0)) best = k;
  }
  return best;
}

int32_t GetSelectedAbility(const bushou* officer, int32_t selector) { return PickAbilityValue(officer, selector); }

ninmu* GetDutyNinmu(const bushou* officer) { return officer != nullptr ? officer->duty.GetDuty() : nullptr; }

int32_t GetDutyDuration(const ninmu* duty) {
  const auto* construction = dynamic_cast<const ninmu_construction*>(duty);
  return construction != nullptr ? construction->GetDuration() : 0;
}

int32_t GetEndDay(const ninmu* duty) {
  const auto* timed = dynamic_cast<const ninmu_timed*>(duty);
  return timed != nullptr ? timed->remaining : 0;
}

// ---- Orders ----

void OrderDevelopment(gundan* corps, province* district, int32_t slot, settlement* record, int32_t byPlayer) {
  CWorldDatabase* world = World();
  if (!IsValidPtr(corps) || !Valid(district) || !IsValidPtr(record) || slot < 0 || slot >= province::kSlots ||
      world == nullptr) {
    return;
  }
  const int32_t index = IndexOf(record);
  const bool special = index != kPlainFields && index != kPlainMarkets;
  const castle* seat = corps->leader != nullptr ? corps->leader->GetCastle() : nullptr;
  if (district->controlling_castle == nullptr || district->controlling_castle != seat) return;
  if (!CanCorpsDevelopVillages(corps, district, special ? 1 : 0)) return;
  if (special) {
    const int32_t held = SettlementType(district->slots[slot]);
    if (held != 2 && held != 3) return;
  }

  int32_t remaining = 0;
  int32_t total = 0;
  GetSlotWorkDays(district, record, &remaining, &total);
  const int32_t duration = std::max(1, GetScriptParam4(kWorkRateParam, record->value_e, 0, remaining, total));
  int32_t money = record->value_c;
  int32_t labour = record->value_d;

  if (byPlayer != 0) {
    const int32_t e = TaskOn(district, special ? 8 : 0, special ? 8 : 0, slot);
    if (e >= 0) ClearFiefTask(district, e, 0);
  }
  int32_t next = slot;
  if (special) {
    if (TaskOn(district, 8, 8, slot) >= 0) {
      for (int32_t s = slot + 1; s <= 15; ++s) {
        if (SlotIndex(district, s) == kEmptySite) {
          next = s;
          break;
        }
      }
    }
  } else if (TaskOn(district, 0, 0, slot) >= 0) {
    const int32_t held = SlotIndex(district, slot);
    const int32_t last = held == kPlainFields ? 3 : held == kPlainMarkets ? 8 : -1;
    for (int32_t s = slot + 1; s <= last; ++s) {
      if (SlotIndex(district, s) == held && district->GetSlotLevel(s) < 10) {
        next = s;
        break;
      }
    }
  }
  const int32_t first = FirstTaskOf(district, 0, 8);
  if (first >= 0 && district->task_targets[first] == next) ClearFiefTask(district, first, 0);

  district->selected_slot = static_cast<int8_t>(next);
  if (special) district->SetOrderedKind(record);
  play_data* data = world->play_data;
  const bool free = byPlayer == 1 && data != nullptr && (data->announced_categories >> kFirstOrderCategory & 1u) == 0;
  if (free) {
    district->development_countdown = 1;
    money = 0;
    labour = 0;
  } else {
    // A duration beyond a byte runs its longest.
    district->development_countdown = static_cast<uint8_t>(std::min(duration, 255));
  }
  SpendFundsCounted(corps, money, kDevelopmentStatistic);
  ChangeLabour(corps, labour, 0, kLabourCharge);
  if (byPlayer != 0) WorldScreens().TellCastleMarkers(district);
  if (!free) return;
  MsgArgs args;
  args.objects[0] = district;
  args.texts[0] = record->GetName();
  bushou* speaker = world->GetBushou(kFirstOrderSpeaker);
  WorldScreens().PostLogMessageAbout(speaker, MsgTagExpander::GetInstance().ExpandWithArgs(kMsgFirstOrder, args, 0));
  WorldAi().AnnounceCategory(kFirstOrderCategory, 1);
  district->state_flags |= kFirstOrderFlag;
}

void ReplaceSettlementKind(province* district, int32_t oldKind, int32_t newKind, int32_t keepClanRecord,
                           daimyou* clan) {
  if (district == nullptr) return;
  if (clan == nullptr && district->controlling_castle != nullptr) clan = district->controlling_castle->GetOwnerClan();
  for (int32_t s = 0; s < province::kSlots; ++s) {
    if (SlotIndex(district, s) != oldKind) continue;
    district->SetSlotType(s, newKind);
    if (keepClanRecord == 0 && district->GetSlotLevel(s) == 10) {
      RecordFinishedSettlement(clan, oldKind, 0);
      RecordFinishedSettlement(clan, newKind, 1);
    }
  }
}

void NormaliseSlots(province* district, int32_t limitPlain0, int32_t limitPlain1, int32_t keepSpecial) {
  if (district == nullptr) return;
  int32_t seen[2] = {0, 0};
  const int32_t limits[2] = {limitPlain0, limitPlain1};
  for (int32_t s = 0; s < province::kSlots; ++s) {
    const int32_t held = SlotIndex(district, s);
    if (held != kPlainFields && held != kPlainMarkets) continue;
    ++seen[held];
    district->AddSlotLevel(s, seen[held] <= limits[held] ? 10 : -10, 1);
  }
  if (keepSpecial != 0) return;
  for (int32_t s = 13; s <= 15; ++s) {
    if (SettlementType(district->slots[s]) == 2) district->SetSlotType(s, kEmptySite);
  }
  daimyou* owner = district->controlling_castle != nullptr ? district->controlling_castle->GetOwnerClan() : nullptr;
  for (int32_t s = 10; s <= 12; ++s) {
    const int32_t type = SettlementType(district->slots[s]);
    if ((type != 1 && type != 5) || SlotIndex(district, s) == kKeptVillage) continue;
    if (district->GetSlotLevel(s) == 10) RecordFinishedSettlement(owner, SlotIndex(district, s), 0);
    district->AddSlotLevel(s, -10, 1);
  }
}
