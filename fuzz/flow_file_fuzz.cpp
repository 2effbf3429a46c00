// Checks arbitrary bytes as a flow file and, when the check accepts them,
// does what the loader and the engine's walks do with an accepted file:
// relocates every event, walks every condition block record by record in
// the skip and opening-check modes and evaluates it (with no world: every
// object operand names nothing), and walks every statement list by its
// count. Nothing may be read outside the file.

#include <cstdint>
#include <cstring>
#include <vector>

#include "game/events/flow_condition.h"
#include "game/events/flow_file.h"

namespace {

void WalkBlock(const FlowCondition* block) {
  if (block == nullptr) return;
  int32_t r = 0;
  EvaluateFlowCondition(block, &r, kConditionSkip);
  r = 1;
  EvaluateFlowCondition(block, &r, kConditionOpeningSearch);
  EvaluateFlowCondition(block, &r, kConditionEvaluate);
}

void WalkList(const FlowStatement* s, uint32_t count) {
  for (uint32_t i = 0; i < count && s != nullptr; ++i) {
    volatile int32_t opcode = s->Opcode();
    (void)opcode;
    const FlowStatement* next = NextFlowStatement(s);
    if (next == s) break;
    s = next;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!CheckFlowFile(data, size)) return 0;
  // The loader reads the file into a buffer of its own and works in place.
  std::vector<uint8_t> buffer(data, data + size);
  auto* file = reinterpret_cast<FlowFile*>(buffer.data());
  for (int32_t i = 0; i < file->eventCount(); ++i) {
    FlowEvent* e = file->Event(i);
    e->Relocate(file);
    e->SetInt(0, 0);
  }
  for (int32_t i = 0; i < file->eventCount(); ++i) {
    const FlowEvent* e = file->Event(i);
    WalkBlock(e->block1());
    WalkBlock(e->block2());
    WalkList(e->listA(), e->countA());
    WalkList(e->listB(), e->countB());
  }
  return 0;
}
