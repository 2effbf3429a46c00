#include "game/data/records/district_sweep.h"

#include <algorithm>

#include "game/base/object_ref.h"
#include "game/base/random.h"
#include "game/data/database/clock_data_steps.h"
#include "game/data/database/log_data.h"
#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/castle_predicates.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/district_actions.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/fief_tasks.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_growth.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/record_services.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/record_steps.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/village_orders.h"
#include "game/data/records/player_predicates.h"
#include "game/data/records/world_collections.h"
#include "game/system/message_tables.h"
#include "game/system/msg_tag_expander.h"

namespace {

// Tenure notices: the days held and their messages.
constexpr int32_t kTenureDays[3] = {720, 1800, 3600};
constexpr int32_t kTenureMessages[3] = {80081, 80082, 80083};
// Plots: the window of days left in which a plot is rolled, the outcome,
// the defenders' trait, the cooldown of a foiled plotter.
constexpr int32_t kPlotWindowLowParam = 1035;
constexpr int32_t kPlotWindowHighParam = 1053;
constexpr int32_t kPlotOutcomeParam = 1030;
constexpr int32_t kPlotDefenceTrait = 75;
// The trait skill that names the defender, and the map message naming him.
constexpr int32_t kPlotReportSkill = 74;
constexpr int32_t kPlotDefenceMessage = 75;
constexpr int32_t kPlotFoundCountdown = 120;
constexpr int32_t kPlotCooldown = 3;
constexpr int32_t kLogPlotFound = 255;
constexpr int32_t kLogPlotFoiled = 256;
constexpr int32_t kLogPlotOnUsFailed = 253;
constexpr int32_t kLogPlotOnUsSucceeded = 254;
constexpr int32_t kMsgPlotFoiledHere = 80092;
constexpr int32_t kMsgPlotFoundHere = 80093;
constexpr int32_t kMsgCounterPossible = 80094;
constexpr int32_t kCounterCandidateOrder = 2;
constexpr int32_t kCounterProposal = 301;
constexpr int32_t kMsgNoCounter = 80095;
constexpr int32_t kFocusMs = 500;
// Fief tasks: the finished plot's log, effect and notice; the war footing
// test, its log and sound; the slot count and the merit of a finished
// task.
constexpr int32_t kLogPlotEnded = 303;
constexpr int32_t kPlotEndedEffect = 124;
constexpr int32_t kMsgPlotEnded = 80089;
constexpr int32_t kTaskNameBase = 18474;
constexpr int32_t kWarFootingParam = 675;
constexpr int32_t kLogWarFooting = 243;
constexpr int32_t kWarFootingSound = 171;
constexpr int32_t kSlotCountParam = 149;
constexpr int32_t kTaskMeritParam = 172;
constexpr uint32_t kStationingBit = 1u << 13;
// The proposal category of the war footing, the marker categories of the
// development tasks, the task types the AI fills a castle's district with.
constexpr int32_t kWarFootingCategory = 11;
constexpr int32_t kDevelopMarkers[2] = {7, 8};
constexpr int32_t kAiTaskTypes[3] = {5, 10, 9};
// Uprisings: the countdown, the notices, sounds, picture and tutorial.
constexpr int32_t kUprisingCountdown = 240;
constexpr int32_t kMsgUprisingLog = 80078;
constexpr int32_t kMsgUprisingOne = 80409;
constexpr int32_t kMsgUprisingMany = 80412;
constexpr int32_t kUprisingSounds[2] = {124, 132};
constexpr int32_t kUprisingPicture = 66460;
constexpr int32_t kUprisingTutorial = 53;
// Full development: the map-log messages and the timed effect.
constexpr int32_t kMsgAreaDeveloped = 80108;
constexpr int32_t kMsgDistrictDeveloped = 80109;
constexpr int32_t kDevelopedAreaEffect = 69;
constexpr int32_t kDevelopedEffectMs = 3000;
// Development kinds: the weight formula.
constexpr int32_t kKindWeightParam = 1033;
constexpr int32_t kKindCandidates = 100;

bool Valid(const province* d) { return d != nullptr && d->IsValid(); }

CWorldDatabase* World() { return GetWorldDatabase(); }

play_data* PlayData() {
  CWorldDatabase* world = World();
  return world != nullptr ? world->play_data : nullptr;
}

int32_t Today() {
  const play_data* data = PlayData();
  return data != nullptr ? DateToDays(data->current_date) : 0;
}


province* DistrictAt(int32_t index) {
  CWorldDatabase* world = World();
  return world != nullptr ? world->GetProvince(index) : nullptr;
}

ObjectRef OfficerRef(bushou* officer) {
  ObjectRef ref;
  if (officer != nullptr) ref.SetOfficer(officer);
  return ref;
}

// The daily step of every valid district the castle controls.
void SweepCastle(castle* target, daimyou* owner, int32_t preparing) {
  if (target == nullptr) return;
  DistrictActionContext context;
  context.clan = owner;
  context.controlling = target;
  context.preparing = preparing;
  for (auto* n = target->controlled_provinces.begin(); n != nullptr; n = n->next) {
    province* district = vlib::ptr_list<province*>::value(n);
    if (!Valid(district)) continue;
    context.district = district;
    ProvinceDailyStep(context);
  }
}

int32_t PreparingFlag(const castle* target) { return (target->flags & 0xE0u) != 0 ? 1 : 0; }

void TenureNotice(province* district) {
  const castle* ruling = district->controlling_castle;
  if (ruling == nullptr || !IsLedByPlayer(ruling->corps.Get()) || !IsValidPtr(GetOwnerClan(ruling))) return;
  bushou* officer = GetActingOfficer(district);
  if (officer == nullptr) return;
  const int32_t group = officer->GetIndexGroup();
  if (group == 2 || group == 6 || IsClanLord(officer)) return;
  const int32_t days = Today() - DateToDays(district->fief_date);
  const int32_t message = TenureNoticeMessage(days);
  if (message < 0) return;
  MapNotice notice;
  notice.message = message;
  notice.officers[0] = officer;
  notice.district = district;
  notice.number = days / 360;
  WorldScreens().PostMapNotice(notice);
}

// The plotting district and the slot of its plot against the target; null
// when no linked district plots against it.
province* FindPlotter(const province* target, int32_t* slot) {
  const int32_t index = target->GetIndex();
  for (auto* n = target->edges.begin(); n != nullptr; n = n->next) {
    province* plotter = target->GetEdge(n).neighbour;
    if (plotter == nullptr) continue;
    for (int32_t s = 0; s < 3; ++s) {
      const int32_t type = plotter->task_types[s];
      if ((type == 2 || type == 7) && plotter->task_targets[s] == index) {
        *slot = s;
        return plotter;
      }
    }
  }
  return nullptr;
}

void LiftPlot(province* target) {
  SetCondition(target, 5, 0);
  SetCondition(target, 7, 0);
}

// The player hears of a plot against his district.
void TellPlayerOfPlot(province* target, province* plotter, int32_t outcome) {
  daimyou* targetClan = GetOwnerClan(target->controlling_castle);
  daimyou* plotterClan = GetOwnerClan(plotter->controlling_castle);
  MsgArgs args;
  args.objects[0] = plotterClan;
  args.objects[1] = target;
  AddLogData(outcome == 2 ? kLogPlotOnUsSucceeded : kLogPlotOnUsFailed, args, nullptr, nullptr);
  gundan* corps = GetArmyOfListEntry(target);
  const castle* corpsCastle = corps != nullptr && corps->leader != nullptr ? corps->leader->GetCastle() : nullptr;
  if (AreFightingInField(targetClan, plotterClan) || (corpsCastle != nullptr && GetOwnerClan(corpsCastle) == plotterClan)) {
    return;
  }
  WorldScreens().FocusMapOn(target, kFocusMs);
  MapNotice notice;
  bushou* acting = GetActingOfficer(target);
  notice.officers[0] = acting != nullptr && IsOfficerCategory1or3(acting) ? GetPlayerAdviser() : acting;
  notice.officers[1] = targetClan != nullptr ? targetClan->lord : nullptr;
  notice.district = target;
  notice.clan = plotterClan;
  notice.message = outcome == 2 ? kMsgPlotFoiledHere : kMsgPlotFoundHere;
  WorldScreens().ShowMapMessage(notice);
  if (outcome == 1) {
    notice.message = WorldAi().FindCounterProvince(target) != nullptr ? kMsgCounterPossible : kMsgNoCounter;
    WorldScreens().ShowMapMessage(notice);
    // A retainer of the corps proposes the counter-measure.
    if (bushou* proposer = WorldScreens().PickCandidateBushou(corps, kCounterCandidateOrder, 0, 0, 0, 0, 0, 0, 0, 0)) {
      WorldAi().ClearCandidates();
      WorldAi().SetSubmitTarget(proposer);
      WorldAi().SetSubmitProvinces(target);
      WorldAi().SetSubmitClan(GetPlayerLordClan());
      WorldAi().CreateSubmit(kCounterProposal, nullptr, nullptr);
    }
  }
  WorldScreens().EndMapFocus(kFocusMs);
}

// The officer of the castle whose trait foiled the plot is named on the
// map: the first trait of the skill in force with a value at its level,
// and the first valid holder of it.
void ReportPlotDefence(castle* guard) {
  CWorldDatabase* world = World();
  std::vector<CastleTraitEntry> entries;
  WorldRules().QueryCastleTraits(guard, kPlotReportSkill, entries);
  for (const CastleTraitEntry& entry : entries) {
    const tokusei* trait = world->GetTokusei(entry.trait);
    if (!IsValidPtr(trait) || trait->EffectKind() > 99 || static_cast<uint32_t>(entry.level) > 4 ||
        trait->bytes2[entry.level] == 0) {
      continue;
    }
    for (bushou* officer : entry.officers) {
      if (!IsValidPtr(officer)) continue;
      WorldScreens().PostMapMessage(kPlotDefenceMessage, officer, guard);
      return;
    }
    return;
  }
}

// The acting officer's ability the selector names (4: his best, ties to
// the lower).
void GrowByRecord(bushou* holder, const district_action* type) {
  const int32_t ability = PickGrowthAbility(holder, type->growth_ability);
  if (ability >= 0) GrowCorpsAbilities(holder, ability, type->growth_amount);
}

bool HasDevelopedKind(const province* d, int32_t settlementIndex) {
  for (int32_t s = 13; s <= 15; ++s) {
    if (d->GetSlotSettlementIndex(s) == settlementIndex) return true;
  }
  return false;
}

}  // namespace

