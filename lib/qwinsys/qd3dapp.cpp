#include "lib/qwinsys/qd3dapp.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "engine/graphics/qvgl_render_system.h"
#include "engine/system/qvgl_system.h"
#include "lib/qwinsys/display_settings.h"
#include "lib/qwinsys/game_services.h"
#include "lib/qwinsys/pad_mode.h"
#include "lib/qwinsys/settings_store.h"
#include "lib/qwinsys/window_procedure.h"
#include "platform/gfx/display.h"
#include "platform/win/dialog.h"
#include "platform/win/message_queue.h"
#include "platform/win/named_mutex.h"
#include "platform/win/process.h"
#include "platform/win/thread.h"

namespace {
std::atomic<uint32_t> g_language_flags{1};
// Set by the application object's constructor once it exists.
std::atomic<qd3dapp*> g_instance{nullptr};
std::atomic<bool> g_quit_requested{false};
std::atomic<bool> g_ending{false};

win::RECT g_savedWindowRect{};
engine::AllocatorInterface* g_uiAllocators[2] = {nullptr, nullptr};

// The input layer takes every window message, except in pad mode.
void DefaultInputFilter(win::HWND, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  if (GetPadModeFlag() != 0) return;
  AppGame().HandleWindowInput(msg, wParam, lParam);
}

constexpr int32_t kLastCursorId = 74355;
}  // namespace

// ---- process-wide ----

int qd3dapp::GetLanguage() {
  uint32_t f = g_language_flags.load();
  if (f & 1) return 0;
  if (f & 2) return 1;
  if (f & 4) return 2;
  if (f & 8) return 3;
  return 0;
}

bool qd3dapp::HasFlag(uint32_t mask) { return (g_language_flags.load() & mask) != 0; }
uint32_t qd3dapp::GetLanguageFlags() { return g_language_flags.load(); }
void qd3dapp::SetLanguageFlags(uint32_t flags) { g_language_flags.store(flags); }

qd3dapp* qd3dapp::GetInstance() { return g_instance.load(); }
bool qd3dapp::IsQuitRequested() { return g_quit_requested.load(); }
void qd3dapp::SetQuitRequested(bool requested) { g_quit_requested.store(requested); }
bool qd3dapp::IsEnding() { return g_ending.load(); }
void qd3dapp::SetEnding(bool ending) { g_ending.store(ending); }

bool qd3dapp::ReadLanguage() {
  uint32_t value = ReadSettingInt(this, "Configs", "LANGUAGE", 0);
  if (value > 3) return false;
  SetLanguageFlags(1u << value);
  return true;
}

// ---- construction ----

qd3dapp::qd3dapp() : dispatch_(&qd3dapp::DefaultDispatcher), inputFilter_(&DefaultInputFilter) {
  // Nothing here needs the platform's component library; its start-up
  // result stays a success.
  comResult_ = 0;
  const DisplaySettings& s = GetDisplaySettings();
  presentRect_[2] = s.windowWidth;
  presentRect_[3] = s.windowHeight;
  g_instance.store(this);
}

qd3dapp::~qd3dapp() {
  // The render system made at boot holds the device, its swap chain and,
  // through the adapter, the factory: all of it goes with the application.
  if (renderSystem_ != nullptr) {
    renderSystem_->ReleaseLocked();
    renderSystem_ = nullptr;
  }
  if (adapter_ != nullptr) {
    adapter_->Release();
    adapter_ = nullptr;
  }
  if (engineReference_ != nullptr) {
    engineReference_->ReleaseLocked();
    engineReference_ = nullptr;
  }
  qd3dapp* self = this;
  g_instance.compare_exchange_strong(self, nullptr);
}

// ---- virtual operations ----

int32_t qd3dapp::InitApp() {
  win::OsVersion v{};
  bool ok = false;
  if (win::GetVersionEx(&v) && v.platformId == win::VER_PLATFORM_WIN32_NT) {
    if (v.major > 6) ok = true;
    else if (v.major == 6) ok = win::VerifyVersionInfo(6, 1, 0);
  }
  if (ok) {
    AppLogOpen();
    AppLogText("qd3dapp::InitApp..ok\n");
    return 1;
  }
  win::MessageBox(window_, AppGame().SystemMessage(0), GetTitle(), win::MB_ICONERROR);
  return 0;
}

