#include "platform/win/clock.h"

#include <sched.h>
#include <time.h>

#include <atomic>
#include <mutex>

namespace win {

namespace {

constexpr uint64_t kFrequency = 10'000'000;  // 100 ns ticks, as the platform reports

std::atomic<bool> g_manual{false};
std::atomic<uint64_t> g_manual_ticks{0};
std::mutex g_local_lock;
bool g_local_override = false;
SystemTime g_local_time{};

uint64_t RealTicks() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * kFrequency + static_cast<uint64_t>(ts.tv_nsec) / 100;
}

const uint64_t g_start_ticks = RealTicks();

}  // namespace

uint64_t QueryPerformanceCounter() {
  if (g_manual.load()) return g_manual_ticks.load();
  return RealTicks();
}

uint64_t QueryPerformanceFrequency() { return kFrequency; }

uint64_t ProcessClockMs() {
  if (g_manual.load()) return g_manual_ticks.load() / (kFrequency / 1000);
  return (RealTicks() - g_start_ticks) / (kFrequency / 1000);
}

DWORD GetTickCount() { return static_cast<DWORD>(QueryPerformanceCounter() / (kFrequency / 1000)); }

SystemTime GetLocalTime() {
  {
    std::lock_guard<std::mutex> guard(g_local_lock);
    if (g_local_override) return g_local_time;
  }
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  tm parts;
  localtime_r(&ts.tv_sec, &parts);
  SystemTime t;
  t.year = static_cast<uint16_t>(parts.tm_year + 1900);
  t.month = static_cast<uint16_t>(parts.tm_mon + 1);
  t.dayOfWeek = static_cast<uint16_t>(parts.tm_wday);
  t.day = static_cast<uint16_t>(parts.tm_mday);
  t.hour = static_cast<uint16_t>(parts.tm_hour);
  t.minute = static_cast<uint16_t>(parts.tm_min);
  t.second = static_cast<uint16_t>(parts.tm_sec);
  t.milliseconds = static_cast<uint16_t>(ts.tv_nsec / 1'000'000);
  return t;
}

void Sleep(DWORD ms) {
  if (g_manual.load()) {
    g_manual_ticks.fetch_add(static_cast<uint64_t>(ms) * (kFrequency / 1000));
    sched_yield();
    return;
  }
  if (ms == 0) {
    sched_yield();
    return;
  }
  timespec req{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1'000'000L};
  while (nanosleep(&req, &req) != 0) {
  }
}

namespace testing_clock {

void UseManualClock(bool on) {
  if (on && !g_manual.load()) g_manual_ticks.store(RealTicks());
  g_manual.store(on);
}

bool IsManual() { return g_manual.load(); }

void AdvanceMs(uint64_t ms) { g_manual_ticks.fetch_add(ms * (kFrequency / 1000)); }

void SetCounterTicks(uint64_t ticks) { g_manual_ticks.store(ticks); }

void SetLocalTime(const SystemTime* time) {
  std::lock_guard<std::mutex> guard(g_local_lock);
  g_local_override = time != nullptr;
  if (time) g_local_time = *time;
}

}  // namespace testing_clock

}  // namespace win