// ---- The daily sweep ----

void CastleQuarterRange(int32_t n, int32_t hour, int32_t* first, int32_t* end) {
  const int32_t q = (n + 3) / 4;
  const int32_t a = std::clamp((hour - 1) * q, 0, std::max(n, 0));
  const int32_t b = std::clamp(hour * q, a, std::max(n, 0));
  *first = a;
  *end = b;
}

void DailyProvinceSweep(int32_t hour) {
  CWorldDatabase* world = World();
  if (world == nullptr) return;
  int32_t n = 0;
  for (auto* node = world->castleList.begin(); node != nullptr; node = node->next) ++n;
  int32_t first = 0;
  int32_t end = 0;
  CastleQuarterRange(n, hour, &first, &end);
  int32_t i = 0;
  for (auto* node = world->castleList.begin(); node != nullptr && i < end; node = node->next, ++i) {
    if (i >= first) CastleDistrictUpdate(vlib::ptr_list<castle*>::value(node));
  }
}

void CastleDistrictUpdate(castle* target) {
  if (target == nullptr) return;
  SweepCastle(target, GetOwnerClan(target), PreparingFlag(target));
}

void CastleDistrictWalkUpdate(castle* target, daimyou* owner, int32_t flag) { SweepCastle(target, owner, flag); }

