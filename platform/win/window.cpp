#include "platform/win/window.h"

#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/win/message_queue.h"
#include "platform/win/thread.h"
#include "platform/win/window_internal.h"

namespace win {

const HWND HWND_TOP = nullptr;
const HWND HWND_TOPMOST = reinterpret_cast<HWND>(static_cast<intptr_t>(-1));
const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(static_cast<intptr_t>(-2));
const HWND HWND_THREAD_ONLY = reinterpret_cast<HWND>(static_cast<intptr_t>(-3));

namespace {

constexpr DWORD kErrorClassNotFound = 1407;
constexpr DWORD kErrorClassExists = 1410;
constexpr DWORD kErrorInvalidWindow = 1400;

constexpr int32_t kBorder = 3;
constexpr int32_t kCaption = 23;

struct ClassEntry {
  WNDCLASSEXW wc;
  std::u16string name;
};

struct ImeContext {
  bool open = false;
};

struct State {
  std::vector<std::unique_ptr<ClassEntry>> classes;
  std::vector<std::unique_ptr<Window>> windows;
  std::vector<std::unique_ptr<Menu>> menus;
  std::vector<std::unique_ptr<ImeContext>> contexts;
  HWND foreground = nullptr;
  HWND active = nullptr;
  HWND focus = nullptr;
  HWND lastForegroundRequest = nullptr;
  DWORD foregroundLockTimeout = 200000;
  int menuLoops = 0;
  int32_t scriptedMenuChoice = 0;
  DWORD executionState = 0;
  std::map<DWORD, int> keepAwake;
};

State& S() {
  static State* s = new State;
  return *s;
}

bool SameClassName(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return false;
  }
  return true;
}

void FrameInsets(DWORD style, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  *left = *top = *right = *bottom = 0;
  if ((style & WS_CAPTION) == WS_CAPTION) {
    *left = *right = *bottom = kBorder;
    *top = kBorder + kCaption;
  } else if ((style & (WS_BORDER | WS_THICKFRAME | WS_DLGFRAME)) != 0) {
    *left = *right = *top = *bottom = 1;
  }
}

Menu* NewSystemMenu() {
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  auto m = std::make_unique<Menu>();
  for (UINT id : {static_cast<UINT>(SC_RESTORE), static_cast<UINT>(SC_MOVE), static_cast<UINT>(SC_SIZE),
                  static_cast<UINT>(SC_MINIMIZE), static_cast<UINT>(SC_MAXIMIZE), static_cast<UINT>(SC_CLOSE)}) {
    m->items[id] = MF_ENABLED;
  }
  Menu* raw = m.get();
  S().menus.push_back(std::move(m));
  return raw;
}

LRESULT Send(HWND hwnd, UINT msg, WPARAM w, LPARAM l) { return SendMessage(hwnd, msg, w, l); }

RECT ClientRectOf(const Window* w) {
  if (w->minimized) return RECT{0, 0, 0, 0};
  int32_t l, t, r, b;
  FrameInsets(w->style, &l, &t, &r, &b);
  int32_t cw = std::max(0, (w->rect.right - w->rect.left) - l - r);
  int32_t ch = std::max(0, (w->rect.bottom - w->rect.top) - t - b);
  return RECT{0, 0, cw, ch};
}

POINT ClientOrigin(const Window* w) {
  int32_t l, t, r, b;
  FrameInsets(w->style, &l, &t, &r, &b);
  return POINT{w->rect.left + l, w->rect.top + t};
}

LPARAM ClientSizeParam(const Window* w) {
  RECT c = ClientRectOf(w);
  return MAKELPARAM(c.right, c.bottom);
}

// Makes a window the foreground one, with the messages the platform sends.
void Activate(HWND hwnd, int state) {
  HWND old;
  {
    std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
    old = S().foreground;
    if (old == hwnd) return;
    S().foreground = S().active = S().focus = hwnd;
  }
  if (old != nullptr && detail::IsLiveWindow(old)) {
    Send(old, WM_ACTIVATE, static_cast<WPARAM>(WA_INACTIVE), reinterpret_cast<LPARAM>(hwnd));
  }
  if (old == nullptr) Send(hwnd, WM_ACTIVATEAPP, 1, 0);
  bool minimized;
  {
    std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
    minimized = hwnd->minimized;
  }
  Send(hwnd, WM_ACTIVATE, static_cast<WPARAM>(state) | (minimized ? 0x10000u : 0u), reinterpret_cast<LPARAM>(old));
  Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
}

void Deactivate() {
  HWND old;
  {
    std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
    old = S().foreground;
    S().foreground = S().active = S().focus = nullptr;
  }
  if (old == nullptr || !detail::IsLiveWindow(old)) return;
  Send(old, WM_ACTIVATE, static_cast<WPARAM>(WA_INACTIVE), 0);
  Send(old, WM_ACTIVATEAPP, 0, 0);
}

}  // namespace

