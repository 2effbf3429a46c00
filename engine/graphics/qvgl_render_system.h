#pragma once
// The engine's render system as the application base uses it: made on an
// adapter, owning the device and the swap chain, with the render targets,
// 2D drawing and frame calls of the frame-buffer present. Every drawing
// call is recorded on the device, so a headless run can be read back.

#include <cstdint>

#include "engine/system/qvgl_object.h"
#include "platform/gfx/device.h"

namespace engine {

class AllocatorInterface;

// The creation record (defaults as the application base fills it).
struct RenderCreateParams {
  void* window = nullptr;
  int32_t values[11] = {4, 1024, 16, 0x400000, 0x40000, 32, 128, 3, 0x10000, 8, 1024};
  uint8_t zeroBytes[2] = {0, 0};
  uint16_t zeroWord = 0;
  uint8_t flagBytes[2] = {1, 0};
  void* pointer = nullptr;
  int64_t one = 1;
  // Set by the caller.
  gfx::Adapter* adapter = nullptr;
  int32_t threadSafe = 0;
  int32_t disableDeferred = 0;
  int32_t windowed = 1;
  void* output = nullptr;
};

// The mode record of a device and swap-chain creation.
struct RenderModeRecord {
  int32_t width = 0;
  int32_t height = 0;
  int32_t values[4] = {3, 1, 108, 1};
  int64_t nine = 9;
  int32_t width2 = 0;
  int32_t height2 = 0;
  int64_t one = 1;
  int32_t windowed = 1;
};

class QvglRenderSystem : public QvglSharedObject {
 public:
  // Null on failure.
  static QvglRenderSystem* Create(void* reserved, const RenderCreateParams& params, AllocatorInterface* heap);
  void Delete() override;

  // Creates or recreates the device and the swap chain for the window.
  bool CreateDeviceAndSwapChain(const RenderModeRecord& mode, const RenderCreateParams& params);
  gfx::Device* Device() const { return device_; }
  gfx::SwapChain* SwapChain() const { return swapChain_; }

  // Render targets: 0 on failure.
  uint64_t CreateRenderTarget(int32_t width, int32_t height, int32_t levels, uint32_t format, int32_t samples,
                              uint32_t flags);
  void SetSrgb(uint64_t texture, int32_t on);
  void ReleaseTexture(uint64_t texture);
  // Pushes the back buffer (target 0) or a texture, cleared with the mask.
  bool PushRenderTarget(uint64_t target, uint32_t clearMask, uint32_t colour);
  void PopRenderTarget(uint32_t flags);
  int32_t TargetDepth() const { return depth_; }
  void ResetRenderStates();
  bool Begin2D();
  void End2D();
  void SetBlendMode(int32_t mode);
  void BindTexture(uint64_t texture);
  void DrawRect(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, uint32_t colour);
  bool BeginFrame(uint32_t clearFlags, uint32_t colour, float depth, uint32_t stencil);
  void EndFrame(uint32_t flags);
  // Executes and presents the recorded frame (rect null: the whole buffer).
  int32_t Present(const void* rect);
  // Checks a texture format; 0 when usable.
  int32_t CheckFormat(uint32_t format) const;

 private:
  QvglRenderSystem() = default;
  ~QvglRenderSystem() override;
  void ReleaseDevice();

  gfx::Adapter* adapter_ = nullptr;
  gfx::Device* device_ = nullptr;
  gfx::SwapChain* swapChain_ = nullptr;
  int32_t depth_ = 0;
};

}  // namespace engine
