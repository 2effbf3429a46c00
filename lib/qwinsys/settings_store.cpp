#include "lib/qwinsys/settings_store.h"

#include <cstdio>
#include <string>

#include "engine/graphics/qvgl_render_system.h"
#include "lib/qwinsys/display_system.h"
#include "lib/qwinsys/game_services.h"
#include "lib/qwinsys/qd3dapp.h"
#include "lib/qwinsys/registry_key.h"
#include "platform/gfx/display.h"
#include "platform/win/codepage.h"
#include "platform/win/cursor.h"
#include "platform/win/message_queue.h"
#include "platform/win/profile.h"

namespace {

std::string AppKeyPath(const qd3dapp* app) {
  // The names are the application's (a const object still answers them).
  auto* a = const_cast<qd3dapp*>(app);
  std::string maker = a != nullptr ? a->GetMakerFolderName() : "Quorvane";
  std::string product = a != nullptr ? a->GetProductName() : "Zoravela??";
  return "software\\" + maker + "\\" + product;
}

bool InProfileFile(const qd3dapp* app) { return app != nullptr && app->UsesProfileFile(); }

// The profile file carries the first product name as its file name.
const char* ProfileName(const qd3dapp* app) { return const_cast<qd3dapp*>(app)->GetProductName(); }

}  // namespace

bool OpenAppKey(const qd3dapp* app, RegistryKey& key) {
  return key.Create(HKEY_CURRENT_USER, AppKeyPath(app), nullptr, 0, win::KEY_READ | win::KEY_WRITE) ==
         win::ERROR_SUCCESS;
}

bool OpenSettingsKey(const qd3dapp* app, RegistryKey& key, const char* section) {
  if (section == nullptr) return false;
  return key.Create(HKEY_CURRENT_USER, AppKeyPath(app) + "\\" + section, nullptr, 0,
                    win::KEY_READ | win::KEY_WRITE) == win::ERROR_SUCCESS;
}

uint32_t ReadSettingInt(const qd3dapp* app, const char* section, const char* name, uint32_t defaultValue) {
  if (InProfileFile(app)) {
    if (name == nullptr || section == nullptr) return defaultValue;
    return win::GetPrivateProfileInt(section, name, static_cast<int32_t>(defaultValue), ProfileName(app));
  }
  RegistryKey key;
  if (name == nullptr || !OpenSettingsKey(app, key, section)) return defaultValue;
  win::DWORD value = 0;
  if (key.QueryDWORDValue(name, &value) != win::ERROR_SUCCESS) return defaultValue;
  return value;
}

bool WriteSettingInt(const qd3dapp* app, const char* section, const char* name, uint32_t value) {
  if (InProfileFile(app)) {
    if (name == nullptr || section == nullptr) return false;
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(value));
    return win::WritePrivateProfileString(section, name, text, ProfileName(app)) != 0;
  }
  RegistryKey key;
  if (name == nullptr || !OpenSettingsKey(app, key, section)) return false;
  return key.SetDWORDValue(name, value) == win::ERROR_SUCCESS;
}

bool WriteSettingString(const qd3dapp* app, const char* section, const char* name, const char16_t* text) {
  if (section == nullptr) return false;
  if (InProfileFile(app)) {
    if (name == nullptr || text == nullptr)
      return win::WritePrivateProfileString(section, name, nullptr, ProfileName(app)) != 0;
    std::string narrow = win::Utf16ToUtf8(text);
    return win::WritePrivateProfileString(section, name, narrow.c_str(), ProfileName(app)) != 0;
  }
  if (name == nullptr) {
    RegistryKey parent;
    if (!OpenAppKey(app, parent)) return false;
    return parent.DeleteSubKey(section) == win::ERROR_SUCCESS;
  }
  RegistryKey key;
  if (!OpenSettingsKey(app, key, section)) return false;
  if (text == nullptr) return key.DeleteValue(name) == win::ERROR_SUCCESS;
  return key.SetStringValue(name, text) == win::ERROR_SUCCESS;
}

// ---- the base's default names ----

const char* qd3dapp::GetMakerFolderName() { return "Quorvane"; }
const char* qd3dapp::GetProductName() { return "Zoravela??"; }
const char* qd3dapp::GetProductName2() { return "Zoravela??"; }
const char* qd3dapp::GetProductName3() { return "Zoravela??"; }
const char16_t* qd3dapp::GetWindowClassName() { return u"APP_CLASS_NAME"; }
const char* qd3dapp::GetMutexName() { return "APP_MUTEX_NAME"; }
const char16_t* qd3dapp::GetTitle() { return u"APP_TITLE_NAME"; }
const char* qd3dapp::GetConfigKeyName() { return "CONFIG"; }

