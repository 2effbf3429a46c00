#include "game/events/event_manager.h"

#include <algorithm>
#include <new>

#include "game/base/game_arena.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/play_data.h"
#include "game/events/event_host.h"
#include "game/events/talk_player.h"

namespace {

EventManager* g_manager = nullptr;

// A list handle made before the list pool was built holds no list; it
// takes one as soon as the pool has one to give.
template <class List>
void EnsureList(List& list) {
  if (!list.HasList()) list = List();
}
// The flow buffers' arena category.
constexpr int32_t kEventArenaCategory = 9;

}  // namespace

// ---- Memory ----

void* EventArenaAlloc(uint64_t bytes) {
  if (bytes == 0) return nullptr;
  if (GameArena::GetInstance().IsInitialised()) return ArenaAlloc(kEventArenaCategory, bytes);
  return ::operator new(bytes, std::nothrow);
}

void EventArenaFree(void* block) {
  if (block == nullptr) return;
  if (GameArena::GetInstance().IsInitialised()) {
    ArenaFree(kEventArenaCategory, block);
  } else {
    ::operator delete(block);
  }
}

// ---- Creation ----

EventManager* EventManager::GetInstance() { return g_manager; }

int32_t CreateEventManager() {
  if (g_manager != nullptr) return 1;
  auto* manager = new (std::nothrow) EventManager();
  if (manager == nullptr) return 1;  // the engine stays absent
  manager->InitState();
  g_manager = manager;
  return 1;
}

int32_t IsGameStopping() {
  if (EventHost().IsAppClosing()) return 1;
  CWorldDatabase* world = GetWorldDatabase();
  play_data* p = world != nullptr ? world->play_data : nullptr;
  if (p == nullptr) return 1;
  return p->IsStopped() ? 1 : 0;
}

// ---- The state ----

void EventManager::EnsureLists() {
  EnsureList(textObjects);
  EnsureList(subjectObjects);
  EnsureList(newRetainers);
  EnsureList(notices);
}

// What InitState and Reset both clear: slots, flags, lists, the trigger
// stack, the runner and the run's context.
void EventManager::ClearState() {
  EnsureLists();
  for (FlowSlotState& s : slots) s.Reset();
  progressFlags = 0;
  allEvents.Reset();
  for (EventList& list : kindEvents) list.Reset();
  for (EventTrigger& t : triggers) t = EventTrigger{};
  triggerCount = 0;
  currentTrigger = nullptr;
  runner.Reset();
  evaluatingEvent = nullptr;
  actorEventRecord = nullptr;
  cameraMoved = 0;
  conditionTextContext = nullptr;
  std::fill(std::begin(globalVars), std::end(globalVars), int16_t{0});
  worldChangeMode = 0;
  commandBarHidden = 0;
  newRetainers.clear();
  notices.clear();
}

void EventManager::InitState() {
  runner.manager = this;
  ClearState();
  busy = 0;
}

void EventManager::Reset() {
  EnsureLists();
  if (runner.event != nullptr && runner.trigger != nullptr) {
    const int32_t kind = runner.trigger->kind;
    if (kind >= 0 && kind < 8) kindEvents[kind].Remove(kindEvents[kind].FindNode(runner.event));
  }
  runner.Reset();
  for (EventList& list : kindEvents) list.ReleaseRuntimeEvents(this);
  allEvents.ReleaseRuntimeEvents(this);
  ClearState();
  suspended = 0;
}

void EventManager::RemoveFromKindLists(bool (*drop)(const FlowEvent*, int32_t), int32_t value) {
  for (int32_t kind = 0; kind < 8; ++kind) {
    if (kind == 3) continue;
    EventList& list = kindEvents[kind];
    EventList::Node* n = list.First();
    while (n != nullptr) {
      EventList::Node* next = list.Next(n);
      if (drop(n->event, value)) list.Remove(n);
      n = next;
    }
  }
}

FlowSlotState* EventManager::SlotOf(const FlowEvent* event) {
  if (event == nullptr) return nullptr;
  const int32_t slot = event->slot();
  return slot >= 0 && slot < kFlowSlots ? &slots[slot] : nullptr;
}

bool EventManager::IsRuntimeEvent(const FlowEvent* event) const {
  if (event == nullptr || event->ownFlag() >= 0) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(event);
  for (int32_t s = 0; s < kFlowSlots; ++s) {
    const auto* base = reinterpret_cast<const unsigned char*>(flowFiles[s]);
    if (base != nullptr && p >= base && p < base + flowFileSizes[s]) return false;
  }
  return true;
}

// ---- Flags and object lists ----

int32_t EventManager::TestFlag(uint32_t n) {
  const EventManager* m = GetInstance();
  if (m == nullptr) return 0;
  return (m->progressFlags >> (n % 32) & 1u) != 0 ? 1 : 0;
}

void EventManager::SetFlag(uint32_t n, int32_t on) {
  EventManager* m = GetInstance();
  if (m == nullptr) return;
  const uint32_t bit = 1u << (n % 32);
  if (on != 0) {
    m->progressFlags |= bit;
  } else {
    m->progressFlags &= ~bit;
  }
}

int32_t EventManager::IsInSubjectList(const void* object) const {
  for (auto* n = subjectObjects.begin(); n != nullptr; n = n->next) {
    if (n->value == object) return 1;
  }
  return 0;
}

void EventManager::AddNoticeEventRecord(kind32* record) {
  if (IsValidPtr(record)) notices.push_back(record);
}

