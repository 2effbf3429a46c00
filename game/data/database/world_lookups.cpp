#include "game/data/database/world_lookups.h"

#include <algorithm>
#include <climits>

#include "game/base/buffered_text_log.h"
#include "game/base/object_ref.h"
#include "game/data/database/log_data.h"
#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/table_getters.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/game_date.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_values.h"
#include "game/data/records/unit.h"
#include "game/system/msg_tag_expander.h"
#include "game/data/records/officer_values.h"

namespace {

CWorldDatabase* World() { return GetWorldDatabase(); }

template <class T>
T* IfValid(T* record) {
  return IsValidPtr(record) ? record : nullptr;
}

}  // namespace

bushou* GetValidBushou(int32_t index) { return World() != nullptr ? IfValid(World()->GetBushou(index)) : nullptr; }
castle* GetValidCastle(int32_t index) { return World() != nullptr ? IfValid(World()->GetCastle(index)) : nullptr; }
kuni* GetValidKuni(int32_t index) { return World() != nullptr ? IfValid(World()->GetKuni(index)) : nullptr; }
RecordKind8* GetKind8Record(int32_t index) { return World() != nullptr ? World()->GetKind8(index) : nullptr; }
senpou* GetBattleRecord(int32_t index) { return World() != nullptr ? World()->GetKind14(index) : nullptr; }
kind32* GetEventRecord(int32_t index) { return World() != nullptr ? World()->GetKind32(index) : nullptr; }
kind32* FindEventRecordById(int32_t id) { return World() != nullptr ? FindEventState(*World(), id) : nullptr; }

int32_t ScaleBy120(int32_t a, int32_t b) {
  // The product as the 32-bit multiply leaves it (wrapping), then divided.
  const auto product = static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
  return product / 120;
}

castle* GetLordCastle(const daimyou* clan) {
  if (!IsValidPtr(clan) || !IsValidPtr(clan->lord)) return nullptr;
  return clan->lord->GetCastle();
}

bool IsValidCastle(const castle* c) { return c != nullptr && c->IsValid(); }
bool IsValidUnit(const unit* u) { return u != nullptr && (u->state_flags & 1u) != 0 && u->serial != 0; }
bool IsLordsOrderSet(const LordsOrderSlot* slot) { return slot != nullptr && slot->order_type <= 49; }
bool IsLordsOrderSlotEmpty(const LordsOrderSlot& slot) { return !IsValidDate(slot.date) && slot.order_type == 255; }
bool IsLordsOrderSlotActive(const LordsOrderSlot& slot) {
  return (IsValidDate(slot.date) || slot.order_type != 255) && slot.progress >= 0;
}
bool LordsOrderTypeHasFlag(const LordsOrderSlot& slot) {
  const lords_order* type = World() != nullptr ? World()->GetLordsOrder(slot.order_type) : nullptr;
  return IsValidPtr(type) && type->auto_flag != 0;
}

province* GetHeadProvince(const bushou* officer) {
  const int32_t index = IndexOf(officer);
  if (index < bushou::kHeadOfficerFirst || index >= bushou::kHeadOfficerEnd || World() == nullptr) return nullptr;
  return World()->GetProvince(index - bushou::kHeadOfficerFirst);
}

int32_t GetKakuduke(const bushou* officer) {
  return officer != nullptr ? static_cast<int32_t>((officer->flags >> 11) & 7u) : 0;
}
int32_t GetFlagPair(const bushou* officer) {
  return officer != nullptr ? static_cast<int32_t>((officer->flags >> 24) & 3u) : 0;
}
int32_t GetMark8(const bushou* officer, int32_t n) {
  if (officer == nullptr || static_cast<uint32_t>(n) > 7u) return 0;
  return static_cast<int32_t>((officer->flags2 >> (n + 1)) & 1u);
}
kahou* PickMainKind10Record(const bushou* officer) {
  if (!IsValidPtr(officer)) return nullptr;
  kahou* best = nullptr;
  int32_t bestRank = 0;
  for (auto* n = officer->treasures.begin(); n != nullptr; n = n->next) {
    kahou* record = vlib::ptr_list<kahou*>::value(n);
    if (!IsValidPtr(record) || record->value < 0) continue;
    const int32_t type = record->GetType();
    const int32_t rank = GetMark8(officer, type) != 0 ? type : 8;
    const bool better = best == nullptr || record->value > best->value ||
                        (record->value == best->value &&
                         (rank < bestRank || (rank == bestRank && IndexOf(record) < IndexOf(best))));
    if (better) {
      best = record;
      bestRank = rank;
    }
  }
  return best;
}

