#include "game/map/map_scene.h"

#include "platform/core/not_built_yet.h"

void MapScenePreInitialize() { NOT_BUILT_YET("CMapScene::PreInitialize"); }
void MapSceneSetActivation(int32_t) { NOT_BUILT_YET("CMapScene::SetActivation"); }
void RequestMapRedraw() { NOT_BUILT_YET("CMapScene::RequestRedraw"); }
void MapSceneFrameUpdate() { NOT_BUILT_YET("CMapScene::FrameUpdate"); }
void MapSceneEndOfFrame() { NOT_BUILT_YET("CMapScene::EndOfFrame"); }
void MapRegionAndLayerUpdates() { NOT_BUILT_YET("CMapScene::RegionAndLayerUpdates"); }
void MapInputAndCameraSteps() { NOT_BUILT_YET("CMapScene::InputAndCameraSteps"); }
void MapObjectsStep() { NOT_BUILT_YET("CMapScene::ObjectsStep"); }
void RegionIndexMapStep(int32_t) { NOT_BUILT_YET("RegionIndexMap::FrameStep"); }
void MapLayerSuspendMarks(int32_t) { NOT_BUILT_YET("MapLayerRenderer::SetSuspended"); }
void MapInputStartUp() { NOT_BUILT_YET("MapInputState"); }
void MapRenderSceneStartUp() { NOT_BUILT_YET("CMapScene::RenderSceneStartUp"); }
void MapSceneWorkInit() { NOT_BUILT_YET("GetMapSceneWork"); }
int32_t CreateRenderPipelineScene() {
  // No scene to build before the map exists; start-up goes on.
  NOT_BUILT_YET("CreateRenderPipelineScene");
  return 0;
}
bool IsPadActive() { return false; }
void PadCursorStartUp() { NOT_BUILT_YET("CPadCursor"); }
void SeasonChange() { NOT_BUILT_YET("SeasonChange"); }
void SetMapDisplayMode(int32_t) { NOT_BUILT_YET("SetMapDisplayMode"); }
void MapObjectSetReset() { NOT_BUILT_YET("MapObjectSet::Reset"); }
int32_t BuildMapScene() {
  NOT_BUILT_YET("BuildMapScene");
  return 1;
}
void RecomputeRegionColours() { NOT_BUILT_YET("RecomputeRegionColours"); }
void ResetRegionMap() { NOT_BUILT_YET("ResetRegionMap"); }
void SetRegionMapDraw(bool) { NOT_BUILT_YET("SetRegionMapDraw"); }
void SetMapHudLayers(bool) { NOT_BUILT_YET("SetMapHudLayers"); }
void SetMapCameraLocked(bool) { NOT_BUILT_YET("SetMapCameraLocked"); }
void RebuildMapSceneNoWait() { NOT_BUILT_YET("RebuildMapSceneNoWait"); }
void ClearPendingInput() { NOT_BUILT_YET("ClearPendingInput"); }
