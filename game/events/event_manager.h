#pragma once
// The event engine's one state object. It keeps the loaded flow files of
// the 32 flow slots, the per-slot state (timers, variables, fired flags)
// that the save carries, the event lists (every event, and the events of
// each trigger kind 0-7 that have not fired yet, in priority order), the
// stack of pending triggers, the runner that executes the statements of
// the event that is playing, the progress-flag word and sixteen global
// variables. The game raises triggers at fixed points (after the clock's
// advance, at month end, when a clan falls, after world changes, for
// tutorial guidance); each trigger walks its kind list and starts every
// event whose conditions hold.
//
// Everything runs on the game thread. busy and suspended guard against
// re-entry from code that statements call (dialogs and waits pump frames):
// such a call pushes nothing and returns.

#include <cstdint>

#include "game/base/shared_linked_list.h"
#include "game/events/flow_file.h"

class SaveArchive;
class bushou;
class castle;
class daimyou;
class kind32;

// A pending trigger: the kind list to walk and three parameters (-1 none).
struct EventTrigger {
  int32_t kind = -1;
  int32_t a = -1;
  int32_t b = -1;
  int32_t c = -1;
};

class EventManager;

// Executes the statements of one event.
class EventRunner {
 public:
  // Idle; a run-time event it holds goes back to the event arena.
  void Reset();
  // Takes statement list B (branch 1) or A (branch 0) and sets the event's
  // fired flag in its slot.
  void Begin(FlowEvent* event, int32_t branch, EventTrigger* trigger);
  // Runs statements until the list ends or the game stops.
  void Step();

  FlowEvent* event = nullptr;
  int32_t branch = -1;
  EventTrigger* trigger = nullptr;
  uint32_t statementCount = 0;
  uint32_t executed = 0;
  const FlowStatement* nextStatement = nullptr;
  EventManager* manager = nullptr;
};

// A list of events in priority order (highest first, equal priorities in
// insertion order) over a fixed store of nodes: inserting and removing
// never allocate.
class EventList {
 public:
  static constexpr int32_t kCapacity = 8192;
  struct Node {
    FlowEvent* event = nullptr;
    Node* prev = nullptr;
    Node* next = nullptr;
  };

  // Every node free, the list empty, no cursor; 1.
  int32_t Reset();
  // Nothing when the list is full.
  void InsertByPriority(FlowEvent* event);
  // Unlinks the node; its event (null for a null node).
  FlowEvent* Remove(Node* node);
  // Run-time events of the list go back to the event arena (the nodes
  // stay; a Reset follows).
  void ReleaseRuntimeEvents(EventManager* manager);
  // The events whose own fired flag is set leave the list.
  void DropFiredEvents(EventManager* manager);
  // From the run cursor: starts the first event whose block 1 holds and
  // leaves the cursor after it (0), or ends the walk (1).
  int32_t Run(EventManager* manager, EventTrigger* trigger);
  // The subject record of the event when it is the record the list
  // searches for (subjectFilter), else null.
  kind32* FindEventOfRecord(const FlowEvent* event) const;

  Node* First() const { return sentinel.next != &sentinel ? sentinel.next : nullptr; }
  Node* Next(const Node* node) const { return node->next != &sentinel ? node->next : nullptr; }
  Node* FindNode(const FlowEvent* event) const;

  Node sentinel;
  int32_t capacity = kCapacity;
  int32_t count = 0;
  Node* runCursor = nullptr;
  int32_t subjectFilter = -1;

 private:
  Node nodes_[kCapacity];
  int32_t ring_[kCapacity];
  int32_t ringCount_ = 0;
  int32_t ringHead_ = 0;
  int32_t ringTail_ = 0;
};

// The state of one flow slot; all but the re-enlist ring goes into saves.
struct FlowSlotState {
  static constexpr int32_t kTimers = 64;
  static constexpr int32_t kVars = 32;
  static constexpr int32_t kFiredWords = 16;
  static constexpr int32_t kReenlistCapacity = 32;

  // Everything zero, then timer 0 runs.
  void Reset();
  // Every running timer counts one more.
  void TickTimers();
  bool Serialize(SaveArchive& archive);
  // Bit n of the fired flags (0 outside 0-511).
  static int32_t IsFired(const FlowSlotState* state, int32_t n);
  void SetFired(int32_t n, bool on);
  bool TimerRunning(int32_t n) const { return (runningTimers[n / 32] >> (n % 32) & 1u) != 0; }

  int32_t reenlist[kReenlistCapacity] = {};
  int32_t reenlistCount = 0;
  int32_t reenlistHead = 0;
  int32_t hours[kTimers] = {};
  uint32_t runningTimers[2] = {};
  int32_t vars[kVars] = {};
  uint32_t slotFlags = 0;
  uint32_t firedFlags[kFiredWords] = {};
};

class EventManager {
 public:
  static constexpr int32_t kTriggerStack = 32;
  static constexpr int32_t kGlobalVars = 16;

  // The manager; null before CreateEventManager (or when it could not be
  // made).
  static EventManager* GetInstance();
  static bool Exists() { return GetInstance() != nullptr; }

