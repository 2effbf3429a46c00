#pragma once
// Phase 6 loads the world on a loader thread while the main thread keeps
// drawing; phase 7 is its twin that writes a save on a saver thread; the
// loading bar shows the start-up load's progress.

#include <cstdint>
#include <string>

#include "game/app/game_phase.h"

class widget;

class LoadingPhase : public GamePhase {
 public:
  LoadingPhase() : GamePhase(phase_id::kLoading, 0) {}
  ~LoadingPhase() override;
  void Initialize() override {}
  void Enter() override;
  void Update() override;
  // The resume work of step 4; false: not yet, again next frame.
  bool ResumeAfterLoad();

  int32_t step = 0;
  int32_t slot = -1;
  int32_t result = 0;
  int32_t newGame = 0;
  int32_t startUp = 0;
  int32_t secondStartUp = 0;
  int32_t startUpValue = 0;
  std::string fileName;
  uint64_t startTime = 0;
};

class SavingPhase : public GamePhase {
 public:
  SavingPhase() : GamePhase(phase_id::kSaving, 0) {}
  void Initialize() override {}
  void Enter() override;
  void Update() override;
  int32_t Serialize(SaveArchive& archive) override;

  std::u16string message;
  std::string fileName;
  int32_t step = 0;
  int32_t slot = -1;
  int32_t value = 0;
  int32_t last = 0;
};

class LoadingBar {
 public:
  // Moves the shown value towards the target by the pace.
  void Step(int32_t nowMs);
  void PostUpdate();
  void Draw();
  void SetHidden(bool hidden);

  widget* gauge = nullptr;
  widget* animation = nullptr;
  int32_t target = 0;
  int32_t shown = 0;
  int32_t base = 0;
  int32_t stepTime = 0;
  int32_t created = 0;
  int32_t frozen = 0;
};

// The loading bar or null.
LoadingBar* GetLoadingBar();
// Creates the bar's widgets (when it has no user) and adds a user.
void AcquireLoadingBar();
// One user less; the last one closes and deletes the widgets.
void ReleaseLoadingBar();
int32_t LoadingBarUsers();

// True while the loader thread's body runs (its loading flag).
bool IsLoadingInProgress();
// True when the calling thread is the running loader thread.
bool IsLoaderThread();
// Closes the loader thread when it holds a thread that is no longer running
// and whose exit code can be read.
void ReapLoaderThread();

// The least time the loading scene stays (except for a new game).
constexpr uint64_t kLeastLoadingSceneMs = 3000;

namespace testing_loading {
// Makes the next loader thread fail to be created.
void FailNextThreadStart(bool fail);
// Replaces the loader body's reads (null restores them): the scenario read
// of a new game / start-up, the save read.
void SetLoaders(int32_t (*scenario)(int32_t slot), int32_t (*save)(int32_t slot, const char* name));
}  // namespace testing_loading