namespace detail {

std::recursive_mutex& WindowLock() {
  static std::recursive_mutex* m = new std::recursive_mutex;
  return *m;
}

bool IsLiveWindow(HWND hwnd) {
  if (hwnd == nullptr) return false;
  std::lock_guard<std::recursive_mutex> g(WindowLock());
  for (auto& w : S().windows) {
    if (w.get() == hwnd) return !w->destroyed && w->remotePath.empty();
  }
  return false;
}

bool IsRemoteWindow(HWND hwnd) {
  if (hwnd == nullptr) return false;
  std::lock_guard<std::recursive_mutex> g(WindowLock());
  for (auto& w : S().windows) {
    if (w.get() == hwnd) return !w->remotePath.empty();
  }
  return false;
}

HWND TakePaintRequest(DWORD threadId, HWND filter) {
  std::lock_guard<std::recursive_mutex> g(WindowLock());
  for (auto& w : S().windows) {
    if (w->destroyed || !w->needsPaint || w->threadId != threadId) continue;
    if (filter != nullptr && filter != w.get()) continue;
    w->needsPaint = false;
    return w.get();
  }
  return nullptr;
}

HWND AdoptRemoteWindow(const std::u16string& className, const std::u16string& title, const std::string& path) {
  std::lock_guard<std::recursive_mutex> g(WindowLock());
  for (auto& w : S().windows) {
    if (w->remotePath == path) return w.get();
  }
  auto w = std::make_unique<Window>();
  w->className = className;
  w->title = title;
  w->remotePath = path;
  HWND raw = w.get();
  S().windows.push_back(std::move(w));
  return raw;
}

}  // namespace detail

uint16_t RegisterClassEx(const WNDCLASSEXW& wc) {
  if (wc.lpfnWndProc == nullptr || wc.lpszClassName == nullptr || wc.lpszClassName[0] == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  std::u16string name(wc.lpszClassName);
  for (auto& c : S().classes) {
    if (SameClassName(c->name, name)) {
      SetLastError(kErrorClassExists);
      return 0;
    }
  }
  auto entry = std::make_unique<ClassEntry>();
  entry->wc = wc;
  entry->name = name;
  entry->wc.lpszClassName = nullptr;
  S().classes.push_back(std::move(entry));
  return static_cast<uint16_t>(0xC000 + S().classes.size());
}

bool UnregisterClass(const char16_t* className, HINSTANCE) {
  if (className == nullptr) return false;
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  auto& v = S().classes;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (SameClassName((*it)->name, className)) {
      v.erase(it);
      return true;
    }
  }
  return false;
}

