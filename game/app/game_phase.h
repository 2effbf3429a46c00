#pragma once
// The stack of game phases. The top phase is the current one and the only
// one updated; a phase can push another over itself, pop itself or replace
// the whole stack, always through a request that the manager's per-frame
// step carries out later (one request per step). Requests are queued under
// the phase that was current when they were made, so the requests of a
// covered phase wait until it is on top again. The same step applies a
// requested change of the screen root widget.

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>

#include "game/base/game_phase_ids.h"

class SaveArchive;
class widget;

class GamePhase {
 public:
  GamePhase(int32_t number, int32_t owned);
  virtual ~GamePhase();

  // Once, when the phase is pushed: update count := 0.
  virtual void Initialize();
  // Whenever the phase becomes the current one.
  virtual void Enter();
  // Once per manager step while current.
  virtual void Update();
  // Whenever the phase stops being current.
  virtual void Leave();
  // Once, when the phase is popped: update count := 0, restored := 0.
  virtual void Finalize();
  // On the current phase, right after a new screen root was applied.
  virtual void OnScreenChanged();
  // Number, update count and owned flag as three 32-bit values; reading
  // sets restored. Nonzero exactly when the archive is reading.
  virtual int32_t Serialize(SaveArchive& archive);

  int32_t Number() const { return number_; }
  int32_t UpdateCount() const { return updateCount_; }
  int32_t Owned() const { return owned_; }
  int32_t Restored() const { return restored_; }

 protected:
  friend class GamePhaseManager;
  int32_t number_;
  int32_t updateCount_ = 0;
  int32_t owned_;
  int32_t restored_ = 0;
};

class GamePhaseManager {
 public:
  enum RequestKind : int32_t { kPush = 1, kPop = 2, kChange = 3 };
  struct Request {
    int32_t kind;
    GamePhase* phase;
  };

  static GamePhaseManager& GetInstance();

  // The shutdown phase: a change to it ends the game.
  static constexpr int32_t kShutdownPhase = phase_id::kShutdown;

  GamePhase* GetCurrentPhase() const { return current_; }
  GamePhase* FindPhase(int32_t number) const;
  bool HasPendingRequests() const { return !requests_.empty() || shutdown_ != nullptr; }
  // The first request queued under the current phase when it has this kind
  // and a phase of this number; nothing is removed. A pending shutdown
  // comes first.
  GamePhase* PeekRequest(int32_t kind, int32_t number) const;

  void RequestPush(GamePhase* phase);
  // Returns the new length of the list, or 0 when it created the list.
  int32_t RequestPop();
  // A change to the shutdown phase (a close of the window) is not queued
  // under a phase, where a pending change could discard it or a covering
  // phase hold it back: it is carried out at the next step, before any
  // other request, and the other requests are dropped.
  void RequestChange(GamePhase* phase);

  // The next step applies this root (null: no root).
  void RequestScreenRoot(widget* root);
  widget* RequestedScreenRoot() const { return requestedRoot_; }

  // The per-frame step.
  void Update();

  // Writes or reads the stacked phases (reading restores the phases' own
  // fields, nothing is pushed). True when the archive reports no error.
  bool Serialize(SaveArchive& archive);

  int32_t ScreenRootChanged() const { return screenRootChanged_; }
  void ClearScreenRootChanged() { screenRootChanged_ = 0; }
  size_t StackDepth() const { return stack_.size(); }

  // Tests: forgets the stack and the requests without calling any slot.
  void ResetForTesting();

 private:
  GamePhaseManager() = default;

  void Push(GamePhase* phase);
  void Pop(GamePhase* phase, bool keepCovered);
  void PopAll();
  void ApplyScreenRoot();
  void Append(int32_t kind, GamePhase* phase);

  std::list<GamePhase*> stack_;  // front: current phase
  std::map<int32_t, GamePhase*> byNumber_;
  GamePhase* current_ = nullptr;
  widget* requestedRoot_ = nullptr;
  std::map<GamePhase*, std::list<Request>> requests_;
  GamePhase* shutdown_ = nullptr;  // a pending change to the shutdown phase
  int32_t updating_ = 0;
  int32_t screenRootChanged_ = 0;
};

// Queues a push of phase number (0..15); null and nothing queued for an
// unknown number.
GamePhase* GoToPhase(int32_t number);
// Queues a change to phase number, also for an unknown number (the stack
// is then only emptied); returns the phase or null.
GamePhase* ChangePhase(int32_t number);
// Queues a pop of the phase on top of the stack.
void PopPhase();
bool IsPhaseOnStack(int32_t number);

// Makes the 16 phase objects and the widget layer's window lists.
void InitGamePhases();
