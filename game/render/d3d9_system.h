#pragma once
// The display-device singleton as the application base drives it: the main
// window's mode (windowed, full-screen window), its monitor and rectangles,
// the mode search and the reset bracket. Results are HRESULT-style codes
// (display-system codes 0x82000001..0x8200000D).

#include <cstdint>

#include "platform/gfx/display.h"
#include "platform/win/window.h"

class CD3D9System {
 public:
  // Made once at start-up; null before.
  static CD3D9System* Create();
  static CD3D9System* GetInstance();

  int32_t InitWindow(win::HWND window);
  int32_t Initialize();
  // Looks for a display mode of the size on the current monitor; 0 when
  // found.
  int32_t SearchMode(int32_t width, int32_t height, int32_t bits);
  int32_t ApplyMode();
  int32_t SetSwapEffect(int32_t effect);
  int32_t SetPresentationInterval(int32_t interval);
  // 0 when the texture format is usable.
  int32_t CheckTextureFormat(int32_t adapterKind, uint32_t format);
  // True: borderless pop-up style; false: the captioned window style.
  void SetFullScreenWindow(bool on);
  // Copies the monitor's rectangle (null: the window's own monitor).
  void TakeMonitorRect(gfx::HMONITOR monitor);
  int32_t Resize(int32_t width, int32_t height);
  void ApplyRenderSize(int32_t width, int32_t height, bool fitToMonitor);
  win::RECT GetWindowRectangle() const { return windowRect_; }
  void PrepareRestore();
  void BeginReset();
  void EndReset(bool fullScreenWindow);
  void SaveWindowState();
  void RefreshRects();
  void ReenumerateOutputs();
  gfx::HMONITOR CurrentMonitor() const { return monitor_; }
  float MonitorAspect() const;
  bool OutputHasMonitor() const;
  bool HasOutputs() const;

  int32_t Windowed() const { return windowed_; }
  int32_t FullScreenWindow() const { return fullScreenWindow_; }
  win::DWORD WindowStyle() const { return style_; }
  int32_t Ready() const { return ready_; }
  win::HWND Window() const { return window_; }
  void SetWindowed(int32_t on) { windowed_ = on; }

  // Tests: forgets the singleton.
  static void DestroyForTesting();

 private:
  CD3D9System() = default;
  win::HWND window_ = nullptr;
  int32_t windowed_ = 1;
  int32_t fullScreenWindow_ = 0;
  win::DWORD style_ = 0;
  int32_t ready_ = 0;
  gfx::HMONITOR monitor_ = nullptr;
  win::RECT windowRect_{};
  win::RECT clientRect_{};
  win::RECT monitorRect_{};
};

// Display-system result codes.
constexpr int32_t D3DAPPERR_NOWINDOWABLEDEVICES = static_cast<int32_t>(0x82000004u);
constexpr int32_t D3DAPPERR_NOHALTHISMODE = static_cast<int32_t>(0x82000009u);
constexpr int32_t D3DAPPERR_RESIZEFAILED = static_cast<int32_t>(0x8200000Cu);