HWND CreateWindowEx(DWORD exStyle, const char16_t* className, const char16_t* title, DWORD style, int32_t x,
                    int32_t y, int32_t width, int32_t height, HWND parent, HMENU menu, HINSTANCE, void* param) {
  Window* raw;
  {
    std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
    const ClassEntry* cls = nullptr;
    if (className != nullptr) {
      for (auto& c : S().classes) {
        if (SameClassName(c->name, className)) cls = c.get();
      }
    }
    if (cls == nullptr) {
      SetLastError(kErrorClassNotFound);
      return nullptr;
    }
    auto w = std::make_unique<Window>();
    w->className = cls->name;
    w->title = title != nullptr ? std::u16string(title) : std::u16string();
    w->proc = cls->wc.lpfnWndProc;
    w->style = style & ~(WS_VISIBLE | WS_MINIMIZE);
    w->exStyle = exStyle;
    w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    w->normalRect = w->rect;
    w->threadId = GetCurrentThreadId();
    w->parent = parent;
    w->menu = menu;
    auto ctx = std::make_unique<ImeContext>();
    w->inputContext = ctx.get();
    S().contexts.push_back(std::move(ctx));
    raw = w.get();
    S().windows.push_back(std::move(w));
  }
  raw->systemMenu = NewSystemMenu();
  if (Send(raw, WM_CREATE, 0, reinterpret_cast<LPARAM>(param)) == -1) {
    DestroyWindow(raw);
    return nullptr;
  }
  Send(raw, WM_SIZE, SIZE_RESTORED, ClientSizeParam(raw));
  POINT o = ClientOrigin(raw);
  Send(raw, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
  if (parent == nullptr) detail::PublishWindow(raw);
  if ((style & WS_VISIBLE) != 0) {
    {
      std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
      raw->visible = true;
      raw->needsPaint = true;
    }
    Send(raw, WM_SHOWWINDOW, 1, 0);
    if (parent == nullptr) Activate(raw, WA_ACTIVE);
  }
  return raw;
}

bool DestroyWindow(HWND hwnd) {
  if (!detail::IsLiveWindow(hwnd)) {
    SetLastError(kErrorInvalidWindow);
    return false;
  }
  Send(hwnd, WM_DESTROY, 0, 0);
  {
    std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
    hwnd->destroyed = true;
    hwnd->visible = false;
    State& s = S();
    if (s.foreground == hwnd) s.foreground = nullptr;
    if (s.active == hwnd) s.active = nullptr;
    if (s.focus == hwnd) s.focus = nullptr;
    if (hwnd->systemMenu != nullptr) hwnd->systemMenu->destroyed = true;
  }
  detail::UnpublishWindow(hwnd);
  detail::DropWindowMessages(hwnd);
  return true;
}

bool IsWindow(HWND hwnd) { return detail::IsLiveWindow(hwnd) || detail::IsRemoteWindow(hwnd); }

WNDPROC GetWindowProc(HWND hwnd) {
  if (!detail::IsLiveWindow(hwnd)) return nullptr;
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  return hwnd->proc;
}

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!detail::IsLiveWindow(hwnd)) return 0;
  switch (msg) {
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SETTEXT: {
      std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
      const char16_t* text = reinterpret_cast<const char16_t*>(lParam);
      hwnd->title = text != nullptr ? std::u16string(text) : std::u16string();
      return 1;
    }
    case WM_SYSKEYDOWN:
      if (wParam == static_cast<WPARAM>(VK_F4) && (GetKeyState(VK_MENU) & 0x8000) != 0) {
        Send(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      } else if (wParam == static_cast<WPARAM>(VK_F10)) {
        Send(hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    case WM_SYSKEYUP:
      if (wParam == static_cast<WPARAM>(VK_MENU)) Send(hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
      return 0;
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
        case SC_CLOSE: Send(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MOVE:
        case SC_SIZE: {
          // The move loop ends on the first button-up waiting in the queue.
          MSG m;
          PeekMessage(&m, hwnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE);
          break;
        }
        case SC_KEYMENU: {
          std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
          S().menuLoops++;
          break;
        }
        default: break;
      }
      return 0;
    case WM_WINDOWPOSCHANGED: {
      const WINDOWPOS* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (wp == nullptr) return 0;
      if ((wp->flags & SWP_NOMOVE) == 0) {
        POINT o;
        {
          std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
          o = ClientOrigin(hwnd);
        }
        Send(hwnd, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
      }
      if ((wp->flags & SWP_NOSIZE) == 0) {
        bool minimized;
        LPARAM size;
        {
          std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
          minimized = hwnd->minimized;
          size = ClientSizeParam(hwnd);
        }
        Send(hwnd, WM_SIZE, minimized ? SIZE_MINIMIZED : SIZE_RESTORED, size);
      }
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
      hwnd->needsPaint = false;
      return 0;
    }
    case WM_NCHITTEST: {
      std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
      POINT o = ClientOrigin(hwnd);
      RECT c = ClientRectOf(hwnd);
      int32_t x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
      if (x >= o.x && x < o.x + c.right && y >= o.y && y < o.y + c.bottom) return HTCLIENT;
      if ((hwnd->style & WS_CAPTION) == WS_CAPTION && y >= hwnd->rect.top && y < o.y) return HTCAPTION;
      return 0;
    }
    case WM_QUERYOPEN:
      return 1;
    default:
      return 0;
  }
}

HWND FindWindow(const char16_t* className, const char16_t* title) {
  {
    std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
    for (auto& w : S().windows) {
      if (w->destroyed || !w->remotePath.empty() || w->parent != nullptr) continue;
      if (className != nullptr && !SameClassName(w->className, className)) continue;
      if (title != nullptr && w->title != title) continue;
      return w.get();
    }
  }
  if (className == nullptr) return nullptr;
  std::u16string t = title != nullptr ? std::u16string(title) : std::u16string();
  return detail::FindRemoteWindow(className, title != nullptr ? &t : nullptr);
}

int64_t GetWindowLong(HWND hwnd, int index) {
  if (!detail::IsLiveWindow(hwnd) || index != GWL_STYLE) return 0;
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  DWORD s = hwnd->style;
  if (hwnd->visible) s |= WS_VISIBLE;
  if (hwnd->minimized) s |= WS_MINIMIZE;
  return static_cast<int64_t>(s);
}

int64_t SetWindowLong(HWND hwnd, int index, int64_t value) {
  if (!detail::IsLiveWindow(hwnd) || index != GWL_STYLE) return 0;
  int64_t old = GetWindowLong(hwnd, index);
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  hwnd->style = static_cast<DWORD>(value) & ~(WS_VISIBLE | WS_MINIMIZE);
  return old;
}

bool GetWindowRect(HWND hwnd, RECT* rect) {
  if (!detail::IsLiveWindow(hwnd) || rect == nullptr) return false;
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  *rect = hwnd->rect;
  return true;
}

bool GetClientRect(HWND hwnd, RECT* rect) {
  if (!detail::IsLiveWindow(hwnd) || rect == nullptr) return false;
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  *rect = ClientRectOf(hwnd);
  return true;
}

bool AdjustWindowRect(RECT* rect, DWORD style, bool menu) {
  if (rect == nullptr) return false;
  int32_t l, t, r, b;
  FrameInsets(style, &l, &t, &r, &b);
  rect->left -= l;
  rect->top -= t + (menu ? 20 : 0);
  rect->right += r;
  rect->bottom += b;
  return true;
}

bool SetWindowPos(HWND hwnd, HWND insertAfter, int32_t x, int32_t y, int32_t cx, int32_t cy, UINT flags) {
  if (!detail::IsLiveWindow(hwnd)) return false;
  WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
  if ((flags & SWP_NOSIZE) == 0) {
    MINMAXINFO mm{};
    mm.ptMinTrackSize = POINT{136, 39};
    mm.ptMaxTrackSize = POINT{100000, 100000};
    mm.ptMaxSize = mm.ptMaxTrackSize;
    Send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
    wp.cx = std::clamp(wp.cx, mm.ptMinTrackSize.x, std::max(mm.ptMinTrackSize.x, mm.ptMaxTrackSize.x));
    wp.cy = std::clamp(wp.cy, mm.ptMinTrackSize.y, std::max(mm.ptMinTrackSize.y, mm.ptMaxTrackSize.y));
  }
  Send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
  if (!detail::IsLiveWindow(hwnd)) return false;
  WINDOWPOS changed = wp;
  {
    std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
    RECT r = hwnd->rect;
    int32_t w = r.right - r.left, h = r.bottom - r.top;
    RECT n = r;
    if ((wp.flags & SWP_NOMOVE) == 0) n = RECT{wp.x, wp.y, wp.x + w, wp.y + h};
    if ((wp.flags & SWP_NOSIZE) == 0) {
      n.right = n.left + std::max(0, wp.cx);
      n.bottom = n.top + std::max(0, wp.cy);
    }
    if (n.left == r.left && n.top == r.top) changed.flags |= SWP_NOMOVE;
    if (n.right - n.left == w && n.bottom - n.top == h) changed.flags |= SWP_NOSIZE;
    hwnd->rect = n;
    if (!hwnd->minimized) hwnd->normalRect = n;
  }
  if ((flags & SWP_NOACTIVATE) == 0 && IsWindowVisible(hwnd)) Activate(hwnd, WA_ACTIVE);
  Send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&changed));
  return true;
}

bool MoveWindow(HWND hwnd, int32_t x, int32_t y, int32_t width, int32_t height, bool) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool ShowWindow(HWND hwnd, int cmd) {
  if (detail::IsRemoteWindow(hwnd)) return detail::RemoteShowWindow(hwnd, cmd);
  if (!detail::IsLiveWindow(hwnd)) return false;
  bool wasVisible, wasMinimized;
  {
    std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
    wasVisible = hwnd->visible;
    wasMinimized = hwnd->minimized;
  }
  switch (cmd) {
    case SW_HIDE: {
      {
        std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
        hwnd->visible = false;
      }
      if (wasVisible) Send(hwnd, WM_SHOWWINDOW, 0, 0);
      return wasVisible;
    }
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED: {
      if (!wasVisible) {
        {
          std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
          hwnd->visible = true;
        }
        Send(hwnd, WM_SHOWWINDOW, 1, 0);
      }
      if (wasMinimized) return wasVisible;
      {
        std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
        hwnd->normalRect = hwnd->rect;
        hwnd->minimized = true;
        hwnd->rect = RECT{MINIMIZED_POS, MINIMIZED_POS, MINIMIZED_POS + 160, MINIMIZED_POS + 28};
      }
      if (GetForegroundWindow() == hwnd) Deactivate();
      Send(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
      Send(hwnd, WM_MOVE, 0, MAKELPARAM(MINIMIZED_POS, MINIMIZED_POS));
      return wasVisible;
    }
    default: {
      if (wasMinimized && (cmd == SW_RESTORE || cmd == SW_SHOWNORMAL || cmd == SW_SHOWMAXIMIZED)) {
        if (Send(hwnd, WM_QUERYOPEN, 0, 0) == 0) return wasVisible;
        LPARAM size;
        POINT o;
        {
          std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
          hwnd->minimized = false;
          hwnd->rect = hwnd->normalRect;
          hwnd->needsPaint = true;
          size = ClientSizeParam(hwnd);
          o = ClientOrigin(hwnd);
        }
        Send(hwnd, WM_SIZE, SIZE_RESTORED, size);
        Send(hwnd, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
      }
      if (!wasVisible) {
        {
          std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
          hwnd->visible = true;
          hwnd->needsPaint = true;
        }
        Send(hwnd, WM_SHOWWINDOW, 1, 0);
      }
      if (cmd != SW_SHOW || !wasVisible) Activate(hwnd, WA_ACTIVE);
      return wasVisible;
    }
  }
}

bool IsIconic(HWND hwnd) {
  if (detail::IsRemoteWindow(hwnd)) return detail::RemoteIsIconic(hwnd);
  if (!detail::IsLiveWindow(hwnd)) return false;
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  return hwnd->minimized;
}

bool IsWindowVisible(HWND hwnd) {
  if (!detail::IsLiveWindow(hwnd)) return false;
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  return hwnd->visible;
}

bool UpdateWindow(HWND hwnd) {
  if (!detail::IsLiveWindow(hwnd)) return false;
  bool paint;
  {
    std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
    paint = hwnd->needsPaint && hwnd->visible;
    if (paint) hwnd->needsPaint = false;
  }
  if (paint) Send(hwnd, WM_PAINT, 0, 0);
  return true;
}

bool InvalidateRect(HWND hwnd, const RECT*, bool) {
  if (!detail::IsLiveWindow(hwnd)) return false;
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  hwnd->needsPaint = true;
  return true;
}

bool GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* p) {
  if (!detail::IsLiveWindow(hwnd) || p == nullptr) return false;
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  p->length = sizeof(WINDOWPLACEMENT);
  p->flags = hwnd->placementFlags;
  p->showCmd = hwnd->minimized ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
  p->ptMinPosition = hwnd->minPosition;
  p->ptMaxPosition = POINT{-1, -1};
  p->rcNormalPosition = hwnd->minimized ? hwnd->normalRect : hwnd->rect;
  return true;
}

bool SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* p) {
  if (!detail::IsLiveWindow(hwnd) || p == nullptr) return false;
  bool minimized;
  {
    std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
    hwnd->placementFlags = p->flags;
    hwnd->normalRect = p->rcNormalPosition;
    minimized = hwnd->minimized;
  }
  if (p->showCmd == SW_MINIMIZE || p->showCmd == SW_SHOWMINIMIZED) return ShowWindow(hwnd, SW_MINIMIZE), true;
  if (minimized) return ShowWindow(hwnd, SW_RESTORE), true;
  const RECT& r = p->rcNormalPosition;
  return SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                      SWP_NOZORDER | SWP_NOACTIVATE);
}

bool ScreenToClient(HWND hwnd, POINT* point) {
  if (!detail::IsLiveWindow(hwnd) || point == nullptr) return false;
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  POINT o = ClientOrigin(hwnd);
  point->x -= o.x;
  point->y -= o.y;
  return true;
}

bool ClientToScreen(HWND hwnd, POINT* point) {
  if (!detail::IsLiveWindow(hwnd) || point == nullptr) return false;
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  POINT o = ClientOrigin(hwnd);
  point->x += o.x;
  point->y += o.y;
  return true;
}

std::u16string GetWindowText(HWND hwnd) {
  if (!IsWindow(hwnd)) return std::u16string();
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  return hwnd->title;
}

HWND GetForegroundWindow() {
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  return S().foreground;
}

bool SetForegroundWindow(HWND hwnd) {
  if (detail::IsRemoteWindow(hwnd)) return detail::RemoteSetForeground(hwnd);
  if (!detail::IsLiveWindow(hwnd)) return false;
  {
    std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
    S().lastForegroundRequest = hwnd;
  }
  Activate(hwnd, WA_ACTIVE);
  return true;
}

HWND SetActiveWindow(HWND hwnd) {
  HWND old = GetActiveWindow();
  if (detail::IsLiveWindow(hwnd)) Activate(hwnd, WA_ACTIVE);
  return old;
}

HWND GetActiveWindow() {
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  return S().active;
}

HWND SetFocus(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  HWND old = S().focus;
  if (hwnd == nullptr || detail::IsLiveWindow(hwnd)) S().focus = hwnd;
  return old;
}

HWND GetFocus() {
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  return S().focus;
}

HWND GetLastActivePopup(HWND hwnd) { return hwnd; }

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
  if (processId != nullptr) *processId = static_cast<DWORD>(getpid());
  if (!detail::IsLiveWindow(hwnd)) return 0;
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  return hwnd->threadId;
}

