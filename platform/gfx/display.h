#pragma once
// The display: graphics adapters, their outputs (one monitor each) and the
// display modes of each output. Headless, the layout is configured: by
// default one adapter with one 1920 x 1080 output; $ZORA26_DISPLAY
// ("WxH[,WxH...]", one output per size, placed side by side) or a test can
// set another.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/messages.h"

namespace gfx {

using win::DWORD;
using win::HWND;
using win::POINT;
using win::RECT;

struct DisplayMode {
  uint32_t width;
  uint32_t height;
  uint32_t frequency;
  uint32_t bitsPerPixel;
};

struct OutputConfig {
  std::string deviceName;  // e.g. "\\.\DISPLAY1"
  RECT rect;               // desktop rectangle of the monitor
  RECT work;               // work area (the rectangle less the task bar)
  std::vector<DisplayMode> modes;
  DisplayMode current;
  uint32_t orientation = 0;
};

struct AdapterConfig {
  std::u16string description;
  uint32_t vendorId = 0;
  uint32_t featureLevel = 0xB000;  // highest feature level its device offers
  std::vector<OutputConfig> outputs;
};

// An output of the given size at (x, 0) with the usual list of modes up to
// that size; the work area leaves 40 pixels for a task bar.
OutputConfig MakeOutput(int index, int32_t x, uint32_t width, uint32_t height);

// Replaces the layout (the first output of the first adapter is primary).
void ConfigureDisplay(const std::vector<AdapterConfig>& adapters);
// The default layout, or $ZORA26_DISPLAY when set and valid.
void ResetDisplay();
// Number of display changes so far (ConfigureDisplay calls).
uint32_t DisplayGeneration();

// Monitors (one per output).
struct Monitor;
using HMONITOR = Monitor*;

constexpr DWORD MONITOR_DEFAULTTONULL = 0;
constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;
constexpr DWORD MONITORINFOF_PRIMARY = 1;

struct MONITORINFOEX {
  RECT rcMonitor;
  RECT rcWork;
  DWORD dwFlags;
  char szDevice[32];
};

// False for an unknown or stale monitor.
bool GetMonitorInfo(HMONITOR monitor, MONITORINFOEX* info);
HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags);
HMONITOR MonitorFromPoint(POINT point, DWORD flags);
HMONITOR MonitorFromRect(const RECT& rect, DWORD flags);
HMONITOR PrimaryMonitor();

// Display modes by device name ("" or null: the primary display); index
// ENUM_CURRENT_SETTINGS gives the current mode. False past the last mode.
constexpr DWORD ENUM_CURRENT_SETTINGS = 0xFFFFFFFFu;
struct DEVMODE {
  uint32_t dmPelsWidth;
  uint32_t dmPelsHeight;
  uint32_t dmBitsPerPel;
  uint32_t dmDisplayFrequency;
  POINT dmPosition;
  uint32_t dmDisplayOrientation;
  char dmDeviceName[32];
};
bool EnumDisplaySettings(const char* deviceName, DWORD index, DEVMODE* mode);

// Display devices in order; false past the last.
bool EnumDisplayDevice(DWORD index, std::string* deviceName);

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CMONITORS = 80;
constexpr int SM_REMOTESESSION = 0x1000;
int32_t GetSystemMetrics(int index);

// Adapters and outputs in the platform's enumeration order. Results are
// HRESULT-style codes.
constexpr int32_t S_OK = 0;
constexpr int32_t DXGI_ERROR_NOT_FOUND = static_cast<int32_t>(0x887A0002u);
constexpr int32_t DXGI_ERROR_UNSUPPORTED = static_cast<int32_t>(0x887A0004u);
constexpr int32_t E_FAIL = static_cast<int32_t>(0x80004005u);
constexpr int32_t E_OUTOFMEMORY = static_cast<int32_t>(0x8007000Eu);

struct OutputDesc {
  std::string deviceName;
  RECT desktopCoordinates;
  bool attachedToDesktop;
  HMONITOR monitor;
};

class Output;
class Adapter;

// Reference-counted like the platform's interfaces: Release frees the
// caller's reference.
class Factory {
 public:
  int32_t EnumAdapters(uint32_t index, Adapter** out);
  int32_t MakeWindowAssociation(HWND hwnd, uint32_t flags);
  uint32_t AddRef();
  uint32_t Release();
  HWND AssociatedWindow() const { return associated_; }
  uint32_t AssociationFlags() const { return associationFlags_; }

 private:
  friend int32_t CreateDXGIFactory(Factory** out);
  uint32_t refs_ = 1;
  HWND associated_ = nullptr;
  uint32_t associationFlags_ = 0;
};

class Adapter {
 public:
  int32_t EnumOutputs(uint32_t index, Output** out);
  uint32_t Index() const { return index_; }
  uint32_t FeatureLevel() const;
  std::u16string Description() const;
  uint32_t AddRef();
  uint32_t Release();

 private:
  friend class Factory;
  uint32_t index_ = 0;
  uint32_t refs_ = 1;
};

class Output {
 public:
  int32_t GetDesc(OutputDesc* desc);
  uint32_t AdapterIndex() const { return adapter_; }
  uint32_t Index() const { return index_; }
  uint32_t AddRef();
  uint32_t Release();

 private:
  friend class Adapter;
  uint32_t adapter_ = 0;
  uint32_t index_ = 0;
  uint32_t refs_ = 1;
};

constexpr uint32_t DXGI_MWA_NO_WINDOW_CHANGES = 1;
constexpr uint32_t DXGI_MWA_NO_ALT_ENTER = 2;

int32_t CreateDXGIFactory(Factory** out);

namespace testing_display {
// Makes CreateDXGIFactory fail (tests of the start-up's failure path).
void FailFactoryCreation(bool fail);
void SetRemoteSession(bool remote);
// Interfaces (factories, adapters, outputs) still referenced.
int LiveInterfaces();
}  // namespace testing_display

}  // namespace gfx
