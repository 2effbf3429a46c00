#include "game/data/records/castle_economy.h"

#include <algorithm>
#include <set>

#include "game/data/database/clan_officer_iterator.h"
#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_siege.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/command_checks.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/derived_values.h"
#include "game/data/records/group_abilities.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/live_corps.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/province.h"
#include "game/data/records/province_values.h"
#include "game/data/records/record_counts.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"

namespace {

constexpr int32_t kMaxDamage = 50'000;

template <class F>
void ForEachListed(const vlib::ptr_list<province*>& list, F f) {
  for (auto* n = list.begin(); n != nullptr; n = n->next) f(vlib::ptr_list<province*>::value(n));
}

template <class F>
int32_t SumCastles(const gundan* corps, F f) {
  if (corps == nullptr) return 0;
  int32_t sum = 0;
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
    if (const castle* c = vlib::ptr_list<castle*>::value(n)) sum += f(c);
  }
  return sum;
}

// The districts the castle rules in its own area: controlled, valid, and
// ruled by their area castle.
template <class F>
int32_t SumRuledOwnArea(const castle* target, F f) {
  int32_t sum = 0;
  ForEachListed(target->controlled_provinces, [&](const province* p) {
    if (IsValidPtr(p) && p->controlling_castle == p->home_castle) sum += f(p);
  });
  return sum;
}

int32_t Politics(const castle* target) { return GetGroupAbility(target, 3); }

// A unit that is in use: active with a serial.
bool InUse(const unit* u) { return u != nullptr && u->IsValid(); }

bool TribeBound(const unit* u) {
  return u->reference.Kind() == ObjectRefKindId::Tribe &&
         IsValidPtr(static_cast<const CWorldObject*>(u->reference.target.pointer));
}

void RefreshTendency(castle* target) {
  if ((target->dirty_flags & 8u) != 0) UpdateTendencyFlags(target);
}

}  // namespace

// ---- Own districts and their sums ----

void GetOwnProvinces(const castle* target, vlib::ptr_list<province*>& out) {
  if (target == nullptr) return;
  ForEachListed(target->controlled_provinces, [&](province* p) {
    if (IsValidPtr(p) && p->home_castle == target) out.push_back(p);
  });
}

void CollectOwnProvinces(const castle* target, vlib::ptr_list<province*>& out) {
  out.clear();
  GetOwnProvinces(target, out);
}

int32_t SumYield(const castle* target, int32_t mode) {
  if (target == nullptr) return 0;
  int32_t sum = 0;
  ForEachListed(target->controlled_provinces, [&](const province* p) {
    if (IsValidPtr(p) && p->home_castle == target) sum += CalcYield(p, mode);
  });
  return sum;
}

int32_t SumCommerce(const castle* target, int32_t mode) {
  if (target == nullptr) return 0;
  int32_t sum = 0;
  ForEachListed(target->controlled_provinces, [&](const province* p) {
    if (IsValidPtr(p) && p->home_castle == target) sum += CalcCommerce(p, mode);
  });
  return sum;
}

int32_t EvalProvinceSum(const castle* target) {
  if (!IsValidPtr(target)) return 0;
  return GetScriptParam3(163, TotalTroopsOfBase(target), SumYield(target, 0), target->province_arg);
}

int32_t EvalProvinceSumOfLeader(const gundan* corps) {
  if (!IsValidPtr(corps) || !IsValidPtr(corps->leader)) return EvalProvinceSum(nullptr);
  return EvalProvinceSum(corps->leader->GetCastle());
}

// ---- Food ----

int32_t GetDefaultFood() { return kDefaultFood; }

int32_t CalcFoodBase(const castle* target, int32_t a, int32_t use_province_sum) {
  if (!IsValidPtr(target)) return kDefaultFood;
  const int32_t base = use_province_sum != 0 ? EvalProvinceSum(target) : target->stock;
  return GetScriptParam3(985, base, a, kDefaultFood);
}

int32_t CalcFoodExtra(const castle* target, int32_t a, int32_t use_province_sum,
                      const vlib::ptr_list<province*>* districts) {
  if (!IsValidPtr(target)) return 0;
  const daimyou* clan = target->GetOwnerClan();
  const int32_t c = IsValidPtr(clan) ? clan->food_arg : 0;
  vlib::ptr_list<province*> own;
  GetOwnProvinces(target, own);
  int32_t plotted = 0;
  if (districts != nullptr) {
    ForEachListed(*districts, [&](const province* p) { plotted += IsValidPtr(p) && p->HasCondition(6) != 0 ? 1 : 0; });
  }
  const int32_t f = target->corps.Get() != nullptr ? CalcFoodBase(target, a, use_province_sum) : kDefaultFood;
  const int32_t args[6] = {c, target->food_arg, static_cast<int32_t>(own.size()), plotted, f, kDefaultFood};
  return GetScriptParamN(986, args, 6);
}

