#pragma once
// The main loop's hand-over to the render thread, as other code sees it.

#include <cstdint>

// Lets the render thread draw again: the immediate form.
void ResumeRendering(int32_t restoreScene, int32_t clearMarks);
