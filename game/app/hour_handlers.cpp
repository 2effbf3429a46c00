#include "game/app/hour_handlers.h"

#include "game/ai/clock_ai_steps.h"
#include "game/app/clock_pause.h"
#include "game/app/game_phase.h"
#include "game/app/game_phase_table.h"
#include "game/battle/battle_setup_list.h"
#include "game/data/database/clock_data_steps.h"
#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/world_database.h"
#include "game/data/records/officer_growth.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_siege.h"
#include "game/data/records/clan_clock_steps.h"
#include "game/data/records/court_titles.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/district_sweep.h"
#include "game/data/records/duty_upkeep.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/relation_daily.h"
#include "game/data/records/relation_sides.h"
#include "game/data/records/play_data.h"
#include "game/events/event_manager.h"
#include "game/rules/clock_world_steps.h"
#include "game/rules/daily_unit_pass.h"
#include "game/rules/engagement_clash.h"
#include "game/rules/engagements.h"
#include "game/rules/record_accessors.h"
#include "game/rules/siege_round.h"
#include "game/rules/unit_orders_run.h"
#include "game/screens/clock_hud_services.h"

namespace {

CWorldDatabase* World() { return GetWorldDatabase(); }

play_data* PlayData() {
  CWorldDatabase* world = World();
  return world != nullptr ? world->play_data : nullptr;
}

int32_t DayCounter() {
  play_data* data = PlayData();
  return data != nullptr ? data->dayCount : 0;
}

// ---- row actions ----

void Row0(InGamePhase*, int32_t, int32_t, int32_t) { ResetClanPairCache(); }
void Row1(InGamePhase*, int32_t, int32_t, int32_t) { BattleSetupList::HourlyStep(); }
// The duties due this hour run; the ended ones are released.
void Row2(InGamePhase*, int32_t, int32_t, int32_t hour) {
  if (ninmu_pool* pool = GetNinmuPool()) pool->Step(hour);
}
void Row3(InGamePhase*, int32_t, int32_t, int32_t) { DissolveArrivedDuties(); }
void Row4(InGamePhase*, int32_t, int32_t, int32_t hour) {
  if (hour == 0) EventManager::CheckGuidance();
}
void Row5(InGamePhase*, int32_t, int32_t, int32_t) { RunUnitOrdersHourly(); }

// Castles of the castle list cut into four parts, one part an hour.
void Row6(InGamePhase*, int32_t, int32_t, int32_t hour) { DailyProvinceSweep(hour); }
void Row7(InGamePhase*, int32_t, int32_t, int32_t) { PlotDiscoverySweep(); }
// The engagements' daily clashes (a field battle may start), then the
// sieges' upkeep.
void Row8(InGamePhase*, int32_t, int32_t, int32_t) {
  RunDailyEngagementStep();
  RunDailySiegeUpkeep();
}
void Row9(InGamePhase*, int32_t, int32_t, int32_t) { DailyUnitPass(); }
void Row10(InGamePhase*, int32_t, int32_t, int32_t) { CastlesRepair(); }
void Row11(InGamePhase*, int32_t, int32_t, int32_t) { DrainSiegeGauges(); }
void Row12(InGamePhase*, int32_t, int32_t day, int32_t) { RecoverProvinceSoldiers(day); }
void Row13(InGamePhase*, int32_t, int32_t day, int32_t) { TribesStep(day); }
void Row14(InGamePhase*, int32_t, int32_t, int32_t) { DecayCastleStock(); }
void Row15(InGamePhase*, int32_t, int32_t, int32_t) { DecayClashTraitUses(); }
void Row16(InGamePhase*, int32_t, int32_t day, int32_t) {
  if (day % 5 == 0) RecoverProvinceRatings();
}
void Row17(InGamePhase*, int32_t, int32_t, int32_t) { RunDailyPetitionWait(); }
void Row18(InGamePhase*, int32_t, int32_t, int32_t) { RunDailyLordRecordPick(); }

// An empty per-castle hook over every valid castle.
void Row19(InGamePhase*, int32_t, int32_t, int32_t) {}

// Each corps leader grows once every 30 days, at an hour fixed by his index.
void Row20(InGamePhase*, int32_t, int32_t, int32_t hour) {
  CWorldDatabase* world = World();
  if (world == nullptr) return;
  const int32_t dayCounter = DayCounter();
  for (auto* node = world->officerList.begin(); node != nullptr; node = node->next) {
    bushou* officer = vlib::ptr_list<bushou*>::value(node);
    if (officer == nullptr || !officer->IsValid() || officer->status != 7) continue;
    if (!CorpsLeaderGrowsNow(officer->GetIndex(), dayCounter, hour)) continue;
    if (!IsCorpsLeader(officer)) continue;
    for (int32_t ability = 0; ability < 4; ++ability) GrowCorpsAbilities(officer, ability, 1);
  }
}

// Yesterday's alert state: every castle of the castle table keeps its alert
// bit (0) in bit 8 for the next day's comparison.
void CopyCastleAlertBits() {
  CWorldDatabase* world = World();
  if (world == nullptr) return;
  for (castle* c : world->castle_table) {
    if (c == nullptr) continue;
    c->flags = (c->flags & ~0x100u) | ((c->flags & 1u) << 8);
  }
}

void Row21(InGamePhase*, int32_t, int32_t, int32_t) {
  if (GetPlayerLedCorps() == nullptr) return;
  AnnounceAlertEnd();
  CopyCastleAlertBits();
}
void Row22(InGamePhase*, int32_t, int32_t, int32_t) { LordsOrdersProgress(); }
void Row23(InGamePhase*, int32_t, int32_t, int32_t) { LordsOrdersStart(); }
void Row24(InGamePhase*, int32_t month, int32_t day, int32_t hour) { AiScheduler::HourlyStep(month, day, hour); }
void Row25(InGamePhase*, int32_t, int32_t, int32_t) { SubmitManager::HourlyGenerate(); }
void Row26(InGamePhase*, int32_t, int32_t, int32_t hour) {
  if (hour % 6 == 0) SubmitManager::QuarterDayStep(hour);
}
void Row27(InGamePhase*, int32_t, int32_t, int32_t) { SubmitManager::AgePlayerProposals(); }

void Row28(InGamePhase*, int32_t, int32_t day, int32_t) {
  if (!IsRetainerRequestDay(day)) return;
  play_data* data = PlayData();
  if (data != nullptr && data->IsFlagBit2Set()) return;
  if (!RetainerRequestListAccepts()) return;
  daimyou* clan = GetPlayerLordClan();
  if (clan == nullptr) return;
  PostRetainerRequest(clan);
}

void Row29(InGamePhase*, int32_t, int32_t, int32_t) { SubmitManager::DailyExpire(); }
void Row30(InGamePhase*, int32_t, int32_t, int32_t) { SubmitManager::DailyLordCheck(); }
void Row31(InGamePhase*, int32_t month, int32_t day, int32_t hour) { MapHudSceneHourlyHook(month, day, hour); }

void Row32(InGamePhase*, int32_t, int32_t, int32_t hour) {
  RunQueuedMapNotices();
  if (!IsGuidanceNoticeDue(DayCounter(), hour)) return;
  if (GetPlayerClan() == nullptr || IsGuidanceHintSuppressed()) return;
  CWorldDatabase* world = World();
  ShowGuidanceNotice(world != nullptr ? world->GetBushou(kAdviserOfficer) : nullptr);
}

void Row33(InGamePhase*, int32_t, int32_t, int32_t) {
  if (MainUiHasHeader()) RefreshHeaderClanTotals();
}
void Row34(InGamePhase*, int32_t, int32_t, int32_t) {}

const HourHandlerRow kTable[kHourHandlerRows] = {
    {Row0, EveryHour, NeverStop},          {Row1, EveryHour, NeverStop},
    {Row2, EveryHour, NeverStop},          {Row3, AtHour22, NeverStop},
    {Row4, EveryHour, NeverStop},          {Row5, EveryHour, NeverStop},
    {Row6, AtHours1To4, NeverStop},        {Row7, AtHour5, NeverStop},
    {Row8, AtHour0, StopIfPhaseRequested}, {Row9, AtHour0, NeverStop},
    {Row10, AtHour0, NeverStop},           {Row11, AtHour0, NeverStop},
    {Row12, AtHour0, NeverStop},           {Row13, AtHour0, NeverStop},
    {Row14, AtHour0, NeverStop},           {Row15, AtHour0, NeverStop},
    {Row16, AtHour0, NeverStop},           {Row17, AtHour2, NeverStop},
    {Row18, AtHour2, NeverStop},           {Row19, AtHour0, NeverStop},
    {Row20, EveryHour, NeverStop},         {Row21, AtHour0, NeverStop},
    {Row22, AtHour0, NeverStop},           {Row23, AtHour0, NeverStop},
    {Row24, EveryHour, NeverStop},         {Row25, EveryHour, NeverStop},
    {Row26, AtHours0_6_12_18, NeverStop},  {Row27, AtHour1, NeverStop},
    {Row28, AtHour0, NeverStop},           {Row29, AtHour0, NeverStop},
    {Row30, AtHour0, NeverStop},           {Row31, AtHour3, NeverStop},
    {Row32, EveryHour, NeverStop},         {Row33, AtHour23, NeverStop},
    {Row34, AtHour23, NeverStop},
};

}  // namespace

