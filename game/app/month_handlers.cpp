#include "game/app/month_handlers.h"

#include "game/app/autosave_row.h"
#include "game/app/clock_pause.h"
#include "game/app/game_phase_table.h"
#include "game/app/hour_handlers.h"
#include "game/base/random.h"
#include "game/data/database/clock_data_steps.h"
#include "game/data/database/record_index.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/clan_clock_steps.h"
#include "game/data/records/court_titles.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_appearance.h"
#include "game/data/records/officer_faces.h"
#include "game/data/records/officer_month_passes.h"
#include "game/data/records/officer_new_year.h"
#include "game/data/records/play_data.h"
#include "game/data/records/relation_sides.h"
#include "game/map/map_scene.h"
#include "game/rules/clock_world_steps.h"
#include "game/rules/monthly_passes.h"
#include "game/rules/record_accessors.h"
#include "game/rules/siege_round.h"
#include "game/screens/clock_hud_services.h"

namespace {

play_data* PlayData() {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->play_data : nullptr;
}

int32_t PlayMonth() {
  play_data* data = PlayData();
  return data != nullptr ? data->current_date.month : 0;
}

void Row0(InGamePhase*) {
  if (MainUiHasHeader()) RefreshHeaderDate();
}
void Row1(InGamePhase*) { CorpsMonthlyStep(1); }
void Row2(InGamePhase*) { SeasonChange(); }
void Row3(InGamePhase*) {
  if (CheckTimeLimitEnd()) return;
  play_data* data = PlayData();
  if (data != nullptr && data->IsFlagBit2Set()) CheckGameEndConditions();
}
void Row4(InGamePhase*) { MonthlyCorpsUpkeep(0); }
void Row5(InGamePhase*) { MonthlyCastleFood(0); }
void Row6(InGamePhase*) { MonthlyCorpsValue3(0); }
void Row7(InGamePhase*) { MonthlyCorpsValue4(0); }

// Corps not led by their clan lord take a keyed monthly roll.
void Row8(InGamePhase*) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (auto* node = world->corpsList.begin(); node != nullptr; node = node->next) {
    gundan* corps = vlib::ptr_list<gundan*>::value(node);
    if (corps == nullptr || !corps->IsValid() || IsClanLord(corps->leader)) continue;
    const int32_t n = GetCorpsMemberCount(corps);
    const int32_t k = CorpsRollK(RandomFromKeys(10, 1, IndexOf(corps), 0, 0, 0));
    const int32_t threshold = GetScriptParam3(779, 0, n, k);
    if (CorpsRollValue(corps) >= threshold) ApplyCorpsMonthlyRoll(corps, k, n);
  }
}

void Row9(InGamePhase*) { MonthlyOfficerAppearance(); }
void Row10(InGamePhase*) { UpdateOfficersAtNewYear(); }
void Row11(InGamePhase*) {}
void Row12(InGamePhase*) { RunMonthlyPostMerit(); }
void Row13(InGamePhase*) { RunQuarterlyMeritSettlement(); }
void Row14(InGamePhase*) { LordsOrdersSpread(); }
void Row15(InGamePhase*) {
  if (PlayData() != nullptr) DistrictCondition4Spread();
}
void Row16(InGamePhase*) {
  if (PlayMonth() == 7) ResetSummerProvinceConditions();
}
void Row17(InGamePhase*) { RollYearEvent(); }
void Row18(InGamePhase*) { RunYearEvent(); }
void Row19(InGamePhase*) { AnnounceYearEvent(); }
void Row20(InGamePhase*) { DistrictsCountdown(); }
void Row21(InGamePhase*) { HalfYearOfficerMoves(); }
void Row22(InGamePhase*) { OfficersIllness(); }
void Row23(InGamePhase*) { RunMonthlyCorpsStock(); }
void Row24(InGamePhase*) { QuarterlyRecordSlots(); }

