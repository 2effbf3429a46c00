#include "lib/qwinsys/display_settings.h"

#include "lib/qwinsys/display_system.h"
#include "lib/qwinsys/game_services.h"
#include "lib/qwinsys/graphics_error.h"
#include "platform/gfx/display.h"

DisplaySettings& GetDisplaySettings() {
  static DisplaySettings settings;
  return settings;
}

bool IsDisplaySizeUsable(int32_t width, int32_t height, bool checkMonitor, gfx::Monitor* monitor) {
  if (width < 1280 || height < 720) return false;
  if (!checkMonitor) return true;
  if (monitor == nullptr) {
    DisplaySystem* system = GetDisplaySystem();
    win::HWND window = system != nullptr ? system->Window() : nullptr;
    monitor = window != nullptr ? gfx::MonitorFromWindow(window, gfx::MONITOR_DEFAULTTOPRIMARY) : gfx::PrimaryMonitor();
  }
  gfx::MONITORINFOEX info;
  if (!gfx::GetMonitorInfo(monitor, &info)) return false;
  return width <= info.rcMonitor.right - info.rcMonitor.left && height <= info.rcMonitor.bottom - info.rcMonitor.top;
}

namespace {
float CurrentMonitorAspect() {
  if (DisplaySystem* system = GetDisplaySystem()) {
    if (system->CurrentMonitor() != nullptr) return system->MonitorAspect();
  }
  gfx::MONITORINFOEX info;
  if (gfx::GetMonitorInfo(gfx::PrimaryMonitor(), &info) && info.rcMonitor.bottom > info.rcMonitor.top) {
    return static_cast<float>(info.rcMonitor.right - info.rcMonitor.left) /
           static_cast<float>(info.rcMonitor.bottom - info.rcMonitor.top);
  }
  return 16.0f / 9.0f;
}
}  // namespace

void ComputeDisplaySizes(DisplaySettings& s, int32_t width, int32_t height) {
  int32_t boxW, boxH;
  if (height / 9 >= width / 16) {
    boxW = width;
    boxH = width * 9 / 16;
  } else {
    boxW = height * 16 / 9;
    boxH = height;
  }
  s.renderWidth = boxW;
  s.renderHeight = boxH;
  if (s.fullScreen == 0) {
    s.windowWidth = width;
    s.windowHeight = height;
    return;
  }
  float r = CurrentMonitorAspect();
  if (r >= 1.7777659f && r <= 1.7777897f) {
    s.windowWidth = boxW;
    s.windowHeight = boxH;
  } else if (r > 16.0f / 9.0f) {
    s.windowWidth = static_cast<int32_t>(static_cast<float>(boxH) * r);
    s.windowHeight = boxH;
  } else {
    s.windowWidth = boxW;
    s.windowHeight = static_cast<int32_t>(static_cast<float>(boxW) / r);
  }
}

int32_t SelectUiScale(DisplaySettings& s) {
  s.referenceWidth = 1920.0f;
  if (s.renderWidth > 1920) {
    s.largeInterface = 1;
    return 48;
  }
  s.largeInterface = 0;
  return 32;
}

const char* GetFormatName(uint32_t format) {
  constexpr uint32_t kDxt1 = 0x31545844, kDxt2 = 0x32545844, kDxt4 = 0x34545844;
  switch (format) {
    case 21: return "A8R8G8B8";
    case 22: return "X8R8G8B8";
    case 23: return "R5G6B5";
    case 28: return "A8";
    case 31: return "A2B10G10R10";
    case 34: return "G16R16";
    case 50: return "L8";
    case 60: return "V8U8";
    case 63: return "Q8W8V8U8";
    case 64: return "V16U16";
    case 70: return "D16_LOCKABLE";
    case 101: return "INDEX16";
    case 102: return "INDEX32";
    case kDxt1: return "DXT1";
    case kDxt2: return "DXT2";
    case kDxt4: return "DXT4";
    default: return "";
  }
}

bool CheckFrameBufferFormat() {
  DisplaySystem* system = GetDisplaySystem();
  if (system == nullptr || system->Ready() == 0) return false;
  int32_t hr = system->CheckTextureFormat(0, static_cast<uint32_t>(GetDisplaySettings().frameFormat));
  if (hr < 0) {
    ReportGraphicsError("qd3d_config(ChecTextureFormat)", hr, "lib/qwinsys/system/config", __LINE__);
    return false;
  }
  return true;
}
