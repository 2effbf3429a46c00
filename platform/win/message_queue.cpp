#include "platform/win/message_queue.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/win/clock.h"
#include "platform/win/cursor.h"
#include "platform/win/thread.h"
#include "platform/win/window_internal.h"

namespace win {

namespace {

struct SentMessage {
  MSG msg{};
  std::function<void()> call;  // a queued platform call instead of a message
  LRESULT result = 0;
  bool done = false;
};

struct Timer {
  HWND hwnd;
  uint64_t id;
  UINT elapse;
  TIMERPROC proc;
  DWORD due;
};

struct ThreadQueue {
  std::mutex lock;
  std::condition_variable wake;
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<SentMessage>> sent;
  std::vector<Timer> timers;
  bool quit = false;
  int32_t exitCode = 0;
  uint8_t keys[256] = {};
  DWORD lastTime = 0;
  uint64_t nextTimerId = 1;
};

struct Queues {
  std::mutex lock;
  std::map<DWORD, std::shared_ptr<ThreadQueue>> byThread;
  uint8_t asyncKeys[256] = {};
};

Queues& Q() {
  static Queues* q = new Queues;
  return *q;
}

std::shared_ptr<ThreadQueue> QueueOf(DWORD threadId) {
  Queues& q = Q();
  std::lock_guard<std::mutex> g(q.lock);
  auto& slot = q.byThread[threadId];
  if (!slot) slot = std::make_shared<ThreadQueue>();
  return slot;
}

ThreadQueue& Mine() {
  thread_local std::shared_ptr<ThreadQueue> mine = QueueOf(GetCurrentThreadId());
  return *mine;
}

DWORD OwnerThread(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> g(detail::WindowLock());
  return hwnd->threadId;
}

bool Matches(const MSG& m, HWND hwnd, UINT lo, UINT hi) {
  if (hwnd == HWND_THREAD_ONLY) {
    if (m.hwnd != nullptr) return false;
  } else if (hwnd != nullptr && m.hwnd != hwnd) {
    return false;
  }
  if (lo == 0 && hi == 0) return true;
  return m.message >= lo && m.message <= hi;
}

bool IsDue(DWORD now, DWORD due) { return static_cast<int32_t>(now - due) >= 0; }

POINT CursorNow() {
  POINT p{0, 0};
  GetCursorPos(&p);
  return p;
}

// Handles the messages other threads sent to this one.
void RunSentMessages(ThreadQueue& q) {
  for (;;) {
    std::shared_ptr<SentMessage> s;
    {
      std::lock_guard<std::mutex> g(q.lock);
      if (q.sent.empty()) return;
      s = q.sent.front();
      q.sent.pop_front();
    }
    LRESULT r = 0;
    if (s->call) {
      s->call();
    } else if (detail::IsLiveWindow(s->msg.hwnd)) {
      WNDPROC proc = GetWindowProc(s->msg.hwnd);
      if (proc != nullptr) r = proc(s->msg.hwnd, s->msg.message, s->msg.wParam, s->msg.lParam);
    }
    std::lock_guard<std::mutex> g(q.lock);
    s->result = r;
    s->done = true;
    q.wake.notify_all();
  }
}

void SetKey(uint8_t* keys, int vk, bool down) {
  if (vk < 0 || vk > 255) return;
  if (down) {
    if ((keys[vk] & 0x80) == 0) keys[vk] ^= 1;
    keys[vk] |= 0x80;
  } else {
    keys[vk] &= static_cast<uint8_t>(~0x80);
  }
}

// The left or right key of a generic shift, control or menu key message.
int SideKey(int vk, LPARAM lParam) {
  int scan = static_cast<int>((lParam >> 16) & 0xFF);
  bool extended = ((lParam >> 24) & 1) != 0;
  switch (vk) {
    case VK_SHIFT: return scan == 0x36 ? VK_RSHIFT : VK_LSHIFT;
    case VK_CONTROL: return extended ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU: return extended ? VK_RMENU : VK_LMENU;
    default: return -1;
  }
}

void ApplyKeyMessage(uint8_t* keys, const MSG& m) {
  switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      bool down = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN;
      int vk = static_cast<int>(m.wParam & 0xFF);
      SetKey(keys, vk, down);
      int side = SideKey(vk, m.lParam);
      if (side >= 0) SetKey(keys, side, down);
      break;
    }
    case WM_LBUTTONDOWN: SetKey(keys, VK_LBUTTON, true); break;
    case WM_LBUTTONUP: SetKey(keys, VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN: SetKey(keys, VK_RBUTTON, true); break;
    case WM_RBUTTONUP: SetKey(keys, VK_RBUTTON, false); break;
    case WM_MBUTTONDOWN: SetKey(keys, VK_MBUTTON, true); break;
    case WM_MBUTTONUP: SetKey(keys, VK_MBUTTON, false); break;
    default: break;
  }
}

}  // namespace