bool AttachThreadInput(DWORD, DWORD, bool) { return true; }

bool SystemParametersInfo(UINT action, UINT, void* data, UINT) {
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  switch (action) {
    case SPI_GETFOREGROUNDLOCKTIMEOUT:
      if (data == nullptr) return false;
      *static_cast<DWORD*>(data) = S().foregroundLockTimeout;
      return true;
    case SPI_SETFOREGROUNDLOCKTIMEOUT:
      S().foregroundLockTimeout = static_cast<DWORD>(reinterpret_cast<uintptr_t>(data));
      return true;
    default:
      return false;
  }
}

HMENU GetSystemMenu(HWND hwnd, bool) {
  if (!detail::IsLiveWindow(hwnd)) return nullptr;
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  return hwnd->systemMenu;
}

int32_t EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  if (menu == nullptr) return -1;
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  if (menu->destroyed) return -1;
  auto it = menu->items.find(item);
  if (it == menu->items.end()) return -1;
  int32_t old = static_cast<int32_t>(it->second);
  it->second = (flags & (MF_GRAYED | MF_DISABLED)) != 0 ? MF_GRAYED : MF_ENABLED;
  return old;
}

int32_t GetMenuState(HMENU menu, UINT item, UINT) {
  if (menu == nullptr) return -1;
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  auto it = menu->items.find(item);
  if (menu->destroyed || it == menu->items.end()) return -1;
  return static_cast<int32_t>(it->second);
}

