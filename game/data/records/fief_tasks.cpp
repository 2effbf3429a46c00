#include "game/data/records/fief_tasks.h"

#include <algorithm>

#include "game/base/random.h"
#include "game/data/database/log_data.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_facilities.h"
#include "game/data/records/castle_predicates.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/district_sweep.h"
#include "game/data/records/duty_kinds.h"
#include "game/data/records/gundan.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/village_orders.h"
#include "game/data/records/world_collections.h"
#include "game/system/message_tables.h"
#include "game/system/msg_tag_expander.h"

namespace {

constexpr int32_t kWeightParam = 148;
constexpr int32_t kTaskNameBase = 18474;
constexpr int32_t kLogTaskTaken = 204;
constexpr int32_t kLogPlotTaken = 302;
constexpr int32_t kNoDevelopmentKind = 17;
constexpr int32_t kNothingToBuild = 10;
constexpr uint64_t kConstructionPending = uint64_t{1} << 28;

CWorldDatabase* World() { return GetWorldDatabase(); }

bool IsConstruction(int32_t type) { return type == 6 || type == 20; }
bool IsPlot(int32_t type) { return type == 2 || type == 7; }

int32_t GroupKey(int32_t type) {
  const CWorldDatabase* world = World();
  const district_action* record = world != nullptr ? world->GetDistrictAction(type) : nullptr;
  return record != nullptr ? record->grouping_key : 0;
}

bool RepeatsTask(const province* district, int32_t type, int32_t target) {
  for (int32_t e = 0; e < 3; ++e) {
    if (district->task_types[e] == type && district->task_targets[e] == target) return true;
  }
  return false;
}

province* DistrictAt(int32_t index) {
  CWorldDatabase* world = World();
  return world != nullptr ? world->GetProvince(index) : nullptr;
}

// The facility slot of the castle standing in the district that its
// acting officer's construction works on; -1 when there is none (and his
// construction duty ends).
int32_t FindConstructionSlot(province* district, bushou* acting) {
  if (acting == nullptr || acting->GetMainFief() != district || GetConstructionDuty(acting) == nullptr ||
      (acting->flags & kConstructionPending) == 0) {
    return -1;
  }
  const castle* here = district->castle_here;
  if (IsValidPtr(here)) {
    for (int32_t s = 0; s < castle::kSlots; ++s) {
      const int32_t state = here->slot_state[s];
      if ((state == 2 || state == 4) && here->slot_facility[s] >= 0) return s;
    }
  }
  EndConstructionDuty(acting);
  return -1;
}

bool ShouldReport(const province* district, int32_t type) {
  const castle* ruling = district->controlling_castle;
  if (type == 11 || !IsValidPtr(district->holder) || ruling == nullptr || !IsLedByPlayer(ruling->corps.Get())) {
    return false;
  }
  if (IsPlot(type)) return true;
  if (IsValidPtr(district->castle_here) && (type > 21 || (type != 0 && type != 1 && type != 8 && type != 21))) {
    return true;
  }
  const daimyou* clan = ruling->GetOwnerClan();
  return IsValidPtr(ruling) && clan != nullptr && clan->home_castle == ruling;
}

void Report(province* district, int32_t type, int32_t target, int32_t keepConstruction) {
  MsgArgs args;
  args.objects[0] = district;
  args.objects[1] = district->holder;
  args.texts[0] = GetMsgText(static_cast<uint32_t>(kTaskNameBase + type));
  if (IsPlot(type)) {
    const province* aim = DistrictAt(target);
    args.objects[2] = aim != nullptr ? aim->controlling_castle : nullptr;
    args.numbers[0] = type;
    args.numbers[1] = 0;
    AddLogData(kLogPlotTaken, args, district->holder, nullptr);
  } else {
    args.numbers[0] = type;
    args.numbers[1] = keepConstruction;
    AddLogData(kLogTaskTaken, args, district->holder, nullptr);
  }
}

}  // namespace

// ---- The draw ----