void ProvinceDailyStep(const DistrictActionContext& context) {
  province* district = context.district;
  if (!Valid(district)) return;
  const bool watch = IsLedByPlayer(GetArmyOfListEntry(district)) && !IsFullyDeveloped(district);
  int32_t developmentDone = 0;
  if (district->development_countdown > 0) {
    --district->development_countdown;
    if (district->development_countdown == 0) {
      CompleteSelectedSlot(district);
      developmentDone = 1;
    }
  }
  AdvanceTasks(context, developmentDone);
  if (watch && IsFullyDeveloped(district)) AnnounceFullyDeveloped(district);
  TenureNotice(district);
}

int32_t TenureNoticeMessage(int32_t days) {
  for (int32_t i = 0; i < 3; ++i) {
    if (days == kTenureDays[i]) return kTenureMessages[i];
  }
  return -1;
}

void AdvanceTasks(const DistrictActionContext& context, int32_t developmentDone) {
  province* district = context.district;
  CWorldDatabase* world = World();
  if (!Valid(district) || world == nullptr) return;
  const bool player = IsLedByPlayer(GetArmyOfListEntry(district));
  bushou* acting = GetActingOfficer(district);

  // Count down; a plot on a district whose discovery is answered by
  // stationed troops waits.
  for (int32_t s = 0; s < 3; ++s) {
    const int32_t type = district->task_types[s];
    if (type == -1) continue;
    if (type == 2 || type == 7) {
      const province* target = DistrictAt(district->task_targets[s]);
      if (target != nullptr && target->HasCondition(7) != 0 && (target->state_flags & kStationingBit) != 0) continue;
    }
    if (district->task_days[s] > 0) --district->task_days[s];
  }

  // The run-out tasks are carried out.
  const district_action* done[3] = {nullptr, nullptr, nullptr};
  bool finished[3] = {false, false, false};
  for (int32_t s = 0; s < 3; ++s) {
    const int32_t type = district->task_types[s];
    if (type == -1 || district->task_days[s] != 0) continue;
    ExecuteAction(district, s);
    if (district->holder != nullptr) done[s] = world->GetDistrictAction(type);
    if (type != 2 && type != 7) continue;
    province* target = DistrictAt(district->task_targets[s]);
    if (target != nullptr) LiftPlot(target);
    finished[s] = true;
    if (!player) continue;
    MsgArgs args;
    args.objects[0] = acting;
    args.objects[1] = district;
    args.objects[2] = target != nullptr ? target->controlling_castle : nullptr;
    args.numbers[0] = type;
    args.texts[0] = GetMsgText(static_cast<uint32_t>(kTaskNameBase + type));
    AddLogData(kLogPlotEnded, args, acting, nullptr);
    if (target != nullptr) ShowMapEffect(target, kPlotEndedEffect, -1, 1.0f);
    MapNotice notice;
    notice.message = kMsgPlotEnded;
    notice.officers[0] = acting;
    notice.district = district;
    notice.number = type;
    WorldScreens().PostMapNotice(notice);
  }

  // The war footing of the first type-3 task may turn into an adjacent
  // battle.
  for (int32_t s = 0; s < 3; ++s) {
    if (district->task_types[s] != 3) continue;
    const int32_t full = GetTaskDuration(district, 3);
    if (GetScriptParam4(kWarFootingParam, district->task_days[s], 0, 0, full) != 0) break;
    RaiseAdjacentBattle(district);
    for (int32_t e = 0; e < 3; ++e) {
      if (done[e] != nullptr && done[e] == world->GetDistrictAction(3)) {
        finished[e] = true;
        break;
      }
    }
    if (!player) break;
    WorldAi().AnnounceCategory(kWarFootingCategory, 0);
    castle* ruling = district->controlling_castle;
    bool another = false;
    vlib::ptr_list<province*> own;
    GetOwnProvinces(ruling, own);
    for (auto* n = own.begin(); n != nullptr && !another; n = n->next) {
      const province* p = vlib::ptr_list<province*>::value(n);
      another = p != district && p->home_castle == district->home_castle && p->task_types[0] == 3;
    }
    if (!another) {
      MsgArgs args;
      args.objects[0] = ruling;
      args.objects[1] = ruling != nullptr ? ruling->GetCastleLord() : nullptr;
      AddLogData(kLogWarFooting, args, nullptr, nullptr);
      const int32_t state = WorldBattle().FieldStateNumber();
      if ((state >= 0 && state <= 3) || state == 10 || state == 11) {
        WorldApp().PlaySoundAt(kWarFootingSound, district->map_position[0], district->map_position[1],
                               district->map_position[2]);
      }
    }
    break;
  }

  // Which slots are finished now.
  ObjectRef actingRef = OfficerRef(acting);
  const int32_t leading = GetScriptParamRef(kSlotCountParam, actingRef);
  bool marked = false;
  bool refreshMarkers = false;
  for (int32_t s = 0; s < 3; ++s) {
    const int32_t type = district->task_types[s];
    bool mark = finished[s];
    if (type == -1) {
      mark = mark || s < leading;
    } else if (type == 6 || type == 20) {
      const castle* here = district->castle_here;
      const int32_t slot = district->task_targets[s];
      mark = mark || !IsValidPtr(here) ||
             (static_cast<uint32_t>(slot) < castle::kSlots && here->slot_state[slot] == 3);
    } else if (type != 4 && type != 5 && type != 9 && type != 10) {
      mark = mark || district->task_days[s] == 0;
    }
    finished[s] = mark;
    marked = marked || mark;
    if (mark && player && (type == 0 || type == 8)) refreshMarkers = true;
  }
  if (refreshMarkers || developmentDone == 1) {
    WorldScreens().RefreshProposalMarkers(kDevelopMarkers[0]);
    WorldScreens().RefreshProposalMarkers(kDevelopMarkers[1]);
  }

  // The castle's own district of a computer officer takes the AI's target.
  bool assigned = false;
  if (district->castle_here != nullptr && district->castle_here->province_index == district->GetIndex() &&
      acting != nullptr && !IsOfficerCategory1or3(acting) && !IsPlayerBushou(acting)) {
    for (int32_t type : kAiTaskTypes) {
      const int32_t target = WorldAi().PickFiefTaskTarget(district, type);
      if (target < 0) continue;
      district->task_types[0] = static_cast<int8_t>(type);
      district->task_targets[0] = static_cast<int16_t>(target);
      const int32_t days = GetTaskDuration(district, type);
      if (days >= 0 && days <= 255) district->task_days[0] = static_cast<uint8_t>(days);
      assigned = true;
      break;
    }
  }

  // Rewards of the holder for what he finished.
  if (IsValidPtr(district->holder)) {
    for (int32_t s = 0; s < 3; ++s) {
      if (done[s] == nullptr || !finished[s]) continue;
      AwardCorpsMerit(district->holder, 0, GetScriptParam1(kTaskMeritParam, done[s]->merit_argument));
      GrowByRecord(district->holder, done[s]);
    }
  }
  if (!assigned && marked) ChooseNextTask(context, 0, 0, 0);
}