bool DestroyMenu(HMENU menu) {
  if (menu == nullptr) return false;
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  if (menu->destroyed) return false;
  menu->destroyed = true;
  return true;
}

HMENU GetMenu(HWND hwnd) {
  if (!detail::IsLiveWindow(hwnd)) return nullptr;
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  return hwnd->menu;
}

int32_t TrackPopupMenu(HMENU menu, UINT flags, int32_t, int32_t, int32_t, HWND, const RECT*) {
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  S().menuLoops++;
  int32_t choice = S().scriptedMenuChoice;
  S().scriptedMenuChoice = 0;
  if (menu == nullptr || (flags & TPM_RETURNCMD) == 0 || choice == 0) return 0;
  auto it = menu->items.find(static_cast<UINT>(choice));
  if (it == menu->items.end() || it->second != MF_ENABLED) return 0;
  return choice;
}

bool DrawMenuBar(HWND hwnd) { return detail::IsLiveWindow(hwnd); }

int32_t SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, bool) {
  if (!detail::IsLiveWindow(hwnd) || info == nullptr || (bar != SB_HORZ && bar != SB_VERT)) return 0;
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  hwnd->scroll[bar] = *info;
  return info->nPos;
}

bool GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
  if (!detail::IsLiveWindow(hwnd) || info == nullptr || (bar != SB_HORZ && bar != SB_VERT)) return false;
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  *info = hwnd->scroll[bar];
  return true;
}

