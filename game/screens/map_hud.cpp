#include "game/screens/map_hud.h"

#include "platform/core/not_built_yet.h"

namespace {
int32_t g_closing = 0;
}

int32_t HudLayoutCache::Init(engine::AllocatorInterface*) {
  // Nothing to lay out until the HUD exists; start-up goes on.
  NOT_BUILT_YET("HudLayoutCache::Init");
  ready_ = 1;
  return 1;
}
void HudLayoutCache::FrameStep() { NOT_BUILT_YET("HudLayoutCache::FrameStep"); }
void HudLayoutCache::EndOfFrame() { NOT_BUILT_YET("HudLayoutCache::EndOfFrame"); }
void HudLayoutCache::RenderStep() { NOT_BUILT_YET("HudLayoutCache::RenderStep"); }

void HudStartUpOnFocusState() { NOT_BUILT_YET("CMapHudScene::StartUpOnFocusState"); }
void CreateHudObjects() { NOT_BUILT_YET("CMapHudScene::CreateHudObjects"); }
void CreateHudListHolder() { NOT_BUILT_YET("CMapHudScene::CreateListHolder"); }
void HudStartUp() { NOT_BUILT_YET("CMapHudScene::StartUp"); }
void CreateSmallHudObject() { NOT_BUILT_YET("CMapHudScene::CreateSmallObject"); }
void CreateMapHudObjectAndStart() { NOT_BUILT_YET("CMapHudScene::CreateAndStart"); }
void MapHudStartUpStep() { NOT_BUILT_YET("CMapHudScene::StartUpStep"); }
void HudFrameNotification() { NOT_BUILT_YET("CMapHudScene::FrameNotification"); }
void HudFrameSteps() { NOT_BUILT_YET("MapHud::FrameUpdate"); }
void HudLateStep() { NOT_BUILT_YET("CMapHudScene::LateStep"); }
void ClearHudMarkers() { NOT_BUILT_YET("HudMarkers::Clear"); }
void SetMainHudClosing(int32_t closing) { g_closing = closing; }
int32_t MainHudClosing() { return g_closing; }
