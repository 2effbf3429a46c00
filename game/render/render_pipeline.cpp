#include "game/render/render_pipeline.h"

#include "platform/core/not_built_yet.h"

bool RenderPipelineSceneExists() { return false; }
void RenderPipelineSceneFrameStep() { NOT_BUILT_YET("render/RenderScene::FrameStep"); }
void RenderPipelineSceneLateStep() { NOT_BUILT_YET("render/RenderScene::LateStep"); }
void RenderPipelineSceneFlipBuffers() { NOT_BUILT_YET("render/RenderPipelineScene"); }
void RenderPipelineSceneRestore() { NOT_BUILT_YET("render/RenderScene::Restore"); }
void SetRenderPipelineSuspended(int32_t) { NOT_BUILT_YET("render/RenderPipelineScene::SetSuspended"); }
void RenderPipelineFrameObjects() { NOT_BUILT_YET("render/RenderPipelineFrameObjects"); }
void SetRenderFrameStartState() { NOT_BUILT_YET("render/SetRenderFrameStartState"); }
void RefreshRenderPipeline() { NOT_BUILT_YET("render/RenderSystem::Refresh"); }
void RenderPipelineStartUp() { NOT_BUILT_YET("render/RenderPipelineStartUp"); }
bool SceneViewActive() { return false; }
void SceneViewAdvance(float) { NOT_BUILT_YET("render/CSceneView::FrameUpdate"); }
void SceneViewFrameStep() { NOT_BUILT_YET("render/CSceneView::FrameStep"); }
void SceneViewFinalSteps() { NOT_BUILT_YET("render/CSceneView::FinalSteps"); }
bool DisplayDeviceReady() {
  // The headless display device is ready as soon as the device exists.
  NOT_BUILT_YET("render/CD3D9System::IsReady");
  return true;
}
void CreateSceneDrawManager() { NOT_BUILT_YET("render/SceneDrawManager::SceneDrawManager"); }
void DeleteSceneDrawManager() { NOT_BUILT_YET("render/SceneDrawManager::Shutdown"); }
void StepDeferredActions() { NOT_BUILT_YET("render/DeferredActionQueue::Step"); }
bool SceneRendererExists() { return false; }
void RefreshPostEffectTargets() { NOT_BUILT_YET("render/SceneRenderer::RefreshPostEffectTargets"); }
bool SceneRendererReleaseDone() { return false; }
void ResetSceneRendererView() { NOT_BUILT_YET("render/SceneRenderer::ResetView"); }
void RunAllDeferredActions() { NOT_BUILT_YET("render/DeferredActionQueue::RunAll"); }
bool RenderLayerBusy() {
  NOT_BUILT_YET("render/RenderLayerBusy");
  return false;
}
bool ScreenFading() {
  NOT_BUILT_YET("render/ScreenFading");
  return false;
}
void FadeToRenderSceneCentre(float) { NOT_BUILT_YET("render/FadeToRenderSceneCentre"); }
void RequestFrameCapture(int32_t) { NOT_BUILT_YET("render/RequestFrameCapture"); }
void RefreshRenderSystem() { NOT_BUILT_YET("render/RefreshRenderSystem"); }
void SetDeferredActionMode(int32_t) { NOT_BUILT_YET("render/DeferredActionQueue::SetMode"); }