void EventManager::AddNewRetainer(bushou* officer) {
  if (IsValidPtr(officer)) newRetainers.push_back(officer);
}

void EventManager::DropNewRetainer(const void* object) {
  for (auto* n = newRetainers.begin(); n != nullptr; n = n->next) {
    if (n->value == object) {
      newRetainers.remove(n->value);
      return;
    }
  }
}

void EventManager::FlushNotices() {
  suspended = 1;
  vlib::ptr_list<kind32*> records(notices);
  vlib::ptr_list<bushou*> officers(newRetainers);
  ShowEventNotices(records, officers);
  notices.clear();
  newRetainers.clear();
  suspended = 0;
}

void EventManager::ClearTextObjects() {
  EventManager* m = GetInstance();
  if (m != nullptr) m->textObjects.clear();
}

// ---- The runner ----

void EventRunner::Reset() {
  if (manager != nullptr && manager->IsRuntimeEvent(event)) EventArenaFree(event);
  event = nullptr;
  branch = -1;
  trigger = nullptr;
  statementCount = 0;
  executed = 0;
  nextStatement = nullptr;
}

void EventRunner::Begin(FlowEvent* e, int32_t b, EventTrigger* t) {
  if (b == 1) {
    statementCount = e->countB();
    nextStatement = e->listB();
  } else {
    statementCount = e->countA();
    nextStatement = e->listA();
  }
  executed = 0;
  event = e;
  branch = b;
  trigger = t;
  if (e->ownFlag() >= 0 && manager != nullptr) {
    if (FlowSlotState* s = manager->SlotOf(e)) s->SetFired(e->ownFlag(), true);
  }
}

// ---- Lists ----

int32_t EventList::Reset() {
  for (Node& n : nodes_) n = Node{};
  for (int32_t i = 0; i < kCapacity; ++i) ring_[i] = i;
  ringCount_ = kCapacity;
  ringHead_ = 0;
  ringTail_ = 0;
  sentinel.event = nullptr;
  sentinel.prev = &sentinel;
  sentinel.next = &sentinel;
  count = 0;
  capacity = kCapacity;
  runCursor = nullptr;
  subjectFilter = -1;
  return 1;
}

void EventList::InsertByPriority(FlowEvent* event) {
  if (count >= capacity || ringCount_ <= 0) return;
  Node* node = &nodes_[ring_[ringHead_]];
  ringHead_ = (ringHead_ + 1) % kCapacity;
  --ringCount_;
  node->event = event;
  Node* before = &sentinel;  // insert before this node (the sentinel = at the end)
  for (Node* n = sentinel.next; n != &sentinel; n = n->next) {
    if (n->event->priority() < event->priority()) {
      before = n;
      break;
    }
  }
  node->next = before;
  node->prev = before->prev;
  before->prev->next = node;
  before->prev = node;
  ++count;
}

FlowEvent* EventList::Remove(Node* node) {
  if (node == nullptr) return nullptr;
  node->prev->next = node->next;
  node->next->prev = node->prev;
  if (node != &sentinel) {
    ring_[ringTail_] = static_cast<int32_t>(node - nodes_);
    ringTail_ = (ringTail_ + 1) % kCapacity;
    ++ringCount_;
  }
  --count;
  FlowEvent* event = node->event;
  node->prev = node->next = nullptr;
  return event;
}

EventList::Node* EventList::FindNode(const FlowEvent* event) const {
  for (Node* n = First(); n != nullptr; n = Next(n)) {
    if (n->event == event) return n;
  }
  return nullptr;
}

void EventList::ReleaseRuntimeEvents(EventManager* manager) {
  for (Node* n = First(); n != nullptr; n = Next(n)) {
    if (manager->IsRuntimeEvent(n->event)) {
      // The runner's event is freed by the runner.
      if (n->event != manager->runner.event) EventArenaFree(n->event);
      n->event = nullptr;
    }
  }
}

void EventList::DropFiredEvents(EventManager* manager) {
  Node* n = First();
  while (n != nullptr) {
    Node* next = Next(n);
    const FlowEvent* e = n->event;
    const FlowSlotState* s = manager->SlotOf(e);
    if (s != nullptr && e->ownFlag() >= 0 && FlowSlotState::IsFired(s, e->ownFlag())) Remove(n);
    n = next;
  }
}

// ---- Slot state ----

void FlowSlotState::Reset() {
  std::fill(std::begin(reenlist), std::end(reenlist), 0);
  reenlistCount = 0;
  reenlistHead = 0;
  std::fill(std::begin(hours), std::end(hours), 0);
  runningTimers[0] = runningTimers[1] = 0;
  std::fill(std::begin(vars), std::end(vars), 0);
  slotFlags = 0;
  std::fill(std::begin(firedFlags), std::end(firedFlags), 0u);
  runningTimers[0] = 1u;
}

void FlowSlotState::TickTimers() {
  for (int32_t n = 0; n < kTimers; ++n) {
    if (TimerRunning(n)) ++hours[n];
  }
}

int32_t FlowSlotState::IsFired(const FlowSlotState* state, int32_t n) {
  if (state == nullptr || n < 0 || n >= kFlowFiredFlags) return 0;
  return (state->firedFlags[n / 32] >> (n % 32) & 1u) != 0 ? 1 : 0;
}

void FlowSlotState::SetFired(int32_t n, bool on) {
  if (n < 0 || n >= kFlowFiredFlags) return;
  const uint32_t bit = 1u << (n % 32);
  if (on) {
    firedFlags[n / 32] |= bit;
  } else {
    firedFlags[n / 32] &= ~bit;
  }
}
