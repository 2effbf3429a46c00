#include "game/render/draw_thread.h"

#include "platform/core/not_built_yet.h"

CDrawThread& CDrawThread::GetInstance() {
  static CDrawThread instance;
  return instance;
}

bool CDrawThread::Start() {
  NOT_BUILT_YET("render/CDrawThread::Start");
  return false;
}

int32_t CDrawThread::IsFrameTaken() {
  if (readyLock_ == nullptr) return 1;
  win::CriticalSectionGuard g(*readyLock_);
  return frameReady == 0 ? 1 : 0;
}

void CDrawThread::WaitIdle() {
  // Without a render thread nothing renders, so the thread is always idle.
  if (thread_ == nullptr || thread_ == this) return;
  NOT_BUILT_YET("render/CDrawThread::WaitIdle");
}

void CDrawThread::SetPaused(int32_t value) { paused_ = value; }

void CDrawThread::BeginTiming(int32_t) { NOT_BUILT_YET("render/CDrawThread::BeginTiming"); }
void CDrawThread::EndTiming(int32_t) { NOT_BUILT_YET("render/CDrawThread::EndTiming"); }
void CDrawThread::UpdateStatistics() { NOT_BUILT_YET("render/CDrawThread::UpdateStatistics"); }

void CDrawThread::SetThreadForTesting(bool present) {
  if (present) {
    if (readyLock_ == nullptr) readyLock_ = new win::CriticalSection;
    if (busyLock_ == nullptr) busyLock_ = new win::CriticalSection;
    thread_ = this;
  } else {
    thread_ = nullptr;
    frameReady = 0;
    busy = 0;
  }
}
