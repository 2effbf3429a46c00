#pragma once
// The engine's application base: one object per process that owns the main
// window, the message loop, the per-frame time step, the display-mode and
// device hooks, the screen fader and the game sound manager. The game's
// application class derives from it and overrides part of its virtual
// operations. The language flags are process-wide and readable before the
// object exists.

#include <cstdint>

#include "platform/win/messages.h"
#include "platform/win/window.h"

namespace engine {
class AllocatorInterface;
class QvglRenderSystem;
class QvglObject;
}  // namespace engine
namespace gfx {
class Adapter;
struct Monitor;
}  // namespace gfx
namespace win {
struct NamedMutex;
}
class HudLayoutCache;
struct FrameLimiter;
class GameSoundManager;
class widget;

class qd3dapp {
 public:
  using DispatchCallback = void (*)(qd3dapp* app, const win::MSG* msg);
  using InputFilter = void (*)(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

  qd3dapp();
  virtual ~qd3dapp();
  qd3dapp(const qd3dapp&) = delete;
  qd3dapp& operator=(const qd3dapp&) = delete;

  // ---- process-wide ----

  // 0 Japanese (also when no language bit is set), 1 traditional Chinese,
  // 2 simplified Chinese, 3 English.
  static int GetLanguage();
  // True when the mask shares a bit with the language flags (1: Japanese,
  // 7: any of the three East-Asian languages).
  static bool HasFlag(uint32_t mask);
  static uint32_t GetLanguageFlags();
  static void SetLanguageFlags(uint32_t flags);

  // The one application object, or null before it is constructed.
  static qd3dapp* GetInstance();

  // The process-wide quit request: set when a close of the main window is
  // accepted; the background loops and the quit wait read it.
  static bool IsQuitRequested();
  static void SetQuitRequested(bool requested);
  // The second quit flag: the application is ending (its window is gone).
  static bool IsEnding();
  static void SetEnding(bool ending);

  // Reads "LANGUAGE" under the settings section "Configs"; a value above 3
  // leaves the flags and returns false.
  bool ReadLanguage();

  // ---- virtual operations, in slot order ----

  virtual int32_t InitApp();
  virtual void EndApp();
  virtual int32_t InitDevice();
  virtual int32_t ApplyDisplayMode();
  virtual win::WPARAM Run();
  virtual void Dispatch(const win::MSG* msg);
  virtual int32_t QueryClose();
  virtual int32_t FrameStep() = 0;
  virtual int32_t Render() = 0;
  virtual void UpdateFrameTime();
  virtual void RequestLayoutRefresh();
  virtual void OnRestored();
  virtual int32_t WriteSystemInfoLog(const char* commandLine);
  virtual int32_t QueryFeatureA() { return 1; }
  virtual int32_t QueryFeatureB() { return 1; }
  virtual int32_t GetCursor() { return currentCursorId_; }
  virtual void SetCursor(int32_t id, int32_t x, int32_t y);
  virtual bool IsCursorHidden() { return currentCursorId_ == -3 || currentCursorId_ == -2; }
  virtual void LogDllVersions();
  virtual const char* GetMakerFolderName();
  virtual const char* GetProductName();
  virtual const char* GetProductName2();
  virtual const char* GetProductName3();
  virtual const char16_t* GetWindowClassName();
  virtual const char* GetMutexName();
  virtual const char16_t* GetTitle();
  virtual const char* GetConfigKeyName();
  virtual int32_t ShowMessage(const char16_t* text, uint32_t flags);
  virtual void IdleFrame() = 0;
  virtual void UpdateSound() {}

  // The twenty window-message handlers.
  virtual win::LRESULT OnKeyDown(win::HWND hwnd, win::WPARAM key, int32_t repeat, int32_t x, int32_t y);
  virtual win::LRESULT OnActivateApp(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam);
  virtual win::LRESULT OnActivate(win::HWND hwnd, int32_t state, win::LPARAM other, int32_t minimized);
  virtual win::LRESULT OnGetMinMaxInfo(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam);
  virtual win::LRESULT OnDisplayChange(win::HWND hwnd, uint32_t bits, uint16_t width, uint16_t height);
  virtual win::LRESULT OnQueryOpen(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam);
  virtual win::LRESULT OnSize(win::HWND hwnd, win::WPARAM kind, int32_t width, int32_t height);
  virtual win::LRESULT OnMove(win::HWND hwnd, int32_t x, int32_t y);
  virtual win::LRESULT OnSetCursor(win::HWND hwnd, win::WPARAM wParam, uint16_t hitTest, uint16_t message);
  virtual win::LRESULT OnNcHitTest(win::HWND hwnd, int32_t x, int32_t y);
  virtual win::LRESULT OnSysCommand(win::HWND hwnd, win::WPARAM command, int32_t x, int32_t y);
  virtual win::LRESULT OnDestroy(win::HWND hwnd);
  virtual win::LRESULT OnClose(win::HWND hwnd);
  virtual win::LRESULT OnEraseBkgnd(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam);
  virtual win::LRESULT OnPaint(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam);
  virtual win::LRESULT OnWindowPosChanging(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam);
  virtual win::LRESULT OnWindowPosChanged(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam);
  virtual win::LRESULT OnSettingChange(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam);
  virtual win::LRESULT OnDeviceChange(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam);
  virtual win::LRESULT OnNcPaint(win::HWND hwnd, win::WPARAM wParam, win::LPARAM lParam);

  virtual int32_t InitFrameBuffer() = 0;
  // 16 and 200: milliseconds per frame and the second value of the pair.
  virtual void GetFrameInterval(int32_t* interval, int32_t* second);
  // The fader commands (nothing in the base).
  virtual void FadeOutIn(int32_t colour, float outSeconds, float inSeconds);
  virtual void FadeToView(const win::RECT* rect, float seconds, void* view, int32_t wait);
  virtual void FadeOut(int32_t colour, float seconds, int32_t wait);
  virtual void FadeIn(int32_t colour, float seconds, int32_t wait);
  virtual int32_t FadeWait();
  virtual int32_t GetFadeColor() { return 37; }
  virtual void SetFadeColors(uint32_t from, uint32_t to);
  virtual void SetFadeCover(int32_t colour, int32_t covered);
  virtual HudLayoutCache* GetHudLayoutCache() = 0;
  virtual FrameLimiter* GetFrameLimiter() = 0;

  // ---- the message loop (non-virtual helpers) ----

  // Handles queued messages (see the pump rules in the .cpp).
  void PumpMessages();
  // Replaces the dispatch callback unless null or the close-time one is in.
  void SetDispatchCallback(DispatchCallback callback);
  DispatchCallback GetDispatchCallback() const { return dispatch_; }
  static void DefaultDispatcher(qd3dapp* app, const win::MSG* msg);
  static void CloseTimeDispatcher(qd3dapp* app, const win::MSG* msg);
  void SetInputFilter(InputFilter filter) { inputFilter_ = filter; }
  win::MSG* GetCurrentMessage() { return &currentMessage_; }
  bool IsStepFrame() const;
  bool CanUpdateFrame() const;
  void SetPresentRect(int32_t x, int32_t y, int32_t width, int32_t height);

  // ---- the keyboard-hook library (absent on this system) ----
  void LoadHookLibrary();
  void CallHookKeys(bool hook);

  // ---- single instance and ready mutex ----
  int32_t IsAnotherInstanceRunning();
  void CreateReadyMutex();

  // ---- boot monitor, window and device ----
  bool DetectBootMonitor(int32_t iconId, win::HINSTANCE instance);
  bool CreateGraphicsDevice();
  bool ResetDevice(bool keepWindowMode);
  void ShowMainWindow();
  void ForceForegroundWindow(win::HWND window);
  bool CreateFrameBuffer();
  void PresentFrameBuffer(bool enabled);
  void ReleaseFrameBuffer();
  bool CaptureSceneToTarget(uint64_t target, const win::RECT* rect);
  // The device error box: cause text plus the advice messages.
  void ShowDeviceErrorBox(const char16_t* cause);
  // WM_APP + 10 (window mode) and WM_APP + 11 (full-screen window).
  void SwitchDisplayMode(bool fullScreenWindow, win::WPARAM wParam);

  // ---- window and cursor helpers ----
  void GetCursorPosition(int32_t* x, int32_t* y);
  void GetCursorPositionRaw(int32_t* x, int32_t* y);
  void SetCursorPosition(int32_t* x, int32_t* y);
  void ShowSystemCursor(bool show);
  void SetMinimizeEnabled(bool enabled);
  void EnableCloseCommand(bool enable);
  int32_t CloseDisableCount() const { return closeDisableCount_; }
  void SetCursorMode(int32_t mode) { cursorMode_ = mode; }
  int32_t CursorMode() const { return cursorMode_; }
  void SetKeptValue(int32_t value) { keptValue_ = value; }
  int32_t KeptValue() const { return keptValue_; }
  void PumpPaintMessages();
  // Deletes the previous overlay part and makes a part widget (id -1) at
  // (x, y).
  widget* CreateOverlayWidget(int32_t x, int32_t y);
  // Pushes the secondary render target with the main depth buffer when the
  // application has one and the render system's level is above 12.
  bool BindSecondaryTarget();

  // ---- the window procedure's message switch ----
  win::LRESULT MessageSwitch(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
  static win::LRESULT MainWindowProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

  // ---- fields the rest of the game reads ----
  win::HWND GetWindow() const { return window_; }
  int32_t IsStarted() const { return started_; }
  void SetStarted(int32_t on) { started_ = on; }
  int32_t IsActiveApp() const { return m_bActiveApp; }
  int32_t IsMinimised() const { return minimised_; }
  int32_t IsDeviceReady() const { return deviceReady_; }
  int32_t FrameIntervalMs() const { return static_cast<int32_t>(frameInterval_); }
  int32_t ThirtyFrameMode() const { return thirtyFrameMode_; }
  void SetThirtyFrameMode(int32_t on) { thirtyFrameMode_ = on; }
  int32_t OddFrame() const { return oddFrame_; }
  void SetOddFrame(int32_t on) { oddFrame_ = on; }
  int32_t LogOff() const { return logOff_; }
  int32_t OptionM() const { return optionM_; }
  int32_t AdapterNumber() const { return adapterNumber_; }
  int32_t OutputNumber() const { return outputNumber_; }
  int32_t DisplayChanged() const { return displayChanged_; }
  void ClearDisplayChanged() { displayChanged_ = 0; }
  int32_t ActivationState() const { return activationState_; }
  int32_t ModalDepth() const { return modalDepth_; }
  void SetModalDepth(int32_t depth) { modalDepth_ = depth; }
  void SetDiscardInput(int32_t on) { discardInput_ = on; }
  int32_t EscapeRightUp() const { return escapeRightUp_; }
  void SetKeyToMouseOff(int32_t on) { keyToMouseOff_ = on; }
  int32_t KeyToMouseOff() const { return keyToMouseOff_; }
  int32_t ModeSwitching() const { return modeSwitching_; }
  int32_t UiSize() const { return uiSize_; }
  int32_t InterfaceScaleFlag() const { return interfaceScaleFlag_; }
  uint64_t FrameBufferTarget() const { return frameBufferTarget_; }
  const int32_t* PresentRect() const { return presentRect_; }
  engine::QvglRenderSystem* RenderSystem() const { return renderSystem_; }
  gfx::Monitor* Monitor() const { return monitor_; }
  int32_t CloseBoxOpen() const { return closeBoxOpen_; }
  void SetCloseBoxOpen(int32_t depth) { closeBoxOpen_ = depth; }
  int32_t RestoreAllowed() const { return restoreAllowed_; }
  void SetRestoreAllowed(int32_t on) { restoreAllowed_ = on; }
  int32_t MinimiseAllowed() const { return minimiseAllowed_; }
  // The settings store's backend: the registry (default) or the profile
  // file named after the first product name.
  bool UsesProfileFile() const { return usesProfileFile_ != 0; }
  void SetUsesProfileFile(bool on) { usesProfileFile_ = on ? 1 : 0; }
  GameSoundManager* SoundManager() const { return m_p_sound_manager; }
  void SetSoundManager(GameSoundManager* manager) { m_p_sound_manager = manager; }
  uint32_t LastFrameTick() const { return lastFrameTick_; }
  void SetHardwareCursor(void* cursor) { hardwareCursor_ = cursor; }
  void* HardwareCursor() const { return hardwareCursor_; }
  int32_t RequestedCursorId() const { return requestedCursorId_; }
  void* CursorObject() const { return cursorObject_; }
  void SetIconId(int32_t id) { iconId_ = id; }

 protected:
  friend struct QwinsysTestAccess;

  int32_t counter_ = 1;
  void* objectPointer_ = nullptr;
  GameSoundManager* m_p_sound_manager = nullptr;
  void* keptPointer_ = nullptr;
  win::HWND window_ = nullptr;
  win::HIMC savedInputContext_ = nullptr;
  DispatchCallback dispatch_;
  InputFilter inputFilter_;
  void* hardwareCursor_ = nullptr;
  int32_t requestedCursorId_ = -2;
  int32_t currentCursorId_ = -2;
  void* cursorObject_ = nullptr;
  int32_t cursorMode_ = 0;
  int32_t adapterNumber_ = -1;
  int32_t outputNumber_ = -1;
  int32_t unknownA_ = 0;
  gfx::Monitor* monitor_ = nullptr;
  win::RECT windowRect_{};
  win::RECT monitorRect_{};
  int32_t m_bActiveApp = 0;
  int32_t activationState_ = 0;
  win::MSG currentMessage_{};
  void* keptPointer2_ = nullptr;
  gfx::Adapter* adapter_ = nullptr;
  int32_t minimised_ = 0;
  int32_t keptOne_ = 1;
  uint32_t lastFrameTick_ = 0;
  uint32_t frameInterval_ = 0;
  int32_t unknownB_ = 0;
  int32_t started_ = 0;
  int32_t deviceReady_ = 0;
  int32_t resetLocked_ = 0;
  int32_t discardInput_ = 0;
  int32_t keptOne2_ = 1;
  int32_t unknownC_[3] = {0, 0, 0};
  int32_t displayChanged_ = 0;
  int32_t unknownD_ = 0;
  uint8_t kept64_[64] = {};
  int32_t escapeRightUp_ = 0;
  int32_t fullScreenSwitch_ = 0;
  int32_t resetPending_ = 0;
  int32_t unknownE_ = 0;
  int32_t logOff_ = 0;
  int32_t modalDepth_ = 0;
  int32_t closeBoxOpen_ = 0;
  win::NamedMutex* instanceMutex_ = nullptr;
  win::NamedMutex* readyMutex_ = nullptr;
  int32_t comResult_ = 0;
  int32_t unknownF_ = 0;
  int32_t optionM_ = 0;
  int32_t minimiseAllowed_ = 1;
  int32_t usesProfileFile_ = 0;
  int32_t restoreAllowed_ = 1;
  int32_t unknownG_ = 0;
  int32_t keyToMouseOff_ = 0;
  int32_t modeSwitching_ = 0;
  int32_t unknownH_ = 0;
  int32_t thirtyFrameMode_ = 0;
  int32_t oddFrame_ = 0;
  uint64_t frameBufferTarget_ = 0;
  int32_t presentRect_[4] = {0, 0, 0, 0};
  int32_t unknownI_ = 0;
  void* hookModule_ = nullptr;
  engine::QvglObject* engineReference_ = nullptr;
  void* keptPointers_[2] = {nullptr, nullptr};
  int32_t keptSix_ = 6;

  // Kept beside the listed fields.
  engine::QvglRenderSystem* renderSystem_ = nullptr;
  int32_t uiSize_ = 32;
  int32_t interfaceScaleFlag_ = 0;
  int32_t closeDisableCount_ = 0;
  int32_t keptValue_ = 0;
  int32_t systemCursorShown_ = 1;
  int32_t iconId_ = 0;
  bool hookLoadTried_ = false;
  widget* overlayPart_ = nullptr;
  uint64_t secondaryTarget_ = 0;
};

// The last normal window rectangle.
win::RECT GetSavedWindowRect();
void SetSavedWindowRect(const win::RECT& rect);
void SetSavedWindowRect(int32_t left, int32_t top, int32_t right, int32_t bottom);

// Two process-wide allocators: the game sets them to two of its arena
// categories (the secondary allocator of a category whose switch flag is
// set, else the primary).
void SelectArenaAllocators(engine::AllocatorInterface* first, engine::AllocatorInterface* second);
void ClearArenaAllocators();
engine::AllocatorInterface* GetUiArenaAllocator(int32_t which);

// Creates the engine system in the block with the game's creation record.
bool CreateEngineSystem(void* block, uint64_t size);
// Registers the application's fader and initialises it.
int32_t InitFader();
