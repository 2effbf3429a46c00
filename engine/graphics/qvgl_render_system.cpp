#include "engine/graphics/qvgl_render_system.h"

#include <new>

#include "platform/core/not_built_yet.h"

namespace engine {

QvglRenderSystem* QvglRenderSystem::Create(void*, const RenderCreateParams& params, AllocatorInterface*) {
  // Only the device, the swap chain and the recorded calls exist so far.
  NOT_BUILT_YET("engine/graphics/QvglRenderSystem::Create");
  auto* system = new (std::nothrow) QvglRenderSystem;
  if (system == nullptr) return nullptr;
  system->adapter_ = params.adapter;
  if (system->adapter_ != nullptr) system->adapter_->AddRef();
  system->AddRefLocked();
  return system;
}

QvglRenderSystem::~QvglRenderSystem() {
  ReleaseDevice();
  if (adapter_ != nullptr) adapter_->Release();
}

void QvglRenderSystem::Delete() { delete this; }

void QvglRenderSystem::ReleaseDevice() {
  if (swapChain_ != nullptr) swapChain_->Release();
  if (device_ != nullptr) device_->Release();
  swapChain_ = nullptr;
  device_ = nullptr;
  depth_ = 0;
}

bool QvglRenderSystem::CreateDeviceAndSwapChain(const RenderModeRecord& mode, const RenderCreateParams& params) {
  ReleaseDevice();
  gfx::SwapChainDesc desc{static_cast<win::HWND>(params.window), static_cast<uint32_t>(mode.width),
                          static_cast<uint32_t>(mode.height), gfx::FORMAT_B8G8R8A8_UNORM, 2, mode.windowed != 0, 0};
  return gfx::CreateDeviceAndSwapChain(adapter_, params.threadSafe != 0 || params.disableDeferred != 0, desc,
                                       &device_, &swapChain_) == gfx::S_OK;
}

uint64_t QvglRenderSystem::CreateRenderTarget(int32_t width, int32_t height, int32_t levels, uint32_t format,
                                              int32_t, uint32_t) {
  if (device_ == nullptr || width <= 0 || height <= 0 || levels <= 0) return 0;
  return device_->CreateRenderTarget(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                     static_cast<uint32_t>(levels), format);
}

void QvglRenderSystem::SetSrgb(uint64_t texture, int32_t on) {
  if (device_ != nullptr) device_->Record("SetSrgb", {static_cast<double>(texture), static_cast<double>(on)});
}

void QvglRenderSystem::ReleaseTexture(uint64_t texture) {
  if (device_ != nullptr) device_->ReleaseResource(texture);
}

bool QvglRenderSystem::PushRenderTarget(uint64_t target, uint32_t clearMask, uint32_t colour) {
  if (device_ == nullptr) return false;
  device_->Record("PushRenderTarget",
                  {static_cast<double>(target), static_cast<double>(clearMask), static_cast<double>(colour)});
  ++depth_;
  return true;
}

void QvglRenderSystem::PopRenderTarget(uint32_t flags) {
  if (device_ == nullptr) return;
  device_->Record("PopRenderTarget", {static_cast<double>(flags)});
  if (depth_ > 0) --depth_;
}

void QvglRenderSystem::ResetRenderStates() {
  if (device_ != nullptr) device_->Record("ResetRenderStates", {});
}

bool QvglRenderSystem::Begin2D() {
  if (device_ == nullptr) return false;
  device_->Record("Begin2D", {});
  return true;
}

void QvglRenderSystem::End2D() {
  if (device_ != nullptr) device_->Record("End2D", {});
}

void QvglRenderSystem::SetBlendMode(int32_t mode) {
  if (device_ != nullptr) device_->Record("SetBlendMode", {static_cast<double>(mode)});
}

void QvglRenderSystem::BindTexture(uint64_t texture) {
  if (device_ != nullptr) device_->Record("BindTexture", {static_cast<double>(texture)});
}

void QvglRenderSystem::DrawRect(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                                uint32_t colour) {
  if (device_ != nullptr) device_->Record("DrawRect", {x0, y0, x1, y1, u0, v0, u1, v1, static_cast<double>(colour)});
}

bool QvglRenderSystem::BeginFrame(uint32_t clearFlags, uint32_t colour, float depth, uint32_t stencil) {
  if (device_ == nullptr) return false;
  device_->Record("BeginFrame", {static_cast<double>(clearFlags), static_cast<double>(colour), depth,
                                 static_cast<double>(stencil)});
  return true;
}

void QvglRenderSystem::EndFrame(uint32_t flags) {
  if (device_ != nullptr) device_->Record("EndFrame", {static_cast<double>(flags)});
}

int32_t QvglRenderSystem::Present(const void*) {
  if (swapChain_ == nullptr) return gfx::E_FAIL;
  return swapChain_->Present(1, 0);
}

int32_t QvglRenderSystem::CheckFormat(uint32_t format) const {
  if (device_ == nullptr) return gfx::E_FAIL;
  return device_->IsFormatSupported(format) ? 0 : gfx::E_FAIL;
}

}  // namespace engine
