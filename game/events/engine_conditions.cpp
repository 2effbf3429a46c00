// The flow conditions on the engine's own state (slot timers, variables
// and flags, the progress flags, the global variables, the trigger being
// run), the clock and scenario, and the few on clans, officers and event
// records that the sample events use. Each takes its record and answers 1
// or 0; the evaluator applies the negate flag.

#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_data.h"
#include "game/data/records/player_context.h"
#include "game/events/event_manager.h"
#include "game/events/flow_condition.h"
#include "game/events/flow_operands.h"
#include "game/system/game_options.h"

namespace {

play_data* PlayData() {
  CWorldDatabase* w = GetWorldDatabase();
  return w != nullptr ? w->play_data : nullptr;
}

// The flow slot of the event whose conditions are being evaluated.
const FlowSlotState* EvaluatingSlot() {
  EventManager* m = EventManager::GetInstance();
  if (m == nullptr || m->evaluatingEvent == nullptr) return nullptr;
  return m->SlotOf(m->evaluatingEvent);
}

int32_t MonthIndex(const GameDate& d) { return d.year * 12 + d.month; }

bool TutorialsOn() { return SystemData::GetInstance().GetCurrentOptions().Get(10) != 0; }

// The variable of a slot, 0 for an index outside 0-31.
int32_t SlotVar(const FlowSlotState* s, int32_t n) {
  return static_cast<uint32_t>(n) < FlowSlotState::kVars ? s->vars[n] : 0;
}

}  // namespace

// ---- Slot state, flags, dates and scenario ----

int32_t FlowCondition::CompareSlotTimer(const FlowCondition* r) {
  const FlowSlotState* s = EvaluatingSlot();
  const int32_t n = r->At(8);
  if (s == nullptr || static_cast<uint32_t>(n) >= FlowSlotState::kTimers) return 0;
  return CompareOp(s->hours[n], r->At(16), r->At(12));
}

int32_t FlowCondition::CompareSlotVariable(const FlowCondition* r) {
  const FlowSlotState* s = EvaluatingSlot();
  if (s == nullptr || static_cast<uint32_t>(r->At(8)) >= FlowSlotState::kVars) return 0;
  return CompareOp(SlotVar(s, r->At(8)), r->At(16), r->At(12));
}

int32_t FlowCondition::CompareSlotVariables(const FlowCondition* r) {
  const FlowSlotState* s = EvaluatingSlot();
  if (s == nullptr || static_cast<uint32_t>(r->At(8)) >= FlowSlotState::kVars ||
      static_cast<uint32_t>(r->At(16)) >= FlowSlotState::kVars) {
    return 0;
  }
  return CompareOp(SlotVar(s, r->At(8)), SlotVar(s, r->At(16)), r->At(12));
}

int32_t FlowCondition::TestProgressFlag(const FlowCondition* r) {
  return EventManager::TestFlag(static_cast<uint32_t>(r->At(8)));
}

int32_t FlowCondition::TestSlotFlag(const FlowCondition* r) {
  const FlowSlotState* s = EvaluatingSlot();
  if (s == nullptr) return 0;
  return (s->slotFlags >> (static_cast<uint32_t>(r->At(8)) % 32) & 1u) != 0 ? 1 : 0;
}

int32_t FlowCondition::TestFiredFlag(const FlowCondition* r) {
  return FlowSlotState::IsFired(EvaluatingSlot(), r->At(8));
}

int32_t FlowCondition::CompareGlobalVar(const FlowCondition* r) {
  const EventManager* m = EventManager::GetInstance();
  const uint32_t n = static_cast<uint32_t>(r->At(8));
  const int32_t value = m != nullptr && n < EventManager::kGlobalVars ? (m->globalVars[n] & 0xFF) : 0;
  return CompareOp(value, r->At(16), r->At(12));
}

