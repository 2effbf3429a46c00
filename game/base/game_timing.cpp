#include "game/base/game_timing.h"

#include <cstring>

#include "engine/system/qvgl_system.h"
#include "platform/win/thread.h"

namespace {

// Milliseconds between two tick readings; a counter that went backwards
// counts one tick.
uint64_t ElapsedMs(const engine::QvglSystem& system, uint64_t from, uint64_t to) {
  uint64_t ticks = to >= from ? to - from : 1;
  return ticks * 1000 / system.TimerFrequency();
}

}  // namespace

uint64_t GetTimeMs() {
  engine::QvglSystem* system = engine::QvglSystem::GetCurrent();
  if (system == nullptr) return 0;
  return system->GetTicks() * 1000 / system->TimerFrequency();
}

void MeasureInterval(IntervalSlot* slots, int index) {
  engine::QvglSystem* system = engine::QvglSystem::GetCurrent();
  if (system == nullptr || slots == nullptr) return;
  IntervalSlot& slot = slots[index];
  uint64_t now = system->GetTicks();
  slot.lastIntervalMs = ElapsedMs(*system, slot.lastTicks, now);
  slot.lastTicks = now;
}

void FrameLimiter::Init() {
  std::memset(this, 0, sizeof *this);
  fps = 60;
  frameMs = 16;
}

void FrameLimiter::SetFps(int32_t n) {
  if (n < 1) return;
  fps = n;
  frameMs = 1000 / n;
}

int32_t FrameLimiter::Margin() const {
  int32_t margin = static_cast<int32_t>(frameMs * 0.05);
  return margin < 1 ? 1 : margin;
}

void FrameLimiter::Wait() {
  engine::QvglSystem* system = engine::QvglSystem::GetCurrent();
  if (system == nullptr) return;
  int64_t margin = Margin();
  uint64_t start = system->GetTicks();
  int64_t elapsed = static_cast<int64_t>(ElapsedMs(*system, lastTicks, start));
  int64_t target = margin + elapsed < frameMs ? frameMs - margin - elapsed : 0;
  int64_t waited = target;
  if (lastTicks != 0 && target > 0) {
    uint64_t now = start;
    while (static_cast<int64_t>(ElapsedMs(*system, start, now)) < target) {
      win::SwitchToThread();
      now = system->GetTicks();
    }
    waited = static_cast<int64_t>(ElapsedMs(*system, start, now));
  }
  lastFrameMs = static_cast<int32_t>(elapsed + waited);
  lastTicks = system->GetTicks();
}
