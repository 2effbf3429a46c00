#pragma once
// The UI input layer's state the window procedure and the shell touch.

#include <cstdint>

#include "lib/qwinsys/pad_mode.h"
#include "platform/win/messages.h"

class widget;

// Zeroes the key table (and the pointer state in pad mode).
void ClearKeyboardState();
// The toolkit re-lays out at its next step while this is set.
void SetRelayoutRequest(int32_t on);
int32_t GetRelayoutRequest();
// The input layer's handler of window messages.
void HandleWindowInput(win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
// Sets the focus widget (null clears it).
void SetFocusWidget(widget* w, int32_t flags);

// The software cursor: an interface image of the cursor id placed at (x, y)
// in the 1,080-line layout space; null when it cannot be made.
void* CreateCursorImage(int32_t id, float x, float y, void* allocator);
void DestroyCursorImage(void* image);

// Lets the input layer peek the keys (after a paint-only pump).
void PeekUiKeys();
