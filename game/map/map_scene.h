#pragma once
// The strategy map scene's services the shell calls: its start-up, its
// frame steps and the state it is told about.

#include <cstdint>

// Before the display system's initialisation.
void MapScenePreInitialize();
// A map object shared by the map screens is told the activation state.
void MapSceneSetActivation(int32_t state);
// Raised on a restore from the system menu.
void RequestMapRedraw();
// Frame services.
void MapSceneFrameUpdate();
void MapSceneEndOfFrame();
void MapRegionAndLayerUpdates();
void MapInputAndCameraSteps();
void MapObjectsStep();
void RegionIndexMapStep(int32_t which);
void MapLayerSuspendMarks(int32_t on);
// Start-up: the input lists and the map input state; the render pipeline
// scene's step; the map work object's memory (category 18).
void MapInputStartUp();
void MapRenderSceneStartUp();
void MapSceneWorkInit();
// Creates the render pipeline's scene and its graphics; 0 or a negative
// code (-1 background .. -16 graphics device).
int32_t CreateRenderPipelineScene();
// The pad cursor start-up when the game pad is the active input.
bool IsPadActive();
void PadCursorStartUp();

// A new season's first month: when the season differs from the map's, the
// season-change window loads the map's look for it.
void SeasonChange();
// The map's display mode (the title sets 1).
void SetMapDisplayMode(int32_t mode);
// Clears the map scene's current object set completely.
void MapObjectSetReset();
// Builds the map scene (answers success at once while closing); 1 or 0.
int32_t BuildMapScene();
// Recomputes the map's region colours.
void RecomputeRegionColours();
// The region map: reset, and its draw flag.
void ResetRegionMap();
void SetRegionMapDraw(bool on);
// HUD layers of the map scene and the camera lock.
void SetMapHudLayers(bool on);
void SetMapCameraLocked(bool locked);
// Rebuilds the map scene without waiting; clears the input layer's
// pending-input flag.
void RebuildMapSceneNoWait();
void ClearPendingInput();
