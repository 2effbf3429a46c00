#include "game/data/records/derived_values.h"

#include <algorithm>

#include "game/base/object_ref.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/castle_reach.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/group_abilities.h"
#include "game/data/records/gundan.h"
#include "game/data/records/live_corps.h"
#include "game/data/records/province.h"
#include "game/data/records/province_values.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/world_access.h"
#include "game/data/save/post_load_fixup.h"

namespace {

constexpr int32_t kStrengthDivisor = 75;
constexpr int32_t kStrengthCap = 5000;
constexpr int32_t kYieldParam = 108;
constexpr int32_t kLabourParam = 139;
constexpr int32_t kActionCostParam = 136;
constexpr int32_t kRelocationParam = 643;
constexpr int32_t kFormedCorpsFundsParam = 62;
constexpr int32_t kNewCorpsFundsParam = 63;
constexpr int32_t kTendencyParam = 2971;
constexpr int32_t kLordCountIndex = 42;
constexpr int32_t kBuilderCountIndex = 3;
// Castle flag bit 3: the castle gives its corps no labour.
constexpr uint32_t kNoLabourFlag = 0x8u;

province* DistrictAt(int32_t index) {
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetProvince(index) : nullptr;
}

// Parameter 108 over the yields of the districts of the castle that no
// valid castle controls.
int32_t UncontrolledYieldSum(const castle* target) {
  int32_t sum = 0;
  for (auto* n = target->controlled_provinces.begin(); n != nullptr; n = n->next) {
    const province* p = vlib::ptr_list<province*>::value(n);
    if (!IsValidPtr(p) || IsValidPtr(p->controlling_castle)) continue;
    sum += GetScriptParam1(kYieldParam, CalcYield(p, 0));
  }
  return sum;
}

int32_t LabourBaseOf(int32_t sum) { return std::max(1, sum / 100); }

// The sum of a district rule value over the castle's districts.
int32_t SumRuleValue(const castle* target, int32_t rule) {
  int32_t sum = 0;
  for (auto* n = target->controlled_provinces.begin(); n != nullptr; n = n->next) {
    const province* p = vlib::ptr_list<province*>::value(n);
    if (p != nullptr) sum += GetProvinceEffectTotal(p, rule, 0);
  }
  return sum;
}

// Parameter 870 or 872 over the sum of the rule value of the castle's
// districts, a, the clan's first value (when a > 0) plus its second, and
// the stock term of the clan's stock.
int32_t CastleEquipment(const castle* target, int32_t a, int32_t rule, int32_t param, int32_t stockParam,
                        const int16_t* (*values)(const daimyou&), int16_t (*stock)(const daimyou&)) {
  if (!IsValidPtr(target)) return 0;
  const daimyou* clan = target->GetOwnerClan();
  const bool known = IsValidPtr(clan);
  const int32_t first = known ? values(*clan)[0] : 0;
  const int32_t second = known ? values(*clan)[1] : 0;
  const int32_t held = known ? stock(*clan) : 0;
  return GetScriptParamV3(param, SumRuleValue(target, rule), a, (a > 0 ? first : 0) + second,
                          GetScriptParam1(stockParam, held));
}

const int16_t* HorseValues(const daimyou& clan) { return clan.horse_values; }
int16_t HorseStock(const daimyou& clan) { return clan.horse_stock; }
const int16_t* MusketValues(const daimyou& clan) { return clan.musket_values; }
int16_t MusketStock(const daimyou& clan) { return clan.musket_stock; }

int32_t LeaderCount(const bushou* leader) {
  if (!IsValidPtr(leader)) return 0;
  ObjectRef ref;
  ref.SetOfficer(const_cast<bushou*>(leader));
  return CountInRefRange(ref, kLordCountIndex, 0);
}

// Stores the count in the cache; true when it changed.
bool StoreCount(uint8_t& cache, int32_t count) {
  const uint8_t value = static_cast<uint8_t>(count);
  if (cache == value) return false;
  cache = value;
  return true;
}

void MarkCorpsCastles(const gundan* corps) {
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
    if (castle* c = vlib::ptr_list<castle*>::value(n)) c->MarkChanged();
  }
}

