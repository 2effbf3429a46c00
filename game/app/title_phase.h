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
  // The steps. Start-menu buttons and the title's screens set them by
  // number (SetTitleStep), so the numbers are fixed.
  enum Step : int32_t {
    // Start-up, the title scene and the intro.
    kStartUpLoad = 0,          // start-up load, then kMakeScene
    kStartUpLoadToMenu = 1,    // start-up load, then the menu
    kMakeScene = 2,            // the title scene made, then kOpening
    kRestartOpening = 3,       // the scene's frame counter reset, then kOpening
    kOpening = 4,              // the title opening (StepOpening)
    kStartMenu = 5,            // the start menu (StepStartMenu)
    kNewGame = 6,              // the render layer idle, then kNewGamePath
    kLoadPath = 7,             // the load path (key 7)
    kLoadPanel = 8,            // the scene's load panel
    kNewGamePath = 9,          // the new-game path (key 9)
    kSpecialStart = 10,        // the special-start window and its path (key 10)
    kCloseStartMenu = 11,      // the start menu closed, then next on the path
    kScenarioSelection = 12,
    kCustomStart = 13,
    kClanSelection = 14,
    kLeaderChosen = 15,
    kScenarioOptions = 16,
    kPathPass = 17,            // next on the path
    kStartPanel = 18,          // the scene's start panel (not for a fixed leader)
    kStartNewGame = 19,        // the game start (StartNewGame)
    kGameStarted = 20,         // to the strategy phase (GameStarted)
    kOfficerEditor = 21,
    kOptionWindow = 22,
    kMenuWait = 23,
    kUnusedStep24 = 24,        // does nothing
    kMenuDialog = 25,
    kCloseWindow = 26,
    kContinue = 27,            // continue the latest save (StepContinue)
    kStartMenuWindow = 28,
    kExtras = 29,
    kBeforeNewGameLoad = 30,
    kNewGameLoad = 31,         // the loading phase with the scenario (StepNewGameLoad)
    kAfterNewGameLoad = 32,
    kReplayIntro = 33,
    kAfterPushedPhase = 34,    // back from a pushed phase, then kMenu
    kWaitForScreen = 35,       // does nothing: a screen sets the next step
    kPathNext = 36,            // next on the path (AdvancePath)
    kPathBack = 37,            // back on the path (RetreatPath)
    kMenu = 38,                // back to the start menu
    kStartUpLoadFromBoot = 39, // the second start-up load, then kIntro
    kIntro = 40,               // the intro phase, then kMakeScene
    kStorePage = 41,
    kPath43Window = 42,
    kPath43 = 43,              // the path of key 43
    kClanStart = 44,           // the clan-start window
    kClanSelectionMode2 = 45,
    kClanCustomisation = 46,   // (ClanCustomisation)
    kClanSelectionMode4 = 47,
    kScenarioSetUp = 48,
  };

  TitlePhase() : GamePhase(phase_id::kTitle, 0) {}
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

  int32_t step = kStartUpLoadToMenu;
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
  // Update by step group; each answers whether the step was one of its
  // own.
  bool UpdateStartUp();
  bool UpdateStartMenu();
  bool UpdateSetUpPath();
  bool UpdateGameStart();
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

// The step for a depth of the menu path with this key (a path's key is the
// step that starts it): depth 0: kNewGamePath for key kPath43, else kMenu;
// depth above 10 or negative, or a key without a row: kWaitForScreen.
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