void Row25(InGamePhase*) { ResetQuarterTallies(); }

void Row26(InGamePhase*) {
  if (PlayData() != nullptr) QuarterlyRecordAward();
}
void Row27(InGamePhase*) {
  if (IsGuidanceHintSuppressed()) QuarterlyCastleOrders();
}
void Row28(InGamePhase*) { RunMonthlyOfficerCountdowns(); }
void Row29(InGamePhase*) { OfficerTermsMonthly(); }
void Row30(InGamePhase*) { OfficersMonthlyDesertion(); }
void Row31(InGamePhase*) { OfferCourtTitles(); }
void Row32(InGamePhase*) { RunMonthlyEnvoySteps(); }
void Row33(InGamePhase*) { RunMonthlyCourtPetition(); }
void Row34(InGamePhase*) { PlayerPolicyCheck(); }
// The districts' quarter counters (it acts in months 3, 6, 9 and 12).
void Row35(InGamePhase*) { DecayDistrictCounters(); }
void Row36(InGamePhase*) { ApplyFaceSchedule(0, 0, 0); }
void Row37(InGamePhase*) {}
void Row38(InGamePhase*) {
  if (!IsGameEnded()) RunAutosaveRow();
}

const MonthHandlerRow kTable[kMonthHandlerRows] = {
    {Row0, EveryHour, 0},           {Row1, EveryHour, 0},           {Row2, InSeasonFirstMonth, 0},
    {Row3, EveryHour, 0},           {Row4, EveryHour, 1},           {Row5, EveryHour, 1},
    {Row6, EveryHour, 1},           {Row7, EveryHour, 1},           {Row8, EveryHour, 1},
    {Row9, AtHour1, 1},             {Row10, AtHour1, 1},            {Row11, EveryHour, 1},
    {Row12, EveryHour, 1},          {Row13, InSeasonFirstMonth, 1}, {Row14, EveryHour, 1},
    {Row15, EveryHour, 1},          {Row16, InMonth7, 1},           {Row17, InMonth8, 1},
    {Row18, InMonths5To7, 1},       {Row19, InMonths5To7, 1},       {Row20, EveryHour, 1},
    {Row21, InMonths6And12, 1},     {Row22, EveryHour, 1},          {Row23, EveryHour, 1},
    {Row24, InSeasonFirstMonth, 1}, {Row25, InSeasonFirstMonth, 1}, {Row26, InSeasonFirstMonth, 1},
    {Row27, InSeasonFirstMonth, 1}, {Row28, EveryHour, 1},          {Row29, EveryHour, 1},
    {Row30, EveryHour, 1},          {Row31, InSeasonFirstMonth, 1}, {Row32, EveryHour, 1},
    {Row33, EveryHour, 1},          {Row34, EveryHour, 1},          {Row35, EveryHour, 1},
    {Row36, AtHour1, 1},            {Row37, EveryHour, 1},          {Row38, EveryHour, 1},
};

}  // namespace

bool InMonth7(InGamePhase*, int32_t month) { return month == 7; }
bool InMonth8(InGamePhase*, int32_t month) { return month == 8; }
bool InMonths5To7(InGamePhase*, int32_t month) { return month >= 5 && month <= 7; }
bool InMonths6And12(InGamePhase*, int32_t month) { return month == 6 || month == 12; }
bool InSeasonFirstMonth(InGamePhase*, int32_t month) {
  return month == 1 || month == 4 || month == 7 || month == 10;
}

const MonthHandlerRow* GetMonthHandlerTable() { return kTable; }

void RunMonthHandlerRows(const MonthHandlerRow* rows, InGamePhase* phase, int32_t month, int32_t first,
                         int32_t end, bool ended) {
  if (first < 0) first = 0;
  if (end > kMonthHandlerRows) end = kMonthHandlerRows;
  for (int32_t i = first; i < end; ++i) {
    const MonthHandlerRow& row = rows[i];
    if (row.afterEnd == 1 && ended) continue;
    if (row.condition(phase, month)) row.action(phase);
  }
}

