#pragma once
// The game's millisecond clock, interval measurement and frame pacing, all
// read from the engine system's timer. Without an engine system the clock
// reads 0 and the other operations do nothing.

#include <cstdint>

// Engine timer ticks * 1000 / timer frequency; 0 before the engine system
// exists.
uint64_t GetTimeMs();

struct IntervalSlot {
  uint64_t lastTicks;       // 0 = never measured
  uint64_t lastIntervalMs;
};
static_assert(sizeof(IntervalSlot) == 16);

// slots[index]: the interval since its last measurement (a counter that went
// backwards counts one tick) in milliseconds; then remembers now. On a fresh
// slot the interval is the whole time since the timer's origin.
void MeasureInterval(IntervalSlot* slots, int index);

// Paces frames to a target rate. Wait spins (yielding the processor) rather
// than sleeping so that a frame starts within a millisecond of its target,
// and stops a margin of 5 % of the frame time (at least 1 ms) early to leave
// room for the present.
struct FrameLimiter {
  IntervalSlot slots[2];
  uint64_t lastTicks;   // 0 = never waited
  int32_t lastFrameMs;  // work time plus wait of the last frame
  int32_t fps;
  int32_t frameMs;

  // Clears everything; 60 fps, 16 ms frames.
  void Init();
  // n frames per second and 1000 / n ms frames; n below 1 is ignored.
  void SetFps(int32_t n);
  // max(1, 5 % of the frame time) in ms.
  int32_t Margin() const;
  // Waits until the frame time less the margin has passed since the last
  // Wait; the first Wait only starts the measurement.
  void Wait();
};