int32_t CalcFood(const castle* target, int32_t a, int32_t use_province_sum, const vlib::ptr_list<province*>* districts) {
  if (!IsValidPtr(target)) return kDefaultFood;
  return CalcFoodExtra(target, a, use_province_sum, districts) + CalcFoodBase(target, a, use_province_sum);
}

int32_t CalcFoodIncome(const castle* target) {
  if (target == nullptr) return 0;
  if (target->cache_on != 0 && target->food_cache != -1) return target->food_cache;
  return CalcFoodIncomeWith(target, Politics(target));
}

int32_t CalcFoodIncomeWith(const castle* target, int32_t politics) {
  if (target == nullptr) return 0;
  if (target->cache_on != 0 && target->food_cache != -1) return target->food_cache;
  const int32_t sum = SumRuledOwnArea(target, [](const province* p) { return CalcFoodValue(p, -1); });
  const int32_t arg = target->corps.Get() != nullptr ? target->income_arg : 0;
  const int32_t income = GetScriptParam3(160, sum, politics, arg);
  if (target->cache_on != 0) const_cast<castle*>(target)->food_cache = income;
  return income;
}

void DisableFoodCache(castle* target) {
  if (target != nullptr) target->cache_on = 0;
}

// ---- Money ----

int32_t CalcMoneyIncome(const castle* target, int32_t mode) {
  if (target == nullptr) return 0;
  if (target->cache_on != 0 && target->cached_money_income != -1) return target->cached_money_income;
  return CalcMoneyIncomeFor(target, Politics(target), mode);
}

int32_t CalcMoneyIncomeFor(const castle* target, int32_t politics, int32_t mode) {
  if (target == nullptr) return 0;
  if (target->cache_on != 0 && target->cached_money_income != -1) return target->cached_money_income;
  const int32_t sum = SumRuledOwnArea(target, [](const province* p) { return CalcCommerceValue(p, -1); });
  const int32_t flag = mode == 0 ? static_cast<int32_t>((target->flags >> 3) & 1u) : (mode == 1 ? 1 : 0);
  const int32_t income = GetScriptParam3(167, sum, politics, flag);
  if (target->cache_on != 0) const_cast<castle*>(target)->cached_money_income = income;
  return income;
}

int32_t SumMoneyIncome(const gundan* corps, std::map<castle*, int32_t>* out) {
  if (!IsValidPtr(corps)) return 0;
  int32_t sum = 0;
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
    castle* c = vlib::ptr_list<castle*>::value(n);
    if (c == nullptr || static_cast<uint32_t>(c->GetIndex()) >= static_cast<uint32_t>(castle::kCapacity) ||
        c->corps.Get() == nullptr) {
      continue;
    }
    const int32_t income = CalcMoneyIncome(c, 0);
    sum += income;
    if (out != nullptr) out->emplace(c, income);
  }
  return sum;
}

int32_t GetMoney(const daimyou* clan) {
  return SumOverLiveCorps(clan, [](const gundan* corps) { return corps->money; });
}

// ---- Soldiers ----

int32_t SumUnitSoldiers(const castle* target) {
  if (target == nullptr) return 0;
  int32_t sum = 0;
  for (const WeakRef<unit>& entry : target->unit_list) {
    const unit* u = entry.Get();
    if (u != nullptr && u->GetLocationCastle() == target) sum += UnitTroops(*u);
  }
  return sum;
}

int32_t GetTotalSoldiers(const castle* target) {
  return target != nullptr ? static_cast<int32_t>(target->soldiers) + SumUnitSoldiers(target) : 0;
}

int32_t SumCastleSoldiers(const gundan* corps) {
  return SumCastles(corps, [](const castle* c) { return static_cast<int32_t>(c->soldiers); });
}

int32_t SumTotalSoldiers(const gundan* corps) { return SumCastles(corps, GetTotalSoldiers); }