// ---- window and cursor helpers ----

namespace {
// Client coordinates while the display system is windowed, else relative to
// the monitor's origin.
bool UseClientCoordinates() {
  DisplaySystem* system = GetDisplaySystem();
  return system != nullptr && system->Windowed() != 0;
}
}  // namespace

void qd3dapp::GetCursorPosition(int32_t* x, int32_t* y) {
  win::POINT p{0, 0};
  win::GetCursorPos(&p);
  if (window_ != nullptr) {
    gfx::MONITORINFOEX info;
    if (gfx::GetMonitorInfo(gfx::MonitorFromWindow(window_, gfx::MONITOR_DEFAULTTONEAREST), &info)) {
      monitorRect_ = info.rcMonitor;
    } else {
      monitorRect_ = win::RECT{0, 0, gfx::GetSystemMetrics(gfx::SM_CXSCREEN), gfx::GetSystemMetrics(gfx::SM_CYSCREEN)};
    }
    if (UseClientCoordinates()) {
      win::ScreenToClient(window_, &p);
    } else {
      p.x -= monitorRect_.left;
      p.y -= monitorRect_.top;
    }
  }
  if (x != nullptr) *x = p.x;
  if (y != nullptr) *y = p.y;
}

void qd3dapp::GetCursorPositionRaw(int32_t* x, int32_t* y) {
  win::POINT p{0, 0};
  win::GetCursorPos(&p);
  if (x != nullptr) *x = p.x;
  if (y != nullptr) *y = p.y;
}

void qd3dapp::SetCursorPosition(int32_t* x, int32_t* y) {
  if (x == nullptr || y == nullptr) return;
  win::POINT p{*x, *y};
  if (window_ != nullptr) {
    if (UseClientCoordinates()) {
      win::ClientToScreen(window_, &p);
    } else {
      p.x += monitorRect_.left;
      p.y += monitorRect_.top;
    }
    if (win::GetForegroundWindow() == window_) win::SetCursorPos(p.x, p.y);
  }
  *x = p.x;
  *y = p.y;
}

void qd3dapp::ShowSystemCursor(bool show) {
  int32_t want = show ? 1 : 0;
  if (systemCursorShown_ == want) return;
  systemCursorShown_ = want;
  if (show) {
    while (win::ShowCursor(true) < 0) {
    }
  } else {
    while (win::ShowCursor(false) >= 0) {
    }
  }
}

void qd3dapp::SetMinimizeEnabled(bool enabled) {
  minimiseAllowed_ = enabled ? 1 : 0;
  if (window_ == nullptr) return;
  win::EnableMenuItem(win::GetSystemMenu(window_, false), win::SC_MINIMIZE,
                      win::MF_BYCOMMAND | (enabled ? win::MF_ENABLED : win::MF_GRAYED));
  int64_t style = win::GetWindowLong(window_, win::GWL_STYLE);
  style = enabled ? (style | win::WS_MINIMIZEBOX) : (style & ~static_cast<int64_t>(win::WS_MINIMIZEBOX));
  win::SetWindowLong(window_, win::GWL_STYLE, style);
  win::SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                    win::SWP_FRAMECHANGED | win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOZORDER |
                        win::SWP_NOACTIVATE);
}

void qd3dapp::EnableCloseCommand(bool enable) {
  if (enable) {
    if (closeDisableCount_ > 0) --closeDisableCount_;
  } else {
    ++closeDisableCount_;
  }
  if (window_ != nullptr) {
    win::EnableMenuItem(win::GetSystemMenu(window_, false), win::SC_CLOSE,
                        win::MF_BYCOMMAND | (closeDisableCount_ > 0 ? win::MF_GRAYED : win::MF_ENABLED));
  }
}

void qd3dapp::PumpPaintMessages() {
  if (window_ != nullptr) {
    win::MSG m;
    while (win::PeekMessage(&m, window_, 0, 0, win::PM_REMOVE)) {
      if (m.message == win::WM_QUIT) break;
      if (m.message == win::WM_PAINT) win::DispatchMessage(&m);
    }
  }
  AppGame().PeekUiKeys();
}

widget* qd3dapp::CreateOverlayWidget(int32_t x, int32_t y) {
  overlayPart_ = AppGame().CreateOverlayPart(x, y, overlayPart_);
  return overlayPart_;
}

bool qd3dapp::BindSecondaryTarget() {
  // No render system level above 12 exists without a secondary target.
  if (secondaryTarget_ == 0 || renderSystem_ == nullptr) return false;
  return renderSystem_->PushRenderTarget(secondaryTarget_, 31, 0);
}
