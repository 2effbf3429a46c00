// Evaluation allocates nothing: this test program counts every call of the
// global allocation function (forwarded to malloc) around evaluations.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/ai/script_params.h"
#include "tests/game/ai/script_param/script_param_fixture.h"

namespace {
std::atomic<uint64_t> g_allocations{0};
}  // namespace

// The replaced functions pair malloc with free; the compiler cannot see
// that the two replacements belong together.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  void* p = std::malloc(size != 0 ? size : 1);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
// The library's no-throw form (its temporary buffers use it) must take its
// block from the same malloc that the replaced deletes free it into.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size != 0 ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using sp_test::Bi;
using sp_test::Op;

TEST(ScriptParamAllocation, EvaluationAllocatesNothing) {
  sp_test::Heap heap(2u << 20);
  ScriptParamSystem* system = GetScriptParamSystem();
  ASSERT_TRUE(system->Init(kScriptParamCount, 1024, &heap.pool()));
  testing_script_params::ResetSlots();
  // max(arg0 * 3 / 2, 10) + (arg1 is null ? random(5) : 0) + param 11
  sp_test::SetTokens(*system, 10,
                     {Op(1), Op(1), Op(17), Op(4), Op(3), Bi(0), 0, 3, 2, 10, Op(6), Bi(2), 1, Op(22), 5, 0,
                      Op(21), 11});
  // The castle, officer and tribe families on an empty argument.
  sp_test::SetTokens(*system, 11, {Op(1), Op(1), Bi(29), 2, Bi(59), 3, Bi(264), 4});
  const uint64_t before = g_allocations.load();
  std::vector<int> probe(3);  // the counter sees this program's allocations
  ASSERT_GT(g_allocations.load(), before);

  ObjectRef none;
  int64_t sum = GetScriptParamForObject(10, none, 100);  // warm-up
  const uint64_t start = g_allocations.load();
  for (int32_t i = 0; i < 1000; ++i) {
    sum += GetScriptParam2(10, i, 0);
    sum += GetScriptParamForObject(10, none, i);
    const int32_t thread = ScriptParamSystem::GetThreadSlot();
    const int32_t context = ScriptParamSystem::TakeContextSlot(thread);
    ClearScriptParamArgs(thread, context)[0].value = i;
    sum += system->Evaluate(10, thread, context);
  }
  EXPECT_EQ(g_allocations.load(), start);
  EXPECT_GT(sum, 0);
  system->Init(0, 0, nullptr);
}

}  // namespace
