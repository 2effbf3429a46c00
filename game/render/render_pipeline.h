#pragma once
// The game render pipeline's services the shell calls: the frame steps of
// the render pipeline scene and the 3D scene view, the scene draw manager,
// the deferred-action queue and the scene renderer.

#include <cstdint>

// The render pipeline scene and its steps.
bool RenderPipelineSceneExists();
void RenderPipelineSceneFrameStep();
void RenderPipelineSceneLateStep();
// Flips the double buffers and carries out the history-copy request.
void RenderPipelineSceneFlipBuffers();
void RenderPipelineSceneRestore();
void SetRenderPipelineSuspended(int32_t suspended);
// The pipeline's frame objects and the battle unit table's render step.
void RenderPipelineFrameObjects();
// Sets the start state of the pipeline's frame object.
void SetRenderFrameStartState();
// Refreshes the render pipeline after a resume.
void RefreshRenderPipeline();
// The render pipeline's start-up steps.
void RenderPipelineStartUp();

// The 3D scene view.
bool SceneViewActive();
void SceneViewAdvance(float seconds);
void SceneViewFrameStep();
void SceneViewFinalSteps();

// The display device's readiness (the timed update needs it).
bool DisplayDeviceReady();

// The 3D scene draw manager of the strategy phase.
void CreateSceneDrawManager();
void DeleteSceneDrawManager();

// The deferred-action queue's step.
void StepDeferredActions();

// The scene renderer: post-effect targets refresh (six kinds), pending
// target release done, view parameters reset.
bool SceneRendererExists();
void RefreshPostEffectTargets();
bool SceneRendererReleaseDone();
void ResetSceneRendererView();

// Resets the deferred-action queue's counter and runs all its jobs.
void RunAllDeferredActions();
// The render layer's busy flag; the screen is fading.
bool RenderLayerBusy();
bool ScreenFading();
// Fades to the view centred on the middle of the render scene's bounds.
void FadeToRenderSceneCentre(float seconds);
// Requests a frame capture (1 one frame, 7 the game start's).
void RequestFrameCapture(int32_t kind);
// The render system refreshes / takes its quality settings.
void RefreshRenderSystem();
// The deferred-action queue's mode (5 after a saved game is read).
void SetDeferredActionMode(int32_t mode);
