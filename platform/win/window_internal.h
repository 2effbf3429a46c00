#pragma once
// Internal state shared by the window, queue, cursor and link files of the
// platform layer. Not for use above platform/.

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/win/window.h"

namespace win {

struct Menu {
  std::map<UINT, UINT> items;  // command -> MF_ENABLED / MF_GRAYED
  bool destroyed = false;
};

struct Window {
  std::u16string className;
  std::u16string title;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{};        // screen rectangle
  RECT normalRect{};  // placement's normal rectangle
  POINT minPosition{-1, -1};
  UINT placementFlags = 0;
  bool visible = false;
  bool minimized = false;
  bool destroyed = false;
  bool needsPaint = false;
  DWORD threadId = 0;
  HWND parent = nullptr;
  Menu* systemMenu = nullptr;
  Menu* menu = nullptr;
  HIMC inputContext = nullptr;
  SCROLLINFO scroll[2]{};
  // A window of another instance found through the link (see window_link.h).
  std::string remotePath;
  bool published = false;
};

namespace detail {

// The lock of every window's state. Never held while a procedure runs.
std::recursive_mutex& WindowLock();

// True for a live local window.
bool IsLiveWindow(HWND hwnd);
bool IsRemoteWindow(HWND hwnd);

// A window of the thread that needs painting and matches the filter
// (null hwnd: any); clears its paint flag. Null when none.
HWND TakePaintRequest(DWORD threadId, HWND filter);

// Runs fn on the window's thread at its next peek (asynchronously).
void QueueCall(DWORD threadId, std::function<void()> fn);

// The thread queue's key state update for a message taken from the queue.
void UpdateKeyStateFromMessage(const MSG& msg);

// Removes every queued message of a destroyed window.
void DropWindowMessages(HWND hwnd);

// Private folder of this user for lock files and sockets (created 0700 and
// checked: a directory, not a link, owned by us, no access for others).
// Empty when no safe folder can be had.
std::string PrivateRuntimeFolder();

// The link of this process's top-level windows to other instances.
void PublishWindow(HWND hwnd);
void UnpublishWindow(HWND hwnd);
HWND AdoptRemoteWindow(const std::u16string& className, const std::u16string& title, const std::string& path);
HWND FindRemoteWindow(const std::u16string& className, const std::u16string* title);
bool RemoteIsIconic(HWND hwnd);
bool RemoteShowWindow(HWND hwnd, int cmd);
bool RemoteSetForeground(HWND hwnd);

void SetCursorPosInternal(int32_t x, int32_t y);

}  // namespace detail
}  // namespace win