void RunMonthHandlerSlice(InGamePhase* phase, int32_t month, int32_t first, int32_t end) {
  RunMonthHandlerRows(kTable, phase, month, first, end, IsGameEnded());
}

namespace {
MonthSliceObserver g_sliceObserver = nullptr;
}  // namespace

void SetMonthSliceObserverForTesting(MonthSliceObserver observer) { g_sliceObserver = observer; }

void MonthSlice(int32_t frame, int32_t frames, int32_t* first, int32_t* end) {
  if (frames <= 0) {
    *first = *end = 0;
    return;
  }
  *first = frame * kMonthHandlerRows / frames;
  *end = frame == frames - 1 ? kMonthHandlerRows : (frame * kMonthHandlerRows + kMonthHandlerRows) / frames;
}

void MonthChangeWidget::Update() {
  if (frame < frames) {
    GamePhase* current = GamePhaseManager::GetInstance().GetCurrentPhase();
    if (current != nullptr && current->Number() == phase_id::kInGame) {
      int32_t first = 0;
      int32_t end = 0;
      MonthSlice(frame, frames, &first, &end);
      if (g_sliceObserver != nullptr) g_sliceObserver(month, frame, first, end);
      RunMonthHandlerRows(rows != nullptr ? rows : kTable, static_cast<InGamePhase*>(current), month, first,
                          end, IsGameEnded());
    }
    ++frame;
  } else {
    EndModal(0);
  }
  PostUpdate();
}

int32_t CorpsRollK(int32_t draw) { return draw + 1 > 1 ? draw + 1 : 1; }

bool TermStarted(int32_t year, int32_t month, int32_t startYear, int32_t startMonth) {
  return year > startYear || (year == startYear && month >= startMonth);
}

bool TermEnded(int32_t year, int32_t month, int32_t endYear, int32_t endMonth) {
  return year > endYear || (year == endYear && month > endMonth);
}

TermFlagSteps DecideTermFlag(bool flag, bool modeIsZero, bool clanIsOfficers, int32_t year, int32_t month,
                             int32_t startYear, int32_t startMonth, int32_t endYear, int32_t endMonth) {
  TermFlagSteps steps;
  if (modeIsZero && !flag && clanIsOfficers && TermStarted(year, month, startYear, startMonth)) {
    steps.set = true;
    flag = true;
  }
  if (flag && (!clanIsOfficers || TermEnded(year, month, endYear, endMonth))) steps.clear = true;
  return steps;
}

void OfficerTermsMonthly() {
  CWorldDatabase* world = GetWorldDatabase();
  play_data* data = PlayData();
  if (world == nullptr || data == nullptr) return;
  const int32_t year = data->current_date.year;
  const int32_t month = data->current_date.month;
  const bool modeIsZero = PlayDataModeValue() == 0;
  for (kind47* term : world->kind47_table) {
    if (term == nullptr || !term->IsValid()) continue;
    bushou* officer = static_cast<bushou*>(term->refs[0]);
    if (officer == nullptr || !officer->IsValid()) continue;
    daimyou* clan = static_cast<daimyou*>(term->refs[1]);
    const bool clanIsOfficers = clan != nullptr && clan->IsValid() && officer->GetClan() == clan;
    // The record's stream fields a..d: start year, start month, end year,
    // end month.
    const TermFlagSteps steps = DecideTermFlag(OfficerTermFlag(officer), modeIsZero, clanIsOfficers, year, month,
                                               term->value_a, static_cast<int8_t>(term->bytes[0]), term->value,
                                               static_cast<int8_t>(term->tail));
    if (steps.set) SetOfficerTermFlag(officer, 1);
    if (steps.clear) SetOfficerTermFlag(officer, 0);
  }
}
