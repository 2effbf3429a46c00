// Walks over the event lists: the trigger runner's search for the next
// event that can start, the retirement of events that can no longer come
// true (and of those that depend on them), the registration of the event
// records a block depends on, and the small searches of an event's
// statement lists.

#include <algorithm>
#include <vector>

#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/play_data.h"
#include "game/data/records/player_context.h"
#include "game/events/event_manager.h"
#include "game/events/flow_condition.h"
#include "game/events/flow_operands.h"
#include "game/rules/record_indexes.h"
#include "game/rules/strategy_rules.h"

namespace {

play_data* PlayData() {
  CWorldDatabase* w = GetWorldDatabase();
  return w != nullptr ? w->play_data : nullptr;
}

// Calls visit for each statement of a list within its count; visit
// answers true to stop. A statement that repeats itself (an opcode the
// language lacks) ends the walk: the rest would only repeat it.
template <class Visit>
void ForEachStatement(const FlowStatement* s, uint32_t count, Visit visit) {
  for (uint32_t i = 0; i < count && s != nullptr; ++i) {
    if (visit(s)) return;
    const FlowStatement* next = NextFlowStatement(s);
    if (next == s) return;
    s = next;
  }
}

const FlowStatement* FirstOfOpcode(const FlowStatement* list, uint32_t count, int32_t opcode) {
  const FlowStatement* found = nullptr;
  ForEachStatement(list, count, [&](const FlowStatement* s) {
    if (s->Opcode() != opcode) return false;
    found = s;
    return true;
  });
  return found;
}

bool HoldsOpcode(const FlowStatement* list, uint32_t count, int32_t opcode, bool withOperand, int32_t operand) {
  bool found = false;
  ForEachStatement(list, count, [&](const FlowStatement* s) {
    found = s->Opcode() == opcode && (!withOperand || s->Word(1) == operand);
    return found;
  });
  return found;
}

// The event record the first statement 120 of list A names (live or not).
kind32* NamedSubject(const FlowEvent* event) {
  const FlowStatement* s = FirstOfOpcode(event->listA(), event->countA(), 120);
  return s != nullptr ? FindEventRecordById(static_cast<int16_t>(s->Word(1) & 0xFFFF)) : nullptr;
}

int32_t Evaluate(const FlowCondition* block, int32_t mode, int32_t preset) {
  int32_t result = preset;
  EvaluateFlowCondition(block, &result, mode);
  return result;
}

// Live, enabled and not impossible.
bool Retirable(const kind32* record) { return IsValidPtr(record) && record->IsEnabled() && !record->IsImpossible(); }

// The first event of the list of all events whose subject record is the
// record (the subject filter set around the walk).
const FlowEvent* EventOfRecord(EventManager* m, kind32* record) {
  EventList& list = m->allEvents;
  list.subjectFilter = IndexOf(record);
  list.runCursor = list.First();
  const FlowEvent* found = nullptr;
  for (EventList::Node* n = list.First(); n != nullptr; n = list.Next(n)) {
    if (list.FindEventOfRecord(n->event) != nullptr) {
      found = n->event;
      break;
    }
  }
  list.subjectFilter = -1;
  return found;
}

}  // namespace

// ---- Events ----

int32_t FlowEvent::SelectBranch(const FlowEvent* event) {
  if (Evaluate(event->block1(), kConditionEvaluate, 0) == 0) return -1;
  return Evaluate(event->block2(), kConditionEvaluate, 0) == 0 ? 1 : 0;
}

int32_t FlowEvent::HasWorldChangeStatement(const FlowEvent* event) {
  return HoldsOpcode(event->listA(), event->countA(), 1900, false, 0) ||
                 HoldsOpcode(event->listB(), event->countB(), 1900, false, 0)
             ? 1
             : 0;
}

int32_t FlowEvent::HasStoryGroupStatement(const FlowEvent* event, int32_t group) {
  return HoldsOpcode(event->listA(), event->countA(), 1900, true, group) ||
                 HoldsOpcode(event->listB(), event->countB(), 1900, true, group)
             ? 1
             : 0;
}

int32_t FlowEvent::HasOpeningCheckCondition(const FlowEvent* event) {
  return Evaluate(event->block1(), kConditionOpeningSearch, 1);
}

kind32* FlowEvent::GetSubjectRecord(const FlowEvent* event) {
  kind32* record = NamedSubject(event);
  return IsValidPtr(record) ? record : nullptr;
}

// ---- The run walk ----

int32_t EventList::Run(EventManager* m, EventTrigger* trigger) {
  const play_data* p = PlayData();
  const bool restricted = p != nullptr && (p->IsFlagBit2Set() || p->IsSlotRestricted());
  while (runCursor != nullptr) {
    Node* node = runCursor;
    runCursor = Next(node);
    FlowEvent* e = node->event;
    if (restricted) {
      const int32_t slot = e->slot();
      if (!((slot >= 2 && slot <= 11) || (slot >= 18 && slot <= 29))) continue;
    }
    if (FirstOfOpcode(e->listA(), e->countA(), 120) != nullptr) {
      const kind32* subject = NamedSubject(e);
      if (!IsValidPtr(subject) || !subject->IsActive() || subject->HasOccurred()) continue;
    }
    if (m->worldChangeMode != 0 && FlowEvent::HasWorldChangeStatement(e) == 0) continue;
    m->evaluatingEvent = e;
    int32_t branch = -1;
    if (Evaluate(e->block1(), kConditionEvaluate, 0) != 0) {
      branch = Evaluate(e->block2(), kConditionEvaluate, 0) != 0 ? 0 : 1;
    }
    m->evaluatingEvent = nullptr;
    if (branch >= 0) {
      m->runner.Begin(e, branch, trigger);
      return 0;
    }
  }
  return 1;
}

