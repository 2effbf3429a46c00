#pragma once
// One-line tests the whole game asks of the running application: the field
// battle's scene state m, the camera, the running phase, the map's input,
// the HUD, the events and the toolkit. None changes state except
// WaitForWorkerJobs, which blocks.

#include <cstdint>

#include "game/data/database/state_tests.h"

int32_t IsFieldBattleIdle();      // m is 0
int32_t IsOutsideBattleScene();   // m is one of 0, 1, 2, 3, 10, 11
int32_t IsBattleModeZero();       // m modulo 32 is 0
int32_t IsBattleScenePending();   // a battle scene was asked for, not yet taken up
// A battle scene is active and the current camera's zoom level, rounded to
// the nearest integer, is at most 2.
int32_t IsBattleZoomedIn();

// ---- Phases and the worker ----
int32_t IsStaticStateFive();  // the current phase exists and is number 5
int32_t IsPhase4();           // the current phase exists and is number 4
// The map phase's update count towards its next clock tick while it is the
// current phase, else 0.
int32_t GetMainPhaseValue();
// Phase 4 is current and either the map HUD root's step counter is at most
// 8 or the event system's progress flag 0 is clear.
int32_t IsPhase4PromptDue();
// The map takes input: no phase request pending, the application ready,
// phase 4 or 5 (and then not busy), the map HUD ready and no battle scene.
int32_t IsMapInputReady();
// The toolkit's active widget exists and is of type 474.
int32_t IsActiveWidgetType474();
// With the map HUD's camera: flag 0 and flag2 0 the top view; flag 0 and
// flag2 1 a zoom level above 4 for the current distance; flag 1 either.
// 0 without the map HUD.
int32_t IsMapFarView(int32_t flag, int32_t flag2);
// Option 10 is on, the event system exists and its progress flag 0 or 1 is
// clear.
int32_t IsTutorialPromptDue();
// Waits until the worker thread has no job of key 0, then none of key 1;
// 1.
int32_t WaitForWorkerJobs();
