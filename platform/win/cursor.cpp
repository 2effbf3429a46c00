#include "platform/win/cursor.h"

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/win/window_internal.h"

namespace win {

struct CursorObject {
  uintptr_t resourceId = 0;
  std::string file;
  bool shared = false;
  bool destroyed = false;
};

namespace {

struct CursorState {
  std::mutex lock;
  std::vector<std::unique_ptr<CursorObject>> cursors;
  HCURSOR current = nullptr;
  int32_t counter = 0;
  POINT pos{0, 0};
  bool clipped = false;
  RECT clip{};
};

CursorState& C() {
  static CursorState* c = new CursorState;
  return *c;
}

}  // namespace

namespace detail {
void SetCursorPosInternal(int32_t x, int32_t y) {
  CursorState& c = C();
  std::lock_guard<std::mutex> g(c.lock);
  if (c.clipped) {
    x = std::clamp(x, c.clip.left, std::max(c.clip.left, c.clip.right - 1));
    y = std::clamp(y, c.clip.top, std::max(c.clip.top, c.clip.bottom - 1));
  }
  c.pos = POINT{x, y};
}
}  // namespace detail

HCURSOR LoadCursorImage(HINSTANCE instance, uintptr_t resourceId, const char* fileName, int32_t, int32_t,
                        UINT flags) {
  CursorState& c = C();
  std::lock_guard<std::mutex> g(c.lock);
  bool fromFile = (flags & LR_LOADFROMFILE) != 0;
  if (fromFile) {
    struct stat st;
    if (fileName == nullptr || stat(fileName, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  }
  bool shared = (flags & LR_SHARED) != 0 || (instance == nullptr && !fromFile);
  if (shared && !fromFile) {
    for (auto& k : c.cursors) {
      if (k->shared && !k->destroyed && k->resourceId == resourceId && k->file.empty()) return k.get();
    }
  }
  auto k = std::make_unique<CursorObject>();
  k->resourceId = fromFile ? 0 : resourceId;
  if (fromFile) k->file = fileName;
  k->shared = shared;
  HCURSOR raw = k.get();
  c.cursors.push_back(std::move(k));
  return raw;
}

bool DestroyCursor(HCURSOR cursor) {
  if (cursor == nullptr) return false;
  CursorState& c = C();
  std::lock_guard<std::mutex> g(c.lock);
  if (cursor->shared || cursor->destroyed) return false;
  cursor->destroyed = true;
  if (c.current == cursor) c.current = nullptr;
  return true;
}

uintptr_t CursorResourceId(HCURSOR cursor) { return cursor != nullptr ? cursor->resourceId : 0; }

HCURSOR SetCursor(HCURSOR cursor) {
  CursorState& c = C();
  std::lock_guard<std::mutex> g(c.lock);
  HCURSOR old = c.current;
  c.current = cursor;
  return old;
}

HCURSOR GetCursor() {
  CursorState& c = C();
  std::lock_guard<std::mutex> g(c.lock);
  return c.current;
}

int32_t ShowCursor(bool show) {
  CursorState& c = C();
  std::lock_guard<std::mutex> g(c.lock);
  c.counter += show ? 1 : -1;
  return c.counter;
}

bool GetCursorPos(POINT* point) {
  if (point == nullptr) return false;
  CursorState& c = C();
  std::lock_guard<std::mutex> g(c.lock);
  *point = c.pos;
  return true;
}

bool SetCursorPos(int32_t x, int32_t y) {
  detail::SetCursorPosInternal(x, y);
  return true;
}

bool ClipCursor(const RECT* rect) {
  CursorState& c = C();
  std::lock_guard<std::mutex> g(c.lock);
  c.clipped = rect != nullptr;
  if (rect != nullptr) c.clip = *rect;
  return true;
}

bool GetClipCursor(RECT* rect, bool* clipped) {
  CursorState& c = C();
  std::lock_guard<std::mutex> g(c.lock);
  if (rect != nullptr) *rect = c.clip;
  if (clipped != nullptr) *clipped = c.clipped;
  return true;
}

namespace testing_cursor {
void Reset() {
  CursorState& c = C();
  std::lock_guard<std::mutex> g(c.lock);
  c.current = nullptr;
  c.counter = 0;
  c.pos = POINT{0, 0};
  c.clipped = false;
}
}  // namespace testing_cursor

}  // namespace win
