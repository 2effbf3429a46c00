#pragma once
// The engine system: the root object of the engine layer. It lives at the
// end of a memory block the application hands over, turns the rest of the
// block into its own small heap, measures the timer, starts the
// asynchronous file system and makes the engine's locks and threads.

#include <cstdint>

#include "engine/system/locked_heap_pool.h"
#include "engine/system/qvgl_file_system.h"
#include "engine/system/qvgl_object.h"
#include "platform/win/sync.h"

namespace win {
class Thread;
class Event;
}  // namespace win

namespace engine {

class QvglSystem;

// Start-up parameters: the file-system configuration, then an existing
// system to share (normally null).
struct QvglSystemParams {
  QvglFsConfig fs;
  QvglSystem* existing;
};

// The defaults when Create gets no parameters.
constexpr QvglFsConfig kDefaultFsConfig{0x20007, 5, 0, 1, 0, 0};
// What the game passes.
constexpr QvglFsConfig kGameFsConfig{0x240002, 30, 3, 1, 0, 0};

class QvglLock : public QvglSharedObject {
 public:
  void Delete() override;
  win::CriticalSection& Section() { return section_; }
  void Enter() { section_.Enter(); }
  void Leave() { section_.Leave(); }

 private:
  friend class QvglSystem;
  QvglLock() = default;
  win::CriticalSection section_;
};

class QvglThread : public QvglSharedObject {
 public:
  using Entry = uint32_t (*)(QvglThread* thread, void* userData);

  void Delete() override;

  // Waits without limit for the thread to end; its exit code, or 259 when
  // it cannot be read.
  static uint32_t Join(QvglThread* thread);

  // Wakes the thread: the first signal lets its entry run; later ones are
  // the entry's own wake-up signal.
  void Signal();
  // Waits on the thread's event (auto-reset).
  void WaitSignal();

  uint32_t Id() const { return threadId_; }
  const char* Name() const { return hasName_ ? name_ : ""; }
  bool HasName() const { return hasName_ != 0; }
  win::Thread* Handle() const { return handle_; }
  void* UserData() const { return userData_; }

 private:
  friend class QvglSystem;
  QvglThread() = default;
  static uint32_t StartRoutine(void* param);

  uint32_t threadId_ = 0;
  win::Thread* handle_ = nullptr;
  win::Event* event_ = nullptr;
  int32_t hasName_ = 0;
  void* userData_ = nullptr;
  Entry entry_ = nullptr;
  char name_[1];  // the whole name follows the object
};

class QvglSystem : public QvglSharedObject {
 public:
  // See the class comment. Null when the block is too small or start-up
  // fails; a second call returns the current system with one more
  // reference.
  static QvglSystem* Create(void* block, uint64_t size, const QvglSystemParams* params);
  static QvglSystem* GetCurrent();

  // Shuts the system down when the last reference goes.
  void Delete() override;

  uint64_t GetTicks() const;
  uint64_t TimerFrequency() const { return frequency_; }
  bool UsesPerformanceCounter() const { return perfCounterFlag_ != 0; }

  QvglLock* CreateLock();
  // priority: engine index 0..6 (idle .. time-critical); reserved is unused.
  QvglThread* CreateThread(QvglThread::Entry entry, void* userData, uint64_t stackSize, int priority,
                           int reserved, const char* name);
  void DestroyLock(QvglLock* lock);
  void DestroyThread(QvglThread* thread);

  AllocatorInterface* Allocator() { return allocator_; }
  QvglFileSystem* FileSystem() { return fileSystem_; }
  // The lock of every shared object's reference count.
  static win::CriticalSection& GlobalSection();

  // The Windows priority of an engine priority index.
  static int PriorityFromIndex(int index);

 private:
  QvglSystem() = default;
  ~QvglSystem() override = default;
  QvglSystem* Init(void* block, uint64_t size, const QvglFsConfig& config);

  uint8_t cpuIdFlag_ = 0;
  uint8_t timeStampFlag_ = 0;
  uint8_t perfCounterFlag_ = 0;
  uint64_t frequency_ = 1000;
  AllocatorInterface* allocator_ = nullptr;
  LockedHeapPool heap_;
  win::CriticalSection thirdSection_;
  QvglFileSystem* fileSystem_ = nullptr;
  void* fsMemory_ = nullptr;
};

// The engine's option word.
void SetEngineFlags(uint32_t flags);
uint32_t GetEngineFlags();

}  // namespace engine