void GetTendencyMask(const castle* target, int32_t out[4]) {
  static constexpr int32_t kMasks[3][4] = {{1, 1, 1, 0}, {0, 1, 1, 1}, {0, 0, 0, 1}};
  const bool live = target != nullptr && target->GetIndex() >= 0 && target->GetIndex() < castle::kCapacity &&
                    target->corps.IsAlive();
  const int32_t row = target == nullptr ? 2 : target->castle_class == 1 ? 0 : target->castle_class == 2 ? 1 : 2;
  for (int32_t i = 0; i < 4; ++i) out[i] = live ? kMasks[row][i] : 0;
}

void GetDevelopSlotRange(const DistrictActionContext& context, int32_t* first, int32_t* last) {
  *first = 0;
  *last = 4;
  const province* district = context.district;
  CWorldDatabase* world = World();
  if (district == nullptr || world == nullptr) return;
  int32_t mask[4] = {0, 0, 0, 0};
  int32_t values[4] = {0, 0, 0, 0};
  GetTendencyMask(context.controlling, mask);
  if (context.controlling != nullptr) GetTendencyValues(context.controlling, values);
  for (int32_t i = 0; i < 4; ++i) {
    if (mask[i] == 0 || values[i] == 0) continue;
    const tendency* record = world->GetTendency(i);
    const int32_t kind = record != nullptr ? record->settlement_kind : -1;
    if (kind == 0 || kind == 1) {
      *first = kind == 0 ? 0 : 5;
      *last = kind == 0 ? 4 : 9;
      return;
    }
  }
  int32_t developed = 0;
  for (int32_t s = 0; s <= 9; ++s) {
    const int32_t held = s <= 4 ? 0 : 1;
    developed += district->GetSlotStatus(s) == 0 && district->GetSlotSettlementIndex(s) == held &&
                         district->GetSlotLevel(s) == 10
                     ? 1
                     : 0;
  }
  if (developed > 0) {
    *first = 5;
    *last = 9;
  }
}

