#pragma once
// Services of the application's other parts that start-up and the frame
// step call: the render core, the boot screen, the movie player's and the
// click effect's state.

#include <cstdint>

class zora26app;

// Draws one frame (on the main thread when there is no render thread).
int32_t RenderCore(zora26app* app);
// The boot screen: runs InitFaderAndScenes on its task thread; 1 when it
// succeeded.
int32_t RunBootScreen();
void PrepareMoviePlayerState();
void PrepareClickEffectState();
// The store-page window (the title's step 41); 1.
int32_t RunStorePage();
// Registers the user's face images with the UI (after a load or a title
// scene with the capability).
void RegisterUserFaceImages();
// Plays a movie (0..7) with its skip flag.
void PlayMovie(int32_t movie, int32_t skippable);
// The click effect's enabled field.
void SetClickEffectEnabled(int32_t enabled);
// The application object exists and the flag of its state part is 0.
bool AppStatePartClear();
// The elapsed time of the current frame, in the frame step's time unit.
int32_t AppFrameElapsedTime();

// The application's step after play has started (the start of play's last
// step).
void RunApplicationPostStart();