// The flags of four combined abilities: 1 where one reaches parameter 2971.
bool TendencyFlags(const uint8_t abilities[4], int32_t out[4]) {
  const int32_t need = GetScriptParam(kTendencyParam);
  bool any = false;
  for (int32_t k = 0; k < 4; ++k) {
    out[k] = abilities[k] >= need ? 1 : 0;
    any = any || out[k] != 0;
  }
  return any;
}

bool TendenciesAllowed(const castle* target) {
  if (!IsValidPtr(target)) return false;
  const daimyou* clan = target->GetOwnerClan();
  return clan != nullptr && clan->policy_points > 0;
}

// The values of the settlement's effects of one type over the district's
// built settlements of slots 10-19.
int32_t SumBuiltSettlementEffects(const province* district, int32_t type) {
  int32_t sum = 0;
  for (int32_t slot = 10; slot < province::kSlots; ++slot) {
    if (district->GetSlotLevel(slot) < 10 || district->GetSlotStatus(slot) == 2) continue;
    const settlement* record = district->GetSlot(slot);
    if (!IsValidPtr(record) || (IsHiddenSettlement(*record) && !HasHiddenTypesFlag())) continue;
    for (int32_t j = 0; j < 2; ++j) {
      if (SettlementEffectId(*record, j) == type) sum += SettlementEffectValue(*record, j);
    }
  }
  return sum;
}

}  // namespace

// ---- Strength and troops ----

int32_t CalcStrengthScore(const daimyou* clan) {
  if (!IsValidPtr(clan)) return 0;
  const int32_t soldiers = SumCastleSoldiers(clan);
  return clan->prestige + std::min(soldiers / kStrengthDivisor, kStrengthCap);
}

int32_t CalcTroopSupply(const castle* target) {
  if (!IsValidPtr(target)) return 0;
  int32_t supply = SumUnitSoldiers(target);
  vlib::ptr_list<province*> own;
  GetOwnProvinces(target, own);
  for (auto* n = own.begin(); n != nullptr; n = n->next) {
    const province* p = vlib::ptr_list<province*>::value(n);
    const int32_t held = static_cast<int32_t>(p->soldiers) + p->returning_soldiers;
    supply += std::min(CalcSoldiers(p, -1, 0), held);
  }
  return supply;
}

// ---- Labour ----

int32_t CalcLabourBase(const gundan* corps) {
  int32_t sum = 0;
  if (corps != nullptr) {
    for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
      const castle* c = vlib::ptr_list<castle*>::value(n);
      if (IsValidPtr(c) && (c->flags & kNoLabourFlag) == 0) sum += UncontrolledYieldSum(c);
    }
  }
  return LabourBaseOf(sum);
}

int32_t CalcLabour(const gundan* corps) {
  if (!IsValidPtr(corps) || !IsValidPtr(corps->clan)) return 1;
  const daimyou* clan = corps->clan;
  return CalcLabourValue(CalcLabourBase(corps), clan->labour_bonus, corps->leader == clan->lord ? 1 : 0);
}

int32_t CalcCastleListLabour(const vlib::ptr_list<castle*>& castles, const daimyou* clan, const castle* target) {
  if (castles.empty() || !IsValidPtr(clan)) return 0;
  int32_t sum = 0;
  for (auto* n = castles.begin(); n != nullptr; n = n->next) {
    const castle* c = vlib::ptr_list<castle*>::value(n);
    if (!IsValidPtr(c)) continue;
    if (target != nullptr && !IsCastleInRange(clan->lord, target, c)) continue;
    sum += UncontrolledYieldSum(c);
  }
  return CalcLabourValue(LabourBaseOf(sum), clan->labour_bonus, IsValidPtr(target) ? 1 : 0);
}

int32_t CalcLabourValue(int32_t a, int32_t b, int32_t flag) {
  return GetScriptParam3(kLabourParam, a, b, flag != 0 ? 1 : 0);
}

int32_t GetScriptParam687(int32_t a, int32_t b, int32_t c) { return GetScriptParam3(687, a, b, c); }