int32_t FlowCondition::CompareDate(const FlowCondition* r) {
  const play_data* p = PlayData();
  if (p == nullptr) return 0;
  return CompareWide(MonthIndex(p->current_date), MonthOf(r, 8), r->At(16));
}

int32_t FlowCondition::CompareMonth(const FlowCondition* r) {
  const play_data* p = PlayData();
  if (p == nullptr) return 0;
  return CompareOp(p->current_date.month, r->At(8), r->At(12));
}

int32_t FlowCondition::TestDateInRange(const FlowCondition* r) {
  const play_data* p = PlayData();
  if (p == nullptr) return 0;
  const int32_t m = MonthIndex(p->current_date);
  return MonthOf(r, 8) <= m && m <= MonthOf(r, 16) ? 1 : 0;
}

int32_t FlowCondition::TestMonthInRange(const FlowCondition* r) {
  const play_data* p = PlayData();
  if (p == nullptr) return 0;
  const int32_t f = r->At(8);
  const int32_t l = r->At(12);
  const int32_t m = p->current_date.month;
  if (f < l) return f <= m && m <= l ? 1 : 0;
  return (m >= f && m <= 12) || (1 <= m && m <= l) ? 1 : 0;
}

int32_t FlowCondition::TestScenario(const FlowCondition* r) {
  const play_data* p = PlayData();
  return p != nullptr && p->scenario_number == r->At(8) ? 1 : 0;
}

int32_t FlowCondition::CompareStartDate(const FlowCondition* r) {
  const play_data* p = PlayData();
  if (p == nullptr) return 0;
  return CompareWide(MonthIndex(p->start_date), MonthOf(r, 8), r->At(16));
}

int32_t FlowCondition::CompareDay(const FlowCondition* r) {
  const play_data* p = PlayData();
  if (p == nullptr) return 0;
  return CompareOp(p->current_date.day, r->At(12), r->At(8));
}

int32_t FlowCondition::TestOpeningCheck(const FlowCondition*) {
  const play_data* p = PlayData();
  return p != nullptr && p->OpeningCheckFlag() != 0 ? 1 : 0;
}

int32_t FlowCondition::CompareDaysSinceStart(const FlowCondition* r) {
  const play_data* p = PlayData();
  if (p == nullptr) return 0;
  const GameDate& s = p->start_date;
  const GameDate& t = p->current_date;
  if (t.year < s.year) return 0;
  const int32_t months = (t.year - s.year) * 12 + t.month - s.month;
  if (months < 0) return 0;
  const int32_t days = months * 30 + t.day - s.day;
  if (days < 0) return 0;
  return CompareOp(days, r->At(12), r->At(8));
}

int32_t FlowCondition::TestPlayRecordBits(const FlowCondition*) { return 0; }

int32_t FlowCondition::TestTutorialsOn(const FlowCondition*) { return TutorialsOn() ? 1 : 0; }

int32_t FlowCondition::TestCategoryAnnounced(const FlowCondition* r) {
  if (!TutorialsOn()) return 1;
  const play_data* p = PlayData();
  const uint32_t bit = static_cast<uint32_t>(r->At(8));
  return p != nullptr && bit < 32 && (p->announced_categories >> bit & 1u) != 0 ? 1 : 0;
}

int32_t FlowCondition::TestPlayFlag6(const FlowCondition*) {
  const play_data* p = PlayData();
  return p != nullptr && (p->play_flags & 0x40u) != 0 ? 1 : 0;
}

// ---- The trigger being run ----

int32_t FlowCondition::TestClanFallTrigger(const FlowCondition* r) {
  const EventManager* m = EventManager::GetInstance();
  const EventTrigger* t = m != nullptr ? m->currentTrigger : nullptr;
  if (t == nullptr || t->kind != 5) return 0;
  if (t->a != r->At(8) || t->b != r->At(12) || t->c != r->At(16)) return 0;
  if (IsValidPtr(ResolveDaimyouOperand(r->At(8)))) return 0;
  return IsValidPtr(ResolveDaimyouOperand(r->At(12))) && IsValidCastle(ResolveCastleOperand(r->At(16))) ? 1 : 0;
}

