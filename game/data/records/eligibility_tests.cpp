#include "game/data/records/eligibility_tests.h"

#include <vector>

#include "game/data/database/clan_officer_iterator.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_helpers.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_reach.h"
#include "game/data/records/castle_siege.h"
#include "game/data/records/command_checks.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_collections.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_access.h"
#include "game/data/records/world_collections.h"
#include "game/system/message_tables.h"

namespace {

constexpr int32_t kUnitRef = static_cast<int32_t>(ObjectRefKindId::Unit);

const mibun* RankRecordOf(const bushou* officer) {
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetMibun(GetMibunRank(officer)) : nullptr;
}

bool IsBesiegedAt(const bushou* officer) {
  const castle* c = officer->GetCastle();
  return c != nullptr && IsCastleBesieged(c, 0) != 0;
}

void SetStatus(std::u16string* out_text, int32_t* out_code, int32_t message, int32_t code) {
  if (out_text != nullptr) {
    const char16_t* text = GetStrDataText1(static_cast<uint32_t>(message));
    *out_text = text != nullptr ? text : u"";
  }
  if (out_code != nullptr) *out_code = code;
}

// Each of the clan's retainers (status 7), in the walk's order.
template <class F>
void ForEachRetainer(const daimyou* clan, F f) {
  ForEachClanOfficer(clan, [&](bushou* officer) {
    if (IsRetainer(officer)) f(officer);
  });
}

// The treasures a clan may take: their limit (script parameter 101, kept
// when 0-10) and the hidden kind.
constexpr int32_t kRecordLimitParam = 101;
constexpr uint32_t kMostRecordLimit = 10;
constexpr int32_t kHiddenRecordType = 1;

}  // namespace

// ---- Eligibility ----

int32_t CanReceiveFief(const bushou* officer, const province* district, int32_t mode, int32_t check_unit,
                       int32_t force) {
  if (!IsValidPtr(officer)) return 0;
  if (district != nullptr && district->HasCastle()) return 0;
  if (!IsRetainer(officer)) return 0;
  if (check_unit != 0 && officer->location.kind == kUnitRef) return 0;
  const mibun* rank = RankRecordOf(officer);
  const int32_t limit = rank != nullptr ? rank->max_fiefs : 0;
  if (mode != 1 && force == 0 && limit == 0) return 0;
  if (IsBesiegedAt(officer)) return 0;
  const province* main = officer->GetMainFief();
  if (main == nullptr) return 1;
  if (district != nullptr && main->HasCastle() && main->home_castle == district->home_castle) {
    return limit < CountCollectedFiefs(officer, 0) + 1 ? 0 : 1;
  }
  if (IsClanLord(officer)) return 0;
  return main->IsHomeAreaProvince() || IsAssignableFief(main) ? 1 : 0;
}

int32_t CanBeCastleLord(const bushou* officer, const province* district, int32_t allow_leader, int32_t check_unit,
                        int32_t mode) {
  if (officer == nullptr) return 0;
  if (district != nullptr && !district->HasCastle()) return 0;
  const mibun* rank = RankRecordOf(officer);
  if (rank == nullptr || (rank->flags & 1u) == 0) return 0;
  if (allow_leader == 0 && IsCorpsLeader(officer)) return 0;
  if (check_unit != 0 && officer->location.kind == kUnitRef) return 0;
  if (IsBesiegedAt(officer)) return 0;
  if (mode == 0 || CountCollectedFiefs(officer, 0) == 0) return 1;
  const province* main = officer->GetMainFief();
  if (main == nullptr || !main->HasCastle() || main->castle_here == nullptr) return 1;
  return GetFiefRuleLevel(main->castle_here->GetOwnerClan()) < 2 ? 0 : 1;
}

int32_t CanTakeKind10Record(const gundan* corps, const kahou* record) {
  daimyou* clan = corps != nullptr ? corps->clan : nullptr;
  if (!IsValidPtr(clan) || !IsValidPtr(record)) return 0;
  const int32_t limit = GetScriptParam2(kRecordLimitParam, clan->record_limit_input, 0);
  if (static_cast<uint32_t>(limit) <= kMostRecordLimit) clan->record_limit = static_cast<int16_t>(limit);
  if (IsValidPtr(record->holder) || record->GetState() != 1 || clan->record_limit < record->value) return 0;
  if (record->GetType() == kHiddenRecordType && !HasHiddenTypesFlag()) return 0;
  if (IsPlayerBushou(clan->lord)) return 1;
  const play_data* play = CurrentPlayData();
  return play != nullptr && play->BlocksRecord(record) != 0 ? 0 : 1;
}

