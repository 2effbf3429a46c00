#include "game/base/temp_string_ring.h"

#include <cstring>

TempStringRing::TempStringRing() {
  std::memset(first_, 0, sizeof first_);
  std::memset(second_, 0, sizeof second_);
  std::memset(third_, 0, sizeof third_);
  lock_.EnsureSection();
  initialised_ = true;
}

TempStringRing& TempStringRing::GetInstance() {
  // Never destroyed: threads may still format texts while the process ends.
  static TempStringRing* ring = new TempStringRing;
  return *ring;
}

int TempStringRing::Advance(int& index) {
  index = index >= kRingSize - 1 ? 0 : index + 1;
  return index;
}

char* TempStringRing::NextBuffer() {
  ScopedLock guard(lock_);
  char* buffer = first_[Advance(firstIndex_)];
  std::memset(buffer, 0, kBufferBytes);
  return buffer;
}

char* TempStringRing::NextNarrow() {
  ScopedLock guard(lock_);
  char* buffer = second_[Advance(sharedIndex_)];
  std::memset(buffer, 0, kNarrowBytes);
  return buffer;
}

char16_t* TempStringRing::NextWide() {
  ScopedLock guard(lock_);
  char16_t* buffer = third_[Advance(sharedIndex_)];
  std::memset(buffer, 0, sizeof third_[0]);
  return buffer;
}
