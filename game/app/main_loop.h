#pragma once
// The main loop's hand-over to the render thread as other code sees it: the
// render suspension request and its immediate forms, the synchronous-frame
// request and the update-time statistics.

#include <cstdint>

class qd3dapp;

// -1 nothing pending, 0 suspend at the next frame step, 1 resume, 2 resume
// and restore the scene's render state.
int32_t GetRenderSuspendRequest();
// 1 when a suspension is (or already was) requested; 0 while a resume is
// pending.
int32_t RequestRenderSuspend();
// 1 when the request is made or the same one is pending; 0 when another is.
int32_t RequestRenderResume(int32_t withScene);
// Clears a pending suspension (the resume timer after a minimise).
void ClearPendingPauseRequest();
// The immediate forms.
void SuspendRendering();
// Lets the render thread draw again.
void ResumeRendering(int32_t restoreScene, int32_t clearMarks);
bool IsRenderingSuspended();

// Asks the next idle step for one synchronous frame.
void SetSyncRenderRequest(qd3dapp* app, int32_t request);

// The update-time ring: the sum of the 29 most recent samples and whether
// 30 samples were taken.
float GetUpdateTimeSum();
bool IsUpdateTimeRingFull();
int32_t GetUpdateTimeSampleCount();

namespace testing_main_loop {
void Reset();
}
