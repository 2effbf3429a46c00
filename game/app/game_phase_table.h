#pragma once
// The sixteen game phases: one object of each kind, made once at start-up
// and kept in the phase table for the whole run (the phase stack only holds
// pointers into it), and the notifier that tells interested screens which
// kind of phase is showing.

#include <cstdint>

#include "game/app/game_phase.h"
#include "game/app/loading_phase.h"
#include "game/app/title_phase.h"

constexpr int32_t kGamePhaseCount = phase_id::kCount;

// Kind 0: ends the program after the screen has been released.
class ShutdownPhase : public GamePhase {
 public:
  ShutdownPhase() : GamePhase(phase_id::kShutdown, 0) {}
  void Initialize() override;
  void Update() override;
  int32_t step = 0;
};

// Kind 1: the first phase; hands over to the title.
class BootPhase : public GamePhase {
 public:
  BootPhase() : GamePhase(phase_id::kBoot, 0) {}
  void Initialize() override;
};

// Kind 2: title_phase.h.

// Kind 3: the strategy map's main UI; pushes the command phase and the
// in-game phase in turn, one each time the phase above it is popped.
class StrategyPhase : public GamePhase {
 public:
  StrategyPhase() : GamePhase(phase_id::kStrategy, 0) {}
  void Initialize() override;
  void Enter() override;
  void Update() override;
  void Finalize() override;
  int32_t Serialize(SaveArchive& archive) override;
  // step := 1 and changed := 1, unless the step already is 1.
  virtual void StartCycle();
  int32_t step = 3;
  int32_t savedStep = 3;
  int32_t entered = 0;
  int32_t changed = 0;
};

// Kind 4: command screens while game time stands still.
class CommandPhase : public GamePhase {
 public:
  CommandPhase() : GamePhase(phase_id::kCommand, 0) {}
  void Enter() override;
  void Update() override;
};

// Kind 5: the game clock and the map (in-game phase; its slots and the
// clock tick are in ingame_phase.cpp).
class InGamePhase : public GamePhase {
 public:
  InGamePhase() : GamePhase(phase_id::kInGame, 0) {}
  void Initialize() override;
  void Enter() override;
  void Update() override;
  void Leave() override;
  void Finalize() override {}
  int32_t Serialize(SaveArchive& archive) override;

  // Any hold reason is set.
  static bool IsClockHeld();
  // The hold setters of the table's phase 5; every reason is a flag.
  static void SetPausedByPlayer(int32_t value);
  static void SetSceneHold(int32_t value);
  static void SetCommandHold(int32_t value);
  static void SetCommandHold(int32_t value, int32_t notify);
  static void SetDragHold(int32_t value, int32_t notify);
  // The last hour of a month, before the clock moves.
  void RunMonthEndStep();
  // One clock tick (one hour); the update runs it when the count is due.
  void Tick();

  int32_t pausedByPlayer = 0;
  int32_t sceneHold = 0;
  int32_t exitPending = 0;
  int32_t tickCounter = 0;
  int32_t commandHold = 0;
  int32_t dragHold = 0;
  uint8_t block[32] = {};
};

// The program-wide load flags the tick reads: a saved game was chosen for
// loading; the loader thread runs.
extern int32_t g_loadRequested;
// Set by the loading phase when the loaded game asks the in-game scene to
// resume on the next Enter of phase 5.
extern int32_t g_resumeAfterLoad;

// Kinds 6 and 7: loading_phase.h.

// Kind 8: the officer editor.
class OfficerEditPhase : public GamePhase {
 public:
  OfficerEditPhase() : GamePhase(phase_id::kOfficerEdit, 0) {}
  void Initialize() override;
  void Enter() override;
  void Update() override;
  void Finalize() override;
  // Runs the dialog of an editor step; the step to go back to (1).
  int32_t RunDialogStep(int32_t dialogStep);
  int32_t step = 0;
  int32_t lastMenuChoice = -1;
  void* store = nullptr;
  int32_t changeMarker = 0;
};

// Kinds 9 and 14: one start-menu window run until it answers.
class MenuLoopPhase : public GamePhase {
 public:
  explicit MenuLoopPhase(int32_t number = phase_id::kMenuLoop) : GamePhase(number, 0) {}
  void Initialize() override;
  void Enter() override;
  void Update() override;
  void Finalize() override;
  int32_t step = 0;
};

class MenuWaitPhase : public MenuLoopPhase {
 public:
  MenuWaitPhase() : MenuLoopPhase(phase_id::kMenuWait) {}
  void Update() override;
};

// Kind 10: fade out and return to the title (or only pop itself).
class ReturnToTitlePhase : public GamePhase {
 public:
  ReturnToTitlePhase() : GamePhase(phase_id::kReturnToTitle, 0) {}
  void Initialize() override;
  void Update() override;
  void Finalize() override;
  void SetShortIntro() {
    shortIntro = 1;
    popWhenDone = 0;
  }
  void SetNoIntro() {
    noIntro = 1;
    popWhenDone = 0;
  }
  int32_t step = 0;
  int32_t noIntro = 0;
  int32_t shortIntro = 0;
  int32_t popWhenDone = 0;
  int32_t sceneMade = 0;
};

