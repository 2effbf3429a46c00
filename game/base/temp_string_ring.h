#pragma once
// Scratch text buffers borrowed instead of allocating: three rings of 80
// buffers each. A buffer handed out stays valid until 80 more buffers of the
// same ring have been taken, so a result is copied or used before then.
// Handing out a buffer is atomic under the ring's lock; every buffer comes
// back zeroed.

#include <cstdint>

#include "game/base/scoped_lock.h"

class TempStringRing {
 public:
  static constexpr int kRingSize = 80;
  static constexpr int kBufferBytes = 4096;  // first ring
  static constexpr int kNarrowBytes = 2048;  // second ring
  static constexpr int kWideChars = 2048;    // third ring (4,096 bytes)

  // The process-wide ring, built on first use.
  static TempStringRing& GetInstance();

  // Next 4,096-byte buffer of the first ring.
  char* NextBuffer();
  // Next 2,048-byte buffer of the second ring.
  char* NextNarrow();
  // Next 2,048-character buffer of the third ring. The second and third
  // rings share one index: each call of either advances it.
  char16_t* NextWide();

  LockHolder& Lock() { return lock_; }

  TempStringRing(const TempStringRing&) = delete;
  TempStringRing& operator=(const TempStringRing&) = delete;

 private:
  TempStringRing();
  ~TempStringRing() = default;

  static int Advance(int& index);

  bool initialised_ = false;
  int32_t firstIndex_ = 0;
  int32_t sharedIndex_ = 0;
  alignas(16) char first_[kRingSize][kBufferBytes];  // also read as UTF-16
  alignas(16) char second_[kRingSize][kNarrowBytes];
  alignas(16) char16_t third_[kRingSize][kWideChars];
  LockHolder lock_;
};
