#include "platform/win/sync.h"

#include <chrono>

#include "platform/win/thread.h"

namespace win {

void Event::Set() {
  std::lock_guard<std::mutex> guard(lock_);
  set_ = true;
  if (manual_) {
    cond_.notify_all();
  } else {
    cond_.notify_one();
  }
}

void Event::Reset() {
  std::lock_guard<std::mutex> guard(lock_);
  set_ = false;
}

bool Event::IsSet() {
  std::lock_guard<std::mutex> guard(lock_);
  return set_;
}

DWORD Event::Wait(DWORD timeoutMs) {
  std::unique_lock<std::mutex> guard(lock_);
  if (timeoutMs == INFINITE) {
    cond_.wait(guard, [this] { return set_; });
  } else if (!cond_.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                             [this] { return set_; })) {
    return WAIT_TIMEOUT;
  }
  if (!manual_) set_ = false;
  return WAIT_OBJECT_0;
}

Mutex::Mutex(bool initiallyOwned) {
  if (initiallyOwned) {
    owner_ = GetCurrentThreadId();
    depth_ = 1;
  }
}

DWORD Mutex::Wait(DWORD timeoutMs) {
  const DWORD self = GetCurrentThreadId();
  std::unique_lock<std::mutex> guard(lock_);
  if (owner_ == self) {
    ++depth_;
    return WAIT_OBJECT_0;
  }
  auto free = [this] { return owner_ == 0; };
  if (timeoutMs == INFINITE) {
    cond_.wait(guard, free);
  } else if (!cond_.wait_for(guard, std::chrono::milliseconds(timeoutMs), free)) {
    return WAIT_TIMEOUT;
  }
  owner_ = self;
  depth_ = 1;
  return WAIT_OBJECT_0;
}

bool Mutex::Release() {
  std::lock_guard<std::mutex> guard(lock_);
  if (owner_ != GetCurrentThreadId() || depth_ == 0) return false;
  if (--depth_ == 0) {
    owner_ = 0;
    cond_.notify_one();
  }
  return true;
}

}  // namespace win
