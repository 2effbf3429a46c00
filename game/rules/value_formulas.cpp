#include "game/rules/value_formulas.h"

#include <algorithm>
#include <iterator>

#include "game/base/random.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/castle_facilities.h"
#include "game/data/records/castle_predicates.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/game_date.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/world_access.h"
#include "game/data/records/world_collections.h"
#include "game/rules/clan_refresh.h"
#include "game/rules/record_indexes.h"
#include "game/rules/trait_effects.h"

#include "game/data/database/script_params.h"
#include "game/data/records/daimyou.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/unit.h"
#include "game/rules/record_accessors.h"

int32_t GradeValue(const CWorldObject* a, const CWorldObject* b, int32_t value) {
  if (!IsValidPtr(a) || !IsValidPtr(b)) return -1;
  if (value >= GetScriptParam(909)) return 3;
  if (value >= GetScriptParam(908)) return 2;
  return value >= GetScriptParam(907) ? 1 : 0;
}

int32_t GetMarchSpeedBase(const daimyou* clan) {
  return GetScriptParam2(14, 0, IsValidPtr(clan) ? GetPolicyEffect(clan, 20, nullptr) : 0);
}

int32_t GetMarchSpeedBase(const unit* army) {
  if (!IsValidPtr(army)) return 0;
  return GetMarchSpeedBase(GetOwnerClan(army));
}

namespace {

constexpr int32_t kDutyAptitudeParam = 117;
constexpr int32_t kDutyAbilityParam = 137;
constexpr int32_t kDevelopmentKeepParam = 171;
constexpr int32_t kDailyChanceParam = 810;

// The effect trait n names, summed for the group of the castle.
int32_t CastleTraitEffect(castle* target, int32_t trait) {
  const CWorldDatabase* world = GetWorldDatabase();
  const tokusei* record = world != nullptr ? world->GetTokusei(trait) : nullptr;
  if (target == nullptr || !IsValidPtr(record)) return 0;
  ObjectRef ref;
  ref.SetCastle(target);
  return GetRefTraitEffect(ref, TraitEffectId(record), 0);
}

int32_t DutyAptitude(const bushou* officer, int32_t dutyType, castle* ownCastle, const daimyou* clan) {
  const CWorldDatabase* world = GetWorldDatabase();
  const district_action* type = world != nullptr ? world->GetDistrictAction(dutyType) : nullptr;
  if (type == nullptr) return 0;
  ObjectRef who;
  if (officer != nullptr) who.SetOfficer(const_cast<bushou*>(officer));
  const int32_t ability = officer != nullptr ? PickAbilityValue(officer, type->growth_ability) : 0;
  const int32_t b = GetScriptParamForObject(kDutyAbilityParam, who, ability);
  int32_t c = 0;
  int32_t d = 0;
  if (dutyType == 0) {
    c = CastleTraitEffect(ownCastle, 1);
  } else if (dutyType == 3 && IsValidPtr(clan)) {
    c = CastleTraitEffect(clan->home_castle, 40);
    d = GetPolicyEffect(clan, 75, nullptr);
  }
  return GetScriptParam4(kDutyAptitudeParam, b, type->growth_amount, c, d);
}

// An hour stamp of a date and hour.
int64_t HourStamp(const GameDate& date, int32_t hour) {
  return static_cast<int64_t>(date.year) * 8640 + date.month * 720 + date.day * 24 + hour;
}

}  // namespace

int32_t GetDutyAptitude(const bushou* officer, int32_t dutyType) {
  if (officer == nullptr) return 0;
  return DutyAptitude(officer, dutyType, officer->GetCastle(), officer->GetClan());
}

int32_t GetHolderDutyAptitude(const province* district, int32_t dutyType) {
  if (district == nullptr) return 0;
  castle* ruling = district->controlling_castle;
  const daimyou* clan = ruling != nullptr ? ruling->GetOwnerClan() : nullptr;
  const bushou* holder = nullptr;
  if (IsValidPtr(clan)) holder = IsValidPtr(district->holder) ? district->holder : district->GetHeadBushou();
  return DutyAptitude(holder, dutyType, ruling, clan);
}

int32_t GetDevelopmentKeep(const province* district, int32_t settlementKind, int32_t a, int32_t b) {
  int32_t developed = 0;
  if (district != nullptr) district->CountSettlementSlots(settlementKind, &developed);
  return GetScriptParam3(kDevelopmentKeepParam, a, b, developed);
}

void GetTradeFigures(const gundan* corps, int32_t (&out)[4]) {
  std::fill(std::begin(out), std::end(out), 1);
  const play_data* data = CurrentPlayData();
  if (data == nullptr || !IsValidPtr(corps) || !IsValidPtr(corps->clan)) return;
  const daimyou* clan = corps->clan;
  const int32_t p = TradeCounter(*data) / 36 * 10;
  int32_t r = 0;
  const GameDate& eventDate = TradeEventDate(*data);
  if (IsValidDate(eventDate) && DateToDays(eventDate) + 360 >= DateToDays(data->current_date)) {
    if (TradeEventState(*data) == 0) r = -20;
    if (TradeEventState(*data) == 1) r = 20;
  }
  const int32_t m = GetSeason(data->current_date) == 2 ? -10 : 0;
  const int32_t e4 = GetPolicyEffect(clan, 4, nullptr);
  const int32_t s = GetFacilityEffect(clan->home_castle, 22, 1) > 0 ? GetPolicyEffect(clan, 35, nullptr) : 0;
  out[0] = GetScriptParam5(523, 50, p, r, m, e4);
  out[1] = GetScriptParam3(524, 50, p, e4);
  out[2] = GetScriptParam3(525, 50, p, e4 + s);
  out[3] = GetScriptParam5(526, 50, p, r, m, 0);
}