void DrawFiefTaskCandidates(const ActionCandidateList& candidates, ActionCandidateList& result, province* district) {
  if (district == nullptr) return;
  std::vector<ActionCandidateList::Candidate> copy = candidates.Items();
  for (ActionCandidateList::Candidate& c : copy) {
    const bool repeated = RepeatsTask(district, c.Type(), c.Target());
    if (repeated && c.Type() == 0) {
      result.Add(c.Type(), c.Target(), c.weight);
      return;
    }
    c.weight = GetScriptParam1(kWeightParam, repeated ? 1 : 0);
  }
  std::stable_sort(copy.begin(), copy.end(), [](const auto& a, const auto& b) {
    return GroupKey(a.Type()) < GroupKey(b.Type());
  });
  const bushou* acting = GetActingOfficer(district);
  const int32_t key = acting != nullptr ? acting->GetIndex() : -1;
  for (size_t first = 0; first < copy.size();) {
    size_t end = first;
    while (end < copy.size() && GroupKey(copy[end].Type()) == GroupKey(copy[first].Type())) ++end;
    std::vector<ActionCandidateList::Candidate> group(copy.begin() + first, copy.begin() + end);
    for (;;) {
      int32_t total = 0;
      for (const auto& c : group) total += c.weight;
      if (group.empty() || total <= 0) break;
      int32_t r = RandomFromKeys(total, 1, key, 0, 0, 0);
      size_t pick = 0;
      while (pick + 1 < group.size() && r >= group[pick].weight) r -= group[pick++].weight;
      result.Add(group[pick].Type(), group[pick].Target(), group[pick].weight);
      group.erase(group.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    first = end;
  }
}

// ---- The choice ----

void ChooseNextTask(const DistrictActionContext& context, int32_t keepConstruction, int32_t noReport,
                    int32_t candidateMode) {
  province* district = context.district;
  if (district == nullptr) return;
  bushou* acting = GetActingOfficer(district);
  const bool keep = keepConstruction == 1 && IsConstruction(district->task_types[0]);
  const int32_t constructionSlot = keep ? -1 : FindConstructionSlot(district, acting);

  ActionCandidateList drawn;
  context.CollectCandidates(drawn, candidateMode);
  if (drawn.Empty()) {
    ClearFiefTask(district, 0, 0);
    return;
  }
  const ActionCandidateList::Candidate pick = drawn.Items().front();
  const int32_t type = pick.Type();
  int32_t target = pick.Target();
  const int32_t oldType = district->task_types[0];
  const int32_t oldTarget = district->task_targets[0];
  if (!keep) ClearFiefTask(district, 0, 0);
  if (IsConstruction(type)) {
    target = constructionSlot >= 0 ? constructionSlot : StartCastleConstruction(district, type);
    if (target == kNothingToBuild) return;
  }
  district->task_types[0] = static_cast<int8_t>(type);
  district->task_targets[0] = static_cast<int16_t>(target);
  const int32_t days = GetTaskDuration(district, type);
  if (days >= 0 && days <= 255) district->task_days[0] = static_cast<uint8_t>(days);

  if (type == 8) {
    const int32_t kind = PickDevelopmentKind(district);
    district->task_settlement = static_cast<uint8_t>(kind >= 0 ? kind : kNoDevelopmentKind);
  } else if (IsPlot(type)) {
    province* aim = DistrictAt(target);
    if (aim != nullptr) SetCondition(aim, 5, 1);
  } else if (IsConstruction(type) && acting != nullptr) {
    acting->flags |= kConstructionPending;
  }
  if ((type != oldType || target != oldTarget) && noReport == 0 && ShouldReport(district, type)) {
    Report(district, type, target, keepConstruction);
  }
}

void ChooseNextFiefTask(province* district, int32_t keepConstruction, int32_t noReport, int32_t candidateMode) {
  if (district == nullptr) return;
  ChooseNextTask(DistrictActionContext::For(district), keepConstruction, noReport, candidateMode);
}

// ---- Castle construction ----

int32_t StartCastleConstruction(province* district, int32_t type) {
  CWorldDatabase* world = World();
  castle* here = district != nullptr ? district->castle_here : nullptr;
  if (!IsValidPtr(here) || world == nullptr) return kNothingToBuild;
  int32_t planned = -1;
  int32_t freeSlot = -1;
  int32_t upgradeSlot = -1;
  WorldAi().PlanConstruction(here, &planned, &freeSlot, &upgradeSlot);
  const bool upgrade = type == 20;
  const int32_t slot = upgrade ? upgradeSlot : freeSlot;
  const int32_t index = upgrade ? GetSlotFacility(here, upgradeSlot) : planned;
  if (index < 0 || slot < 0 || slot >= castle::kSlots) return kNothingToBuild;
  facility* record = world->GetFacility(index);
  vlib::ptr_list<bushou*> party;
  bushou* acting = GetActingOfficer(district);
  if (acting != nullptr) party.push_back(acting);
  StartConstructionDuty(party, here, record, 0, 0, 1u << slot, upgrade ? 1 : 0, 0);
  here->SetSlotState(slot, upgrade ? 4 : 2);
  if (!upgrade) here->SetSlotFacility(slot, index);
  return slot;
}