void qd3dapp::EndApp() {
  win::CloseNamedMutex(readyMutex_);
  readyMutex_ = nullptr;
  win::CloseNamedMutex(instanceMutex_);
  instanceMutex_ = nullptr;
  AppLogOpen();
  AppLogText("qd3dapp::EndApp..ok\n");
}

win::WPARAM qd3dapp::Run() {
  m_bActiveApp = 1;
  currentMessage_ = win::MSG{};
  currentMessage_.message = win::WM_NULL;
  win::PeekMessage(&currentMessage_, nullptr, 0, 0, win::PM_NOREMOVE);
  while (currentMessage_.message != win::WM_QUIT) Dispatch(&currentMessage_);
  return currentMessage_.wParam;
}

void qd3dapp::Dispatch(const win::MSG* msg) {
  if (dispatch_ == nullptr) {
    dispatch_ = &qd3dapp::DefaultDispatcher;
    return;
  }
  dispatch_(this, msg);
}

int32_t qd3dapp::QueryClose() { return started_ != 0 ? 1 : 0; }

void qd3dapp::UpdateFrameTime() {
  if (!CanUpdateFrame()) return;
  uint32_t now = static_cast<uint32_t>(AppGame().TimeMs());
  uint32_t delta = now - lastFrameTick_;
  uint32_t interval = std::clamp<uint32_t>(delta, 16, 100);
  if (thirtyFrameMode_ != 0) interval = std::clamp<uint32_t>(interval, 32, 100);
  frameInterval_ = interval;
  lastFrameTick_ = now;
}

void qd3dapp::RequestLayoutRefresh() { AppGame().SetRelayoutRequest(1); }

void qd3dapp::OnRestored() {
  if (started_ == 0) return;
  AppGame().ClearKeyboardState();
  RequestLayoutRefresh();
}

void qd3dapp::SetCursor(int32_t id, int32_t x, int32_t y) {
  if (IsQuitRequested() || IsEnding()) return;
  requestedCursorId_ = id;
  currentCursorId_ = id;
  if (id == -4 || id == -3 || id == -2) {
    AppGame().DestroyCursorImage(cursorObject_);
    cursorObject_ = nullptr;
    return;
  }
  AppGame().DestroyCursorImage(cursorObject_);
  cursorObject_ = nullptr;
  if (id > kLastCursorId) return;
  int32_t renderHeight = GetDisplaySettings().renderHeight;
  float scale = renderHeight > 0 ? 1080.0f / static_cast<float>(renderHeight) : 1.0f;
  cursorObject_ = AppGame().CreateCursorImage(id, static_cast<float>(x) * scale, static_cast<float>(y) * scale,
                                    GetUiArenaAllocator(1));
}

void qd3dapp::GetFrameInterval(int32_t* interval, int32_t* second) {
  if (interval != nullptr) *interval = 16;
  if (second != nullptr) *second = 200;
}

void qd3dapp::FadeOutIn(int32_t, float, float) {}
void qd3dapp::FadeToView(const win::RECT*, float, void*, int32_t) {}
void qd3dapp::FadeOut(int32_t, float, int32_t) {}
void qd3dapp::FadeIn(int32_t, float, int32_t) {}
int32_t qd3dapp::FadeWait() { return 0; }
void qd3dapp::SetFadeColors(uint32_t, uint32_t) {}
void qd3dapp::SetFadeCover(int32_t, int32_t) {}

int32_t qd3dapp::ShowMessage(const char16_t* text, uint32_t flags) {
  return win::MessageBox(window_, text != nullptr ? text : u"", GetTitle(), flags);
}

// ---- the message loop ----

void qd3dapp::DefaultDispatcher(qd3dapp* app, const win::MSG*) {
  app->PumpMessages();
  if (app->minimised_ != 0) win::SwitchToThread();
  if (app->currentMessage_.message != win::WM_QUIT) app->IdleFrame();
}

