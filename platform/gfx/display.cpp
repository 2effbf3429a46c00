#include "platform/gfx/display.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/win/window.h"

namespace gfx {

struct Monitor {
  uint32_t generation;
  uint32_t adapter;
  uint32_t output;
};

namespace {

struct DisplayState {
  std::recursive_mutex lock;
  std::vector<AdapterConfig> adapters;
  std::vector<std::unique_ptr<Monitor>> monitors;  // never freed: stale ones fail lookups
  uint32_t generation = 0;
  bool failFactory = false;
  bool remote = false;
  std::atomic<int> live{0};
};

std::vector<AdapterConfig> DefaultLayout();
void ApplyLocked(DisplayState& d, const std::vector<AdapterConfig>& adapters);

DisplayState& Raw() {
  static DisplayState* d = [] {
    auto* s = new DisplayState;
    ApplyLocked(*s, DefaultLayout());
    return s;
  }();
  return *d;
}

void ApplyLocked(DisplayState& d, const std::vector<AdapterConfig>& adapters) {
  d.adapters = adapters;
  d.generation++;
  for (uint32_t a = 0; a < d.adapters.size(); ++a) {
    for (uint32_t o = 0; o < d.adapters[a].outputs.size(); ++o) {
      d.monitors.push_back(std::make_unique<Monitor>(Monitor{d.generation, a, o}));
    }
  }
}

const OutputConfig* OutputOf(DisplayState& d, HMONITOR m) {
  if (m == nullptr || m->generation != d.generation) return nullptr;
  if (m->adapter >= d.adapters.size() || m->output >= d.adapters[m->adapter].outputs.size()) return nullptr;
  return &d.adapters[m->adapter].outputs[m->output];
}

HMONITOR MonitorOf(DisplayState& d, uint32_t adapter, uint32_t output) {
  for (auto& m : d.monitors) {
    if (m->generation == d.generation && m->adapter == adapter && m->output == output) return m.get();
  }
  return nullptr;
}

HMONITOR FirstMonitor(DisplayState& d) {
  for (uint32_t a = 0; a < d.adapters.size(); ++a) {
    if (!d.adapters[a].outputs.empty()) return MonitorOf(d, a, 0);
  }
  return nullptr;
}

int64_t Overlap(const RECT& a, const RECT& b) {
  int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
  int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return (w > 0 && h > 0) ? w * h : 0;
}

int64_t Distance(const RECT& r, POINT p) {
  int64_t dx = p.x < r.left ? r.left - p.x : (p.x >= r.right ? p.x - r.right + 1 : 0);
  int64_t dy = p.y < r.top ? r.top - p.y : (p.y >= r.bottom ? p.y - r.bottom + 1 : 0);
  return dx * dx + dy * dy;
}

HMONITOR Fallback(DisplayState& d, DWORD flags, POINT centre) {
  if (flags == MONITOR_DEFAULTTONULL) return nullptr;
  if (flags == MONITOR_DEFAULTTOPRIMARY) return FirstMonitor(d);
  HMONITOR best = nullptr;
  int64_t bestDist = -1;
  for (uint32_t a = 0; a < d.adapters.size(); ++a) {
    for (uint32_t o = 0; o < d.adapters[a].outputs.size(); ++o) {
      int64_t dist = Distance(d.adapters[a].outputs[o].rect, centre);
      if (bestDist < 0 || dist < bestDist) {
        bestDist = dist;
        best = MonitorOf(d, a, o);
      }
    }
  }
  return best;
}

const OutputConfig* OutputByName(DisplayState& d, const char* name) {
  for (auto& a : d.adapters) {
    for (auto& o : a.outputs) {
      if (name == nullptr || name[0] == 0 || o.deviceName == name) return &o;
    }
  }
  return nullptr;
}

}  // namespace

OutputConfig MakeOutput(int index, int32_t x, uint32_t width, uint32_t height) {
  static const uint32_t kSizes[][2] = {{640, 480},   {800, 600},   {1024, 768},  {1280, 720},
                                       {1280, 1024}, {1366, 768},  {1600, 900},  {1920, 1080},
                                       {1920, 1200}, {2560, 1080}, {2560, 1440}, {3840, 2160}};
  OutputConfig o;
  char name[32];
  std::snprintf(name, sizeof name, "\\\\.\\DISPLAY%d", index + 1);
  o.deviceName = name;
  o.rect = RECT{x, 0, x + static_cast<int32_t>(width), static_cast<int32_t>(height)};
  o.work = RECT{x, 0, x + static_cast<int32_t>(width), std::max(0, static_cast<int32_t>(height) - 40)};
  bool own = false;
  for (auto& s : kSizes) {
    if (s[0] <= width && s[1] <= height) {
      o.modes.push_back(DisplayMode{s[0], s[1], 60, 32});
      if (s[0] == width && s[1] == height) own = true;
    }
  }
  if (!own) o.modes.push_back(DisplayMode{width, height, 60, 32});
  o.current = DisplayMode{width, height, 60, 32};
  return o;
}

namespace {
std::vector<AdapterConfig> DefaultLayout() {
  std::vector<uint32_t> sizes;  // width, height pairs
  if (const char* env = std::getenv("ZORA26_DISPLAY")) {
    const char* p = env;
    while (*p != 0 && sizes.size() < 16) {
      char* end;
      unsigned long w = std::strtoul(p, &end, 10);
      if (end == p || (*end != 'x' && *end != 'X')) break;
      p = end + 1;
      unsigned long h = std::strtoul(p, &end, 10);
      if (end == p || w < 320 || h < 200 || w > 16384 || h > 16384) break;
      sizes.push_back(static_cast<uint32_t>(w));
      sizes.push_back(static_cast<uint32_t>(h));
      p = end;
      if (*p == ',') ++p;
    }
  }
  if (sizes.empty()) sizes = {1920, 1080};
  AdapterConfig a;
  a.description = u"Headless Adapter";
  int32_t x = 0;
  for (size_t i = 0; i + 1 < sizes.size(); i += 2) {
    a.outputs.push_back(MakeOutput(static_cast<int>(i / 2), x, sizes[i], sizes[i + 1]));
    x += static_cast<int32_t>(sizes[i]);
  }
  return {a};
}
}  // namespace

void ConfigureDisplay(const std::vector<AdapterConfig>& adapters) {
  DisplayState& d = Raw();
  std::lock_guard<std::recursive_mutex> g(d.lock);
  ApplyLocked(d, adapters);
}

void ResetDisplay() { ConfigureDisplay(DefaultLayout()); }

uint32_t DisplayGeneration() {
  DisplayState& d = Raw();
  std::lock_guard<std::recursive_mutex> g(d.lock);
  return d.generation;
}

bool GetMonitorInfo(HMONITOR monitor, MONITORINFOEX* info) {
  DisplayState& d = Raw();
  std::lock_guard<std::recursive_mutex> g(d.lock);
  const OutputConfig* o = OutputOf(d, monitor);
  if (o == nullptr || info == nullptr) return false;
  info->rcMonitor = o->rect;
  info->rcWork = o->work;
  info->dwFlags = (monitor == FirstMonitor(d)) ? MONITORINFOF_PRIMARY : 0;
  std::memset(info->szDevice, 0, sizeof info->szDevice);
  std::strncpy(info->szDevice, o->deviceName.c_str(), sizeof info->szDevice - 1);
  return true;
}

HMONITOR MonitorFromRect(const RECT& rect, DWORD flags) {
  DisplayState& d = Raw();
  std::lock_guard<std::recursive_mutex> g(d.lock);
  HMONITOR best = nullptr;
  int64_t bestArea = 0;
  for (uint32_t a = 0; a < d.adapters.size(); ++a) {
    for (uint32_t o = 0; o < d.adapters[a].outputs.size(); ++o) {
      int64_t area = Overlap(rect, d.adapters[a].outputs[o].rect);
      if (area > bestArea) {
        bestArea = area;
        best = MonitorOf(d, a, o);
      }
    }
  }
  if (best != nullptr) return best;
  return Fallback(d, flags, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
  return MonitorFromRect(RECT{point.x, point.y, point.x + 1, point.y + 1}, flags);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  RECT r{};
  if (win::IsIconic(hwnd)) {
    win::WINDOWPLACEMENT p{};
    if (!win::GetWindowPlacement(hwnd, &p)) return nullptr;
    r = p.rcNormalPosition;
  } else if (!win::GetWindowRect(hwnd, &r)) {
    DisplayState& d = Raw();
    std::lock_guard<std::recursive_mutex> g(d.lock);
    return flags == MONITOR_DEFAULTTONULL ? nullptr : FirstMonitor(d);
  }
  return MonitorFromRect(r, flags);
}

HMONITOR PrimaryMonitor() {
  DisplayState& d = Raw();
  std::lock_guard<std::recursive_mutex> g(d.lock);
  return FirstMonitor(d);
}

bool EnumDisplaySettings(const char* deviceName, DWORD index, DEVMODE* mode) {
  DisplayState& d = Raw();
  std::lock_guard<std::recursive_mutex> g(d.lock);
  const OutputConfig* o = OutputByName(d, deviceName);
  if (o == nullptr || mode == nullptr) return false;
  const DisplayMode* m;
  if (index == ENUM_CURRENT_SETTINGS) {
    m = &o->current;
  } else if (index < o->modes.size()) {
    m = &o->modes[index];
  } else {
    return false;
  }
  std::memset(mode, 0, sizeof *mode);
  mode->dmPelsWidth = m->width;
  mode->dmPelsHeight = m->height;
  mode->dmBitsPerPel = m->bitsPerPixel;
  mode->dmDisplayFrequency = m->frequency;
  mode->dmPosition = POINT{o->rect.left, o->rect.top};
  mode->dmDisplayOrientation = o->orientation;
  std::strncpy(mode->dmDeviceName, o->deviceName.c_str(), sizeof mode->dmDeviceName - 1);
  return true;
}

bool EnumDisplayDevice(DWORD index, std::string* deviceName) {
  DisplayState& d = Raw();
  std::lock_guard<std::recursive_mutex> g(d.lock);
  DWORD i = 0;
  for (auto& a : d.adapters) {
    for (auto& o : a.outputs) {
      if (i++ == index) {
        if (deviceName != nullptr) *deviceName = o.deviceName;
        return true;
      }
    }
  }
  return false;
}

int32_t GetSystemMetrics(int index) {
  DisplayState& d = Raw();
  std::lock_guard<std::recursive_mutex> g(d.lock);
  if (index == SM_REMOTESESSION) return d.remote ? 1 : 0;
  if (index == SM_CMONITORS) {
    int32_t n = 0;
    for (auto& a : d.adapters) n += static_cast<int32_t>(a.outputs.size());
    return n;
  }
  const OutputConfig* o = OutputOf(d, FirstMonitor(d));
  if (o == nullptr) return 0;
  if (index == SM_CXSCREEN) return o->rect.right - o->rect.left;
  if (index == SM_CYSCREEN) return o->rect.bottom - o->rect.top;
  return 0;
}

int32_t CreateDXGIFactory(Factory** out) {
  if (out == nullptr) return E_FAIL;
  DisplayState& d = Raw();
  {
    std::lock_guard<std::recursive_mutex> g(d.lock);
    if (d.failFactory) {
      *out = nullptr;
      return E_FAIL;
    }
  }
  *out = new Factory;
  d.live++;
  return S_OK;
}

int32_t Factory::EnumAdapters(uint32_t index, Adapter** out) {
  if (out == nullptr) return E_FAIL;
  DisplayState& d = Raw();
  std::lock_guard<std::recursive_mutex> g(d.lock);
  if (index >= d.adapters.size()) {
    *out = nullptr;
    return DXGI_ERROR_NOT_FOUND;
  }
  auto* a = new Adapter;
  a->index_ = index;
  *out = a;
  d.live++;
  return S_OK;
}

int32_t Factory::MakeWindowAssociation(HWND hwnd, uint32_t flags) {
  associated_ = hwnd;
  associationFlags_ = flags;
  return S_OK;
}

uint32_t Factory::AddRef() { return ++refs_; }
uint32_t Factory::Release() {
  uint32_t r = --refs_;
  if (r == 0) {
    Raw().live--;
    delete this;
  }
  return r;
}

int32_t Adapter::EnumOutputs(uint32_t index, Output** out) {
  if (out == nullptr) return E_FAIL;
  DisplayState& d = Raw();
  std::lock_guard<std::recursive_mutex> g(d.lock);
  if (index_ >= d.adapters.size() || index >= d.adapters[index_].outputs.size()) {
    *out = nullptr;
    return DXGI_ERROR_NOT_FOUND;
  }
  auto* o = new Output;
  o->adapter_ = index_;
  o->index_ = index;
  *out = o;
  d.live++;
  return S_OK;
}

uint32_t Adapter::FeatureLevel() const {
  DisplayState& d = Raw();
  std::lock_guard<std::recursive_mutex> g(d.lock);
  return index_ < d.adapters.size() ? d.adapters[index_].featureLevel : 0;
}

std::u16string Adapter::Description() const {
  DisplayState& d = Raw();
  std::lock_guard<std::recursive_mutex> g(d.lock);
  return index_ < d.adapters.size() ? d.adapters[index_].description : std::u16string();
}

uint32_t Adapter::AddRef() { return ++refs_; }
uint32_t Adapter::Release() {
  uint32_t r = --refs_;
  if (r == 0) {
    Raw().live--;
    delete this;
  }
  return r;
}

int32_t Output::GetDesc(OutputDesc* desc) {
  if (desc == nullptr) return E_FAIL;
  DisplayState& d = Raw();
  std::lock_guard<std::recursive_mutex> g(d.lock);
  HMONITOR m = MonitorOf(d, adapter_, index_);
  const OutputConfig* o = OutputOf(d, m);
  if (o == nullptr) return DXGI_ERROR_NOT_FOUND;
  desc->deviceName = o->deviceName;
  desc->desktopCoordinates = o->rect;
  desc->attachedToDesktop = true;
  desc->monitor = m;
  return S_OK;
}

uint32_t Output::AddRef() { return ++refs_; }
uint32_t Output::Release() {
  uint32_t r = --refs_;
  if (r == 0) {
    Raw().live--;
    delete this;
  }
  return r;
}

namespace testing_display {
void FailFactoryCreation(bool fail) {
  DisplayState& d = Raw();
  std::lock_guard<std::recursive_mutex> g(d.lock);
  d.failFactory = fail;
}
void SetRemoteSession(bool remote) {
  DisplayState& d = Raw();
  std::lock_guard<std::recursive_mutex> g(d.lock);
  d.remote = remote;
}
int LiveInterfaces() { return Raw().live.load(); }
}  // namespace testing_display

}  // namespace gfx