kind32* EventList::FindEventOfRecord(const FlowEvent* event) const {
  const FlowStatement* s = FirstOfOpcode(event->listA(), event->countA(), 120);
  if (s == nullptr) return nullptr;
  kind32* record = FindEventRecordById(static_cast<int16_t>(s->Word(1) & 0xFFFF));
  return IsValidPtr(record) && IndexOf(record) == subjectFilter ? record : nullptr;
}

// ---- Searches by event record ----

int32_t EventManager::RecordEventHasBranchB(kind32* record) {
  EventManager* m = GetInstance();
  if (m == nullptr || !IsValidPtr(record)) return 0;
  const FlowEvent* e = EventOfRecord(m, record);
  return e != nullptr && e->countB() > 0 ? 1 : 0;
}

int32_t EventManager::IsRecordListed(kind32* record) {
  EventManager* m = GetInstance();
  if (m == nullptr || !IsValidPtr(record)) return 0;
  return EventOfRecord(m, record) != nullptr ? 1 : 0;
}

// ---- Preparing the events for play ----

void EventManager::RetireImpossibleEvents() {
  EventManager* m = GetInstance();
  if (m == nullptr) return;
  EventList& list = m->allEvents;
  list.runCursor = list.First();
  std::vector<kind32*> again;
  bool firstWave = true;
  while (firstWave || !again.empty()) {
    std::vector<kind32*> wave;
    for (EventList::Node* n = list.First(); n != nullptr; n = list.Next(n)) {
      const FlowEvent* e = n->event;
      kind32* subject = FlowEvent::GetSubjectRecord(e);
      if (!Retirable(subject)) continue;
      if (!firstWave && std::find(again.begin(), again.end(), subject) == again.end()) continue;
      m->evaluatingEvent = e;
      const int32_t feasible = Evaluate(e->block1(), kConditionFeasibility, 1);
      m->evaluatingEvent = nullptr;
      if (feasible != 0) continue;
      subject->SetImpossible(1);
      subject->SetActive(0);
      for (auto* d = subject->list.begin(); d != nullptr; d = d->next) {
        auto* dependent = static_cast<kind32*>(const_cast<void*>(d->value));
        if (Retirable(dependent) && std::find(wave.begin(), wave.end(), dependent) == wave.end()) {
          wave.push_back(dependent);
        }
      }
    }
    again = std::move(wave);
    firstWave = false;
  }
  list.runCursor = nullptr;
}

void EventManager::DeactivateEventsAgainstPlayer() {
  EventManager* m = GetInstance();
  if (m == nullptr) return;
  const daimyou* player = GetPlayerLordClan();
  EventList& list = m->allEvents;
  for (EventList::Node* n = list.First(); n != nullptr; n = list.Next(n)) {
    const FlowEvent* e = n->event;
    kind32* subject = FlowEvent::GetSubjectRecord(e);
    if (!Retirable(subject)) continue;
    // With a player who leads no clan, a statement whose clan does not
    // resolve would match: only statements naming a clan count.
    ForEachStatement(e->listA(), e->countA(), [&](const FlowStatement* s) {
      if (s->Opcode() != 510 && s->Opcode() != 520) return false;
      const daimyou* clan = ResolveDaimyouOperand(s->Word(1));
      if (clan == nullptr || clan != player) return false;
      subject->SetActive(0);
      return true;
    });
  }
  list.runCursor = nullptr;
}

void EventManager::PrepareEventsForPlay() {
  RetireImpossibleEvents();
  DeactivateEventsAgainstPlayer();
  CheckStoryGroup0();
  CheckStoryGroup1();
}

void EventManager::KeepOnlyMilestoneEvents() {
  EventManager* m = GetInstance();
  if (m == nullptr) return;
  // Each kind list holds the events of its kind: an event leaves the list
  // of its own kind.
  m->RemoveFromKindLists(
      [](const FlowEvent* e, int32_t) {
        return FlowEvent::HasWorldChangeStatement(e) == 0 && FlowEvent::HasOpeningCheckCondition(e) == 0;
      },
      0);
  CheckStoryGroup0();
  CheckStoryGroup1();
}

void EventManager::RegisterDependencies() {
  EventManager* m = GetInstance();
  if (m == nullptr) return;
  EventList& list = m->allEvents;
  for (EventList::Node* n = list.First(); n != nullptr; n = list.Next(n)) {
    const FlowEvent* e = n->event;
    kind32* subject = FlowEvent::GetSubjectRecord(e);
    if (!IsValidPtr(subject) || !subject->IsEnabled()) continue;
    m->evaluatingEvent = e;
    m->actorEventRecord = subject;
    Evaluate(e->block1(), kConditionDependencies, 1);
    m->evaluatingEvent = nullptr;
    m->actorEventRecord = nullptr;
  }
  list.runCursor = nullptr;
}
