// Triggers: the entry points the game calls at fixed points, the trigger
// stack and its runner, the runner's step through an event's statements,
// the camera's return after events, the re-enlisting of repeatable events
// and the withdrawal of story groups.

#include <cmath>

#include "game/base/log_file.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/play_data.h"
#include "game/data/records/player_context.h"
#include "game/events/event_host.h"
#include "game/events/event_manager.h"
#include "game/events/flow_operands.h"
#include "game/events/flow_statements.h"
#include "game/system/game_options.h"

namespace {

// A run of one event's statements ends after this many, whatever its
// count says: a damaged list must not hold the game thread.
constexpr uint32_t kStatementStepCap = 1'000'000;

bool TutorialsOn() { return SystemData::GetInstance().GetCurrentOptions().Get(10) != 0; }

play_data* PlayData() {
  CWorldDatabase* w = GetWorldDatabase();
  return w != nullptr ? w->play_data : nullptr;
}

template <class T>
int32_t IndexOrNone(const T* object) {
  return object != nullptr ? object->GetIndex() : -1;
}

// The steps after a run of the month-end, clan-fall and timed triggers.
void AfterRun(EventManager* m, bool bit3Before) {
  if (m->commandBarHidden != 0) {
    m->commandBarHidden = 0;
    EventHost().ShowCommandBar();
  }
  if (!m->notices.empty() && m->busy == 0 && IsGameStopping() == 0) m->FlushNotices();
  if (!bit3Before && EventManager::TestFlag(3) != 0) EventHost().StoryGroupNotice(1);
}

// The subject record of a statement list: the first statement 120 within
// its count.
kind32* SubjectOf(const FlowStatement* s, uint32_t count) {
  for (uint32_t i = 0; i < count && s != nullptr; ++i) {
    if (s->Opcode() == 120) return FindEventRecordById(static_cast<int16_t>(s->Word(1) & 0xFFFF));
    const FlowStatement* next = NextFlowStatement(s);
    if (next == s) break;  // the rest repeats it
    s = next;
  }
  return nullptr;
}

}  // namespace

void EventManager::PushTrigger(const EventTrigger& trigger) {
  if (busy != 0 || triggerCount >= kTriggerStack) return;
  triggers[triggerCount++] = trigger;
}

// ---- The runner ----

void EventRunner::Step() {
  const FlowStatement* first = branch == 1 ? event->listB() : event->listA();
  kind32* subject = SubjectOf(first, statementCount);
  bool panelFlag = false;
  if (subject != nullptr && subject->id == 4206) {
    CWorldDatabase* w = GetWorldDatabase();
    castle* c88 = w != nullptr ? w->GetCastle(88) : nullptr;
    daimyou* clan44 = FindClanByNumber(44);
    if (IsValidCastle(c88) && clan44 != nullptr && c88->GetOwnerClan() != clan44 && GetPlayerLordClan() == clan44) {
      EventHost().SetPanelEventFlag(1);
      panelFlag = true;
    }
  }
  const bool runToEnd = event->priority() >= 1000;
  uint32_t steps = 0;
  while (executed < statementCount) {
    if (!runToEnd && IsGameStopping() != 0) break;
    if (++steps > kStatementStepCap) {
      WriteLog(nullptr, "event of slot %d stopped after %u statements\n", event->slot(), kStatementStepCap);
      executed = statementCount;
      break;
    }
    const FlowStatement* current = nextStatement;
    int32_t result = 1;
    nextStatement = RunFlowStatement(manager, current, &result);
    if (IsValidPtr(subject)) subject->SetCarriedOut(static_cast<int32_t>(executed), result);
    ++executed;
    if (nextStatement == current && FlowStatementSize(current->Opcode()) == 0) {
      // An opcode the language lacks does nothing and the rest of the list
      // only repeats it, each with result 1.
      for (; executed < statementCount && executed < 64; ++executed) {
        if (IsValidPtr(subject)) subject->SetCarriedOut(static_cast<int32_t>(executed), 1);
      }
      executed = statementCount;
    }
  }
  EventHost().RefreshAfterStatements();
  if (panelFlag) EventHost().SetPanelEventFlag(0);
}

void EventManager::StepRunner() {
  if (runner.event == nullptr) return;
  runner.Step();
  if (runner.executed < runner.statementCount) return;
  const int32_t kind = runner.trigger != nullptr ? runner.trigger->kind : -1;
  if (kind >= 0 && kind < 8) kindEvents[kind].Remove(kindEvents[kind].FindNode(runner.event));
  runner.Reset();
}

// ---- The trigger stack ----

