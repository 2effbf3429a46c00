#pragma once
// Clocks the game reads: the high-resolution counter, the C runtime's
// process clock and local time. Tests can switch to a manual clock that only
// moves when told to (Sleep then advances it instead of sleeping).

#include <cstdint>

#include "platform/win/types.h"

namespace win {

struct SystemTime {
  uint16_t year, month, dayOfWeek, day, hour, minute, second, milliseconds;
};

// Ticks of the high-resolution counter and their frequency per second.
uint64_t QueryPerformanceCounter();
uint64_t QueryPerformanceFrequency();

// Milliseconds since the process started (the C runtime's clock()).
uint64_t ProcessClockMs();

// Milliseconds since an arbitrary start, wrapping at 2^32.
DWORD GetTickCount();

SystemTime GetLocalTime();

// Sleeps for ms milliseconds (0 yields).
void Sleep(DWORD ms);

// Test control of the clocks.
namespace testing_clock {
// On: the counter, the process clock and the tick count stand still until
// Advance; Sleep advances them by its argument and only yields.
void UseManualClock(bool on);
bool IsManual();
void AdvanceMs(uint64_t ms);
void SetCounterTicks(uint64_t ticks);
// Overrides local time (nullptr restores the real one).
void SetLocalTime(const SystemTime* time);
}  // namespace testing_clock

}  // namespace win
