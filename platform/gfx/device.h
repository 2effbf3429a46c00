#pragma once
// The graphics device and its swap chain, headless: resources live in
// memory, every call is checked and counted, and the commands a renderer
// issues are recorded so that tests can read what a frame drew. Results are
// HRESULT-style codes (display.h).

#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gfx/display.h"

namespace gfx {

constexpr uint32_t FEATURE_LEVEL_10_0 = 0xA000;
constexpr uint32_t FEATURE_LEVEL_10_1 = 0xA100;
constexpr uint32_t FEATURE_LEVEL_11_0 = 0xB000;
constexpr uint32_t FEATURE_LEVEL_11_1 = 0xB100;

constexpr uint32_t FORMAT_B8G8R8A8_UNORM = 87;
constexpr uint32_t FORMAT_R8G8B8A8_UNORM = 28;

struct SwapChainDesc {
  HWND window;
  uint32_t width;
  uint32_t height;
  uint32_t format;
  uint32_t bufferCount;
  bool windowed;
  uint32_t swapEffect;  // 0 discard, 1 flip
};

// One recorded command: its name and its numbers.
struct DeviceCommand {
  std::string name;
  std::vector<double> values;
};

class Device {
 public:
  uint32_t GetFeatureLevel() const { return featureLevel_; }
  bool ThreadSafe() const { return threadSafe_; }
  uint32_t AdapterIndex() const { return adapter_; }

  // A render target texture; 0 when the size or format is not usable.
  uint64_t CreateRenderTarget(uint32_t width, uint32_t height, uint32_t levels, uint32_t format);
  bool ReleaseResource(uint64_t id);
  int LiveResources() const;
  // True for the formats the headless device can render into or sample.
  bool IsFormatSupported(uint32_t format) const;

  void Record(const char* name, std::initializer_list<double> values);
  std::vector<DeviceCommand> Commands() const;
  int Count(const char* name) const;
  void ClearCommands();

  uint32_t AddRef();
  uint32_t Release();

 private:
  friend int32_t CreateDeviceAndSwapChain(Adapter*, bool, const SwapChainDesc&, Device**, class SwapChain**);
  mutable std::mutex lock_;
  uint32_t refs_ = 1;
  uint32_t featureLevel_ = FEATURE_LEVEL_11_0;
  uint32_t adapter_ = 0;
  bool threadSafe_ = false;
  uint64_t nextResource_ = 1;
  std::vector<uint64_t> resources_;
  std::vector<DeviceCommand> commands_;
};

class SwapChain {
 public:
  // Shows the back buffer; counts the frame and lets the headless run
  // controller feed its scripted input (headless_run.h).
  int32_t Present(uint32_t syncInterval, uint32_t flags);
  int32_t GetFullscreenState(bool* fullscreen, Output** target);
  int32_t SetFullscreenState(bool fullscreen, Output* target);
  int32_t ResizeBuffers(uint32_t width, uint32_t height);
  // The factory that made the swap chain (one more reference).
  int32_t GetParent(Factory** out);
  const SwapChainDesc& Desc() const { return desc_; }
  uint64_t PresentCount() const { return presents_; }
  uint32_t AddRef();
  uint32_t Release();

 private:
  friend int32_t CreateDeviceAndSwapChain(Adapter*, bool, const SwapChainDesc&, Device**, SwapChain**);
  uint32_t refs_ = 1;
  SwapChainDesc desc_{};
  bool fullscreen_ = false;
  uint64_t presents_ = 0;
  Factory* factory_ = nullptr;
};

// Creates a device on the adapter (null: adapter 0) at the adapter's
// feature level, and its swap chain for the window. threadSafe asks for a
// device without deferred contexts.
int32_t CreateDeviceAndSwapChain(Adapter* adapter, bool threadSafe, const SwapChainDesc& desc, Device** device,
                                 SwapChain** swapChain);

namespace testing_device {
void FailDeviceCreation(bool fail);
// The swap chain's GetParent fails (code) or yields no factory (code 0 and
// null); restore with FailParent(false).
void FailParent(bool fail, int32_t code = E_FAIL);
// Devices and swap chains still referenced.
int LiveObjects();
// The most recent device created (tests read its records).
Device* LastDevice();
}  // namespace testing_device

}  // namespace gfx
