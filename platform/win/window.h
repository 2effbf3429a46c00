#pragma once
// Window classes and windows, kept in memory. A window has a class with its
// procedure, a style, a screen rectangle, a show state and a placement; the
// calls below send the messages the platform sends for them (WM_CREATE,
// WM_SIZE, WM_MOVE, WM_ACTIVATE, WM_DESTROY, ...) through the procedure.
//
// Headless frame metrics: a captioned window (WS_CAPTION) has a 3-pixel
// border on every side and a 23-pixel caption; a WS_BORDER window a
// 1-pixel border; a pop-up none. A minimised window sits at
// (-32000, -32000) with a 160 x 28 rectangle, as on the platform.

#include <cstdint>
#include <string>

#include "platform/win/messages.h"

namespace win {

struct Menu;
using HMENU = Menu*;
using HICON = void*;
struct CursorObject;
using HCURSOR = CursorObject*;
using HINSTANCE = void*;
using HIMC = void*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// Window styles.
constexpr DWORD WS_POPUP = 0x80000000u;
constexpr DWORD WS_VISIBLE = 0x10000000u;
constexpr DWORD WS_MINIMIZE = 0x20000000u;
constexpr DWORD WS_BORDER = 0x00800000u;
constexpr DWORD WS_DLGFRAME = 0x00400000u;
constexpr DWORD WS_CAPTION = 0x00C00000u;
constexpr DWORD WS_SYSMENU = 0x00080000u;
constexpr DWORD WS_THICKFRAME = 0x00040000u;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000u;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000u;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

// SetWindowPos.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
extern const HWND HWND_TOP;
extern const HWND HWND_TOPMOST;
extern const HWND HWND_NOTOPMOST;
// Thread messages only, for the peek filter.
extern const HWND HWND_THREAD_ONLY;

constexpr int GWL_STYLE = -16;
constexpr int32_t MINIMIZED_POS = -32000;

// Menu items.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT TPM_RETURNCMD = 0x0100;

struct WNDCLASSEXW {
  UINT style;
  WNDPROC lpfnWndProc;
  int32_t cbClsExtra;
  int32_t cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  void* hbrBackground;
  const char16_t* lpszMenuName;
  const char16_t* lpszClassName;
};

struct WINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int32_t x, y, cx, cy;
  UINT flags;
};

struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

struct WINDOWPLACEMENT {
  UINT length;
  UINT flags;
  UINT showCmd;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;
};

struct SCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int32_t nMin, nMax;
  UINT nPage;
  int32_t nPos, nTrackPos;
};
constexpr UINT SIF_ALL = 0x17;
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;

// Classes. RegisterClassEx returns 0 on failure (no procedure, no name,
// the name taken); the atom otherwise.
uint16_t RegisterClassEx(const WNDCLASSEXW& wc);
bool UnregisterClass(const char16_t* className, HINSTANCE instance);

// Windows. Null on failure (unknown class) with the last error set.
HWND CreateWindowEx(DWORD exStyle, const char16_t* className, const char16_t* title, DWORD style, int32_t x,
                    int32_t y, int32_t width, int32_t height, HWND parent, HMENU menu, HINSTANCE instance,
                    void* param);
bool DestroyWindow(HWND hwnd);
bool IsWindow(HWND hwnd);
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The class procedure of a window (null for an invalid window).
WNDPROC GetWindowProc(HWND hwnd);
// The window found by class name and title (either may be null = any);
// looks at this process's windows, then asks the other instances in the
// user's private folder (see window_link.h).
HWND FindWindow(const char16_t* className, const char16_t* title);

int64_t GetWindowLong(HWND hwnd, int index);
int64_t SetWindowLong(HWND hwnd, int index, int64_t value);

bool GetWindowRect(HWND hwnd, RECT* rect);
bool GetClientRect(HWND hwnd, RECT* rect);
bool AdjustWindowRect(RECT* rect, DWORD style, bool menu);
bool SetWindowPos(HWND hwnd, HWND insertAfter, int32_t x, int32_t y, int32_t cx, int32_t cy, UINT flags);
bool MoveWindow(HWND hwnd, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint);
bool ShowWindow(HWND hwnd, int cmd);
bool IsIconic(HWND hwnd);
bool IsWindowVisible(HWND hwnd);
bool UpdateWindow(HWND hwnd);
bool InvalidateRect(HWND hwnd, const RECT* rect, bool erase);
bool GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
bool SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);
bool ScreenToClient(HWND hwnd, POINT* point);
bool ClientToScreen(HWND hwnd, POINT* point);
std::u16string GetWindowText(HWND hwnd);

// Activation and focus. The foreground window is one of this process's
// windows or null (another program is in front).
HWND GetForegroundWindow();
bool SetForegroundWindow(HWND hwnd);
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND GetLastActivePopup(HWND hwnd);
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);
bool AttachThreadInput(DWORD from, DWORD to, bool attach);
bool SystemParametersInfo(UINT action, UINT param, void* data, UINT winIni);

// The system menu of a window: items are enabled or greyed by command.
HMENU GetSystemMenu(HWND hwnd, bool revert);
// The previous state (MF_ENABLED or MF_GRAYED), -1 when the item is missing.
int32_t EnableMenuItem(HMENU menu, UINT item, UINT flags);
// MF_ENABLED or MF_GRAYED of an item; -1 when missing.
int32_t GetMenuState(HMENU menu, UINT item, UINT flags);
bool DestroyMenu(HMENU menu);
HMENU GetMenu(HWND hwnd);
// Headless, the menu answers with the command scripted by the tests, else 0.
int32_t TrackPopupMenu(HMENU menu, UINT flags, int32_t x, int32_t y, int32_t reserved, HWND hwnd, const RECT* rect);
bool DrawMenuBar(HWND hwnd);

int32_t SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, bool redraw);
bool GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);

// The input-method context of a window (kept, no composition headless).
HIMC ImmAssociateContext(HWND hwnd, HIMC context);
bool ImmGetOpenStatus(HIMC context);
bool ImmSetOpenStatus(HIMC context, bool open);

// Keep-awake requests; the previous state.
DWORD SetThreadExecutionState(DWORD flags);

namespace testing_window {
// Forgets every window and class (tests only; no messages are sent).
void Reset();
// Another program comes to the front: the foreground window (if any) gets
// WM_ACTIVATE (WA_INACTIVE) and WM_ACTIVATEAPP (0); the foreground is null.
void DeactivateApp();
// The user clicks a window back to the front: WM_ACTIVATEAPP (1) and
// WM_ACTIVATE (WA_CLICKACTIVE).
void ClickActivate(HWND hwnd);
// Number of times the system menu loop was entered (SC_KEYMENU reached the
// default procedure, or the menu was tracked).
int MenuLoopsEntered();
// The command the next TrackPopupMenu answers (0: none chosen).
void ScriptMenuChoice(int32_t command);
// Keep-awake requests made so far, in order.
int KeepAwakeRequests(DWORD flags);
// The last window that was brought forward by SetForegroundWindow.
HWND LastForegroundRequest();
}  // namespace testing_window

}  // namespace win
