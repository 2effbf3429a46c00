#include "game/render/render_pipeline.h"

#include "platform/core/not_built_yet.h"

bool RenderPipelineSceneExists() { return false; }
void RenderPipelineSceneFrameStep() { NOT_BUILT_YET("RenderScene::FrameStep"); }
void RenderPipelineSceneLateStep() { NOT_BUILT_YET("RenderScene::LateStep"); }
void RenderPipelineSceneFlipBuffers() { NOT_BUILT_YET("RenderPipelineScene"); }
void RenderPipelineSceneRestore() { NOT_BUILT_YET("RenderScene::Restore"); }
void SetRenderPipelineSuspended(int32_t) { NOT_BUILT_YET("RenderPipelineScene::SetSuspended"); }
void RenderPipelineFrameObjects() { NOT_BUILT_YET("RenderPipelineFrameObjects"); }
void SetRenderFrameStartState() { NOT_BUILT_YET("SetRenderFrameStartState"); }
void RefreshRenderPipeline() { NOT_BUILT_YET("RenderSystem::Refresh"); }
void RenderPipelineStartUp() { NOT_BUILT_YET("RenderPipelineStartUp"); }
bool SceneViewActive() { return false; }
void SceneViewAdvance(float) { NOT_BUILT_YET("CSceneView::FrameUpdate"); }
void SceneViewFrameStep() { NOT_BUILT_YET("CSceneView::FrameStep"); }
void SceneViewFinalSteps() { NOT_BUILT_YET("CSceneView::FinalSteps"); }
bool DisplayDeviceReady() {
  // The headless display device is ready as soon as the device exists.
  NOT_BUILT_YET("CD3D9System::IsReady");
  return true;
}
void CreateSceneDrawManager() { NOT_BUILT_YET("SceneDrawManager::SceneDrawManager"); }
void DeleteSceneDrawManager() { NOT_BUILT_YET("SceneDrawManager::Shutdown"); }
void StepDeferredActions() { NOT_BUILT_YET("DeferredActionQueue::Step"); }
bool SceneRendererExists() { return false; }
void RefreshPostEffectTargets() { NOT_BUILT_YET("SceneRenderer::RefreshPostEffectTargets"); }
bool SceneRendererReleaseDone() { return false; }
void ResetSceneRendererView() { NOT_BUILT_YET("SceneRenderer::ResetView"); }
void RunAllDeferredActions() { NOT_BUILT_YET("DeferredActionQueue::RunAll"); }
bool RenderLayerBusy() {
  NOT_BUILT_YET("RenderLayerBusy");
  return false;
}
bool ScreenFading() {
  NOT_BUILT_YET("ScreenFading");
  return false;
}
void FadeToRenderSceneCentre(float) { NOT_BUILT_YET("FadeToRenderSceneCentre"); }
void RequestFrameCapture(int32_t) { NOT_BUILT_YET("RequestFrameCapture"); }
void RefreshRenderSystem() { NOT_BUILT_YET("RefreshRenderSystem"); }
void SetDeferredActionMode(int32_t) { NOT_BUILT_YET("DeferredActionQueue::SetMode"); }