int32_t SumCastleSoldiers(const daimyou* clan) {
  return SumOverLiveCorps(clan, [](const gundan* corps) { return SumCastleSoldiers(corps); });
}

int32_t CountCorpsValues(const daimyou* clan) { return SumOverLiveCorps(clan, SumTotalSoldiers); }

int32_t SumProvinceSoldiers(const castle* target) {
  if (target == nullptr) return 0;
  int32_t sum = 0;
  ForEachListed(target->controlled_provinces, [&](const province* p) {
    if (p != nullptr && p->home_castle == target) sum += CalcSoldiers(p, -1, 0);
  });
  return sum;
}

int32_t SumProvinceSoldiers(const gundan* corps) {
  return SumCastles(corps, [](const castle* c) { return SumProvinceSoldiers(c); });
}

int32_t SumProvinceSoldiers(const daimyou* clan) {
  return SumOverLiveCorps(clan, [](const gundan* corps) { return SumProvinceSoldiers(corps); });
}

int32_t TotalTroopsOfBase(const castle* target) { return IsValidPtr(target) ? SumProvinceSoldiers(target) : 0; }

int32_t CalcTotalTroops(const daimyou* clan) {
  if (!IsValidPtr(clan)) return 0;
  return SumOverLiveCorps(clan, [](const gundan* corps) { return SumCastles(corps, TotalTroopsOfBase); });
}

// ---- Other sums ----

int32_t GetFood(const gundan* corps) {
  return SumCastles(corps, [](const castle* c) { return c->stock; });
}

int32_t GetFood(const daimyou* clan) {
  return SumOverLiveCorps(clan, [](const gundan* corps) { return GetFood(corps); });
}

int32_t SumCorpsFigure(const daimyou* clan, int32_t type) {
  return SumOverLiveCorps(clan, [type](const gundan* corps) { return GetCorpsFigure(corps, type); });
}

int32_t GetTotalPower(const daimyou* clan) { return SumCorpsFigure(clan, 1); }

int32_t GetLeaderCastleFood(const gundan* corps) {
  if (corps == nullptr || !IsValidPtr(corps->leader)) return 0;
  const castle* at = corps->leader->GetCastle();
  return IsValidPtr(at) ? at->stock : 0;
}

int32_t CountProvinces(const gundan* corps) {
  return SumCastles(corps, [](const castle* c) { return static_cast<int32_t>(c->controlled_provinces.size()); });
}

int32_t GetNumber(const gundan* corps) {
  if (corps == nullptr || corps->clan == nullptr) return -1;
  int32_t position = 0;
  for (const WeakRef<gundan>& entry : corps->clan->corps_list) {
    if (entry.Get() == corps) return position;
    ++position;
  }
  return position;
}

// ---- Durability, tendencies and officers ----

int32_t GetMaxDurability(const castle* target) { return target != nullptr ? target->CalcMaxDurability() : -1; }

int32_t GetTendencyValues(castle* target, int32_t out[4]) {
  if (target == nullptr) {
    std::fill(out, out + 4, 0);
    return 0;
  }
  RefreshTendency(target);
  std::copy(target->tendency, target->tendency + 4, out);
  return std::any_of(out, out + 4, [](int32_t v) { return v != 0; }) ? 1 : 0;
}

const int32_t* GetTendencyArray(castle* target) {
  if (target == nullptr) return nullptr;
  RefreshTendency(target);
  return target->tendency;
}

int32_t CountPresentOfficers(const castle* target) {
  if (target == nullptr) return 0;
  int32_t count = static_cast<int32_t>(target->staff[0].size());
  for (const WeakRef<unit>& entry : target->unit_list) {
    if (const unit* u = entry.Get()) count += static_cast<int32_t>(u->officers.size());
  }
  for (const auto* duties : {&target->duties1, &target->duties2}) {
    for (const WeakRef<ninmu>& entry : *duties) {
      if (const ninmu* duty = entry.Get()) count += static_cast<int32_t>(duty->members.size());
    }
  }
  return count;
}

void CountDisloyalOfficers(const castle* target, int32_t* out_low, int32_t* out_wavering) {
  int32_t low = 0;
  int32_t wavering = 0;
  const int32_t lowLine = GetScriptParam(155);
  const int32_t waverLine = GetScriptParam(154);
  ForEachPlacedOfficer(target, 0, [&](bushou* officer) {
    if (!IsValidPtr(officer) || IsLoyaltyExempt(officer)) return;
    const int32_t loyalty = GetLoyalty(officer);
    if (loyalty <= lowLine) ++low;
    if (loyalty < waverLine) ++wavering;
  });
  if (out_low != nullptr) *out_low = low;
  if (out_wavering != nullptr) *out_wavering = wavering;
}

