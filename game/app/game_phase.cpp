#include "game/app/game_phase.h"

#include "game/app/game_phase_table.h"
#include "game/app/ui_image_cache.h"
#include "game/base/save_archive.h"
#include "game/data/database/world_database.h"
#include "game/data/records/play_data.h"
#include "game/render/draw_thread.h"
#include "game/screens/main_ui.h"
#include "game/ui/widget.h"

namespace {
// Type ids of the scenes the manager looks at.
constexpr int32_t kInGameSceneType = 475;
constexpr int32_t kCommandSceneType = 238;
constexpr int32_t kTitleSceneType = 487;
constexpr int32_t kMaxStoredPhases = 16;
}  // namespace

// ---- GamePhase ----

GamePhase::GamePhase(int32_t number, int32_t owned) : number_(number), owned_(owned) {}
GamePhase::~GamePhase() = default;

void GamePhase::Initialize() { updateCount_ = 0; }
void GamePhase::Enter() {}
void GamePhase::Update() {}
void GamePhase::Leave() {}
void GamePhase::Finalize() {
  updateCount_ = 0;
  restored_ = 0;
}
void GamePhase::OnScreenChanged() {}

int32_t GamePhase::Serialize(SaveArchive& archive) {
  // The stored number must name this object: a different one is a damaged
  // archive and must not renumber the phase.
  int32_t number = number_;
  archive.Serialize(&number, 4);
  if (number != number_) archive.AddError();
  archive.Serialize(&updateCount_, 4);
  archive.Serialize(&owned_, 4);
  if (!archive.IsReading()) return 0;
  restored_ = 1;
  return 1;
}

// ---- GamePhaseManager ----

GamePhaseManager& GamePhaseManager::GetInstance() {
  static GamePhaseManager manager;
  return manager;
}

GamePhase* GamePhaseManager::FindPhase(int32_t number) const {
  auto it = byNumber_.find(number);
  return it == byNumber_.end() ? nullptr : it->second;
}

GamePhase* GamePhaseManager::PeekRequest(int32_t kind, int32_t number) const {
  if (shutdown_ != nullptr) return kind == kChange && number == shutdown_->Number() ? shutdown_ : nullptr;
  if (requests_.empty()) return nullptr;
  auto it = requests_.find(current_);
  if (it == requests_.end() || it->second.empty()) return nullptr;
  const Request& r = it->second.front();
  if (r.kind != kind || r.phase == nullptr || r.phase->Number() != number) return nullptr;
  return r.phase;
}

void GamePhaseManager::Append(int32_t kind, GamePhase* phase) {
  auto it = requests_.find(current_);
  if (it != requests_.end()) {
    it->second.push_back(Request{kind, phase});
    return;
  }
  // Keyed by the phase on top of the stack; during a push that phase is not
  // current yet. A list already kept under it takes the request as well.
  GamePhase* top = stack_.empty() ? nullptr : stack_.front();
  requests_[top].push_back(Request{kind, phase});
}

void GamePhaseManager::RequestPush(GamePhase* phase) { Append(kPush, phase); }

int32_t GamePhaseManager::RequestPop() {
  bool existed = requests_.count(current_) != 0;
  GamePhase* top = stack_.empty() ? nullptr : stack_.front();
  Append(kPop, top);
  if (!existed) return 0;
  return static_cast<int32_t>(requests_[current_].size());
}

void GamePhaseManager::RequestChange(GamePhase* phase) {
  if (phase != nullptr && phase->Number() == kShutdownPhase) {
    shutdown_ = phase;
    return;
  }
  Append(kChange, phase);
}

void GamePhaseManager::RequestScreenRoot(widget* root) {
  if (root == GetActiveTopWindow()) return;
  requestedRoot_ = root;
  if (root != nullptr && (root->IsA(kInGameSceneType) || root->IsA(kCommandSceneType))) {
    CWorldDatabase* world = GetWorldDatabase();
    play_data* data = world != nullptr ? world->play_data : nullptr;
    if (data != nullptr && data->CommandScreenFlagsClear()) data->commandScreenFlags[0] = 1;
  }
  CMainUI::CloseRingMenus(CMainUI::GetInstance());
}

