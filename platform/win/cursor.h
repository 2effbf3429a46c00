#pragma once
// The mouse cursor: its screen position, the display counter of ShowCursor,
// the clip rectangle and cursor images. Headless, cursor images are records
// of what was loaded; nothing is drawn.

#include <cstdint>
#include <string>

#include "platform/win/messages.h"
#include "platform/win/window.h"

namespace win {

// Predefined system cursors (the platform's numbers).
constexpr uintptr_t IDC_ARROW = 32512;
constexpr uintptr_t IDC_WAIT = 32514;

constexpr UINT IMAGE_CURSOR = 2;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_LOADFROMFILE = 0x0010;
constexpr UINT LR_SHARED = 0x8000;

// A cursor from the program's resources (instance non-null, resource id),
// a system cursor (instance null, IDC_*) or a file (LR_LOADFROMFILE, name is
// a UTF-8 path; null when the file cannot be read). Shared cursors are
// never destroyed.
HCURSOR LoadCursorImage(HINSTANCE instance, uintptr_t resourceId, const char* fileName, int32_t cx, int32_t cy,
                        UINT flags);
bool DestroyCursor(HCURSOR cursor);
// What a cursor was loaded from: the resource or system id (0 for a file).
uintptr_t CursorResourceId(HCURSOR cursor);

// The cursor shown over the window; the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// Display counter: the cursor shows while it is 0 or more. Returns the new
// counter.
int32_t ShowCursor(bool show);

bool GetCursorPos(POINT* point);
bool SetCursorPos(int32_t x, int32_t y);
// Confines the cursor (null frees it).
bool ClipCursor(const RECT* rect);
bool GetClipCursor(RECT* rect, bool* clipped);

namespace testing_cursor {
// Counter 0, position (0, 0), no clip, no cursor shown.
void Reset();
}  // namespace testing_cursor

}  // namespace win