bool HasFreeFiefForCorps(const castle* target) {
  if (target == nullptr) return false;
  const gundan* corps = target->corps.Get();
  for (auto* n = target->controlled_provinces.begin(); n != nullptr; n = n->next) {
    const province* d = vlib::ptr_list<province*>::value(n);
    if (d != nullptr && d->holder == nullptr && CanBeTakenBy(corps, d, 0, 0, 0, 0)) return true;
  }
  return false;
}

void RechooseAllFiefTasks() {
  CWorldDatabase* world = World();
  if (world == nullptr) return;
  for (auto* n = world->castleList.begin(); n != nullptr; n = n->next) {
    RefreshCastleCache(vlib::ptr_list<castle*>::value(n));
  }
  for (province* d : world->province_table) {
    if (Valid(d) && GetActingOfficer(d) != nullptr) ChooseNextTask(DistrictActionContext::For(d), 0, 1, 0);
  }
}

// ---- Plots ----

void PlotDiscoverySweep() {
  CWorldDatabase* world = World();
  if (world == nullptr) return;
  for (province* d : world->province_table) {
    if (Valid(d) && d->HasCondition(5) != 0 && d->HasCondition(7) == 0) CheckPlotDiscovery(d);
  }
}

void CheckPlotDiscovery(province* target) {
  CWorldDatabase* world = World();
  if (!Valid(target) || world == nullptr) return;
  int32_t slot = -1;
  province* plotter = FindPlotter(target, &slot);
  if (plotter == nullptr) {
    LiftPlot(target);
    return;
  }
  const int32_t duration = GetTaskDuration(plotter, plotter->task_types[slot]);
  const int32_t left = plotter->task_days[slot];
  if (left < GetScriptParam1(kPlotWindowLowParam, duration) || left > GetScriptParam1(kPlotWindowHighParam, duration)) {
    return;
  }
  castle* guard = target->controlling_castle;
  bushou* defender = GetActingOfficer(target);
  if (!IsValidPtr(GetOwnerClan(guard)) || defender == nullptr) return;
  const bool plotterPlayer = IsLedByPlayer(GetArmyOfListEntry(plotter));
  const bool targetPlayer = IsLedByPlayer(GetArmyOfListEntry(target));
  const int32_t roll = RandomFromKeys(30, 1, plotter->GetIndex(), target->GetIndex(), 0, 0);
  bushou* schemer = GetActingOfficer(plotter);
  int32_t outcome = GetScriptParamRefRefInt(kPlotOutcomeParam, OfficerRef(schemer), OfficerRef(defender), roll);
  const tokusei* trait = world->GetTokusei(kPlotDefenceTrait);
  ObjectRef guardRef;
  guardRef.SetCastle(guard);
  const bool defended = IsValidPtr(trait) && CountInRefRange(guardRef, trait->EffectKind(), 0) >= 1;
  if (defended) outcome = 2;

  daimyou* targetClan = GetOwnerClan(guard);
  if (outcome == 1) {
    SetCondition(target, 7, 1);
    target->SetByteValue(kPlotFoundCountdown);
    if (plotterPlayer) {
      MsgArgs args;
      args.objects[0] = targetClan;
      args.objects[1] = plotter;
      AddLogData(kLogPlotFound, args, nullptr, nullptr);
    }
  } else if (outcome == 2) {
    LiftPlot(target);
    for (int32_t s = 0; s < 3; ++s) {
      if (plotter->task_types[s] == 2 || plotter->task_types[s] == 7) ClearFiefTask(plotter, s, 0);
    }
    plotter->SetPlotCooldown(kPlotCooldown);
    if (plotterPlayer) {
      MsgArgs args;
      args.objects[0] = targetClan;
      args.objects[1] = plotter;
      args.objects[2] = schemer;
      AddLogData(kLogPlotFoiled, args, schemer, nullptr);
    }
    if (defended && (plotterPlayer || targetPlayer)) ReportPlotDefence(guard);
  } else {
    return;
  }
  if (targetPlayer) TellPlayerOfPlot(target, plotter, outcome);
}

