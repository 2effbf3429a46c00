#include "game/app/game_phase_table.h"

#include <new>

#include "game/app/game_sound.h"
#include "game/base/game_timing.h"
#include "game/base/save_archive.h"
#include "game/battle/battle_scene.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_view.h"
#include "game/data/records/play_data.h"
#include "game/render/fader.h"
#include "game/render/render_pipeline.h"
#include "game/screens/battle_hud.h"
#include "game/screens/main_ui.h"
#include "game/screens/map_hud.h"
#include "game/screens/scenes.h"
#include "game/system/system_start_steps.h"
#include "game/ui/common_parts.h"
#include "game/ui/dialog_windows.h"
#include "game/ui/ui_input.h"
#include "game/ui/widget.h"
#include "lib/qwinsys/qd3dapp.h"
#include "platform/core/not_built_yet.h"
#include "platform/win/window.h"

namespace {

GamePhase* g_table[kGamePhaseCount] = {};

constexpr int32_t kCommandSceneType = 238;

void SetAppCursor(int32_t id) {
  if (qd3dapp* app = qd3dapp::GetInstance()) app->SetCursor(id, 0, 0);
}

bool AppWindowMinimised() {
  qd3dapp* app = qd3dapp::GetInstance();
  return app != nullptr && app->GetWindow() != nullptr && win::IsIconic(app->GetWindow());
}

void RequestRoot(widget* root) { GamePhaseManager::GetInstance().RequestScreenRoot(root); }

}  // namespace

// ---- kind 0 ----

void ShutdownPhase::Initialize() {
  step = 0;
  ClearHighlightSelections();
  if (AppWindowMinimised()) {
    DisableMapMusic();
    FadeOutMusic(500);
    StopAllSounds();
    ReleaseWorldView(0);
  } else if (auto* fade = static_cast<ReturnToTitlePhase*>(GoToPhase(phase_id::kReturnToTitle))) {
    fade->noIntro = 0;
    fade->popWhenDone = 1;
  }
  GamePhase::Initialize();
}

void ShutdownPhase::Update() {
  if (step == 0) {
    step = 1;
    return;
  }
  if (step != 1) return;
  if (GetScreenRoot() != nullptr) {
    SetAppCursor(-3);
    step = 0;
    RequestRoot(nullptr);
    return;
  }
  DisableMapMusic();
  FadeOutMusic(0);
  StopAllSounds();
  qd3dapp* app = qd3dapp::GetInstance();
  if (app != nullptr && app->GetWindow() != nullptr) {
    win::HWND window = app->GetWindow();
    win::DestroyMenu(win::GetMenu(window));
    win::DestroyWindow(window);
  }
}

// ---- kind 1 ----

void BootPhase::Initialize() {
  GamePhase* next = ChangePhase(phase_id::kTitle);
  if (next != nullptr && next->Number() == phase_id::kTitle) static_cast<TitlePhase*>(next)->SetStepWithCamera(TitlePhase::kStartUpLoadFromBoot);
  SetAppCursor(-1);
  GamePhase::Initialize();
}

// ---- kind 2: title_phase.cpp ----

// ---- kind 3 ----

void StrategyPhase::Initialize() {
  CMainUI::Build(CMainUI::GetInstance());
  ClearWorldViewLists();
  GamePhase::Initialize();
  RequestRoot(CreateStrategyMainScene(1));
  SetLoadingMusic(1);
  EnableMapMusic();
  CreateSceneDrawManager();
}

void StrategyPhase::Enter() {
  if (entered == 0) return;
  int32_t next = step + 1 < 3 ? step + 1 : 1;
  if (next != step) changed = 1;
  step = next;
}

void StrategyPhase::Update() {
  qd3dapp* app = qd3dapp::GetInstance();
  if (entered != 0 && app != nullptr && GetAppFader().covered != 0) app->FadeIn(34, 1.2f, 1);
  entered = 1;
  switch (step) {
    case 0: StartCycle(); break;
    case 1: GoToPhase(phase_id::kCommand); break;
    case 2: GoToPhase(phase_id::kInGame); break;
    default: break;
  }
}

void StrategyPhase::StartCycle() {
  if (step == 1) return;
  step = 1;
  changed = 1;
}

void StrategyPhase::Finalize() {
  entered = 0;
  GamePhase::Finalize();
  DeleteSceneDrawManager();
  ClearHudMarkers();
  BattleHudStatic::Reset();
  ResetFieldPartStatic();
  ResetBattleEffectStatics();
  SetFocusWidget(nullptr, 0);
  CMainUI::CloseMenus(CMainUI::GetInstance());
  RequestRoot(nullptr);
}

