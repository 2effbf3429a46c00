// Loads arbitrary bytes as the strategic tree pack and, when they load,
// runs the tree for a few steps with conditions, random numbers and the
// clock drawn from the input. Every block taken for an input must be given
// back when its trees and agents are torn down.

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/system/qvgl_system.h"
#include "fuzz/fuzz_heap.h"
#include "game/ai/bt/bt_agent.h"
#include "game/ai/bt/bt_context.h"
#include "game/ai/bt/bt_node.h"
#include "game/ai/tree/game_tree_system.h"
#include "game/base/shared_linked_list.h"

namespace {

constexpr int kSteps = 8;

struct Draws {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t next = 0;
  uint8_t Byte() { return size == 0 ? 0 : data[next++ % size]; }
};
Draws g_draws;

int32_t Random() { return g_draws.Byte() * 257; }
bool Condition(int32_t id, bool, CBehaviorTreeAgent*, void*, const int32_t*, int32_t) {
  return ((g_draws.Byte() ^ static_cast<uint32_t>(id)) & 1) != 0;
}
double Clock(void*) { return g_draws.Byte() * 0.5; }

engine::QvglSystem* Setup() {
  alignas(64) static unsigned char block[4u << 20];
  engine::QvglSystemParams params{};
  params.fs.flags = 0;  // locks only, no file system
  engine::QvglSystem* system = engine::QvglSystem::Create(block, sizeof block, &params);
  vlib::MainListPool().Init(4096, 1024, fuzz::Heap());
  vlib::GetListPool<15>().Build(4096, 1024, fuzz::Heap(), true);
  BehaviorTreeContextConfig config;
  config.generalAllocator = fuzz::Exact();
  // One small class: nearly every block goes to the exact heap, where the
  // address sanitizer guards each on its own.
  config.classes[0] = BtSizeClass{8, 4, 2};
  config.classCount = 1;
  config.fallback = 1;
  config.randomCallback = &Random;
  config.conditionCallback = &Condition;
  config.clockCallback = &Clock;
  if (!InitBehaviorTreeContext(config)) __builtin_trap();
  return system;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::QvglSystem* system = Setup();
  const uint64_t heapBefore = fuzz::Exact()->UsedBytes();
  const uint64_t systemBefore = system->Allocator()->UsedBytes();
  // A copy of exactly the input's size, so a read past it is caught.
  std::vector<uint8_t> pack(data, data + size);
  g_draws = Draws{data, size, 0};
  {
    GameBehaviorTreeSystem trees;
    if (!trees.Init()) __builtin_trap();
    if (LoadStrategyTreePackData(&trees, pack.empty() ? nullptr : pack.data(), pack.size()) == 1) {
      for (int i = 0; i < kSteps; ++i) {
        const int32_t status = trees.strategicRoot->Execute(trees.strategicAgent, nullptr);
        if (status < 0 || status > BT_RUNNING) __builtin_trap();
      }
      trees.EndOfRun();
    }
    trees.DestroyTrees();
  }
  if (fuzz::Exact()->UsedBytes() != heapBefore || system->Allocator()->UsedBytes() != systemBefore) __builtin_trap();
  return 0;
}
