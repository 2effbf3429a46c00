#pragma once
// Phase 2, the title: a numbered step machine that keeps the title scene on
// screen, runs the start menu, walks the new-game set-up along a menu path
// and starts or continues a game.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/app/game_phase.h"

class bushou;
class daimyou;

// What the player chose on the new-game path.
struct NewGameSelection {
  int32_t scenario = -1;
  int32_t secondSlot = -1;
  std::string scenarioName;
  daimyou* clan = nullptr;
  bushou* leader = nullptr;
  int32_t editCount = 0;
  std::map<int32_t, int32_t> options;
};

// One scenario offered by the scenario selection: its number, its kind (3:
// a fixed leader) and the value the set-up reads.
struct TitleScenarioHeader {
  int32_t number = 0;
  int32_t kind = 0;
  int32_t value = 0;
};

class TitlePhase : public GamePhase {
 public:
  TitlePhase() : GamePhase(2, 0) {}
  void Initialize() override;
  void Enter() override;
  void Update() override;
  void Leave() override;
  void Finalize() override;
  void OnScreenChanged() override;

  // step := n; start-menu refresh on 5; camera; menu focus flag on 9.
  void SetTitleStep(int32_t n);
  // step := n and the camera placed for it.
  void SetStepWithCamera(int32_t n);
  void PlaceTitleCamera();
  NewGameSelection& GetNewGameSelection() { return selection; }
  const TitleScenarioHeader* FindScenarioHeader(int32_t scenario) const;
  bool IsScenarioListed() const;
  int32_t GetScenarioHeaderValue(int32_t scenario) const;
  void BuildScenarioList();
  // The new-game set-up (new_game_setup.cpp).
  int32_t CountEditOfficers();
  void ResetNewGameSelection();
  void ApplyScenarioOptions();
  void ApplyScenarioSetup();
  void StartNewGame();
  // Step 19's frame waits (2, 2 and 4 frames around the start panel);
  // false once the start may run.
  bool StartGameWaits();
  // The game start proper: the world prepared on a task thread.
  void RunGameStart();
  void GameStarted();
  void ClanCustomisation();

  int32_t step = 1;
  int32_t pathKey = -1;
  int32_t pendingStep = -1;
  int32_t pathDepth = -1;
  NewGameSelection selection;
  int32_t sceneRequested = 0;
  std::vector<TitleScenarioHeader> scenarioList;
  const void* focusObject = nullptr;
  int32_t specialStartValue = -1;
  // How the title was reached again (1 short intro, 2 no intro).
  int32_t returnKind = 0;
  int32_t startUpLoadValue = 0;
  int32_t cameraReset = 0;

 private:
  void StepStartUpLoad(int32_t startUpSecond);
  void StepOpening();
  void StepStartMenu();
  void StepContinue();
  void StepNewGameLoad();
  void AdvancePath();
  void RetreatPath();
  void Menu();
  bool Wait() const { return sceneRequested != 0; }
  void ShowTitleScene();
};

// The step for a depth of the menu path with this key: depth 0: 9 for key
// 43, else 38; depth above 10 or negative: 35; a key without a row: 35.
int32_t NextTitleStep(int32_t key, int32_t depth);
// The loading phase's slot for a save: autosave slot n is 255 + n.
int32_t SaveLoadSlot(int32_t slot, bool autosave);

// The title unit's globals.
extern int32_t g_specialStartRequest;
extern int32_t g_specialStartFlag;
extern int32_t g_titleCameraTarget;
extern int32_t g_mapReady;
// The preparation task thread's stack.
constexpr uint64_t kPrepareStackBytes = 64 * 1024;
// The three start-game wait counters (2, 2 and 4 frames).
extern int32_t g_startWait[3];
