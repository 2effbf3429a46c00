#pragma once
// The display-device singleton: the device the application base drives
// through its display-system interface (lib/qwinsys/display_system.h),
// handed down to the base when it is made.

#include <cstdint>

#include "lib/qwinsys/display_system.h"
#include "platform/gfx/display.h"
#include "platform/win/window.h"

class CD3D9System : public DisplaySystem {
 public:
  // Made once at start-up; null before.
  static CD3D9System* Create();
  static CD3D9System* GetInstance();

  int32_t InitWindow(win::HWND window) override;
  int32_t Initialize() override;
  // Looks for a display mode of the size on the current monitor; 0 when
  // found.
  int32_t SearchMode(int32_t width, int32_t height, int32_t bits) override;
  int32_t ApplyMode() override;
  int32_t SetSwapEffect(int32_t effect) override;
  int32_t SetPresentationInterval(int32_t interval) override;
  // 0 when the texture format is usable.
  int32_t CheckTextureFormat(int32_t adapterKind, uint32_t format) override;
  // True: borderless pop-up style; false: the captioned window style.
  void SetFullScreenWindow(bool on) override;
  // Copies the monitor's rectangle (null: the window's own monitor).
  void TakeMonitorRect(gfx::HMONITOR monitor) override;
  int32_t Resize(int32_t width, int32_t height) override;
  void ApplyRenderSize(int32_t width, int32_t height, bool fitToMonitor) override;
  win::RECT GetWindowRectangle() const override { return windowRect_; }
  void PrepareRestore() override;
  void BeginReset() override;
  void EndReset(bool fullScreenWindow) override;
  void SaveWindowState() override;
  void RefreshRects() override;
  void ReenumerateOutputs() override;
  gfx::HMONITOR CurrentMonitor() const override { return monitor_; }
  float MonitorAspect() const override;
  bool OutputHasMonitor() const override;
  bool HasOutputs() const override;

  int32_t Windowed() const override { return windowed_; }
  int32_t FullScreenWindow() const override { return fullScreenWindow_; }
  win::DWORD WindowStyle() const override { return style_; }
  int32_t Ready() const override { return ready_; }
  win::HWND Window() const override { return window_; }
  void SetWindowed(int32_t on) override { windowed_ = on; }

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

// (The display-system result codes: lib/qwinsys/display_system.h.)