void qd3dapp::CloseTimeDispatcher(qd3dapp* app, const win::MSG*) {
  app->PumpMessages();
  if (app->currentMessage_.message != win::WM_QUIT) AppGame().UpdatePhases();
}

void qd3dapp::PumpMessages() {
  for (;;) {
    if (discardInput_ != 0) {
      static const win::UINT kRanges[3][2] = {{win::WM_COMMAND, win::WM_SYSCOMMAND},
                                              {win::WM_MOUSEMOVE, win::WM_XBUTTONDBLCLK},
                                              {win::WM_KEYDOWN, win::WM_UNICHAR}};
      win::MSG dropped;
      for (auto& r : kRanges) {
        while (window_ != nullptr && win::PeekMessage(&dropped, window_, r[0], r[1], win::PM_REMOVE)) {
        }
      }
      AppGame().ClearKeyboardState();
      discardInput_ = 0;
    }
    bool found = win::PeekMessage(&currentMessage_, nullptr, 0, 0, win::PM_REMOVE);
    if (found) {
      bool altAlone = currentMessage_.message == win::WM_SYSKEYDOWN &&
                      currentMessage_.wParam == static_cast<win::WPARAM>(win::VK_MENU);
      if (!altAlone) {
        if (currentMessage_.message == win::WM_CLOSE) SetCloseSeen(true);
        win::TranslateMessage(&currentMessage_);
        win::DispatchMessage(&currentMessage_);
      }
    }
    if (!found || currentMessage_.message == win::WM_QUIT) break;
    if (started_ != 0 && m_bActiveApp == 0 && minimised_ != 0) break;
  }
}

void qd3dapp::SetDispatchCallback(DispatchCallback callback) {
  if (callback == nullptr || dispatch_ == &qd3dapp::CloseTimeDispatcher) return;
  dispatch_ = callback;
}

bool qd3dapp::IsStepFrame() const { return !(thirtyFrameMode_ != 0 && oddFrame_ == 0); }

bool qd3dapp::CanUpdateFrame() const {
  if (minimised_ != 0) return false;
  if (thirtyFrameMode_ != 0 && oddFrame_ == 0) return false;
  return true;
}

void qd3dapp::SetPresentRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  presentRect_[0] = x;
  presentRect_[1] = y;
  presentRect_[2] = width;
  presentRect_[3] = height;
}

// ---- the keyboard-hook library ----

void qd3dapp::LoadHookLibrary() {
  if (hookModule_ != nullptr || hookLoadTried_) return;
  hookLoadTried_ = true;
  std::string path;
  AppGame().ModuleDirectory(path);
  path += "qvwinhook.dll";
  AppLogOpen();
  AppLogText("\n");
  AppLogText("load qvwinhook.dll\n");
  hookModule_ = win::LoadLibrary(path);
  if (hookModule_ == nullptr) {
    std::string text = win::ErrorMessageText(win::GetLastError());
    text += "\n";
    AppLogText(text.c_str());
  }
}

void qd3dapp::CallHookKeys(bool) {
  // "HookKeys" and "UnhookKeys" are looked up at each use; without the
  // library nothing is hooked.
  if (hookModule_ == nullptr) return;
}

// ---- process-wide helpers ----

win::RECT GetSavedWindowRect() { return g_savedWindowRect; }
void SetSavedWindowRect(const win::RECT& rect) { g_savedWindowRect = rect; }
void SetSavedWindowRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  g_savedWindowRect = win::RECT{left, top, right, bottom};
}

void SelectArenaAllocators(engine::AllocatorInterface* first, engine::AllocatorInterface* second) {
  g_uiAllocators[0] = first;
  g_uiAllocators[1] = second;
}

void ClearArenaAllocators() {
  g_uiAllocators[0] = nullptr;
  g_uiAllocators[1] = nullptr;
}

engine::AllocatorInterface* GetUiArenaAllocator(int32_t which) {
  return (which == 0 || which == 1) ? g_uiAllocators[which] : nullptr;
}

bool CreateEngineSystem(void* block, uint64_t size) {
  engine::QvglSystemParams params{engine::kGameFsConfig, nullptr};
  engine::QvglSystem::Create(block, size, &params);
  return true;
}

int32_t InitFader() { return AppGame().RegisterFader(); }