void EventManager::RunTriggers() {
  if (busy != 0 || IsGameStopping() != 0) return;
  const play_data* p = PlayData();
  if (p != nullptr && !p->IsFlagBit2Set() && GetPlayerBushou() == nullptr) return;
  EnsureLists();
  busy = 1;
  StepRunner();
  if (IsGameStopping() != 0) {
    busy = 0;
    return;
  }
  bool cut = false;
  while (!cut && IsGameStopping() == 0 && triggerCount > 0) {
    EventTrigger* top = &triggers[triggerCount - 1];
    currentTrigger = top;
    const int32_t kind = top->kind;
    if (kind >= 0 && kind < 8) {
      EventList& list = kindEvents[kind];
      list.runCursor = list.First();
      while (list.Run(this, top) == 0) {
        StepRunner();
        if (IsGameStopping() != 0) {
          cut = true;
          break;
        }
      }
    }
    if (cut) break;
    *top = EventTrigger{};
    --triggerCount;
  }
  currentTrigger = nullptr;

  if (cameraMoved != 0) {
    cameraMoved = 0;
    float now[3] = {};
    EventHost().CameraPosition(now);
    const float dx = savedCameraEntry[0] - now[0];
    const float dy = savedCameraEntry[1] - now[1];
    const float dz = savedCameraEntry[2] - now[2];
    int32_t t = static_cast<int32_t>(std::sqrt(dx * dx + dy * dy + dz * dz) / 100.0f);
    t = t < 300 ? 300 : (t > 420 ? 420 : t);
    EventHost().PopSavedView(t);
    EventHost().WaitModal(t);
    EventHost().PopSavedView(700);
    EventHost().WaitModal(700);
  }

  for (int32_t s = 0; s < kFlowSlots; ++s) {
    FlowFile* file = flowFiles[s];
    if (file == nullptr) continue;
    FlowSlotState& state = slots[s];
    while (state.reenlistCount > 0) {
      const int32_t n = state.reenlist[state.reenlistHead];
      state.reenlistHead = (state.reenlistHead + 1) % FlowSlotState::kReenlistCapacity;
      --state.reenlistCount;
      if (FlowSlotState::IsFired(&state, n) == 0) continue;
      state.SetFired(n, false);
      if (n < file->eventCount()) {
        FlowEvent* e = file->Event(n);
        if (e->kind() >= 0 && e->kind() < 8) kindEvents[e->kind()].InsertByPriority(e);
      }
    }
  }
  busy = 0;
}

// ---- Entry points ----

void EventManager::CheckTimedEvents(int32_t noTick) {
  EventManager* m = GetInstance();
  if (m == nullptr || m->suspended != 0) return;
  if (noTick == 0) {
    for (int32_t s = 0; s < kFlowSlots; ++s) {
      if (m->flowFiles[s] != nullptr) m->slots[s].TickTimers();
    }
  }
  if (m->busy != 0) return;
  m->newRetainers.clear();
  const bool bit3 = TestFlag(3) != 0;
  m->PushTrigger(EventTrigger{0, -1, -1, -1});
  m->RunTriggers();
  m->PushTrigger(EventTrigger{2, -1, -1, -1});
  m->RunTriggers();
  AfterRun(m, bit3);
}

void EventManager::RunMonthlyTriggers(vlib::ptr_list<bushou*>& objects) {
  EventManager* m = GetInstance();
  if (m == nullptr || m->suspended != 0 || m->busy != 0) return;
  m->EnsureLists();
  m->newRetainers.clear();
  const bool bit3 = TestFlag(3) != 0;
  m->subjectObjects.Assign(objects.begin(), nullptr);
  m->PushTrigger(EventTrigger{4, -1, -1, -1});
  m->RunTriggers();
  m->PushTrigger(EventTrigger{2, -1, -1, -1});
  m->RunTriggers();
  objects.Assign(m->subjectObjects.begin(), nullptr);
  m->subjectObjects.clear();
  AfterRun(m, bit3);
}

void EventManager::RaiseClanFallTrigger(daimyou* fallen, daimyou* taker, castle* at) {
  EventManager* m = GetInstance();
  if (m == nullptr || m->suspended != 0 || m->busy != 0) return;
  m->newRetainers.clear();
  const bool bit3 = TestFlag(3) != 0;
  m->PushTrigger(EventTrigger{5, IndexOrNone(fallen), IndexOrNone(taker), IndexOrNone(at)});
  m->RunTriggers();
  AfterRun(m, bit3);
}

void EventManager::CheckWorldChange() {
  EventManager* m = GetInstance();
  if (m == nullptr || m->suspended != 0 || m->busy != 0) return;
  m->newRetainers.clear();
  m->worldChangeMode = 1;
  m->PushTrigger(EventTrigger{0, -1, -1, -1});
  m->RunTriggers();
  m->worldChangeMode = 0;
}

void EventManager::CheckGuidance() {
  EventManager* m = GetInstance();
  if (!TutorialsOn() || m == nullptr || m->busy != 0) return;
  EventHostLink& host = EventHost();
  if (host.HasProposalManager()) {
    if (host.ProposalManagerBusy()) return;
    host.SetContextCorps(GetPlayerCorps());
    host.ClearCollectFailures();
  }
  m->PushTrigger(EventTrigger{3, -1, -1, -1});
  m->RunTriggers();
}

void EventManager::WithdrawStoryGroup(int32_t group) {
  EventManager* m = GetInstance();
  if (m == nullptr) return;
  m->RemoveFromKindLists(
      [](const FlowEvent* e, int32_t g) { return FlowEvent::HasStoryGroupStatement(e, g) != 0; }, group);
  if (group == 0) m->progressFlags |= 1u << 2;
  if (group == 1) m->progressFlags |= 1u << 3;
}