// ---- Uprisings and development ----

void BreakOutUprisings(const std::vector<province*>& districts, int32_t fromTask) {
  const play_data* data = PlayData();
  province* focus = nullptr;
  int32_t count = 0;
  for (province* d : districts) {
    if (!Valid(d) || IsKind8Excluded(d)) continue;
    if (data != nullptr) d->condition_date = data->current_date;
    SetCondition(d, 2, 0);
    SetCondition(d, 3, 0);
    SetCondition(d, 4, 1);
    d->SetByteValue(kUprisingCountdown);
    const daimyou* clan = GetOwnerClan(d->controlling_castle);
    if (clan == nullptr || !IsPlayerBushou(clan->lord) || !IsPlayerProvince(d)) continue;
    ++count;
    if (focus == nullptr || d->GetIndex() < focus->GetIndex()) focus = d;
    bushou* acting = GetActingOfficer(d);
    if (GetArmyOfListEntry(d) == clan->GetFirstCorps() && acting != nullptr) {
      MapNotice notice;
      notice.message = kMsgUprisingLog;
      notice.officers[0] = acting;
      notice.district = d;
      WorldScreens().PostMapNotice(notice);
    }
  }
  if (focus == nullptr) return;
  WorldScreens().FocusMapOn(focus, kFocusMs);
  for (int32_t sound : kUprisingSounds) WorldApp().PlaySound(sound);
  MapNotice notice;
  notice.message = (count == 1 ? kMsgUprisingOne : kMsgUprisingMany) + (fromTask == 1 ? 1 : 0);
  notice.officers[0] = GetPlayerAdviser();
  const daimyou* clan = GetOwnerClan(focus->controlling_castle);
  notice.officers[1] = clan != nullptr ? clan->lord : nullptr;
  notice.district = focus;
  notice.number = count;
  notice.picture = kUprisingPicture;
  WorldScreens().ShowMapMessage(notice);
  WorldScreens().ShowTutorialPopUp(kUprisingTutorial);
  WorldScreens().EndMapFocus(kFocusMs);
}