int32_t CheckTrade(const gundan* corps, int32_t kind, int32_t* reason, int32_t stockFlag, int32_t rawFlag) {
  if (kind < 0 || kind > 2 || !IsValidPtr(corps) || corps->clan == nullptr) return 0;
  const daimyou* clan = corps->clan;
  int32_t grade = 0;
  GetPrestigeLevel(clan, &grade);
  const int32_t e3 = GetPolicyEffect(clan, 3, nullptr);
  const int32_t e5 = GetPolicyEffect(clan, 5, nullptr);
  const int32_t stock = stockFlag != 0 ? CorpsTradeSoFar(*corps, kind) : 0;
  int32_t f = 0;
  if (kind == 0) f = GetScriptParam5(527, 10000, grade, e3, 0, stock);
  if (kind == 1) f = GetScriptParam5(529, 10000, grade, e3 + e5, 0, stock);
  if (kind == 2) f = GetScriptParam5(530, 10000, grade, e3, 0, stock);
  int32_t room = gundan::kMusketCap;
  int32_t have = corps->muskets;
  if (kind != 1) {
    const castle* seat = IsValidPtr(corps->leader) ? corps->leader->GetCastle() : nullptr;
    room = EvalProvinceSum(seat);
    have = seat != nullptr ? seat->stock : 0;
  }
  int32_t figures[4] = {0, 0, 0, 0};
  GetTradeFigures(corps, figures);
  const int32_t t = figures[kind == 0 ? 0 : kind + 1];
  int32_t result = f;
  if (rawFlag == 0) {
    result = kind == 2 ? GetScriptParam5(531, gundan::kMoneyCap, have, corps->money, t, f)
                       : GetScriptParam5(532, room, have, corps->money, t, f);
  }
  bool blocked = false;
  if (const play_data* data = CurrentPlayData(); data != nullptr && kind != 1) {
    const GameDate& until = ClanTradeDate(*clan, kind == 0 ? 0 : 1);
    blocked = HourStamp(until, 0) > HourStamp(data->current_date, data->hour_counter);
  }
  if (reason != nullptr) {
    if (!blocked && result > 9) {
      *reason = -1;
    } else if (blocked) {
      *reason = 6;
    } else if (kind != 2) {
      *reason = f <= 9 ? 2 : corps->money < t ? 1 : room < have + 10 ? 0 : 3;
    } else {
      *reason = have <= 9 ? 0 : f < 10 ? 2 : t + corps->money <= gundan::kMoneyCap ? 7 : 1;
    }
  }
  return result;
}

bool PassesDailyChance(const bushou* officer, int32_t value) {
  if (officer == nullptr) return false;
  ObjectRef who;
  who.SetOfficer(const_cast<bushou*>(officer));
  const int32_t chance = GetScriptParamForObject(kDailyChanceParam, who, value);
  const play_data* data = CurrentPlayData();
  const int32_t today = data != nullptr ? DateToDays(data->current_date) : 0;
  return RandomFromKeys(100, 1, today, officer->GetIndex(), 0, 0) < chance;
}

bool CanPay(daimyou* clan, int32_t act) {
  const gundan* first = clan != nullptr ? clan->GetFirstCorps() : nullptr;
  if (!IsValidPtr(first)) return false;
  if (first->money + GetCorpsBalanceFigure(first, 1) >= 0) return true;
  if (act != 0) CancelPoliciesForDebt(clan);
  return false;
}

bool CanUseTrait(const ObjectRef& ref, int32_t trait) {
  const play_data* data = CurrentPlayData();
  const int32_t today = data != nullptr ? DateToDays(data->current_date) : 0;
  auto recent = [today](const GameDate& used) { return IsValidDate(used) && today - DateToDays(used) <= 30; };
  switch (ref.Kind()) {
    case ObjectRefKindId::Castle:
      return !recent(GetCastleTraitUseDate(ref.GetCastle(), trait));
    case ObjectRefKindId::Unit: {
      const unit* army = ref.GetUnit();
      if (!IsValidPtr(army)) return false;
      if (trait > 254) return true;
      for (const unit::DatedSlot& slot : army->dated_slots) {
        if (slot.key == trait && recent(slot.date)) return false;
      }
      return true;
    }
    default:
      return true;
  }
}

bool HasFiefCandidate(const castle* target) {
  if (!IsValidCastle(target)) return false;
  const bool lordsHoldFiefs = GetFiefRuleLevel(GetPlayerLordClan()) == 2;
  for (auto* n = target->staff[0].begin(); n != nullptr; n = n->next) {
    const bushou* officer = vlib::ptr_list<bushou*>::value(n);
    if (!IsValidPtr(officer)) continue;
    const castle* own = officer->GetCastle();
    if (!IsValidCastle(own) || IsBesieged(own)) continue;
    if (IsValidPtr(officer->location.GetUnit())) continue;
    if (IsClanLord(officer) || IsCorpsLeader(officer)) continue;
    if (IsCastleLord(officer) && !lordsHoldFiefs) continue;
    const daimyou* clan = officer->GetClan();
    const bushou* lord = clan != nullptr ? clan->lord : nullptr;
    bool outside = lord != nullptr && lord->GetCastle() == own;
    for (auto* f = officer->fief_list.begin(); f != nullptr && !outside; f = f->next) {
      const province* fief = vlib::ptr_list<province*>::value(f);
      outside = fief != nullptr && !fief->IsHomeAreaProvince();
    }
    if (!outside) continue;
    const mibun* rank = GetMibunRecord(officer);
    if (rank != nullptr && rank->max_fiefs > 0) return true;
  }
  return false;
}