const void* GetTraitSlot(const bushou* officer, int32_t slot) {
  return officer != nullptr && static_cast<uint32_t>(slot) < 3u ? officer->traits[slot] : nullptr;
}
int32_t GetServiceYear(const bushou* officer) { return officer != nullptr ? officer->service_date.year : 0; }
int32_t GetServiceYears(const bushou* officer) {
  const play_data* play = World() != nullptr ? World()->play_data : nullptr;
  if (officer == nullptr || play == nullptr) return 1;
  const int32_t years = play->current_date.year - officer->service_date.year;
  return (years > 0 ? years : 0) + 1;
}
bool IsSpouse(const bushou* officer, const bushou* other) { return officer != nullptr && officer->spouse == other; }

int32_t MonthStartDays(const GameDate& date) { return date.year * 360 + date.month * 30 - 30; }

// ---- Policies ----

int32_t GetPolicyLevelByIndex(const daimyou* clan, int32_t index) {
  if (clan == nullptr || static_cast<uint32_t>(index) >= daimyou::kPolicies) return 0;
  return static_cast<int8_t>(clan->policy_levels[index]);
}
int32_t GetPolicyStateByIndex(const daimyou* clan, int32_t index) {
  if (clan == nullptr || static_cast<uint32_t>(index) >= daimyou::kPolicies) return 0;
  return static_cast<int8_t>(clan->policy_state[index]);
}
int32_t GetPolicyLevel(const daimyou* clan, const seisaku* policy) {
  return IsValidPtr(policy) ? GetPolicyLevelByIndex(clan, IndexOf(policy)) : 0;
}
int32_t GetPolicyState(const daimyou* clan, const seisaku* policy) {
  return IsValidPtr(policy) ? GetPolicyStateByIndex(clan, IndexOf(policy)) : 0;
}
int32_t GetPolicyEffect(const daimyou* clan, int32_t effect, const vlib::ptr_list<seisaku*>* filter) {
  if (!IsValidPtr(clan)) return 0;
  if (filter != nullptr) return clan->SumPolicyEffect(effect, filter);
  if (static_cast<uint32_t>(effect) >= daimyou::kPolicyEffects) return 0;
  return clan->policy_effect[effect];
}

// ---- Titles ----

namespace {

title* Title(int32_t index) { return World() != nullptr ? World()->GetKind19(index) : nullptr; }

// Titles held by the officer in (rank, index) order: the n-th (1-based).
int32_t NthHeld(const bushou* officer, int32_t n) {
  if (n < 1) return -1;
  int32_t lastRank = -1;
  int32_t lastIndex = -1;
  for (int32_t k = 0; k < n; ++k) {
    int32_t bestRank = 256;
    int32_t bestIndex = -1;
    for (int32_t i = 0; i < title::kCapacity; ++i) {
      const title* t = Title(i);
      if (!IsValidPtr(t) || t->holder != officer) continue;
      const int32_t rank = t->grade;
      const bool after = rank > lastRank || (rank == lastRank && i > lastIndex);
      if (!after) continue;
      if (rank < bestRank || (rank == bestRank && i < bestIndex)) {
        bestRank = rank;
        bestIndex = i;
      }
    }
    if (bestIndex < 0) return -1;
    lastRank = bestRank;
    lastIndex = bestIndex;
  }
  return lastIndex;
}

}  // namespace

int32_t GetTitleIndex(const title* record) { return IndexOf(record); }

int32_t GetTitleRank(const title* record) { return IsValidPtr(record) ? record->grade : kNoTitleRank; }

title* GetTitleOfRank(int32_t rank) {
  if (rank < 0 || rank > 17) return nullptr;
  for (int32_t i = 0; i < title::kCapacity; ++i) {
    title* t = Title(i);
    if (IsValidPtr(t) && t->grade == rank) return t;
  }
  return nullptr;
}

title* GetTitleHeldBy(const bushou* officer) {
  if (!IsValidPtr(officer)) return nullptr;
  for (int32_t i = 0; i < title::kCapacity; ++i) {
    title* t = Title(i);
    if (IsValidPtr(t) && t->holder == officer) return t;
  }
  return nullptr;
}

int32_t GetNthTitleIndex(const bushou* officer, int32_t n) { return IsValidPtr(officer) ? NthHeld(officer, n) : -1; }

int32_t GetLordNthTitleIndex(const daimyou* clan, int32_t n) {
  return IsValidPtr(clan) ? GetNthTitleIndex(clan->lord, n) : -1;
}

daimyou* GetTitleOwnerClan(int32_t index) {
  const title* t = Title(index);
  if (!IsValidPtr(t) || !IsValidPtr(t->holder)) return nullptr;
  return t->holder->GetClan();
}

int32_t GetClanTitleRank(const daimyou* clan) {
  if (!IsValidPtr(clan)) return kNoTitleRank;
  return GetTitleRank(Title(GetLordNthTitleIndex(clan, 1)));
}