namespace detail {

void QueueCall(DWORD threadId, std::function<void()> fn) {
  auto q = QueueOf(threadId);
  auto s = std::make_shared<SentMessage>();
  s->call = std::move(fn);
  std::lock_guard<std::mutex> g(q->lock);
  q->sent.push_back(std::move(s));
  q->wake.notify_all();
}

void UpdateKeyStateFromMessage(const MSG& msg) { ApplyKeyMessage(Mine().keys, msg); }

void DropWindowMessages(HWND hwnd) {
  std::vector<std::shared_ptr<ThreadQueue>> all;
  {
    std::lock_guard<std::mutex> g(Q().lock);
    for (auto& [id, q] : Q().byThread) all.push_back(q);
  }
  for (auto& q : all) {
    std::lock_guard<std::mutex> g(q->lock);
    q->posted.erase(std::remove_if(q->posted.begin(), q->posted.end(), [&](const MSG& m) { return m.hwnd == hwnd; }),
                    q->posted.end());
    q->timers.erase(std::remove_if(q->timers.begin(), q->timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                    q->timers.end());
  }
}

}  // namespace detail

bool PeekMessage(MSG* msg, HWND hwnd, UINT lo, UINT hi, UINT remove) {
  ThreadQueue& q = Mine();
  RunSentMessages(q);
  std::unique_lock<std::mutex> g(q.lock);
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if (!Matches(*it, hwnd, lo, hi)) continue;
    MSG m = *it;
    if ((remove & PM_REMOVE) != 0) {
      q.posted.erase(it);
      ApplyKeyMessage(q.keys, m);
      q.lastTime = m.time;
    }
    if (msg != nullptr) *msg = m;
    return true;
  }
  DWORD now = GetTickCount();
  if (q.quit && (hwnd == nullptr || hwnd == HWND_THREAD_ONLY)) {
    MSG m{nullptr, WM_QUIT, static_cast<WPARAM>(static_cast<uint32_t>(q.exitCode)), 0, now, CursorNow()};
    if ((remove & PM_REMOVE) != 0) q.quit = false;
    if (msg != nullptr) *msg = m;
    return true;
  }
  if ((lo == 0 && hi == 0) || (WM_PAINT >= lo && WM_PAINT <= hi)) {
    if (hwnd != HWND_THREAD_ONLY && (remove & PM_REMOVE) != 0) {
      g.unlock();
      HWND p = detail::TakePaintRequest(GetCurrentThreadId(), hwnd);
      g.lock();
      if (p != nullptr) {
        if (msg != nullptr) *msg = MSG{p, WM_PAINT, 0, 0, now, CursorNow()};
        return true;
      }
    }
  }
  if ((lo == 0 && hi == 0) || (WM_TIMER >= lo && WM_TIMER <= hi)) {
    for (Timer& t : q.timers) {
      if (!IsDue(now, t.due)) continue;
      if (hwnd == HWND_THREAD_ONLY ? t.hwnd != nullptr : (hwnd != nullptr && t.hwnd != hwnd)) continue;
      MSG m{t.hwnd, WM_TIMER, t.id, static_cast<LPARAM>(reinterpret_cast<intptr_t>(t.proc)), now, CursorNow()};
      if ((remove & PM_REMOVE) != 0) t.due = now + t.elapse;
      if (msg != nullptr) *msg = m;
      return true;
    }
  }
  return false;
}

bool GetMessage(MSG* msg, HWND hwnd, UINT lo, UINT hi) {
  for (;;) {
    if (PeekMessage(msg, hwnd, lo, hi, PM_REMOVE)) return msg->message != WM_QUIT;
    ThreadQueue& q = Mine();
    std::unique_lock<std::mutex> g(q.lock);
    q.wake.wait_for(g, std::chrono::milliseconds(1));
  }
}

bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD thread;
  if (hwnd == nullptr) {
    thread = GetCurrentThreadId();
  } else {
    if (!detail::IsLiveWindow(hwnd)) return false;
    thread = OwnerThread(hwnd);
  }
  auto q = QueueOf(thread);
  std::lock_guard<std::mutex> g(q->lock);
  q->posted.push_back(MSG{hwnd, message, wParam, lParam, GetTickCount(), CursorNow()});
  q->wake.notify_all();
  return true;
}