// Kind 11: the start-up windows before the title menu.
class TitleIntroPhase : public GamePhase {
 public:
  TitleIntroPhase() : GamePhase(phase_id::kTitleIntro, 0) {}
  void Enter() override;
  void Update() override;
  void Finalize() override;
  void OnScreenChanged() override;
  int32_t step = 0;
  int32_t shortIntro = 0;
  int32_t noIntro = 0;
  int32_t sceneShown = 0;
  int32_t restart = 0;
  int32_t keepStep = 0;
};

// Kinds 12 and 13: the ending and its record.
class EndingPhase : public GamePhase {
 public:
  EndingPhase() : GamePhase(phase_id::kEnding, 0) {}
  void Initialize() override;
  void Update() override;
  void Finalize() override;
  int32_t step = 0;
  int32_t waitMs = 200;
  int32_t sceneValue = 4;
};

class EndingRecordPhase : public GamePhase {
 public:
  EndingRecordPhase() : GamePhase(phase_id::kEndingRecord, 0) {}
  void Initialize() override;
  void Update() override;
  void Finalize() override;
  int32_t step = 0;
  uint64_t startTime = 0;
};

// Kind 15: one start-menu dialog over the title scene.
class MenuDialogPhase : public GamePhase {
 public:
  MenuDialogPhase() : GamePhase(phase_id::kMenuDialog, 0) {}
  void Enter() override;
  void Update() override;
  void Leave() override;
  int32_t step = 0;
  int32_t done = 1;
};

// Shows the title scene when the screen root is none or another scene.
void ShowTitleSceneIfMissing();
// The current phase when it is number 15, else null.
GamePhase* GetMenuDialogPhase();
// The global menu-dialog flag (set while phase 15 is current).
int32_t MenuDialogOpen();

// The kind's object with its initial fields; null outside 0..15 or when
// the allocation fails.
GamePhase* CreateGamePhase(int32_t kind);
// Fills the table (once, from InitGamePhases).
void CreateGamePhases();
// The table entry; null when n, taken as unsigned, is above 15.
GamePhase* GetGamePhase(int32_t n);
// Deletes every phase object (program exit).
void DestroyGamePhases();

// The display mode of a phase number: negative 8; 0 and 1: 0; 2: 7; 4: 4 in
// a battle, else 2; 5: 5 in a battle, else 1; others 8.
int32_t GetPhaseDisplayMode(int32_t phaseNumber);

class PhaseDisplayModeNotifier {
 public:
  using Listener = void (*)(int32_t oldMode, int32_t newMode, void* data);
  static constexpr int kMaxListeners = 10;

  static PhaseDisplayModeNotifier& GetInstance();

  // An eleventh listener is dropped.
  void AddListener(Listener callback, void* data);
  // Removes every entry with this data, keeping the order of the rest.
  void RemoveListener(void* data);
  // Calls every listener in order when the modes differ.
  void Notify(int32_t oldMode, int32_t newMode);
  void SetModeForPhase(const GamePhase* phase);
  // 0: the current phase's mode (8 without one); 1 and 47: nothing; other
  // requests: mode 3.
  void SetModeForRequest(int32_t request);
  // Modal windows: the first switches to mode 6, the end of the outermost
  // restores the mode saved then. True when the mode changed.
  bool SetModalMode(bool entering);
  int32_t CurrentMode() const { return mode_; }
  int32_t ListenerCount() const { return count_; }

  // Tests: no listeners, mode 0, no modal depth.
  void ResetForTesting();

 private:
  PhaseDisplayModeNotifier() = default;
  Listener callbacks_[kMaxListeners] = {};
  void* data_[kMaxListeners] = {};
  int32_t count_ = 0;
  int32_t mode_ = 0;
  int32_t modalDepth_ = 0;
  int32_t savedMode_ = 0;
  bool savedTaken_ = false;
};

// In-game updates per clock tick: 6, 4, 2 or 1 for speed 0..3; 200 in a
// battle; never below 1.
int32_t GetClockTickInterval();
// The in-game start delay (states 0..3, 3 at start; below 2 the clock is
// held).
bool IsInGameStartDelayRunning();
void RestartInGameStartDelay(bool enable);
// Advances the delay; called by the in-game phase's update.
void StepInGameStartDelay();
int32_t GetInGameStartDelayState();

// Width 14 per character up to U+007E or in U+FF61..U+FF9F, else 28;
// height 28 when the width is positive; 0, 0 for an empty text.
void MeasureFixedText(int32_t* width, int32_t* height, const char16_t* text);

// A 4,096-byte text buffer with its start and capacity.
struct FixedTextBuffer {
  FixedTextBuffer() : start(data), capacity(4096) { data[0] = 0; }
  char data[4096];
  char* start;
  int32_t capacity;
};