int32_t StrategyPhase::Serialize(SaveArchive& archive) {
  archive.Serialize(&step, 4);
  if (archive.IsReading()) {
    savedStep = step;
    changed = 0;
  }
  return archive.ErrorCount() == 0 ? 1 : 0;
}

// ---- kind 4 ----

void CommandPhase::Enter() {
  widget* root = GetScreenRoot();
  if (root != nullptr && root->IsA(kCommandSceneType)) return;
  RequestRoot(CreateCommandScene());
}

void CommandPhase::Update() {
  StepDeferredActions();
  CBtlSceneManager::Step(1);
}

// ---- kind 5: ingame_phase.cpp ----

// ---- kinds 6 and 7: loading_phase.cpp ----

// ---- kinds 8 to 15 ----

void ReturnToTitlePhase::Initialize() {
  sceneMade = 1;
  RequestRoot(CreateReturnToTitleScene());
  GamePhase::Initialize();
}

void ReturnToTitlePhase::Update() {
  if (step == 0) {
    step = 1;
    DisableMapMusic();
    FadeOutMusic(500);
    StopAllSounds();
    ReleaseWorldView(0);
    return;
  }
  if (step != 1 || sceneMade == 0) return;
  int32_t kind = shortIntro != 0 ? 1 : (noIntro != 0 ? 2 : 0);
  if (kind != 0) {
    if (GamePhase* title = ChangePhase(phase_id::kTitle)) {
      auto* t = static_cast<TitlePhase*>(title);
      t->SetStepWithCamera(TitlePhase::kStartUpLoadFromBoot);
      t->returnKind = kind;
    }
  }
  if (popWhenDone != 0) PopPhase();
}

void ReturnToTitlePhase::Finalize() {
  step = 0;
  shortIntro = 0;
  popWhenDone = 0;
  GamePhase::Finalize();
}

// Kinds 8, 9, 11 to 15: title_side_phases.cpp.

// ---- the table ----

GamePhase* CreateGamePhase(int32_t kind) {
  switch (kind) {
    case phase_id::kShutdown: return new (std::nothrow) ShutdownPhase;
    case phase_id::kBoot: return new (std::nothrow) BootPhase;
    case phase_id::kTitle: return new (std::nothrow) TitlePhase;
    case phase_id::kStrategy: return new (std::nothrow) StrategyPhase;
    case phase_id::kCommand: return new (std::nothrow) CommandPhase;
    case phase_id::kInGame: return new (std::nothrow) InGamePhase;
    case phase_id::kLoading: return new (std::nothrow) LoadingPhase;
    case phase_id::kSaving: return new (std::nothrow) SavingPhase;
    case phase_id::kOfficerEdit: return new (std::nothrow) OfficerEditPhase;
    case phase_id::kMenuLoop: return new (std::nothrow) MenuLoopPhase;
    case phase_id::kReturnToTitle: return new (std::nothrow) ReturnToTitlePhase;
    case phase_id::kTitleIntro: return new (std::nothrow) TitleIntroPhase;
    case phase_id::kEnding: return new (std::nothrow) EndingPhase;
    case phase_id::kEndingRecord: return new (std::nothrow) EndingRecordPhase;
    case phase_id::kMenuWait: return new (std::nothrow) MenuWaitPhase;
    case phase_id::kMenuDialog: return new (std::nothrow) MenuDialogPhase;
    default: return nullptr;
  }
}

void CreateGamePhases() {
  for (int32_t n = 0; n < kGamePhaseCount; ++n) {
    if (g_table[n] == nullptr) g_table[n] = CreateGamePhase(n);
  }
}

GamePhase* GetGamePhase(int32_t n) {
  if (static_cast<uint32_t>(n) >= static_cast<uint32_t>(kGamePhaseCount)) return nullptr;
  return g_table[n];
}

void DestroyGamePhases() {
  for (GamePhase*& p : g_table) {
    delete p;
    p = nullptr;
  }
}

// ---- display modes ----

int32_t GetPhaseDisplayMode(int32_t n) {
  if (n < 0) return 8;
  switch (n) {
    case phase_id::kShutdown:
    case phase_id::kBoot: return 0;
    case phase_id::kTitle: return 7;
    case phase_id::kCommand: return IsBattleModeActive() ? 4 : 2;
    case phase_id::kInGame: return IsBattleModeActive() ? 5 : 1;
    default: return 8;
  }
}