HIMC ImmAssociateContext(HWND hwnd, HIMC context) {
  if (!detail::IsLiveWindow(hwnd)) return nullptr;
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  HIMC old = hwnd->inputContext;
  hwnd->inputContext = context;
  return old;
}

bool ImmGetOpenStatus(HIMC context) {
  if (context == nullptr) return false;
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  return static_cast<ImeContext*>(context)->open;
}

bool ImmSetOpenStatus(HIMC context, bool open) {
  if (context == nullptr) return false;
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  static_cast<ImeContext*>(context)->open = open;
  return true;
}

DWORD SetThreadExecutionState(DWORD flags) {
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  DWORD old = S().executionState;
  S().keepAwake[flags]++;
  if ((flags & ES_CONTINUOUS) != 0) S().executionState = flags;
  return old | ES_CONTINUOUS;
}

namespace testing_window {

void Reset() {
  std::vector<HWND> published;
  {
    std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
    for (auto& w : S().windows) {
      if (w->published) published.push_back(w.get());
    }
  }
  for (HWND w : published) detail::UnpublishWindow(w);
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  State& s = S();
  for (auto& w : s.windows) w->destroyed = true;
  s.classes.clear();
  s.foreground = s.active = s.focus = s.lastForegroundRequest = nullptr;
  s.menuLoops = 0;
  s.scriptedMenuChoice = 0;
  s.keepAwake.clear();
  s.executionState = 0;
  s.foregroundLockTimeout = 200000;
}

void DeactivateApp() { Deactivate(); }

void ClickActivate(HWND hwnd) {
  if (!detail::IsLiveWindow(hwnd)) return;
  Activate(hwnd, WA_CLICKACTIVE);
}

int MenuLoopsEntered() {
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  return S().menuLoops;
}

void ScriptMenuChoice(int32_t command) {
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  S().scriptedMenuChoice = command;
}

int KeepAwakeRequests(DWORD flags) {
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  auto it = S().keepAwake.find(flags);
  return it == S().keepAwake.end() ? 0 : it->second;
}

HWND LastForegroundRequest() {
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  return S().lastForegroundRequest;
}

}  // namespace testing_window

}  // namespace win
