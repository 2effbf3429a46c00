#include "game/data/scenario/play_start.h"

#include "game/base/game_timing.h"
#include "game/base/random.h"
#include "game/data/database/list_order.h"
#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_facilities.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/province_values.h"
#include "game/data/records/record_stubs.h"
#include "game/system/game_options.h"
#include "platform/core/not_built_yet.h"

namespace {

constexpr int32_t kFixedSeedFlag = 14;
constexpr int32_t kClanSlots = 148;
constexpr int32_t kMaxSoldiers = 50'000;

play_data* PlayData() {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->play_data : nullptr;
}

// Services of the strategy objects and rules the soldier value reads.
int32_t ProvinceYield(const province* district) { return CalcYield(district, 0); }
int32_t ProvinceRuleValue(const province* district, int32_t kind) { return GetProvinceRuleValue(district, kind); }
int32_t CastleRuleValue(const castle* target, int32_t effect, int32_t cached) {
  return GetFacilityEffect(target, effect, cached);
}
bool IsOfficerExcluded(const bushou*) {
  NOT_BUILT_YET("data/bushou::IsExcluded");
  return false;
}
void RenewAgreement(kind17*, daimyou*, daimyou*) { NOT_BUILT_YET("data/RenewAgreement"); }

bool ValidCastle(const castle* c) { return c != nullptr && c->IsValid(); }

}  // namespace

uint32_t SeedPlayStart() {
  const bool fixed = SystemData::GetInstance().GetCurrentOptions().TestFlag(kFixedSeedFlag);
  const uint32_t seed = fixed ? 0u : static_cast<uint32_t>(GetTimeMs());
  if (play_data* p = PlayData()) p->randomBase = seed & 0xFFFFu;
  SetRandomSeed(seed);
  return seed;
}

void OrderClanTurns() {
  CWorldDatabase* world = GetWorldDatabase();
  play_data* p = PlayData();
  if (world == nullptr || p == nullptr) return;
  int32_t keys[kClanSlots] = {};
  p->clans.clear();
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    daimyou* clan = vlib::ptr_list<daimyou*>::value(n);
    p->clans.push_back(clan);
    const int32_t index = clan != nullptr ? clan->GetIndex() : -1;
    if (index >= 0 && index < kClanSlots) keys[index] = RandomFromKeys(65536, 1, index, 0, 0, 0);
  }
  SortClansByKey(p->clans, keys);
}

bool IsOnOrAfter(const GameDate& date, int32_t year, int32_t month, int32_t day) {
  // Compared field by field: in the 30-day day count a 31st would fall on
  // the 1st of the next month, and 31 August 1543 is not yet September.
  if (date.year != year) return date.year > year;
  if (date.month != month) return date.month > month;
  return date.day >= day;
}

void SetStartDateValues() {
  play_data* p = PlayData();
  if (p == nullptr) return;
  const int32_t option = SystemData::GetInstance().GetCurrentOptions().Get(15);
  const int32_t extra = GetScriptParam(option == 0 ? 2237 : option == 1 ? 2238 : 2239);
  p->value_b = DateToDays(p->current_date) - DateToDays(p->date2) + extra;
  p->founding[0] = IsOnOrAfter(p->current_date, 1543, 9, 1) ? 1 : 0;
  if (IsOnOrAfter(p->current_date, 1549, 8, 1)) p->founding[1] = 1;
}

void ApplyKind17Records() {
  CWorldDatabase* world = GetWorldDatabase();
  play_data* p = PlayData();
  if (world == nullptr || p == nullptr) return;
  const GameDate today = p->current_date;
  for (kind17* record : world->kind17_table) {
    if (record == nullptr || !record->IsValid()) continue;
    const GameDate& start = record->dates[0];
    const GameDate& end = record->dates[1];
    const bool notStarted = start.year > today.year || (start.year == today.year && start.month >= today.month);
    if (!notStarted && (!IsValidDate(end) || DateToDays(end) > DateToDays(today) ||
                        (DateToDays(end) == DateToDays(today) && end.hour > today.hour))) {
      bushou* a = record->officer;
      bushou* b = record->lord;
      daimyou* clanA = a != nullptr && a->IsValid() && !IsOfficerExcluded(a) ? a->GetClan() : nullptr;
      daimyou* clanB = b != nullptr && b->IsValid() && !IsOfficerExcluded(b) ? b->GetClan() : nullptr;
      if (clanA != nullptr && clanB != nullptr && clanA != clanB && clanA->IsValid() && clanB->IsValid()) {
        RenewAgreement(record, clanA, clanB);
        continue;
      }
    }
    world->kind17List.remove(record);
    // The slot's reset clears the two parties and the value; its type and
    // dates stay as they were.
    record->ClearLinks();
  }
}

int32_t ComputeSoldierValue(int32_t yield, int32_t rule13, int32_t rule2, int32_t castleBonus, int32_t policySum) {
  const float base = static_cast<float>(yield) * 15.0f / 10.0f + static_cast<float>(rule13) +
                     static_cast<float>(rule2) + static_cast<float>(castleBonus);
  const float value = base * static_cast<float>(policySum + 100) / 100.0f;
  // Outside the int32 range the value cannot be stored anyway.
  if (!(value > -2147483648.0f && value < 2147483648.0f)) return -1;
  return static_cast<int32_t>(value);
}

bool StoreProvinceSoldiers(province* district, int32_t value) {
  if (district == nullptr || value < 0 || value > kMaxSoldiers) return false;
  district->soldiers = static_cast<uint16_t>(value);
  return true;
}

void ComputeProvinceSoldiers() {
  CWorldDatabase* world = GetWorldDatabase();
  play_data* p = PlayData();
  if (world == nullptr || p == nullptr) return;
  for (province* district : world->province_table) {
    if (district == nullptr || !district->IsValid()) continue;
    district->fief_date = p->current_date;
    castle* ruler = district->controlling_castle;
    int32_t policy = 0;
    if (ValidCastle(ruler)) {
      daimyou* clan = ruler->GetOwnerClan();
      policy = GetPolicyEffect(clan, 6, nullptr) +
               GetPolicyEffect(clan, ValidCastle(district->castle_here) ? 12 : 13, nullptr);
    }
    int32_t bonus = 0;
    const castle* here = district->castle_here;
    if (here != nullptr && here->province_index == IndexOf(district) && ruler != nullptr) {
      bonus = CastleRuleValue(ruler, 14, 1);
    }
    StoreProvinceSoldiers(district, ComputeSoldierValue(ProvinceYield(district), ProvinceRuleValue(district, 13),
                                                        ProvinceRuleValue(district, 2), bonus, policy));
  }
}
