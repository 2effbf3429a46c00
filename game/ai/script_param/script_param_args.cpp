// The argument area, the thread and context slots, and the evaluators that
// fill the arguments for their callers.

#include "game/ai/script_param/script_param_args.h"

#include <atomic>
#include <initializer_list>

#include "game/ai/script_params.h"
#include "platform/win/thread.h"

namespace {

ScriptParamArg g_args[kScriptParamThreadSlots][kScriptParamContextSlots][kScriptParamArgCount];
// 1 while an evaluation holds the slot pair. Taken by compare-and-swap, so
// two threads that share a thread slot (an eleventh thread took over the
// slot of one still evaluating) still never share a context slot.
std::atomic<int32_t> g_busy[kScriptParamThreadSlots][kScriptParamContextSlots];
// The thread that owns each slot; 0 = never used.
std::atomic<uint32_t> g_threadIds[kScriptParamThreadSlots];
// The slot the next new thread takes, 0-9.
std::atomic<int32_t> g_nextSlot{0};

bool InRange(int32_t thread, int32_t context) {
  return thread >= 0 && thread < kScriptParamThreadSlots && context >= 0 && context < kScriptParamContextSlots;
}

// One argument to set: a reference (kind 7 from an object) or an integer.
struct Setting {
  bool isObject;
  void* object;
  int32_t value;
};

void Store(int32_t thread, int32_t context, int32_t k, std::initializer_list<Setting> settings) {
  ScriptParamArg* args = GetScriptParamArgs(thread, context);
  if (args == nullptr) return;
  for (const Setting& s : settings) {
    if (k >= 0 && k < kScriptParamArgCount) {
      ScriptParamArg& arg = args[k];
      arg.ref.Clear();
      if (s.isObject) {
        arg.ref.SetBattleUnit(s.object);
        arg.value = 0;
      } else {
        arg.value = s.value;
      }
    }
    ++k;
  }
}

Setting Int(int32_t value) { return Setting{false, nullptr, value}; }
Setting Object(void* object) { return Setting{true, object, 0}; }


}  // namespace

ScriptParamArg* GetScriptParamArgs(int32_t thread, int32_t context) {
  return InRange(thread, context) ? g_args[thread][context] : nullptr;
}

ScriptParamArg* ClearScriptParamArgs(int32_t thread, int32_t context) {
  ScriptParamArg* args = GetScriptParamArgs(thread, context);
  if (args == nullptr) return nullptr;
  for (int32_t i = 0; i < kScriptParamArgCount; ++i) {
    args[i].ref.Clear();
    args[i].value = 0;
  }
  return args;
}

int32_t ScriptParamSystem::GetThreadSlot() {
  const uint32_t id = win::GetCurrentThreadId();
  for (int32_t i = 0; i < kScriptParamThreadSlots; ++i) {
    if (g_threadIds[i].load(std::memory_order_relaxed) == id) return i;
  }
  int32_t slot = g_nextSlot.load(std::memory_order_relaxed);
  while (!g_nextSlot.compare_exchange_weak(slot, (slot + 1) % kScriptParamThreadSlots, std::memory_order_relaxed)) {
  }
  g_threadIds[slot].store(id, std::memory_order_relaxed);
  return slot;
}

int32_t ScriptParamSystem::TakeContextSlot(int32_t thread) {
  if (thread < 0 || thread >= kScriptParamThreadSlots) return -1;
  for (int32_t c = 0; c < kScriptParamContextSlots; ++c) {
    int32_t expected = 0;
    if (g_busy[thread][c].compare_exchange_strong(expected, 1, std::memory_order_acquire)) return c;
  }
  return -1;
}

void ScriptParamSystem::FreeContextSlot(int32_t thread, int32_t context) {
  if (InRange(thread, context)) g_busy[thread][context].store(0, std::memory_order_release);
}

namespace testing_script_params {
void ResetSlots() {
  for (int32_t t = 0; t < kScriptParamThreadSlots; ++t) {
    g_threadIds[t].store(0);
    for (int32_t c = 0; c < kScriptParamContextSlots; ++c) g_busy[t][c].store(0);
  }
  g_nextSlot.store(0);
}
}  // namespace testing_script_params

// ---- Setters ----