int32_t FlowCondition::TestBushouIsTriggerSubject(const FlowCondition* r) {
  const EventManager* m = EventManager::GetInstance();
  const bushou* officer = ResolveBushouOperand(r->At(8));
  if (m == nullptr || !IsValidPtr(officer) || m->currentTrigger == nullptr) return 0;
  const int32_t kind = m->currentTrigger->kind;
  if (kind != 2 && kind != 4) return 0;
  return m->IsInSubjectList(officer);
}

// ---- Clans, officers and event records ----

int32_t FlowCondition::TestIsPlayerClan(const FlowCondition* r) {
  const daimyou* clan = ResolveDaimyouOperand(r->At(8));
  if (clan == nullptr || GetPlayerBushou() == nullptr) return 0;
  const daimyou* player = GetPlayerClan();
  return IsValidPtr(player) && player == clan ? 1 : 0;
}

int32_t FlowCondition::TestClanExists(const FlowCondition* r) {
  const bool exists = IsValidPtr(ResolveDaimyouOperand(r->At(8)));
  switch (r->At(12)) {
    case 0: return exists ? 1 : 0;
    case 1: return exists ? 0 : 1;
    default: return 0;
  }
}

int32_t FlowCondition::TestClanLord(const FlowCondition* r) {
  const daimyou* clan = ResolveDaimyouOperand(r->At(8));
  const bushou* officer = ResolveBushouOperand(r->At(12));
  if (clan == nullptr || officer == nullptr) return 0;
  return IsValidPtr(clan->lord) && clan->lord == officer ? 1 : 0;
}

int32_t FlowCondition::TestBushouOfClan(const FlowCondition* r) {
  const bushou* p = ResolveBushouOperand(r->At(8));
  const daimyou* c = ResolveDaimyouOperand(r->At(12));
  if (!IsValidPtr(p) || !IsValidPtr(c)) return 0;
  const daimyou* own = p->GetClan();
  if (IsValidPtr(own)) return (p->status == 6 || p->status == 7 || p->status == 13) && own == c ? 1 : 0;
  if (p->status != 6 || IsValidCastle(p->GetCastle()) || p->corps.IsAlive()) return 0;
  for (const bushou* relative : {p->spouse, p->adoptive_father, p->father}) {
    if (!IsValidPtr(relative)) continue;
    const daimyou* clan = relative->GetClan();
    if (IsValidPtr(clan) && clan == c) return 1;
  }
  return 0;
}

int32_t FlowCondition::TestBushouStatus(const FlowCondition* r) {
  const bushou* p = ResolveBushouOperand(r->At(8));
  if (!IsValidPtr(p)) return 0;
  const int32_t value = r->At(12);
  if (p->status == value) return 1;
  return (value == 11 || value == 12) && IsTribeHead(p) ? 1 : 0;
}

int32_t FlowCondition::TestBushouPost(const FlowCondition* r) {
  const bushou* p = ResolveBushouOperand(r->At(8));
  if (!IsValidPtr(p)) return 0;
  switch (r->At(12)) {
    case 0: return p->status == 7 ? 1 : 0;
    case 1: return IsCorpsLeader(p) ? 1 : 0;
    case 2: return IsClanLord(p) ? 1 : 0;
    case 3: return IsCastleLord(p) ? 1 : 0;
    default: return 0;
  }
}

int32_t FlowCondition::TestEventOccurred(const FlowCondition* r) {
  const kind32* e = FindEventRecordById(static_cast<int16_t>(r->At(8) & 0xFFFF));
  if (!IsValidPtr(e)) return 0;
  const int32_t expected = r->At(12);
  if (expected != 0 && expected != 1) return 0;
  return (e->HasOccurred() ? 1 : 0) == expected ? 1 : 0;
}
