#include "game/screens/map_hud.h"

#include "platform/core/not_built_yet.h"

namespace {
int32_t g_closing = 0;
}

int32_t HudLayoutCache::Init(engine::AllocatorInterface*) {
  // Nothing to lay out until the HUD exists; start-up goes on.
  NOT_BUILT_YET("screens/HudLayoutCache::Init");
  ready_ = 1;
  return 1;
}
void HudLayoutCache::FrameStep() { NOT_BUILT_YET("screens/HudLayoutCache::FrameStep"); }
void HudLayoutCache::EndOfFrame() { NOT_BUILT_YET("screens/HudLayoutCache::EndOfFrame"); }
void HudLayoutCache::RenderStep() { NOT_BUILT_YET("screens/HudLayoutCache::RenderStep"); }

void HudStartUpOnFocusState() { NOT_BUILT_YET("screens/CMapHudScene::StartUpOnFocusState"); }
void CreateHudObjects() { NOT_BUILT_YET("screens/CMapHudScene::CreateHudObjects"); }
void CreateHudListHolder() { NOT_BUILT_YET("screens/CMapHudScene::CreateListHolder"); }
void HudStartUp() { NOT_BUILT_YET("screens/CMapHudScene::StartUp"); }
void CreateSmallHudObject() { NOT_BUILT_YET("screens/CMapHudScene::CreateSmallObject"); }
void CreateMapHudObjectAndStart() { NOT_BUILT_YET("screens/CMapHudScene::CreateAndStart"); }
void MapHudStartUpStep() { NOT_BUILT_YET("screens/CMapHudScene::StartUpStep"); }
void HudFrameNotification() { NOT_BUILT_YET("screens/CMapHudScene::FrameNotification"); }
void HudFrameSteps() { NOT_BUILT_YET("screens/MapHud::FrameUpdate"); }
void HudLateStep() { NOT_BUILT_YET("screens/CMapHudScene::LateStep"); }
void ClearHudMarkers() { NOT_BUILT_YET("screens/HudMarkers::Clear"); }
void SetMainHudClosing(int32_t closing) { g_closing = closing; }
int32_t MainHudClosing() { return g_closing; }