void SetScriptParamIntArg(int32_t thread, int32_t context, int32_t k, int32_t value) {
  Store(thread, context, k, {Int(value)});
}
void SetScriptParamIntArgs(int32_t thread, int32_t context, int32_t k, int32_t a, int32_t b) {
  Store(thread, context, k, {Int(a), Int(b)});
}
void SetScriptParamIntArgs3(int32_t thread, int32_t context, int32_t k, int32_t a, int32_t b, int32_t c) {
  Store(thread, context, k, {Int(a), Int(b), Int(c)});
}
void SetScriptParamIntArgs4(int32_t thread, int32_t context, int32_t k, int32_t a, int32_t b, int32_t c,
                            int32_t d) {
  Store(thread, context, k, {Int(a), Int(b), Int(c), Int(d)});
}
void SetScriptParamIntArgs5(int32_t thread, int32_t context, int32_t k, int32_t a, int32_t b, int32_t c,
                            int32_t d, int32_t e) {
  Store(thread, context, k, {Int(a), Int(b), Int(c), Int(d), Int(e)});
}
void SetScriptParamIntArgs6(int32_t thread, int32_t context, int32_t k, int32_t a, int32_t b, int32_t c,
                            int32_t d, int32_t e, int32_t f) {
  Store(thread, context, k, {Int(a), Int(b), Int(c), Int(d), Int(e), Int(f)});
}
void SetScriptParamRefInt(int32_t thread, int32_t context, int32_t k, void* object, int32_t a) {
  Store(thread, context, k, {Object(object), Int(a)});
}
void SetScriptParamRefInt2(int32_t thread, int32_t context, int32_t k, void* object, int32_t a, int32_t b) {
  Store(thread, context, k, {Object(object), Int(a), Int(b)});
}
void SetScriptParamRefInt4(int32_t thread, int32_t context, int32_t k, void* object, int32_t a, int32_t b,
                           int32_t c, int32_t d) {
  Store(thread, context, k, {Object(object), Int(a), Int(b), Int(c), Int(d)});
}

namespace {

// The slot at k of an argument block, null past slot 7; cleared.
ScriptParamArg* Slot(ScriptParamArg* args, int32_t k) {
  if (args == nullptr || k < 0 || k >= kScriptParamArgCount) return nullptr;
  args[k].ref.Clear();
  args[k].value = 0;
  return &args[k];
}

void Officer(ScriptParamArg& arg, bushou* officer) {
  if (officer != nullptr) arg.ref.SetOfficer(officer);
}
void District(ScriptParamArg& arg, province* district) {
  if (district != nullptr) arg.ref.SetProvince(district);
}

}  // namespace

void SetScriptParamOfficerArgs(int32_t thread, int32_t context, int32_t k, int32_t a, bushou* officer, int32_t b,
                               int32_t c, int32_t d, int32_t e) {
  ScriptParamArg* args = GetScriptParamArgs(thread, context);
  if (ScriptParamArg* s = Slot(args, k)) s->value = a;
  if (ScriptParamArg* s = Slot(args, k + 1)) Officer(*s, officer);
  const int32_t values[4] = {b, c, d, e};
  for (int32_t i = 0; i < 4; ++i) {
    if (ScriptParamArg* s = Slot(args, k + 2 + i)) s->value = values[i];
  }
}

void SetScriptParamProvinceArgs(int32_t thread, int32_t context, int32_t k, province* district, int32_t a, int32_t b,
                                bushou* officer, int32_t c, int32_t e) {
  ScriptParamArg* args = GetScriptParamArgs(thread, context);
  if (ScriptParamArg* s = Slot(args, k)) District(*s, district);
  if (ScriptParamArg* s = Slot(args, k + 1)) s->value = a;
  if (ScriptParamArg* s = Slot(args, k + 2)) s->value = b;
  if (ScriptParamArg* s = Slot(args, k + 3)) Officer(*s, officer);
  if (ScriptParamArg* s = Slot(args, k + 4)) s->value = c;
  if (ScriptParamArg* s = Slot(args, k + 5)) s->value = e;
}

// ---- The evaluator the world calls through ----

namespace {

// The steps every evaluation takes: the calling thread's slot, a free
// context slot of it, its eight arguments cleared and filled, then the
// evaluation (which frees the context slot again).
class SlotEvaluator : public ScriptParamEvaluator {
 public:
  int32_t Evaluate(int32_t n, const ScriptParamArg (&filled)[kScriptParamArgCount]) override {
    const int32_t thread = ScriptParamSystem::GetThreadSlot();
    const int32_t context = ScriptParamSystem::TakeContextSlot(thread);
    ScriptParamArg* args = ClearScriptParamArgs(thread, context);
    if (args == nullptr) return 0;  // five evaluations already run on this thread
    for (int32_t i = 0; i < kScriptParamArgCount; ++i) args[i] = filled[i];
    ScriptParamSystem* system = GetScriptParamSystem();
    if (system == nullptr) {
      ScriptParamSystem::FreeContextSlot(thread, context);
      return 0;
    }
    return system->Evaluate(n, thread, context);
  }
};

}  // namespace

void InstallScriptParamEvaluator() {
  static SlotEvaluator evaluator;
  SetScriptParamEvaluator(&evaluator);
}
