#pragma once
// The strategy map HUD's services the shell calls: the HUD layout cache the
// application holds, the start-up and frame steps, the markers and the
// main HUD's closing flag.

#include <cstdint>

namespace engine {
class AllocatorInterface;
}

class HudLayoutCache {
 public:
  // 0 on failure.
  int32_t Init(engine::AllocatorInterface* allocator);
  bool IsReady() const { return ready_ != 0; }
  void FrameStep();
  void EndOfFrame();
  void RenderStep();

 private:
  int32_t ready_ = 0;
};

// Start-up steps of the HUD: the step on the UI focus state, the two HUD
// objects, the list holder, the late step and the managers' steps.
void HudStartUpOnFocusState();
void CreateHudObjects();
void CreateHudListHolder();
void HudStartUp();
void CreateSmallHudObject();
void CreateMapHudObjectAndStart();
void MapHudStartUpStep();
// Per-frame: the frame notification and the frame steps.
void HudFrameNotification();
void HudFrameSteps();
void HudLateStep();
// Clears the map HUD markers (the strategy phase's end).
void ClearHudMarkers();
// The main HUD's closing flag (an accepted window close sets it).
void SetMainHudClosing(int32_t closing);
int32_t MainHudClosing();

// The map HUD's steps the world's refresh and the start of play run; each
// does nothing while the HUD does not exist: the tracked objects reset, the
// play data's saved HUD value handed over, the start step.
void MapHudResetTracked();
void MapHudPassSavedValue(int32_t mode);
void MapHudStartStep();
struct ObjectRef;
// The map HUD's selection record; null while the HUD does not exist.
ObjectRef* HudSelectionRef();
