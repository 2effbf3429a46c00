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