  // Everything to its start state (the lists empty, no trigger, timer 0 of
  // every slot running).
  void InitState();
  // Before a new game and before a load: the running event leaves its
  // list, run-time events are freed, slots, flags, lists, triggers, runner
  // and object lists cleared. The file buffers stay.
  void Reset();

  // ---- The progress-flag word and the object lists ----
  // Bit n modulo 32 of the progress flags; 0 without a manager.
  static int32_t TestFlag(uint32_t n);
  static void SetFlag(uint32_t n, int32_t on);
  int32_t IsInSubjectList(const void* object) const;
  void AddNoticeEventRecord(kind32* record);
  void AddNewRetainer(bushou* officer);
  void DropNewRetainer(const void* object);
  // Shows the notices and the new retainers (the talk player's notice
  // display) and empties both lists; suspended meanwhile.
  void FlushNotices();
  static void ClearTextObjects();

  // ---- Triggers (event_triggers.cpp) ----
  // After the clock's advance: with noTick 0 every loaded slot's timers
  // count, then the kind-0 and kind-2 triggers run.
  static void CheckTimedEvents(int32_t noTick);
  // Month end: kind 4 (with the caller's objects as subjects) and kind 2;
  // the list comes back without the objects the events took out of play.
  static void RunMonthlyTriggers(vlib::ptr_list<bushou*>& objects);
  // A clan fell to another clan at a castle (each may be null).
  static void RaiseClanFallTrigger(daimyou* fallen, daimyou* taker, castle* at);
  // After world changes: kind 0, only for events with a statement 1900.
  static void CheckWorldChange();
  // Tutorial guidance: kind 3, with tutorials on.
  static void CheckGuidance();
  // Every event with a statement 1900 of the group leaves its kind list
  // (kind 3 excepted); progress bit 2 (group 0) or 3 (group 1) is set.
  static void WithdrawStoryGroup(int32_t group);
  // Runs the trigger stack (see event_triggers.cpp).
  void RunTriggers();
  // Finishes the runner's event when its statements are done.
  void StepRunner();
  // Pushes a trigger unless busy or the stack is full.
  void PushTrigger(const EventTrigger& trigger);

  // ---- Walks (event_walks.cpp) ----
  static int32_t RecordEventHasBranchB(kind32* record);
  static int32_t IsRecordListed(kind32* record);
  static void RetireImpossibleEvents();
  static void PrepareEventsForPlay();
  static void DeactivateEventsAgainstPlayer();
  static void KeepOnlyMilestoneEvents();
  static void RegisterDependencies();

  // ---- Saves (event_progress.cpp) ----
  // The slot records, then (unless the archive carries fixed data) the
  // progress flags and the global variables; reading resets first. True
  // when the archive counted no error.
  bool Serialize(SaveArchive& archive);

  // The slot state of an event's slot; null outside 0-31.
  FlowSlotState* SlotOf(const FlowEvent* event);
  // The object lists take their list from the pool when they were made
  // before it was built (InitState and Reset call it).
  void EnsureLists();
  // Every event for which drop (event, value) holds leaves its kind list;
  // the guidance list (kind 3) is left alone.
  void RemoveFromKindLists(bool (*drop)(const FlowEvent*, int32_t), int32_t value);
  // Whether an event is a run-time event (own flag below 0, held in no
  // loaded file).
  bool IsRuntimeEvent(const FlowEvent* event) const;

  EventRunner runner;
  EventList allEvents;
  EventList kindEvents[8];
  EventTrigger triggers[kTriggerStack];
  int32_t triggerCount = 0;
  EventTrigger* currentTrigger = nullptr;
  FlowSlotState slots[kFlowSlots];
  FlowFile* flowFiles[kFlowSlots] = {};
  uint64_t flowFileSizes[kFlowSlots] = {};
  int32_t loadedFileCount = 0;
  const FlowEvent* evaluatingEvent = nullptr;
  kind32* actorEventRecord = nullptr;
  vlib::ptr_list<const void*> textObjects;
  int32_t cameraMoved = 0;
  float savedCameraEntry[4] = {};
  uint32_t progressFlags = 0;
  vlib::ptr_list<const void*> subjectObjects;
  vlib::ptr_list<bushou*> newRetainers;
  int16_t globalVars[kGlobalVars] = {};
  int32_t busy = 0;
  const void* conditionTextContext = nullptr;
  vlib::ptr_list<kind32*> notices;
  int32_t suspended = 0;
  int32_t worldChangeMode = 0;
  int32_t commandBarHidden = 0;

 private:
  void ClearState();
};

// Makes the manager once (a second call does nothing); 1. When it cannot
// be allocated the event engine stays absent.
int32_t CreateEventManager();
// 1 while the game is closing, has no play data or its stop flag is set.
int32_t IsGameStopping();

// The flow-file buffers and run-time events come from arena category 9
// when the arena is built, else from the heap.
void* EventArenaAlloc(uint64_t bytes);
void EventArenaFree(void* block);
