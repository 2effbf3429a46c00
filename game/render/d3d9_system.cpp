#include "game/render/d3d9_system.h"

#include "platform/core/not_built_yet.h"

namespace {
CD3D9System* g_system = nullptr;
constexpr win::DWORD kWindowStyle = 0x10CA0000u;
constexpr win::DWORD kPopupStyle = 0x90000000u;
}  // namespace

CD3D9System* CD3D9System::Create() {
  if (g_system == nullptr) {
    g_system = new CD3D9System;
    SetDisplaySystem(g_system);
  }
  return g_system;
}

CD3D9System* CD3D9System::GetInstance() { return g_system; }

void CD3D9System::DestroyForTesting() {
  SetDisplaySystem(nullptr);
  delete g_system;
  g_system = nullptr;
}

int32_t CD3D9System::InitWindow(win::HWND window) {
  NOT_BUILT_YET("render/CD3D9System::InitWindow");
  window_ = window;
  style_ = static_cast<win::DWORD>(win::GetWindowLong(window, win::GWL_STYLE)) & ~(win::WS_VISIBLE | win::WS_MINIMIZE);
  monitor_ = gfx::MonitorFromWindow(window, gfx::MONITOR_DEFAULTTONEAREST);
  RefreshRects();
  return 0;
}

int32_t CD3D9System::Initialize() {
  NOT_BUILT_YET("render/CD3D9System::Initialize");
  ready_ = 1;
  return 0;
}

int32_t CD3D9System::SearchMode(int32_t width, int32_t height, int32_t) {
  gfx::MONITORINFOEX info;
  if (!gfx::GetMonitorInfo(monitor_, &info)) return D3DAPPERR_NOHALTHISMODE;
  gfx::DEVMODE mode;
  for (win::DWORD i = 0; gfx::EnumDisplaySettings(info.szDevice, i, &mode); ++i) {
    if (static_cast<int32_t>(mode.dmPelsWidth) == width && static_cast<int32_t>(mode.dmPelsHeight) == height) return 0;
  }
  return D3DAPPERR_NOHALTHISMODE;
}

int32_t CD3D9System::ApplyMode() { return 0; }
int32_t CD3D9System::SetSwapEffect(int32_t) { return 0; }
int32_t CD3D9System::SetPresentationInterval(int32_t) { return 0; }
int32_t CD3D9System::CheckTextureFormat(int32_t, uint32_t) { return 0; }

void CD3D9System::SetFullScreenWindow(bool on) {
  fullScreenWindow_ = on ? 1 : 0;
  style_ = on ? kPopupStyle : kWindowStyle;
  if (window_ != nullptr) win::SetWindowLong(window_, win::GWL_STYLE, style_);
}

void CD3D9System::TakeMonitorRect(gfx::HMONITOR monitor) {
  gfx::MONITORINFOEX info;
  if (gfx::GetMonitorInfo(monitor != nullptr ? monitor : monitor_, &info)) monitorRect_ = info.rcMonitor;
}

int32_t CD3D9System::Resize(int32_t width, int32_t height) {
  if (window_ == nullptr || width <= 0 || height <= 0) return D3DAPPERR_RESIZEFAILED;
  win::RECT r{0, 0, width, height};
  win::AdjustWindowRect(&r, style_, false);
  // The new rectangle is the display system's before the window follows.
  windowRect_.right = windowRect_.left + (r.right - r.left);
  windowRect_.bottom = windowRect_.top + (r.bottom - r.top);
  win::SetWindowPos(window_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                    win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
  RefreshRects();
  return 0;
}

void CD3D9System::ApplyRenderSize(int32_t width, int32_t height, bool fitToMonitor) {
  if (window_ == nullptr) return;
  if (fitToMonitor) {
    TakeMonitorRect(nullptr);
    windowRect_ = monitorRect_;
    win::SetWindowPos(window_, nullptr, monitorRect_.left, monitorRect_.top, monitorRect_.right - monitorRect_.left,
                      monitorRect_.bottom - monitorRect_.top, win::SWP_NOZORDER | win::SWP_NOACTIVATE);
  } else {
    Resize(width, height);
  }
  RefreshRects();
}

void CD3D9System::PrepareRestore() { TakeMonitorRect(nullptr); }
void CD3D9System::BeginReset() { NOT_BUILT_YET("render/CD3D9System::BeginReset"); }
void CD3D9System::EndReset(bool fullScreenWindow) { SetFullScreenWindow(fullScreenWindow); }
void CD3D9System::SaveWindowState() { RefreshRects(); }

void CD3D9System::RefreshRects() {
  if (window_ == nullptr) return;
  win::GetWindowRect(window_, &windowRect_);
  win::GetClientRect(window_, &clientRect_);
}

void CD3D9System::ReenumerateOutputs() {
  if (window_ != nullptr) monitor_ = gfx::MonitorFromWindow(window_, gfx::MONITOR_DEFAULTTONEAREST);
}

float CD3D9System::MonitorAspect() const {
  gfx::MONITORINFOEX info;
  if (!gfx::GetMonitorInfo(monitor_, &info)) return 16.0f / 9.0f;
  int32_t h = info.rcMonitor.bottom - info.rcMonitor.top;
  return h > 0 ? static_cast<float>(info.rcMonitor.right - info.rcMonitor.left) / static_cast<float>(h)
               : 16.0f / 9.0f;
}

bool CD3D9System::OutputHasMonitor() const {
  gfx::MONITORINFOEX info;
  return gfx::GetMonitorInfo(monitor_, &info);
}

bool CD3D9System::HasOutputs() const { return gfx::PrimaryMonitor() != nullptr; }