bool EveryHour(InGamePhase*, int32_t) { return true; }
bool AtHour0(InGamePhase*, int32_t hour) { return hour == 0; }
bool AtHour1(InGamePhase*, int32_t hour) { return hour == 1; }
bool AtHour2(InGamePhase*, int32_t hour) { return hour == 2; }
bool AtHour3(InGamePhase*, int32_t hour) { return hour == 3; }
bool AtHour5(InGamePhase*, int32_t hour) { return hour == 5; }
bool AtHour22(InGamePhase*, int32_t hour) { return hour == 22; }
bool AtHour23(InGamePhase*, int32_t hour) { return hour == 23; }
bool AtHours1To4(InGamePhase*, int32_t hour) { return hour >= 1 && hour <= 4; }
bool AtHours0_6_12_18(InGamePhase*, int32_t hour) { return hour == 0 || hour == 6 || hour == 12 || hour == 18; }
bool NeverStop(InGamePhase*) { return false; }
bool StopIfPhaseRequested(InGamePhase*) { return GamePhaseManager::GetInstance().HasPendingRequests(); }

const HourHandlerRow* GetHourHandlerTable() { return kTable; }

void RunHourHandlerRows(const HourHandlerRow* rows, int32_t count, InGamePhase* phase, int32_t month,
                        int32_t day, int32_t hour) {
  for (int32_t i = 0; i < count; ++i) {
    const HourHandlerRow& row = rows[i];
    if (!row.condition(phase, hour)) continue;
    row.action(phase, month, day, hour);
    if (row.stop(phase)) return;
  }
}

void RunHourHandlers(InGamePhase* phase, int32_t month, int32_t day, int32_t hour) {
  RunHourHandlerRows(kTable, kHourHandlerRows, phase, month, day, hour);
}

void RunDayStartHandler(InGamePhase* phase, int32_t day) {
  (void)day;
  if (EveryHour(phase, 0)) RunDailyRelationUpdate();
}

bool CorpsLeaderGrowsNow(int32_t officerIndex, int32_t dayCounter, int32_t hour) {
  if (officerIndex < 0) return false;
  return dayCounter % 30 == officerIndex % 30 && hour == officerIndex % 12;
}

bool IsRetainerRequestDay(int32_t day) { return day % 10 == 7; }

bool IsGuidanceNoticeDue(int32_t dayCounter, int32_t hour) { return hour == 0 && dayCounter == 120; }