// ---- Costs ----

const kind29* GetLinkedCostRecord(const kind21* proposal) {
  const CWorldDatabase* world = GetWorldDatabase();
  if (proposal == nullptr || world == nullptr) return nullptr;
  const int32_t type = ProposalTypeNumber(*proposal);
  return type >= 0 && type < kind29::kCapacity ? world->GetKind29(type) : nullptr;
}

int32_t CalcActionCost(const CWorldObject* object, int32_t code, const CWorldObject* target, int32_t level) {
  if (!IsValidPtr(object) || !IsValidPtr(target)) return 0;
  switch (code) {
    case 39: {
      if (target->GetKind() != 37 || static_cast<uint32_t>(level) > 4) return 0;
      const auto* type = static_cast<const facility*>(target);
      return GetScriptParam2(kActionCostParam, FacilityCost(*type, level), 0);
    }
    case 40:
      return GetScriptParam2(kActionCostParam, 3, 0);
    case 37: {
      if (target->GetKind() != 21) return 0;
      const auto* proposal = static_cast<const kind21*>(target);
      if (!IsValidPtr(GetLinkedCostRecord(proposal))) return 0;
      return GetScriptParam2(kActionCostParam, ProposalLabour(*proposal), 0);
    }
    default:
      return 0;
  }
}

int32_t GetCommandCost(const gundan* corps, int32_t flag) {
  if (corps == nullptr || !IsValidPtr(corps->clan)) return 0;
  if (corps->clan->strength_floor_exempt >= 1 && flag == 0) return 0;
  return GetScriptParam(747);
}

int32_t CalcCorpsFormationValue(const gundan* plan, int32_t a, int32_t b) {
  if (a == 0) return 0;
  if (!IsValidPtr(plan)) {
    const GameDate* today = Today();
    return GetScriptParam2(kNewCorpsFundsParam, a, today != nullptr ? today->year : 0);
  }
  return GetScriptParam3(kFormedCorpsFundsParam, plan->money, a,
                         b + static_cast<int32_t>(plan->castle_list.size()));
}

int32_t CalcRelocationDistanceValue(const daimyou* clan, const castle* target, int32_t use_stored) {
  if (clan == nullptr) return 0;
  const castle* home = clan->home_castle;
  if (!IsValidPtr(home) || !IsValidPtr(target)) return 0;
  if (!IsValidPtr(DistrictAt(home->province_index)) || !IsValidPtr(DistrictAt(target->province_index))) return 0;
  const int32_t d = use_stored != 0 ? target->budget_cost : GetHopDistance(home, target);
  return GetScriptParam1(kRelocationParam, std::max(d - 1, 1));
}

// ---- Figures ----

int32_t CalcValue22(const castle* target) {
  if (target == nullptr) return 0;
  ObjectRef ref;
  ref.SetCastle(const_cast<castle*>(target));
  const daimyou* owner = IsValidPtr(target) ? target->GetOwnerClan() : nullptr;
  return GetScriptParam2(22, CountInRefRange(ref, kBuilderCountIndex, 0), owner != nullptr ? owner->value16 : 0);
}

int32_t CalcValue870(const castle* target, int32_t a) {
  return CastleEquipment(target, a, 6, 870, 987, HorseValues, HorseStock);
}

int32_t CalcValue872(const castle* target, int32_t a) {
  return CastleEquipment(target, a, 7, 872, 988, MusketValues, MusketStock);
}

int32_t GetValue987(const daimyou* clan) { return IsValidPtr(clan) ? GetScriptParam1(987, clan->horse_stock) : 0; }

int32_t GetValue988(const daimyou* clan) { return IsValidPtr(clan) ? GetScriptParam1(988, clan->musket_stock) : 0; }

int32_t GetScriptParam27(int32_t a) { return GetScriptParam1(27, a); }

// ---- Map bounds ----

