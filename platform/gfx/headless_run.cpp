#include "platform/gfx/headless_run.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace gfx {

namespace {

enum class Kind { KeyDown, KeyUp, Click, Press, Release, Move, Close };

struct Event {
  uint64_t frame;
  Kind kind;
  int32_t a, b, c;
};

struct RunState {
  std::mutex lock;
  uint64_t frameLimit = 0;
  bool closePosted = false;
  std::vector<Event> events;
  size_t next = 0;
  uint64_t frames = 0;
};

RunState& R() {
  static RunState* r = new RunState;
  return *r;
}

constexpr size_t kMaxScriptBytes = 1 << 20;
constexpr size_t kMaxEvents = 100000;
constexpr uint64_t kMaxFrame = 1000000000ull;

bool ParseInt(const std::string& t, int64_t lo, int64_t hi, int64_t* out) {
  if (t.empty() || t.size() > 20) return false;
  char* end = nullptr;
  long long v = std::strtoll(t.c_str(), &end, 0);
  if (end == nullptr || *end != 0 || v < lo || v > hi) return false;
  *out = v;
  return true;
}

bool ParseKey(const std::string& t, int32_t* vk) {
  static const struct {
    const char* name;
    int32_t vk;
  } kNames[] = {{"enter", win::VK_RETURN}, {"escape", win::VK_ESCAPE}, {"space", win::VK_SPACE},
                {"alt", win::VK_MENU},     {"f10", win::VK_F10},       {"shift", win::VK_LSHIFT}};
  for (auto& n : kNames) {
    if (t == n.name) {
      *vk = n.vk;
      return true;
    }
  }
  int64_t v;
  if (!ParseInt(t, 1, 255, &v)) return false;
  *vk = static_cast<int32_t>(v);
  return true;
}

bool ParseButton(const std::string& t, int32_t* button) {
  if (t.empty() || t == "left") *button = 0;
  else if (t == "right") *button = 1;
  else if (t == "middle") *button = 2;
  else return false;
  return true;
}

bool ParseLine(const std::string& line, Event* e) {
  std::istringstream in(line);
  std::string frame, kind, x, y, z;
  in >> frame >> kind >> x >> y >> z;
  std::string extra;
  if (in >> extra) return false;
  int64_t f;
  if (!ParseInt(frame, 1, static_cast<int64_t>(kMaxFrame), &f)) return false;
  e->frame = static_cast<uint64_t>(f);
  e->a = e->b = e->c = 0;
  int64_t vx, vy;
  if (kind == "key") {
    if (!ParseKey(x, &e->a) || !z.empty()) return false;
    if (y == "down") e->kind = Kind::KeyDown;
    else if (y == "up") e->kind = Kind::KeyUp;
    else return false;
    return true;
  }
  if (kind == "close") {
    e->kind = Kind::Close;
    return x.empty();
  }
  if (kind != "click" && kind != "press" && kind != "release" && kind != "move") return false;
  if (!ParseInt(x, -32768, 32767, &vx) || !ParseInt(y, -32768, 32767, &vy)) return false;
  e->a = static_cast<int32_t>(vx);
  e->b = static_cast<int32_t>(vy);
  if (kind == "move") {
    e->kind = Kind::Move;
    return z.empty();
  }
  e->kind = kind == "click" ? Kind::Click : (kind == "press" ? Kind::Press : Kind::Release);
  return ParseButton(z, &e->c);
}

void Fire(win::HWND hwnd, const Event& e) {
  switch (e.kind) {
    case Kind::KeyDown: win::InjectKey(hwnd, e.a, true); break;
    case Kind::KeyUp: win::InjectKey(hwnd, e.a, false); break;
    case Kind::Press: win::InjectMouseButton(hwnd, e.a, e.b, e.c, true); break;
    case Kind::Release: win::InjectMouseButton(hwnd, e.a, e.b, e.c, false); break;
    case Kind::Click:
      win::InjectMouseButton(hwnd, e.a, e.b, e.c, true);
      win::InjectMouseButton(hwnd, e.a, e.b, e.c, false);
      break;
    case Kind::Move: win::InjectMouseMove(hwnd, e.a, e.b); break;
    case Kind::Close: win::PostMessage(hwnd, win::WM_CLOSE, 0, 0); break;
  }
}

}  // namespace

void HeadlessRun::SetFrameLimit(uint64_t frames) {
  std::lock_guard<std::mutex> g(R().lock);
  R().frameLimit = frames;
  R().closePosted = false;
}

bool HeadlessRun::LoadScriptText(const std::string& text, std::string* error) {
  if (text.size() > kMaxScriptBytes) {
    if (error != nullptr) *error = "input script larger than 1 MiB";
    return false;
  }
  std::vector<Event> events;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    Event e;
    if (!ParseLine(line, &e) || events.size() >= kMaxEvents) {
      if (error != nullptr) *error = "bad input script line " + std::to_string(number);
      return false;
    }
    events.push_back(e);
  }
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
  std::lock_guard<std::mutex> g(R().lock);
  R().events = std::move(events);
  R().next = 0;
  return true;
}

bool HeadlessRun::LoadScriptFile(const std::string& path, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    if (error != nullptr) *error = "cannot read input script " + path;
    return false;
  }
  std::string text;
  char buffer[4096];
  while (f.read(buffer, sizeof buffer) || f.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(f.gcount()));
    if (text.size() > kMaxScriptBytes) break;
  }
  return LoadScriptText(text, error);
}

bool HeadlessRun::ParseFrameCount(const char* text, uint64_t* frames) {
  int64_t v;
  if (text == nullptr || !ParseInt(text, 0, static_cast<int64_t>(kMaxFrame), &v)) return false;
  if (frames != nullptr) *frames = static_cast<uint64_t>(v);
  return true;
}

bool HeadlessRun::ConfigureFromEnvironment(std::string* error) {
  if (const char* frames = std::getenv("ZORA26_FRAMES")) {
    uint64_t v = 0;
    if (!ParseFrameCount(frames, &v)) {
      if (error != nullptr) *error = "ZORA26_FRAMES is not a frame count";
      return false;
    }
    SetFrameLimit(v);
  }
  if (const char* input = std::getenv("ZORA26_INPUT")) {
    if (input[0] != 0 && !LoadScriptFile(input, error)) return false;
  }
  return true;
}

void HeadlessRun::OnPresent(win::HWND hwnd, uint64_t) {
  std::vector<Event> due;
  bool close = false;
  {
    std::lock_guard<std::mutex> g(R().lock);
    RunState& r = R();
    uint64_t frame = ++r.frames;
    while (r.next < r.events.size() && r.events[r.next].frame <= frame) due.push_back(r.events[r.next++]);
    if (r.frameLimit != 0 && frame >= r.frameLimit && !r.closePosted) {
      r.closePosted = true;
      close = true;
    }
  }
  if (hwnd == nullptr) return;
  for (const Event& e : due) Fire(hwnd, e);
  if (close) win::PostMessage(hwnd, win::WM_CLOSE, 0, 0);
}

uint64_t HeadlessRun::FramesPresented() {
  std::lock_guard<std::mutex> g(R().lock);
  return R().frames;
}

void HeadlessRun::Reset() {
  std::lock_guard<std::mutex> g(R().lock);
  R().frameLimit = 0;
  R().closePosted = false;
  R().events.clear();
  R().next = 0;
  R().frames = 0;
}

}  // namespace gfx