void GamePhaseManager::Update() {
  CDrawThread& draw = CDrawThread::GetInstance();
  if (draw.HasThread() && draw.IsFrameTaken() == 0) return;
  CDrawThread::BeginTiming(0);
  if (updating_ == 0) {
    updating_ = 1;
    if (!IsModalWindowOpen()) {
      ApplyScreenRoot();
      if (current_ != nullptr) {
        current_->Update();
        current_->updateCount_++;
      }
      auto it = requests_.find(current_);
      bool take = false;
      Request r{0, nullptr};
      if (shutdown_ != nullptr) {
        // The game ends: nothing else asked for still matters.
        r = Request{kChange, shutdown_};
        shutdown_ = nullptr;
        requests_.clear();
        take = true;
      } else if (it != requests_.end() && !it->second.empty()) {
        r = it->second.front();
        it->second.pop_front();
        if (r.kind == kChange) it->second.clear();
        if (it->second.empty()) requests_.erase(it);
        take = true;
      }
      if (take) {
        switch (r.kind) {
          case kPush: Push(r.phase); break;
          case kPop: Pop(r.phase, false); break;
          case kChange:
            PopAll();
            Push(r.phase);
            break;
          default: break;
        }
      }
      ApplyScreenRoot();
    }
    updating_ = 0;
  }
  RunWidgetTimers();
  CDrawThread::EndTiming(0);
}

void GamePhaseManager::Push(GamePhase* phase) {
  if (phase == nullptr || byNumber_.count(phase->Number()) != 0) return;
  stack_.push_front(phase);
  byNumber_[phase->Number()] = phase;
  phase->Initialize();
  if (current_ != nullptr) current_->Leave();
  current_ = phase;
  phase->Enter();
}

void GamePhaseManager::Pop(GamePhase* phase, bool keepCovered) {
  if (phase == nullptr || stack_.empty() || stack_.front() != phase) return;
  stack_.pop_front();
  GamePhase* next = stack_.empty() ? nullptr : stack_.front();
  byNumber_.erase(phase->Number());
  phase->Leave();
  phase->Finalize();
  if (phase->Owned() != 0) delete phase;
  current_ = next;
  if (!keepCovered && next != nullptr) next->Enter();
}

void GamePhaseManager::PopAll() {
  if (current_ == nullptr) return;
  current_->Leave();
  while (current_ != nullptr) {
    GamePhase* phase = current_;
    stack_.pop_front();
    byNumber_.erase(phase->Number());
    phase->Leave();
    phase->Finalize();
    if (phase->Owned() != 0) delete phase;
    current_ = stack_.empty() ? nullptr : stack_.front();
  }
}

void GamePhaseManager::ApplyScreenRoot() {
  widget* old = GetScreenRoot();
  if (requestedRoot_ == old) return;
  CDrawThread::GetInstance().WaitIdle();
  bool wasTitle = old != nullptr && old->IsA(kTitleSceneType);
  SetScreenRootWidget(requestedRoot_);
  if (old != nullptr) {
    if ((old->Flags() & widget::kClosing) == 0) old->Close();
    delete old;
  }
  if (wasTitle) UiImageCache::FlushAll();
  if (current_ != nullptr) {
    current_->OnScreenChanged();
    PhaseDisplayModeNotifier::GetInstance().SetModeForPhase(current_);
  }
  screenRootChanged_ = 1;
}

bool GamePhaseManager::Serialize(SaveArchive& archive) {
  int32_t count = static_cast<int32_t>(stack_.size());
  archive.Serialize(&count, 4);
  if (archive.IsReading()) {
    if (count < 0 || count > kMaxStoredPhases) {
      archive.AddError();
      return false;
    }
    for (int32_t i = 0; i < count && archive.ErrorCount() == 0; ++i) {
      int32_t number = -1;
      archive.Serialize(&number, 4);
      GamePhase* phase = GetGamePhase(number);
      if (phase == nullptr) {
        // No phase object has that number: a damaged archive.
        archive.AddError();
        break;
      }
      phase->Serialize(archive);
    }
  } else {
    for (GamePhase* phase : stack_) {
      int32_t number = phase->Number();
      archive.Serialize(&number, 4);
      phase->Serialize(archive);
    }
  }
  return archive.ErrorCount() == 0;
}

void GamePhaseManager::ResetForTesting() {
  stack_.clear();
  byNumber_.clear();
  current_ = nullptr;
  requestedRoot_ = nullptr;
  requests_.clear();
  shutdown_ = nullptr;
  updating_ = 0;
  screenRootChanged_ = 0;
}

// ---- requests ----

GamePhase* GoToPhase(int32_t number) {
  GamePhase* phase = GetGamePhase(number);
  if (phase != nullptr) GamePhaseManager::GetInstance().RequestPush(phase);
  return phase;
}

GamePhase* ChangePhase(int32_t number) {
  GamePhase* phase = GetGamePhase(number);
  GamePhaseManager::GetInstance().RequestChange(phase);
  return phase;
}

void PopPhase() { GamePhaseManager::GetInstance().RequestPop(); }

bool IsPhaseOnStack(int32_t number) { return GamePhaseManager::GetInstance().FindPhase(number) != nullptr; }

void InitGamePhases() {
  CreateGamePhases();
  InitWindowLists();
  InitFocusList();
}
