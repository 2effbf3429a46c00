#include "platform/win/thread.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>

namespace win {

namespace {

std::atomic<DWORD> g_next_thread_id{1000};
thread_local DWORD t_thread_id = 0;
thread_local std::string* t_thread_name = nullptr;

// Linux code (the C library's formatting and conversions among it) needs
// more stack than the small stacks the game asks for on its own platform;
// the requested size is kept for the callers that query it.
constexpr size_t kMinimumStack = 1u << 20;

}  // namespace

struct Thread::State {
  ThreadProc proc = nullptr;
  void* param = nullptr;
  size_t requested_stack = 0;
  int priority = THREAD_PRIORITY_NORMAL;
  DWORD id = 0;
  pthread_t handle{};

  std::mutex lock;
  std::condition_variable cond;
  bool suspended = false;
  bool cancelled = false;   // closed before it ever ran
  bool finished = false;
  bool close_on_exit = false;  // the handle was closed from the thread itself
  DWORD exit_code = STILL_ACTIVE;
  Thread* owner = nullptr;
};

static void* ThreadMain(void* arg) {
  auto* state = static_cast<Thread::State*>(arg);
  t_thread_id = state->id;
  bool run = true;
  {
    std::unique_lock<std::mutex> guard(state->lock);
    state->cond.wait(guard, [state] { return !state->suspended || state->cancelled; });
    if (state->cancelled) run = false;
  }
  DWORD code = run ? state->proc(state->param) : 0;
  bool free_now = false;
  {
    std::lock_guard<std::mutex> guard(state->lock);
    state->exit_code = code;
    state->finished = true;
    free_now = state->close_on_exit;
    state->cond.notify_all();
  }
  delete t_thread_name;
  t_thread_name = nullptr;
  if (free_now) {
    Thread* owner = state->owner;
    delete state;
    ::operator delete(static_cast<void*>(owner));
  }
  return nullptr;
}

Thread* Thread::Create(ThreadProc proc, void* param, size_t stackSize, bool suspended) {
  if (proc == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* state = new State;
  state->proc = proc;
  state->param = param;
  state->requested_stack = stackSize;
  state->suspended = suspended;
  state->id = g_next_thread_id.fetch_add(1);
  auto* thread = new (::operator new(sizeof(Thread))) Thread(state);
  state->owner = thread;

  pthread_attr_t attr;
  pthread_attr_init(&attr);
  size_t stack = std::max(stackSize, kMinimumStack);
  long page = sysconf(_SC_PAGESIZE);
  if (page > 0) stack = (stack + page - 1) / page * page;
  pthread_attr_setstacksize(&attr, stack);
  int rc = pthread_create(&state->handle, &attr, ThreadMain, state);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    delete state;
    ::operator delete(static_cast<void*>(thread));
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return thread;
}

void Thread::Close(Thread* thread) {
  if (thread == nullptr) return;
  State* state = thread->state_;
  if (pthread_equal(pthread_self(), state->handle)) {
    // Closing our own handle: the thread frees it when it ends.
    std::lock_guard<std::mutex> guard(state->lock);
    state->close_on_exit = true;
    pthread_detach(state->handle);
    return;
  }
  {
    std::lock_guard<std::mutex> guard(state->lock);
    if (state->suspended) {
      state->cancelled = true;
      state->cond.notify_all();
    }
  }
  pthread_join(state->handle, nullptr);
  delete state;
  ::operator delete(static_cast<void*>(thread));
}

DWORD Thread::Resume() {
  std::lock_guard<std::mutex> guard(state_->lock);
  if (!state_->suspended) return 0;
  state_->suspended = false;
  state_->cond.notify_all();
  return 1;
}

DWORD Thread::Wait(DWORD timeoutMs) {
  std::unique_lock<std::mutex> guard(state_->lock);
  auto done = [this] { return state_->finished; };
  if (timeoutMs == INFINITE) {
    state_->cond.wait(guard, done);
    return WAIT_OBJECT_0;
  }
  return state_->cond.wait_for(guard, std::chrono::milliseconds(timeoutMs), done)
             ? WAIT_OBJECT_0
             : WAIT_TIMEOUT;
}

bool Thread::GetExitCode(DWORD* code) const {
  if (code == nullptr) return false;
  std::lock_guard<std::mutex> guard(state_->lock);
  *code = state_->finished ? state_->exit_code : STILL_ACTIVE;
  return true;
}

bool Thread::SetPriority(int priority) {
  switch (priority) {
    case THREAD_PRIORITY_IDLE:
    case THREAD_PRIORITY_LOWEST:
    case THREAD_PRIORITY_BELOW_NORMAL:
    case THREAD_PRIORITY_NORMAL:
    case THREAD_PRIORITY_ABOVE_NORMAL:
    case THREAD_PRIORITY_HIGHEST:
    case THREAD_PRIORITY_TIME_CRITICAL:
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return false;
  }
  std::lock_guard<std::mutex> guard(state_->lock);
  state_->priority = priority;
  return true;
}

int Thread::GetPriority() const {
  std::lock_guard<std::mutex> guard(state_->lock);
  return state_->priority;
}

DWORD Thread::Id() const { return state_->id; }
size_t Thread::RequestedStackSize() const { return state_->requested_stack; }

bool Thread::IsSuspended() const {
  std::lock_guard<std::mutex> guard(state_->lock);
  return state_->suspended;
}

DWORD GetCurrentThreadId() {
  if (t_thread_id == 0) t_thread_id = g_next_thread_id.fetch_add(1);
  return t_thread_id;
}

void SetCurrentThreadName(const char* name) {
  if (name == nullptr) return;
  if (t_thread_name == nullptr) t_thread_name = new std::string;
  *t_thread_name = name;
  char cut[16];
  std::strncpy(cut, name, 15);
  cut[15] = '\0';
  pthread_setname_np(pthread_self(), cut);
}

const char* GetCurrentThreadName() { return t_thread_name ? t_thread_name->c_str() : ""; }

void SwitchToThread() { sched_yield(); }

}  // namespace win