int32_t EvalNextTitleValue(const daimyou* clan) {
  const int32_t rank = GetClanTitleRank(clan);
  if (rank < 1 || rank > 18) return 0;
  return GetTitleOfRank(rank - 1) != nullptr ? GetScriptParam1(627, rank - 1) : 0;
}

void CollectVacantTitlesAbove(const daimyou* clan, vlib::ptr_list<title*>& out) {
  if (!IsValidPtr(clan)) return;
  out.clear();
  const int32_t rank = GetClanTitleRank(clan);
  for (int32_t i = 0; i < title::kCapacity; ++i) {
    title* t = Title(i);
    if (!IsValidPtr(t) || t->grade == 0 || t->grade >= rank) continue;
    if (!IsValidPtr(t->holder)) out.push_back(t);
  }
}

int32_t GetRequiredMoney(const title* record) {
  if (!IsValidPtr(record) || record->grade > 7) return 0;
  return GetScriptParam(676 + record->grade);
}

bool IsSettlementKindInSet(int32_t kind) {
  switch (kind) {
    case 2:
    case 3:
    case 4:
    case 9:
    case 11:
    case 12:
      return true;
    default:
      return false;
  }
}

bool IsWorkDone(const ninmu* duty) {
  const auto* timed = dynamic_cast<const ninmu_timed*>(duty);
  return timed != nullptr && timed->remaining == 0;
}

// ---- Small services ----

void LogNewPower(const daimyou* a, const daimyou* b) {
  if (a == nullptr || b == nullptr) return;
  const play_data* play = World() != nullptr ? World()->play_data : nullptr;
  const bushou* player = play != nullptr ? play->player : nullptr;
  MsgArgs args;
  args.objects[0] = a->lord;
  args.objects[1] = b->lord;
  if (player != nullptr && a->lord == player) {
    AddLogData(71, args, nullptr, nullptr);
  } else if (player != nullptr && b->lord == player) {
    AddLogData(72, args, nullptr, nullptr);
  } else if (IsValidCastle(a->home_castle)) {
    const int32_t at[2] = {a->home_castle->map_location.x, a->home_castle->map_location.y};
    AddLogDataAt(73, args, at, nullptr, nullptr);
  } else {
    AddLogData(73, args, nullptr, nullptr);
  }
}

int32_t CountCastlesWithoutLord(const gundan* corps) {
  if (corps == nullptr) return 0;
  int32_t count = 0;
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
    const castle* c = vlib::ptr_list<castle*>::value(n);
    if (c == nullptr || IsValidPtr(c->lord)) continue;
    if (c->province_index > 1882 || c->province_index < 0) ++count;
  }
  return count;
}

void CollectProvincesInto(vlib::ptr_list<province*>& list, const bushou* officer, castle* area) {
  list.clear();
  if (officer != nullptr) officer->CollectProvinces(list, 1, area);
}

uint32_t GetBattleColor(int32_t teamColorIndex) {
  static constexpr uint8_t kColors[12][3] = {
      {0, 0, 0},      {104, 138, 177}, {14, 127, 174}, {17, 90, 180},  {14, 73, 149},  {95, 47, 167},
      {172, 12, 41},  {187, 62, 24},   {193, 98, 17},  {202, 137, 20}, {154, 109, 66}, {170, 163, 143},
  };
  const int32_t i = teamColorIndex > 11 ? 11 : (teamColorIndex < 0 ? 0 : teamColorIndex);
  return kColors[i][0] | (uint32_t{kColors[i][1]} << 8) | (uint32_t{kColors[i][2]} << 16) | (uint32_t{255} << 24);
}

vlib::ptr_list<const void*>* GetSharedWorkLists() {
  static vlib::ptr_list<const void*> lists[5];
  static const bool emptied = [] {
    for (auto& list : lists) list.clear();
    return true;
  }();
  (void)emptied;
  return lists;
}

int32_t GetCastleSoldiers(const castle* c, int32_t* flag) {
  if (flag != nullptr) *flag = 1;
  return IsValidCastle(c) ? static_cast<int32_t>(c->soldiers) : 0;
}

int32_t GetHistoricalAttribute(const bushou* officer, int32_t slot) {
  const int32_t index = IndexOf(officer);
  if (static_cast<uint32_t>(index) >= 2400u || static_cast<uint32_t>(slot) > 12u || World() == nullptr) return 0;
  const kind40* record = World()->GetKind40(index);
  if (!IsValidPtr(record)) return 0;
  return static_cast<int32_t>((static_cast<uint32_t>(record->value) >> (2 * slot)) & 3u);
}

void GetLocationPoint(const bushou* officer, int32_t out[2]) {
  out[0] = out[1] = -1;
  if (officer == nullptr || officer->location.IsNull()) return;
  const MapCell cell = officer->location.GetMapCell();
  out[0] = cell.x;
  out[1] = cell.y;
}