void AnnounceFullyDeveloped(province* district) {
  if (!Valid(district)) return;
  castle* home = district->home_castle;
  if (!IsPlayerCorpsCastle(home)) return;
  const bool wholeArea = AreAllAreaDistrictsDeveloped(home);
  province* seat = DistrictAt(home->province_index);
  bushou* acting = IsValidPtr(district->holder) ? district->holder
                   : seat != nullptr && IsValidPtr(seat->holder) ? seat->holder
                                                                 : nullptr;
  const daimyou* clan = GetOwnerClan(home);
  bushou* lord = clan != nullptr ? clan->lord : nullptr;
  MapNotice notice;
  notice.message = wholeArea ? kMsgAreaDeveloped : kMsgDistrictDeveloped;
  notice.officers[0] = acting != nullptr ? acting : PickAdviser(clan != nullptr ? clan->GetFirstCorps() : nullptr, nullptr, nullptr);
  notice.officers[1] = lord;
  notice.district = wholeArea && seat != nullptr ? seat : district;
  notice.number = acting != nullptr ? 0 : 1;
  WorldScreens().PostMapNotice(notice);
  PlayTimedMapEffect(notice.district, kDevelopedAreaEffect, kDevelopedEffectMs, wholeArea ? 2.0f : 1.0f);
}