bool PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  auto q = QueueOf(threadId);
  std::lock_guard<std::mutex> g(q->lock);
  q->posted.push_back(MSG{nullptr, message, wParam, lParam, GetTickCount(), CursorNow()});
  q->wake.notify_all();
  return true;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!detail::IsLiveWindow(hwnd)) return 0;
  DWORD owner = OwnerThread(hwnd);
  if (owner == GetCurrentThreadId()) {
    WNDPROC proc = GetWindowProc(hwnd);
    return proc != nullptr ? proc(hwnd, message, wParam, lParam) : 0;
  }
  auto target = QueueOf(owner);
  auto s = std::make_shared<SentMessage>();
  s->msg = MSG{hwnd, message, wParam, lParam, GetTickCount(), CursorNow()};
  {
    std::lock_guard<std::mutex> g(target->lock);
    target->sent.push_back(s);
    target->wake.notify_all();
  }
  ThreadQueue& mine = Mine();
  for (;;) {
    {
      std::unique_lock<std::mutex> g(target->lock);
      if (target->wake.wait_for(g, std::chrono::milliseconds(1), [&] { return s->done; })) return s->result;
    }
    RunSentMessages(mine);
  }
}

void PostQuitMessage(int32_t exitCode) {
  ThreadQueue& q = Mine();
  std::lock_guard<std::mutex> g(q.lock);
  q.quit = true;
  q.exitCode = exitCode;
  q.wake.notify_all();
}

bool TranslateMessage(const MSG* msg) {
  if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return false;
  int vk = static_cast<int>(msg->wParam & 0xFF);
  char16_t c = 0;
  bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  if (vk >= 'A' && vk <= 'Z') {
    c = static_cast<char16_t>(shift ? vk : vk + 32);
  } else if ((vk >= '0' && vk <= '9') || vk == VK_SPACE || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_BACK ||
             vk == VK_TAB) {
    c = static_cast<char16_t>(vk);
  }
  if (c == 0) return false;
  UINT charMsg = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  ThreadQueue& q = Mine();
  std::lock_guard<std::mutex> g(q.lock);
  q.posted.push_front(MSG{msg->hwnd, charMsg, c, msg->lParam, msg->time, msg->pt});
  return true;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (msg == nullptr) return 0;
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    TIMERPROC proc = reinterpret_cast<TIMERPROC>(static_cast<intptr_t>(msg->lParam));
    proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  if (!detail::IsLiveWindow(msg->hwnd)) return 0;
  WNDPROC proc = GetWindowProc(msg->hwnd);
  return proc != nullptr ? proc(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}

uint64_t SetTimer(HWND hwnd, uint64_t id, UINT elapseMs, TIMERPROC proc) {
  if (hwnd != nullptr && !detail::IsLiveWindow(hwnd)) return 0;
  DWORD thread = hwnd != nullptr ? OwnerThread(hwnd) : GetCurrentThreadId();
  auto q = QueueOf(thread);
  std::lock_guard<std::mutex> g(q->lock);
  elapseMs = std::max<UINT>(elapseMs, 10);
  for (Timer& t : q->timers) {
    if (t.hwnd == hwnd && t.id == id && id != 0) {
      t.elapse = elapseMs;
      t.proc = proc;
      t.due = GetTickCount() + elapseMs;
      return id;
    }
  }
  if (hwnd == nullptr && id == 0) {
    do {
      id = q->nextTimerId++;
    } while (std::any_of(q->timers.begin(), q->timers.end(),
                         [&](const Timer& t) { return t.hwnd == nullptr && t.id == id; }));
  }
  if (id == 0) return 0;
  q->timers.push_back(Timer{hwnd, id, elapseMs, proc, GetTickCount() + elapseMs});
  return id;
}

bool KillTimer(HWND hwnd, uint64_t id) {
  DWORD thread = (hwnd != nullptr && detail::IsLiveWindow(hwnd)) ? OwnerThread(hwnd) : GetCurrentThreadId();
  auto q = QueueOf(thread);
  std::lock_guard<std::mutex> g(q->lock);
  auto it = std::find_if(q->timers.begin(), q->timers.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == q->timers.end()) return false;
  q->timers.erase(it);
  return true;
}

int16_t GetKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  ThreadQueue& q = Mine();
  std::lock_guard<std::mutex> g(q.lock);
  uint8_t k = q.keys[vk];
  return static_cast<int16_t>(((k & 0x80) != 0 ? 0x8000 : 0) | (k & 1));
}