namespace {

template <class T, size_t N>
T* Slot(T* const (&slots)[N], int32_t i) {
  return static_cast<uint32_t>(i) < N ? slots[i] : nullptr;
}

}  // namespace

daimyou* GetPriorityForce(const daimyou* clan, int32_t i) { return clan != nullptr ? Slot(clan->priority_force, i) : nullptr; }
region* GetPriorityRegion(const daimyou* clan, int32_t i) { return clan != nullptr ? Slot(clan->priority_region, i) : nullptr; }
kuni* GetPriorityState(const daimyou* clan, int32_t i) { return clan != nullptr ? Slot(clan->priority_state, i) : nullptr; }
castle* GetPriorityCastle(const daimyou* clan, int32_t i) { return clan != nullptr ? Slot(clan->priority_castle, i) : nullptr; }
castle* GetPriorityExclusion(const daimyou* clan, int32_t i) {
  return clan != nullptr ? Slot(clan->priority_exclusion, i) : nullptr;
}
daimyou* GetUnfriendlyForce(const daimyou* clan, int32_t i) {
  return clan != nullptr ? Slot(clan->unfriendly_force, i) : nullptr;
}

int32_t GetKindCounter(const daimyou* clan, int32_t kind) {
  static constexpr int32_t kKinds[6] = {2, 3, 4, 9, 11, 12};
  if (clan == nullptr) return 0;
  for (int32_t position = 0; position < 6; ++position) {
    if (kKinds[position] == kind) return clan->settlement_counts[position];
  }
  return 0;
}

int32_t GetRemainingWork(const ninmu* duty) {
  const auto* timed = dynamic_cast<const ninmu_timed*>(duty);
  return timed != nullptr ? timed->remaining : 0;
}

void FlushLog() { LogBuffer::GetInstance().Flush(); }

namespace {
int32_t MaxStaffAbility(const castle* c, int32_t ability) {
  int32_t best = 0;
  if (c == nullptr) return best;
  for (auto* n = c->staff[0].begin(); n != nullptr; n = n->next) {
    const bushou* officer = vlib::ptr_list<bushou*>::value(n);
    if (officer != nullptr) best = std::max(best, GetAbility(officer, ability, 0));
  }
  return best;
}
}  // namespace

int32_t GetMaxOfficerValor(const castle* c) { return MaxStaffAbility(c, 1); }
int32_t GetMaxOfficerIntelligence(const castle* c) { return MaxStaffAbility(c, 2); }

namespace {
// The highest unchecked age among the clan's officers whose valid father
// passes the test; INT32_MAX when none does.
template <class FatherTest>
int32_t OldestOfClanWhoseFather(const daimyou* clan, FatherTest test) {
  CWorldDatabase* world = GetWorldDatabase();
  int32_t oldest = INT32_MIN;
  if (world != nullptr) {
    for (const bushou* officer : world->bushou_table) {
      if (!ClanOfficerAccepts(officer, nullptr) || officer->GetClan() != clan) continue;
      if (!IsValidPtr(officer->father) || !test(officer->father)) continue;
      oldest = std::max(oldest, GetAgeUnchecked(officer));
    }
  }
  return oldest == INT32_MIN ? INT32_MAX : oldest;
}
}  // namespace

int32_t OffspringAgeCache::GetOldestChildAge() {
  if (child_age_ != kNotYet) return child_age_;
  const daimyou* clan = IsValidPtr(officer_) ? officer_->GetClan() : nullptr;
  child_age_ = IsValidPtr(clan) ? OldestOfClanWhoseFather(clan, [this](const bushou* f) { return f == officer_; })
                                : INT32_MAX;
  return child_age_;
}

int32_t OffspringAgeCache::GetOldestGrandchildAge() {
  if (grandchild_age_ != kNotYet) return grandchild_age_;
  const int32_t childAge = GetOldestChildAge();
  if (childAge == INT32_MAX) return grandchild_age_ = INT32_MAX;
  const daimyou* clan = officer_->GetClan();
  grandchild_age_ = OldestOfClanWhoseFather(
      clan, [childAge](const bushou* f) { return GetAgeUnchecked(f) == childAge; });
  return grandchild_age_;
}

kind20* GetTopKind20RecordFor(const CWorldObject* object) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || !IsValidPtr(object)) return nullptr;
  kind20* best = nullptr;
  for (kind20* record : world->kind20_table) {
    if (record == nullptr || !record->IsValid() || static_cast<const CWorldObject*>(record->holder) != object) continue;
    // Table order with a strict comparison: the lower index keeps a tie.
    if (best == nullptr || static_cast<uint16_t>(record->value) > static_cast<uint16_t>(best->value)) best = record;
  }
  return best;
}
