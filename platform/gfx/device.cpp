#include "platform/gfx/device.h"

#include <algorithm>
#include <atomic>

#include "platform/gfx/headless_run.h"

namespace gfx {

namespace {
std::atomic<bool> g_failDevice{false};
std::atomic<bool> g_failParent{false};
std::atomic<int32_t> g_parentCode{E_FAIL};
std::atomic<int> g_live{0};
std::atomic<Device*> g_last{nullptr};
}  // namespace

uint64_t Device::CreateRenderTarget(uint32_t width, uint32_t height, uint32_t levels, uint32_t format) {
  if (width == 0 || height == 0 || width > 16384 || height > 16384 || levels == 0 || !IsFormatSupported(format)) {
    return 0;
  }
  std::lock_guard<std::mutex> g(lock_);
  uint64_t id = nextResource_++;
  resources_.push_back(id);
  commands_.push_back(DeviceCommand{"CreateRenderTarget", {static_cast<double>(id), static_cast<double>(width),
                                                           static_cast<double>(height), static_cast<double>(format)}});
  return id;
}

bool Device::ReleaseResource(uint64_t id) {
  std::lock_guard<std::mutex> g(lock_);
  auto it = std::find(resources_.begin(), resources_.end(), id);
  if (it == resources_.end()) return false;
  resources_.erase(it);
  return true;
}

int Device::LiveResources() const {
  std::lock_guard<std::mutex> g(lock_);
  return static_cast<int>(resources_.size());
}

bool Device::IsFormatSupported(uint32_t format) const {
  // The common colour formats of the headless device.
  switch (format) {
    case 2: case 10: case 24: case 28: case 29: case 41: case 56: case 61: case 87: case 88: case 91:
      return true;
    default:
      return false;
  }
}

void Device::Record(const char* name, std::initializer_list<double> values) {
  std::lock_guard<std::mutex> g(lock_);
  if (commands_.size() >= 100000) commands_.erase(commands_.begin(), commands_.begin() + 50000);
  commands_.push_back(DeviceCommand{name, std::vector<double>(values)});
}

std::vector<DeviceCommand> Device::Commands() const {
  std::lock_guard<std::mutex> g(lock_);
  return commands_;
}

int Device::Count(const char* name) const {
  std::lock_guard<std::mutex> g(lock_);
  return static_cast<int>(std::count_if(commands_.begin(), commands_.end(),
                                        [&](const DeviceCommand& c) { return c.name == name; }));
}

void Device::ClearCommands() {
  std::lock_guard<std::mutex> g(lock_);
  commands_.clear();
}

uint32_t Device::AddRef() {
  std::lock_guard<std::mutex> g(lock_);
  return ++refs_;
}

uint32_t Device::Release() {
  uint32_t r;
  {
    std::lock_guard<std::mutex> g(lock_);
    r = --refs_;
  }
  if (r == 0) {
    Device* self = this;
    g_last.compare_exchange_strong(self, nullptr);
    g_live--;
    delete this;
  }
  return r;
}

int32_t SwapChain::Present(uint32_t, uint32_t) {
  ++presents_;
  HeadlessRun::OnPresent(desc_.window, presents_);
  return S_OK;
}

int32_t SwapChain::GetFullscreenState(bool* fullscreen, Output** target) {
  if (fullscreen != nullptr) *fullscreen = fullscreen_;
  if (target != nullptr) *target = nullptr;
  return S_OK;
}

int32_t SwapChain::SetFullscreenState(bool fullscreen, Output*) {
  fullscreen_ = fullscreen;
  desc_.windowed = !fullscreen;
  return S_OK;
}

int32_t SwapChain::ResizeBuffers(uint32_t width, uint32_t height) {
  if (width == 0 || height == 0 || width > 16384 || height > 16384) return E_FAIL;
  desc_.width = width;
  desc_.height = height;
  return S_OK;
}

int32_t SwapChain::GetParent(Factory** out) {
  if (out == nullptr) return E_FAIL;
  *out = nullptr;
  if (g_failParent) return g_parentCode.load();
  if (factory_ == nullptr) return E_FAIL;
  factory_->AddRef();
  *out = factory_;
  return S_OK;
}

uint32_t SwapChain::AddRef() { return ++refs_; }

uint32_t SwapChain::Release() {
  uint32_t r = --refs_;
  if (r == 0) {
    if (factory_ != nullptr) factory_->Release();
    g_live--;
    delete this;
  }
  return r;
}

int32_t CreateDeviceAndSwapChain(Adapter* adapter, bool threadSafe, const SwapChainDesc& desc, Device** device,
                                 SwapChain** swapChain) {
  if (device == nullptr || swapChain == nullptr) return E_FAIL;
  *device = nullptr;
  *swapChain = nullptr;
  if (g_failDevice) return E_FAIL;
  if (desc.width == 0 || desc.height == 0 || desc.width > 16384 || desc.height > 16384) return E_FAIL;
  Factory* factory = nullptr;
  if (CreateDXGIFactory(&factory) != S_OK) return E_FAIL;
  uint32_t adapterIndex = adapter != nullptr ? adapter->Index() : 0;
  Adapter* a = nullptr;
  if (factory->EnumAdapters(adapterIndex, &a) != S_OK) {
    factory->Release();
    return DXGI_ERROR_NOT_FOUND;
  }
  uint32_t level = a->FeatureLevel();
  a->Release();
  auto* d = new Device;
  d->featureLevel_ = level;
  d->adapter_ = adapterIndex;
  d->threadSafe_ = threadSafe;
  auto* s = new SwapChain;
  s->desc_ = desc;
  s->fullscreen_ = !desc.windowed;
  s->factory_ = factory;
  g_live += 2;
  g_last = d;
  *device = d;
  *swapChain = s;
  return S_OK;
}

namespace testing_device {
void FailDeviceCreation(bool fail) { g_failDevice = fail; }
void FailParent(bool fail, int32_t code) {
  g_failParent = fail;
  g_parentCode = code;
}
int LiveObjects() { return g_live.load(); }
Device* LastDevice() { return g_last.load(); }
}  // namespace testing_device

}  // namespace gfx