int32_t PickDevelopmentKind(province* district) {
  CWorldDatabase* world = World();
  if (!Valid(district) || world == nullptr) return -1;
  castle* ruling = district->controlling_castle;
  const daimyou* clan = GetOwnerClan(ruling);
  const bool castleHere = district->HasCastle();
  const bool seat = clan != nullptr && clan->home_castle == ruling && !castleHere;
  int32_t candidates[kKindCandidates];
  int32_t count = 0;
  for (int32_t i = 0; i < settlement::kCapacity; ++i) {
    const settlement* record = world->GetSettlement(i);
    if (record == nullptr || record->type != 2) continue;
    if ((i == 14 && castleHere) || (i == 17 && !seat) || (i == 13 && HasDevelopedKind(district, 13))) continue;
    candidates[count++] = i;
  }
  const int32_t policy = ruling != nullptr ? ruling->policy : 0;
  if (policy >= 2 && policy <= 5) {
    const tendency* preferred = world->GetTendency(policy - 2);
    const int32_t kind = preferred != nullptr ? preferred->settlement_kind : -1;
    if (kind >= 0 && kind <= 99 && std::find(candidates, candidates + count, kind) != candidates + count) return kind;
  }
  const int32_t nearEnemy = ruling != nullptr && IsNearEnemy(ruling) ? 1 : 0;
  int32_t villageLots = 0;
  int32_t marketLots = 0;
  for (int32_t s = 0; s < province::kSlots; ++s) {
    const int32_t held = district->GetSlotSettlementIndex(s);
    villageLots += held == 0 ? 1 : 0;
    marketLots += held == 1 ? 1 : 0;
  }
  const int32_t links = CountNeighbours(district);
  const bushou* acting = GetActingOfficer(district);
  int32_t weights[kKindCandidates];
  int32_t total = 0;
  for (int32_t c = 0; c < count; ++c) {
    const settlement* record = world->GetSettlement(candidates[c]);
    int32_t effectLevel = 0;
    for (int32_t j = 0; j < 2; ++j) {
      const int32_t kind = SettlementEffectId(*record, j);
      effectLevel = std::max(effectLevel, kind == 4 ? 3 : kind == 9 ? 2 : kind == 10 ? 1 : 0);
    }
    const int32_t special = candidates[c] == 13 || candidates[c] == 14 ? 1 : 0;
    const int32_t selector = SettlementAbilitySelector(*record);
    const int32_t ability = acting != nullptr ? GetAbility(acting, selector > 3 ? 0 : selector, 0) : 0;
    const int32_t args[7] = {ability, nearEnemy, special, effectLevel, marketLots, villageLots, links};
    weights[c] = GetScriptParamN(kKindWeightParam, args, 7);
    total += weights[c];
  }
  if (count == 0 || total < 1) return -1;
  const play_data* data = PlayData();
  const int32_t dateKey = data != nullptr ? data->current_date.month + data->current_date.day : 0;
  int32_t roll = RandomFromKeys(total, 1, district->GetIndex(), 8, dateKey, 0);
  for (int32_t c = 0; c < count; ++c) {
    if (weights[c] > roll) return candidates[c];
    roll -= weights[c];
  }
  return -1;
}