int16_t GetAsyncKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  std::lock_guard<std::mutex> g(Q().lock);
  return static_cast<int16_t>((Q().asyncKeys[vk] & 0x80) != 0 ? 0x8000 : 0);
}

DWORD GetMessageTime() {
  ThreadQueue& q = Mine();
  std::lock_guard<std::mutex> g(q.lock);
  return q.lastTime;
}

void InjectKey(HWND hwnd, int vk, bool down, bool repeat) {
  if (vk <= 0 || vk > 255) return;
  int generic = vk;
  uint32_t scan = 0;
  bool extended = false;
  switch (vk) {
    case VK_LSHIFT: generic = VK_SHIFT; scan = 0x2A; break;
    case VK_RSHIFT: generic = VK_SHIFT; scan = 0x36; break;
    case VK_LCONTROL: generic = VK_CONTROL; scan = 0x1D; break;
    case VK_RCONTROL: generic = VK_CONTROL; scan = 0x1D; extended = true; break;
    case VK_LMENU: generic = VK_MENU; scan = 0x38; break;
    case VK_RMENU: generic = VK_MENU; scan = 0x38; extended = true; break;
    default: break;
  }
  bool alt;
  {
    std::lock_guard<std::mutex> g(Q().lock);
    SetKey(Q().asyncKeys, vk, down);
    if (generic != vk) SetKey(Q().asyncKeys, generic, down);
    alt = (Q().asyncKeys[VK_MENU] & 0x80) != 0;
  }
  LPARAM lp = 1 | (static_cast<LPARAM>(scan) << 16) | (extended ? (1LL << 24) : 0) | (alt ? (1LL << 29) : 0);
  if (repeat || !down) lp |= 1LL << 30;
  if (!down) lp |= 1LL << 31;
  bool sys = alt || generic == VK_MENU || generic == VK_F10;
  UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  PostMessage(hwnd, msg, static_cast<WPARAM>(generic), lp);
}

namespace {
WPARAM MouseKeys() {
  std::lock_guard<std::mutex> g(Q().lock);
  const uint8_t* k = Q().asyncKeys;
  WPARAM w = 0;
  if (k[VK_LBUTTON] & 0x80) w |= MK_LBUTTON;
  if (k[VK_RBUTTON] & 0x80) w |= MK_RBUTTON;
  if (k[VK_MBUTTON] & 0x80) w |= MK_MBUTTON;
  if (k[VK_SHIFT] & 0x80) w |= MK_SHIFT;
  if (k[VK_CONTROL] & 0x80) w |= MK_CONTROL;
  return w;
}

void MoveCursorTo(HWND hwnd, int32_t x, int32_t y) {
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  detail::SetCursorPosInternal(p.x, p.y);
}
}  // namespace

void InjectMouseButton(HWND hwnd, int32_t x, int32_t y, int button, bool down) {
  static const int kVk[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
  static const UINT kDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  static const UINT kUp[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
  if (button < 0 || button > 2) return;
  MoveCursorTo(hwnd, x, y);
  {
    std::lock_guard<std::mutex> g(Q().lock);
    SetKey(Q().asyncKeys, kVk[button], down);
  }
  PostMessage(hwnd, down ? kDown[button] : kUp[button], MouseKeys(), MAKELPARAM(x, y));
}

void InjectMouseMove(HWND hwnd, int32_t x, int32_t y) {
  MoveCursorTo(hwnd, x, y);
  PostMessage(hwnd, WM_MOUSEMOVE, MouseKeys(), MAKELPARAM(x, y));
}

namespace testing_queue {

void ResetThread() {
  ThreadQueue& q = Mine();
  std::lock_guard<std::mutex> g(q.lock);
  q.posted.clear();
  q.sent.clear();
  q.timers.clear();
  q.quit = false;
  q.exitCode = 0;
  std::fill(std::begin(q.keys), std::end(q.keys), 0);
  std::lock_guard<std::mutex> g2(Q().lock);
  std::fill(std::begin(Q().asyncKeys), std::end(Q().asyncKeys), 0);
}

void SetKeyState(int vk, bool down) {
  ThreadQueue& q = Mine();
  std::lock_guard<std::mutex> g(q.lock);
  SetKey(q.keys, vk, down);
}

int PendingCount() {
  ThreadQueue& q = Mine();
  std::lock_guard<std::mutex> g(q.lock);
  return static_cast<int>(q.posted.size());
}

}  // namespace testing_queue

}  // namespace win