// ---- A corps' status ----

void GetStatusText(std::u16string* out_text, const gundan* corps, province** out_a, bushou** out_b,
                   int32_t* out_code) {
  if (corps == nullptr) return;
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
    const castle* c = vlib::ptr_list<castle*>::value(n);
    if (c == nullptr || c->unit_list.empty()) continue;
    const unit* u = c->unit_list.front().Get();
    if (u == nullptr) break;
    if (UnitPurpose(*u) == 0) continue;
    if (!IsValidUnit(u)) break;
    SetStatus(out_text, out_code, kCorpsStatusUnitOut, 0);
    return;
  }
  const castle* base = CorpsBaseCastle(*corps);
  if (base != nullptr && base->GetIndex() >= 0 && base->GetIndex() < castle::kCapacity && base->corps.Get() != nullptr) {
    SetStatus(out_text, out_code, kCorpsStatusBaseCastle, 1);
    return;
  }
  const CWorldDatabase* world = GetWorldDatabase();
  if (corps->mode < 2 && world != nullptr) {
    for (auto* n = world->castleList.begin(); n != nullptr; n = n->next) {
      if (WorldAi().IsAttackTarget(corps, vlib::ptr_list<castle*>::value(n), 0)) {
        SetStatus(out_text, out_code, kCorpsStatusCanAttack, 2);
        return;
      }
    }
  }
  int64_t areaDistricts = 0;
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
    if (const castle* c = vlib::ptr_list<castle*>::value(n)) areaDistricts += static_cast<int64_t>(c->area_provinces.size());
  }
  const int32_t developed = CollectDevelopedProvinces(corps, out_a, out_b);
  if (developed < areaDistricts) {
    SetStatus(out_text, out_code, kCorpsStatusUndeveloped, 4);
  } else {
    SetStatus(out_text, out_code, kCorpsStatusDeveloped, 3);
  }
}

// ---- Collections ----

int32_t CollectRetainersLackingRecord(const daimyou* clan, vlib::ptr_list<bushou*>& out, const kahou* record) {
  out.clear();
  if (clan == nullptr) return 0;
  vlib::ptr_list<kahou*> lords;
  CollectKin(lords, clan->lord, 1, 1, nullptr);
  ForEachRetainer(clan, [&](bushou* retainer) {
    bool lacks = false;
    if (record != nullptr) {
      lacks = !retainer->treasures.contains(record);
    } else {
      for (auto* n = lords.begin(); n != nullptr && !lacks; n = n->next) lacks = !retainer->treasures.contains(n->value);
    }
    if (lacks) out.push_back(retainer);
  });
  return static_cast<int32_t>(out.size());
}

int32_t CollectCommandCastles(const daimyou* clan, vlib::ptr_list<castle*>& out) {
  out.clear();
  if (!IsValidPtr(clan)) return 0;
  const gundan* first = clan->GetFirstCorps();
  for (const WeakRef<gundan>& ref : clan->corps_list) {
    const gundan* corps = ref.Get();
    if (corps == nullptr) continue;
    for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
      castle* c = vlib::ptr_list<castle*>::value(n);
      std::vector<int32_t> reasons;
      if (CanBecomeHomeCastle(c, first, reasons, 0, 0, nullptr)) out.push_back(c);
    }
  }
  return static_cast<int32_t>(out.size());
}

bool Carries(const unit* army, const bushou* officer) { return army != nullptr && army->officers.contains(officer); }

unit* FindUnit(const bushou* officer) {
  if (!IsValidPtr(officer)) return nullptr;
  if (officer->location.kind == kUnitRef) {
    unit* u = officer->location.GetUnit();
    if (IsValidUnit(u)) return u;
  }
  const CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return nullptr;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    unit* u = vlib::ptr_list<unit*>::value(n);
    if (IsValidUnit(u) && Carries(u, officer)) return u;
  }
  return nullptr;
}