PhaseDisplayModeNotifier& PhaseDisplayModeNotifier::GetInstance() {
  static PhaseDisplayModeNotifier notifier;
  return notifier;
}

void PhaseDisplayModeNotifier::AddListener(Listener callback, void* data) {
  if (count_ >= kMaxListeners) return;
  callbacks_[count_] = callback;
  data_[count_] = data;
  ++count_;
}

void PhaseDisplayModeNotifier::RemoveListener(void* data) {
  int32_t kept = 0;
  for (int32_t i = 0; i < count_; ++i) {
    if (data_[i] == data) continue;
    callbacks_[kept] = callbacks_[i];
    data_[kept] = data_[i];
    ++kept;
  }
  for (int32_t i = kept; i < count_; ++i) {
    callbacks_[i] = nullptr;
    data_[i] = nullptr;
  }
  count_ = kept;
}

void PhaseDisplayModeNotifier::Notify(int32_t oldMode, int32_t newMode) {
  if (oldMode == newMode) return;
  for (int32_t i = 0; i < count_; ++i) {
    if (callbacks_[i] != nullptr) callbacks_[i](oldMode, newMode, data_[i]);
  }
}

void PhaseDisplayModeNotifier::SetModeForPhase(const GamePhase* phase) {
  int32_t next = GetPhaseDisplayMode(phase != nullptr ? phase->Number() : -1);
  if (next == mode_) return;
  Notify(mode_, next);
  mode_ = next;
}

void PhaseDisplayModeNotifier::SetModeForRequest(int32_t request) {
  int32_t next;
  if (request == 0) {
    GamePhase* current = GamePhaseManager::GetInstance().GetCurrentPhase();
    next = current != nullptr ? GetPhaseDisplayMode(current->Number()) : 8;
  } else if (request == 1 || request == 47) {
    return;
  } else {
    next = 3;
  }
  Notify(mode_, next);
  mode_ = next;
}

bool PhaseDisplayModeNotifier::SetModalMode(bool entering) {
  if (!savedTaken_) {
    savedTaken_ = true;
    savedMode_ = mode_;
  }
  modalDepth_ += entering ? 1 : -1;
  if (modalDepth_ < 0) modalDepth_ = 0;
  if ((modalDepth_ == 0 && mode_ != 6) || (modalDepth_ > 0 && mode_ == 6)) return false;
  if (entering) {
    savedMode_ = mode_;
    Notify(mode_, 6);
    mode_ = 6;
  } else {
    Notify(mode_, savedMode_);
    mode_ = savedMode_;
  }
  return true;
}

void PhaseDisplayModeNotifier::ResetForTesting() {
  *this = PhaseDisplayModeNotifier();
}

// ---- clock helpers ----

int32_t GetClockTickInterval() {
  static const int32_t kBySpeed[4] = {6, 4, 2, 1};
  if (IsBattleModeActive()) return 200;
  int32_t speed = GetTimeSpeedSetting();
  if (speed < 0) speed = 0;
  if (speed > 3) speed = 3;
  return kBySpeed[speed];
}

namespace {
int32_t g_delayState = 3;
uint64_t g_delayGivenStart = 0;
int32_t g_delayHasStart = 0;
uint64_t g_delayStart = 0;
}  // namespace

bool IsInGameStartDelayRunning() { return g_delayState < 2; }
int32_t GetInGameStartDelayState() { return g_delayState; }

void RestartInGameStartDelay(bool enable) {
  CWorldDatabase* world = GetWorldDatabase();
  play_data* data = world != nullptr ? world->play_data : nullptr;
  if (!enable || IsBattleModeSet() || (data != nullptr && data->GetBlockFlag() != 0)) {
    g_delayState = 3;
    return;
  }
  g_delayGivenStart = GetTimeMs();
  g_delayHasStart = 1;
  g_delayState = 0;
}

void StepInGameStartDelay() {
  if (g_delayState == 0) {
    g_delayStart = g_delayHasStart != 0 ? g_delayGivenStart : GetTimeMs();
    g_delayHasStart = 0;
    g_delayState = 1;
  } else if (g_delayState == 1 && GetTimeMs() - g_delayStart > 500) {
    g_delayState = 2;
    PlaySound(234);
  }
}

void MeasureFixedText(int32_t* width, int32_t* height, const char16_t* text) {
  int32_t w = 0;
  for (const char16_t* p = text; p != nullptr && *p != 0; ++p) {
    char16_t c = *p;
    w += (c <= 0x7E || (c >= 0xFF61 && c <= 0xFF9F)) ? 14 : 28;
  }
  *width = w;
  *height = w > 0 ? 28 : 0;
}