// ---- Daily upkeep ----

void RefreshDurabilities() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (auto* n = world->castleList.begin(); n != nullptr; n = n->next) {
    castle* c = vlib::ptr_list<castle*>::value(n);
    if (c == nullptr) continue;
    const int32_t max = c->CalcMaxDurability();
    if (static_cast<int32_t>(c->durability) > max) {
      c->durability = static_cast<uint16_t>(std::max(max, 0));
    } else if (static_cast<int32_t>(c->durability) < max && IsValidPtr(c) && IsCastleBesieged(c, 0) == 0) {
      const int32_t repair = CalcValue22(c);
      c->durability = static_cast<uint16_t>(std::min(max, c->durability + repair));
      if (c->damage_counter != 0) {
        const int32_t left = static_cast<int32_t>(c->damage_counter) - repair;
        c->damage_counter = static_cast<int32_t>(c->durability) < max && left > 0
                        ? static_cast<uint16_t>(std::min(left, kMaxDamage))
                        : uint16_t{0};
      }
    }
    NotifyCastleChanged(c, 3);
  }
}

void GrowSoldiers(castle* target, int32_t amount) {
  if (!IsValidPtr(target)) return;
  int64_t cap = TotalTroopsOfBase(target);
  for (const WeakRef<unit>& entry : target->unit_list) {
    const unit* u = entry.Get();
    if (InUse(u) && !TribeBound(u)) cap -= UnitTroops(*u);
  }
  const int64_t old = target->soldiers;
  if (old >= cap) return;
  const int64_t grown = std::min<int64_t>(cap, std::max<int64_t>(old, old + amount));
  // Above 500,000 nothing is stored, so nothing changed to report.
  if (static_cast<uint64_t>(grown) > castle::kMaxSoldiers) return;
  target->soldiers = static_cast<uint32_t>(grown);
  if (grown != old) OnSoldiersChanged(target, static_cast<int32_t>(grown - old));
}

// ---- Collections ----

int32_t CountDevelopedProvinces(const castle* target) {
  vlib::ptr_list<province*> own;
  GetOwnProvinces(target, own);
  int32_t count = 0;
  ForEachListed(own, [&](const province* p) { count += IsFullyDeveloped(p) ? 1 : 0; });
  return count;
}

bool HasProvinceMatching(const castle* target, int32_t* out_a, int32_t* out_b, int32_t arg) {
  if (!IsValidPtr(target)) return false;
  for (auto* n = target->controlled_provinces.begin(); n != nullptr; n = n->next) {
    if (ProvinceMatch(vlib::ptr_list<province*>::value(n), out_a, out_b, arg)) return true;
  }
  return false;
}

int32_t CollectStaffWithSoldiers(const castle* target, std::vector<bushou*>* out, int32_t mode) {
  std::vector<bushou*> scratch;
  std::vector<bushou*>& list = out != nullptr ? *out : scratch;
  list.clear();
  if (!IsValidPtr(target)) return 0;
  vlib::ptr_list<province*> own;
  GetOwnProvinces(target, own);
  // Each attached officer once, in pointer order.
  std::set<bushou*> attached;
  ForEachListed(own, [&](const province* p) {
    if (p->holder != nullptr) attached.insert(p->holder);
  });
  for (bushou* officer : attached) {
    if (SumFiefSoldiers(officer, mode, nullptr, const_cast<castle*>(target)) > 0) list.push_back(officer);
  }
  ForEachListed(own, [&](const province* p) {
    bushou* holder = GetProvinceHolder(p, 1);
    if (holder != nullptr && holder == p->GetHeadBushou()) list.push_back(holder);
  });
  return static_cast<int32_t>(list.size());
}

int32_t CountStaffReady(const castle* target, std::vector<bushou*>* out) {
  std::vector<bushou*> staff;
  CollectStaffWithSoldiers(target, &staff, 1);
  int32_t ready = 0;
  for (bushou* officer : staff) {
    if (!CheckMuster(officer, nullptr)) continue;
    ++ready;
    if (out != nullptr) out->push_back(officer);
  }
  return ready;
}

