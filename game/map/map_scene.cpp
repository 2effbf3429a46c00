#include "game/map/map_scene.h"

#include "platform/core/not_built_yet.h"

void MapScenePreInitialize() { NOT_BUILT_YET("map/CMapScene::PreInitialize"); }
void MapSceneSetActivation(int32_t) { NOT_BUILT_YET("map/CMapScene::SetActivation"); }
void RequestMapRedraw() { NOT_BUILT_YET("map/CMapScene::RequestRedraw"); }
void MapSceneFrameUpdate() { NOT_BUILT_YET("map/CMapScene::FrameUpdate"); }
void MapSceneEndOfFrame() { NOT_BUILT_YET("map/CMapScene::EndOfFrame"); }
void MapRegionAndLayerUpdates() { NOT_BUILT_YET("map/CMapScene::RegionAndLayerUpdates"); }
void MapInputAndCameraSteps() { NOT_BUILT_YET("map/CMapScene::InputAndCameraSteps"); }
void MapObjectsStep() { NOT_BUILT_YET("map/CMapScene::ObjectsStep"); }
void RegionIndexMapStep(int32_t) { NOT_BUILT_YET("map/RegionIndexMap::FrameStep"); }
void MapLayerSuspendMarks(int32_t) { NOT_BUILT_YET("map/MapLayerRenderer::SetSuspended"); }
void MapInputStartUp() { NOT_BUILT_YET("map/MapInputState"); }
void MapRenderSceneStartUp() { NOT_BUILT_YET("map/CMapScene::RenderSceneStartUp"); }
void MapSceneWorkInit() { NOT_BUILT_YET("map/GetMapSceneWork"); }
int32_t CreateRenderPipelineScene() {
  // No scene to build before the map exists; start-up goes on.
  NOT_BUILT_YET("map/CreateRenderPipelineScene");
  return 0;
}
bool IsPadActive() { return false; }
void PadCursorStartUp() { NOT_BUILT_YET("map/CPadCursor"); }
void SeasonChange() { NOT_BUILT_YET("map/SeasonChange"); }
void SetMapDisplayMode(int32_t) { NOT_BUILT_YET("map/SetMapDisplayMode"); }
void MapObjectSetReset() { NOT_BUILT_YET("map/MapObjectSet::Reset"); }
int32_t BuildMapScene() {
  NOT_BUILT_YET("map/BuildMapScene");
  return 1;
}
void RecomputeRegionColours() { NOT_BUILT_YET("map/RecomputeRegionColours"); }
void ResetRegionMap() { NOT_BUILT_YET("map/ResetRegionMap"); }
void SetRegionMapDraw(bool) { NOT_BUILT_YET("map/SetRegionMapDraw"); }
void SetMapHudLayers(bool) { NOT_BUILT_YET("map/SetMapHudLayers"); }
void SetMapCameraLocked(bool) { NOT_BUILT_YET("map/SetMapCameraLocked"); }
void RebuildMapSceneNoWait() { NOT_BUILT_YET("map/RebuildMapSceneNoWait"); }
void ClearPendingInput() { NOT_BUILT_YET("map/ClearPendingInput"); }
