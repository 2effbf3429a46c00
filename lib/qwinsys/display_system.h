#pragma once
// The display-device singleton as the application base drives it: the main
// window's mode (windowed, full-screen window), its monitor and rectangles,
// the mode search and the reset bracket. Results are HRESULT-style codes
// (display-system codes 0x82000001..0x8200000D). The game's render layer
// makes the device and hands it down when it is created; the base finds it
// here, null before.

#include <cstdint>

#include "platform/gfx/display.h"
#include "platform/win/window.h"

class DisplaySystem {
 public:
  virtual ~DisplaySystem() = default;

  virtual int32_t InitWindow(win::HWND window) = 0;
  virtual int32_t Initialize() = 0;
  // Looks for a display mode of the size on the current monitor; 0 when
  // found.
  virtual int32_t SearchMode(int32_t width, int32_t height, int32_t bits) = 0;
  virtual int32_t ApplyMode() = 0;
  virtual int32_t SetSwapEffect(int32_t effect) = 0;
  virtual int32_t SetPresentationInterval(int32_t interval) = 0;
  // 0 when the texture format is usable.
  virtual int32_t CheckTextureFormat(int32_t adapterKind, uint32_t format) = 0;
  // True: borderless pop-up style; false: the captioned window style.
  virtual void SetFullScreenWindow(bool on) = 0;
  // Copies the monitor's rectangle (null: the window's own monitor).
  virtual void TakeMonitorRect(gfx::HMONITOR monitor) = 0;
  virtual int32_t Resize(int32_t width, int32_t height) = 0;
  virtual void ApplyRenderSize(int32_t width, int32_t height, bool fitToMonitor) = 0;
  virtual win::RECT GetWindowRectangle() const = 0;
  virtual void PrepareRestore() = 0;
  virtual void BeginReset() = 0;
  virtual void EndReset(bool fullScreenWindow) = 0;
  virtual void SaveWindowState() = 0;
  virtual void RefreshRects() = 0;
  virtual void ReenumerateOutputs() = 0;
  virtual gfx::HMONITOR CurrentMonitor() const = 0;
  virtual float MonitorAspect() const = 0;
  virtual bool OutputHasMonitor() const = 0;
  virtual bool HasOutputs() const = 0;

  virtual int32_t Windowed() const = 0;
  virtual int32_t FullScreenWindow() const = 0;
  virtual win::DWORD WindowStyle() const = 0;
  virtual int32_t Ready() const = 0;
  virtual win::HWND Window() const = 0;
  virtual void SetWindowed(int32_t on) = 0;
};

// The device the render layer made; null before (and after it is gone).
DisplaySystem* GetDisplaySystem();
void SetDisplaySystem(DisplaySystem* system);

// Display-system result codes.
constexpr int32_t D3DAPPERR_NOWINDOWABLEDEVICES = static_cast<int32_t>(0x82000004u);
constexpr int32_t D3DAPPERR_NOHALTHISMODE = static_cast<int32_t>(0x82000009u);
constexpr int32_t D3DAPPERR_RESIZEFAILED = static_cast<int32_t>(0x8200000Cu);