void CollectOrderTargets(const castle* target, std::vector<province*>& out) {
  out.clear();
  if (!IsValidPtr(target)) return;
  for (int32_t s = 1; s < castle::kOrderSlots; ++s) {
    province* object = target->lords_order_slots[s].target;
    if (IsValidPtr(object)) out.push_back(object);
  }
}

const vlib::ptr_list<kuni*>& GetRuledKuni(daimyou* clan, vlib::ptr_list<kuni*>* out) {
  static const vlib::ptr_list<kuni*> kNone;
  if (clan == nullptr) return kNone;
  if (clan->ruled_kuni_cached == 0) {
    bool marked[kuni::kCapacity] = {};
    CWorldDatabase* world = GetWorldDatabase();
    for (const WeakRef<gundan>& entry : clan->corps_list) {
      const gundan* corps = entry.Get();
      if (corps == nullptr || world == nullptr) continue;
      for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
        const castle* c = vlib::ptr_list<castle*>::value(n);
        const province* here = c != nullptr ? world->GetProvince(c->province_index) : nullptr;
        if (here != nullptr && here->old_province < kuni::kCapacity) marked[here->old_province] = true;
      }
    }
    clan->ruled_kuni_list.clear();
    for (int32_t k = 0; k < kuni::kCapacity && world != nullptr; ++k) {
      kuni* record = world->GetKuni(k);
      if (marked[k] && IsValidPtr(record)) clan->ruled_kuni_list.push_back(record);
    }
    clan->ruled_kuni_cached = 1;
  }
  if (out != nullptr) {
    out->clear();
    for (auto* n = clan->ruled_kuni_list.begin(); n != nullptr; n = n->next) {
      out->push_back(vlib::ptr_list<kuni*>::value(n));
    }
  }
  return clan->ruled_kuni_list;
}

int32_t CountRuledKuni(daimyou* clan) {
  const vlib::ptr_list<kuni*>& ruled = GetRuledKuni(clan, nullptr);
  const daimyou* overlord = GetOverlord(clan);
  int32_t count = 0;
  for (auto* n = ruled.begin(); n != nullptr; n = n->next) {
    count += GetKuniRuleState(vlib::ptr_list<kuni*>::value(n), clan, overlord, 0) == 1 ? 1 : 0;
  }
  return count;
}

void PickFacilitiesToBuild(castle* target, int32_t arg, std::vector<const facility*>& out) {
  out.clear();
  if (!IsValidPtr(target)) return;
  size_t sites = 0;
  for (int32_t s = 0; s < castle::kSlots; ++s) sites += target->slot_state[s] == 1 ? 1 : 0;
  CWorldDatabase* world = GetWorldDatabase();
  while (out.size() < sites && world != nullptr) {
    const facility* type = world->GetFacility(WorldAi().ChooseFacilityToBuild(target, 1, arg, out));
    if (!IsValidPtr(type)) break;
    out.push_back(type);
  }
}

int32_t CollectKnownFacilities(const daimyou*, std::vector<const facility*>& out) {
  // Which facility types a clan can use is not settled yet: the list
  // stays empty.
  out.clear();
  return 0;
}

int32_t CollectBuiltKnownFacilities(const daimyou* clan, std::vector<const facility*>& out) {
  std::vector<const facility*> known;
  CollectKnownFacilities(clan, known);
  const castle* home = clan != nullptr ? clan->home_castle : nullptr;
  CWorldDatabase* world = GetWorldDatabase();
  int32_t appended = 0;
  for (int32_t s = 0; home != nullptr && world != nullptr && s < castle::kSlots; ++s) {
    const facility* built = home->slot_state[s] >= 2 ? world->GetFacility(home->slot_facility[s]) : nullptr;
    if (built != nullptr && std::find(known.begin(), known.end(), built) != known.end()) {
      out.push_back(built);
      ++appended;
    }
  }
  return appended;
}

int32_t GetBestAbility(const bushou* officer, int32_t* out_index) {
  uint8_t values[4] = {0, 0, 0, 0};
  if (officer != nullptr) {
    OfficerList alone;
    alone.push_back(const_cast<bushou*>(officer));
    StaffList::Combine(alone, values, const_cast<bushou*>(officer), nullptr, nullptr, 0);
  }
  int32_t best = 0;
  int32_t index = -1;
  for (int32_t i = 0; i < 4; ++i) {
    if (values[i] > best) {
      best = values[i];
      index = i;
    }
  }
  if (out_index != nullptr) *out_index = index;
  return best;
}