void GetMapBounds(float out[4], const castle* target) {
  std::fill(out, out + 4, 0.0f);
  if (!IsValidPtr(target)) return;
  float point[4] = {0, 0, 0, 1};
  WorldMap().MapObjectPoint(target->map_object, point);
  const float start[4] = {point[0], point[2], point[0], point[2]};
  vlib::ptr_list<province*> area;
  for (auto* n = target->area_provinces.begin(); n != nullptr; n = n->next) {
    province* p = vlib::ptr_list<province*>::value(n);
    if (IsValidPtr(p)) area.push_back(p);
  }
  ExtendRectByProvinces(out, start, area);
}

// ---- Tendencies ----

void UpdateTendencyFlags(castle* target) {
  if (target == nullptr) return;
  std::fill(std::begin(target->tendency), std::end(target->tendency), 0);
  if (TendenciesAllowed(target)) {
    static constexpr int32_t kAll[4] = {1, 1, 1, 1};
    uint8_t abilities[4] = {};
    CalcGroupAbilities(target, abilities, kAll, 0);
    TendencyFlags(abilities, target->tendency);
  }
  target->dirty_flags &= static_cast<uint8_t>(~8u);
}

bool PreviewTendencyFlags(const castle* target, bushou* lead, const vlib::ptr_list<bushou*>& staff,
                          int32_t out[4]) {
  std::fill(out, out + 4, 0);
  if (!TendenciesAllowed(target)) return false;
  static constexpr int32_t kAll[4] = {1, 1, 1, 1};
  uint8_t abilities[4] = {};
  StaffList::Combine(staff, abilities, lead, kAll, nullptr, 0);
  return TendencyFlags(abilities, out);
}

// ---- Cached lord counts ----

void castle::RefreshLordCount() {
  if (StoreCount(assignment_bonus, LeaderCount(lord))) MarkChanged();
}

void daimyou::RefreshLordCount() {
  if (!StoreCount(assignment_bonus, LeaderCount(lord))) return;
  for (const WeakRef<gundan>& entry : corps_list) {
    if (const gundan* corps = entry.Get()) MarkCorpsCastles(corps);
  }
}

void gundan::RefreshLeaderCount() {
  if (StoreCount(assignment_bonus, LeaderCount(leader))) MarkCorpsCastles(this);
}

// ---- Settlements ----

int32_t CalcSettlementEffect(const daimyou* clan, const province* district, int32_t s, int32_t t, int32_t v) {
  const bool known = clan != nullptr;
  switch (s) {
    case 0:
    case 1: {
      if (district == nullptr) return v;
      const int32_t d = s == 0 && t == 0 && known ? clan->settlement_bonus[0] : 0;
      return v + d + SumBuiltSettlementEffects(district, t == 0 ? 10 : 9);
    }
    case 9:
      if (t == 1) return v + (known ? clan->settlement_bonus[1] : 0);
      return t == 0 ? v + (known ? clan->settlement_bonus[2] : 0) : v;
    case 11:
      if (t == 1) return v + (known ? clan->settlement_bonus[3] : 0);
      return t == 0 ? v + (known ? clan->settlement_bonus[4] : 0) : v;
    case 18:
      if (t != 2) return v;
      return district != nullptr && district->resident_tribe != nullptr ? CalcTribeValue(district->resident_tribe) : 0;
    default:
      return v;
  }
}

void GetSettlementEffects(int32_t* first, int32_t* second, const daimyou* clan, const province* district, int32_t s,
                          int32_t t) {
  int32_t* outs[2] = {first, second};
  for (int32_t* out : outs) {
    if (out != nullptr) *out = 0;
  }
  const CWorldDatabase* world = GetWorldDatabase();
  const settlement* record = world != nullptr ? world->GetSettlement(s) : nullptr;
  if (!IsValidPtr(record)) return;
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t type = SettlementEffectId(*record, i);
    if (type < 0 || type > 13) continue;
    if (static_cast<uint32_t>(t) <= 13 && type != t) continue;
    const int32_t value = CalcSettlementEffect(clan, district, s, type, SettlementEffectValue(*record, i));
    if (static_cast<uint32_t>(t) <= 13) {
      if (first != nullptr) *first = value;
      return;
    }
    if (outs[i] != nullptr) *outs[i] = value;
  }
}
