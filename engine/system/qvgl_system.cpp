#include "engine/system/qvgl_system.h"

#include <cstring>
#include <ctime>
#include <new>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include "platform/win/clock.h"
#include "platform/win/dialog.h"
#include "platform/win/thread.h"

namespace engine {

namespace {

QvglSystem* g_current = nullptr;
uint32_t g_engine_flags = 0;

// The lock of every shared object's reference count. It is process-wide so
// that counting works before and after the system itself exists.
win::CriticalSection& GlobalCountSection() {
  static win::CriticalSection* section = new win::CriticalSection;
  return *section;
}

const AllocInfo kSystemInfo{kEngineSystemTag, 0, 0};

constexpr int kPriorityTable[7] = {
    win::THREAD_PRIORITY_IDLE,         win::THREAD_PRIORITY_LOWEST,  win::THREAD_PRIORITY_BELOW_NORMAL,
    win::THREAD_PRIORITY_NORMAL,       win::THREAD_PRIORITY_ABOVE_NORMAL, win::THREAD_PRIORITY_HIGHEST,
    win::THREAD_PRIORITY_TIME_CRITICAL,
};

}  // namespace

win::CriticalSection& QvglSystem::GlobalSection() { return GlobalCountSection(); }

// ---- QvglObject ----

int32_t QvglObject::Release() {
  int32_t n = --refCount_;
  if (n == 0) Delete();
  return n;
}

int32_t QvglObject::AddRefLocked() {
  win::CriticalSectionGuard guard(GlobalCountSection());
  return ++refCount_;
}

int32_t QvglObject::ReleaseLocked() {
  int32_t n;
  {
    win::CriticalSectionGuard guard(GlobalCountSection());
    n = --refCount_;
  }
  if (n == 0) Delete();
  return n;
}

// ---- QvglSystem ----

int QvglSystem::PriorityFromIndex(int index) {
  // Indexes outside the table run at normal priority.
  if (index < 0 || index > 6) return win::THREAD_PRIORITY_NORMAL;
  return kPriorityTable[index];
}

QvglSystem* QvglSystem::GetCurrent() { return g_current; }

QvglSystem* QvglSystem::Create(void* block, uint64_t size, const QvglSystemParams* params) {
  if (params != nullptr && params->existing != nullptr) {
    g_current = params->existing;
    g_current->AddRefLocked();
    return g_current;
  }
  if (g_current != nullptr) {
    g_current->AddRefLocked();
    return g_current;
  }
  if (block == nullptr || size <= sizeof(QvglSystem) + alignof(QvglSystem)) return nullptr;
  uintptr_t endAddr = reinterpret_cast<uintptr_t>(block) + size - sizeof(QvglSystem);
  endAddr &= ~static_cast<uintptr_t>(alignof(QvglSystem) - 1);
  auto* system = new (reinterpret_cast<void*>(endAddr)) QvglSystem;
  g_current = system;
  system->allocator_ = &system->heap_;
  uint64_t heapBytes = endAddr - reinterpret_cast<uintptr_t>(block);
  return system->Init(block, heapBytes, params ? params->fs : kDefaultFsConfig);
}

QvglSystem* QvglSystem::Init(void* block, uint64_t size, const QvglFsConfig& config) {
  // The processor check decides between the high-resolution counter and the
  // millisecond process clock.
  unsigned maxLeaf = 0;
#if defined(__x86_64__) || defined(__i386__)
  maxLeaf = __get_cpuid_max(0, nullptr);
  cpuIdFlag_ = maxLeaf > 0;
  if (cpuIdFlag_) {
    unsigned a, b, c, d;
    __cpuid(1, a, b, c, d);
    timeStampFlag_ = (d >> 4) & 1;
  }
#else
  cpuIdFlag_ = 1;
  timeStampFlag_ = 1;
#endif
  (void)maxLeaf;
  if (!timeStampFlag_) {
    perfCounterFlag_ = 0;
    frequency_ = 1000;
  } else {
    uint64_t f = win::QueryPerformanceFrequency();
    perfCounterFlag_ = f != 0;
    frequency_ = f != 0 ? f : 1000;
  }
  if (block != nullptr && size != 0) heap_.Init(block, size, 4, 4, 16);
  AddRefLocked();
  if (config.flags == 0) return this;

  uint64_t need = QvglFileSystem::RequiredSize(config);
  void* memory = allocator_->Alloc(need, &kSystemInfo);
  int32_t rc = memory != nullptr ? QvglFileSystem::Create(&fileSystem_, config, memory, need) : -1;
  if (rc == 0) {
    if (fileSystem_ == nullptr) {
      allocator_->Free(memory);
    } else {
      fsMemory_ = memory;
    }
    return this;
  }
  if (memory != nullptr) allocator_->Free(memory);
  fileSystem_ = nullptr;
  ReleaseLocked();  // count 0: shuts the system down
  g_current = nullptr;
  return nullptr;
}

void QvglSystem::Delete() {
  if (fileSystem_ != nullptr) {
    void* memory = QvglFileSystem::Destroy(fileSystem_);
    if (memory != nullptr) allocator_->Free(memory);
    fileSystem_ = nullptr;
  }
  heap_.Clear();
  if (g_current == this) g_current = nullptr;
  this->~QvglSystem();  // the memory belongs to the caller's block
}

uint64_t QvglSystem::GetTicks() const {
  if (perfCounterFlag_) return win::QueryPerformanceCounter();
  return win::ProcessClockMs();
}

QvglLock* QvglSystem::CreateLock() {
  void* memory = allocator_->AllocZeroed(sizeof(QvglLock), &kSystemInfo);
  if (memory == nullptr) return nullptr;
  auto* lock = new (memory) QvglLock;
  lock->refCount_ = 1;
  return lock;
}

void QvglSystem::DestroyLock(QvglLock* lock) {
  if (lock == nullptr) return;
  lock->~QvglLock();
  allocator_->Free(lock);
}

void QvglLock::Delete() {
  QvglSystem* system = QvglSystem::GetCurrent();
  if (system != nullptr) system->DestroyLock(this);
}

uint32_t QvglThread::StartRoutine(void* param) {
  auto* self = static_cast<QvglThread*>(param);
  // The thread's own reference was taken for it before it was let run, so
  // the creator cannot free the object under a thread that has not started.
  if (self->hasName_) win::SetCurrentThreadName(self->name_);
  self->event_->Wait(win::INFINITE);
  uint32_t code = self->entry_(self, self->userData_);
  self->ReleaseLocked();
  return code;
}

QvglThread* QvglSystem::CreateThread(QvglThread::Entry entry, void* userData, uint64_t stackSize,
                                     int priority, int, const char* name) {
  size_t nameLen = name ? std::strlen(name) : 0;
  void* memory = allocator_->AllocZeroed(sizeof(QvglThread) + nameLen + 1, &kSystemInfo);
  if (memory == nullptr) return nullptr;
  auto* t = new (memory) QvglThread;
  t->userData_ = userData;
  t->entry_ = entry;
  t->event_ = new (std::nothrow) win::Event(false, false);
  if (t->event_ == nullptr) {
    t->~QvglThread();
    allocator_->Free(memory);
    return nullptr;
  }
  if (name != nullptr) std::memcpy(t->name_, name, nameLen + 1);
  t->hasName_ = name != nullptr ? 1 : 0;
  t->refCount_ = 2;  // the creator's reference and the thread's own
  t->handle_ = win::Thread::Create(&QvglThread::StartRoutine, t, stackSize, true);
  if (t->handle_ == nullptr) {
    delete t->event_;
    t->~QvglThread();
    allocator_->Free(memory);
    return nullptr;
  }
  t->handle_->SetPriority(PriorityFromIndex(priority));
  t->threadId_ = t->handle_->Id();
  t->handle_->Resume();
  return t;
}

void QvglSystem::DestroyThread(QvglThread* thread) {
  if (thread == nullptr) return;
  win::Thread* handle = thread->handle_;
  win::Event* event = thread->event_;
  thread->handle_ = nullptr;
  thread->event_ = nullptr;
  // Closing from the thread itself lets it end on its own; from elsewhere
  // the thread has ended already (it holds a reference while it runs).
  win::Thread::Close(handle);
  delete event;
  thread->~QvglThread();
  allocator_->Free(thread);
}

void QvglThread::Delete() {
  QvglSystem* system = QvglSystem::GetCurrent();
  if (system != nullptr) system->DestroyThread(this);
}

void QvglThread::Signal() {
  if (event_ != nullptr) event_->Set();
}

void QvglThread::WaitSignal() {
  if (event_ != nullptr) event_->Wait(win::INFINITE);
}

uint32_t QvglThread::Join(QvglThread* thread) {
  if (thread == nullptr || thread->handle_ == nullptr) return 259;
  thread->handle_->Wait(win::INFINITE);
  win::DWORD code = 259;
  if (!thread->handle_->GetExitCode(&code)) return 259;
  return code;
}

void SetEngineFlags(uint32_t flags) { g_engine_flags = flags; }
uint32_t GetEngineFlags() { return g_engine_flags; }

}  // namespace engine
