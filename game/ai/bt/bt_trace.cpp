#include "game/ai/bt/bt_trace.h"

#include <cstdio>
#include <cstring>

#include "game/ai/bt/bt_agent.h"
#include "game/ai/bt/bt_context.h"

namespace {

const engine::AllocInfo kInfo{kBtAllocTag, 0, 0};

BtTraceEntry* EntryOf(CBehaviorTreeAgent* agent, NodeRunState* state) {
  for (int32_t i = agent->traceDepth - 1; i >= 0; --i) {
    if (agent->traceStack[i].state == state) return &agent->traceStack[i];
  }
  return nullptr;
}

void AppendQuoted(BtTraceText* out, const BtTraceText& text) {
  if (text.length == 0) return;
  TraceTextAppend(out, "\"");
  TraceTextAppend(out, text.text);
  TraceTextAppend(out, "\"");
}

}  // namespace

bool TraceTextAppend(BtTraceText* t, const char* text) {
  engine::AllocatorInterface* allocator = GetBehaviorTreeContext()->traceAllocator;
  if (allocator == nullptr || text == nullptr) return false;
  const uint32_t add = static_cast<uint32_t>(std::strlen(text));
  const uint32_t need = t->length + add + 1;
  if (need > t->capacity) {
    const uint32_t grown = t->capacity == 0 && need <= 4 ? 4 : need * 2;
    char* bigger = static_cast<char*>(allocator->Alloc(grown, &kInfo));
    if (bigger == nullptr) return false;
    if (t->length > 0) std::memcpy(bigger, t->text, t->length);
    bigger[t->length] = '\0';
    if (t->text != nullptr) allocator->Free(t->text);
    t->text = bigger;
    t->capacity = grown;
  }
  std::memcpy(t->text + t->length, text, add + 1);
  t->length += add;
  return true;
}

void TraceTextClear(BtTraceText* t) {
  t->length = 0;
  if (t->text != nullptr) t->text[0] = '\0';
}

void TraceTextFree(BtTraceText* t) {
  engine::AllocatorInterface* allocator = GetBehaviorTreeContext()->traceAllocator;
  if (t->text != nullptr && allocator != nullptr) allocator->Free(t->text);
  *t = BtTraceText{};
}

bool BtTraceActive(const CBehaviorTreeAgent* agent) {
  const CBehaviorTreeContext* c = GetBehaviorTreeContext();
  return agent != nullptr && agent->traceStack != nullptr && c->traceOn != 0 && c->traceCallback != nullptr &&
         c->traceAllocator != nullptr;
}

void TracePush(CBehaviorTreeAgent* agent, NodeRunState* state) {
  if (!BtTraceActive(agent) || state == nullptr || EntryOf(agent, state) != nullptr) return;
  if (agent->traceDepth >= kBtRunningStackSize) return;
  BtTraceEntry& e = agent->traceStack[agent->traceDepth++];
  e.state = state;
  TraceTextClear(&e.text);
}

void TracePop(CBehaviorTreeAgent* agent, NodeRunState* state) {
  if (!BtTraceActive(agent) || state == nullptr) return;
  BtTraceEntry* e = EntryOf(agent, state);
  if (e == nullptr) return;
  // Entries above it belong to its own subtree and end with it.
  const int32_t at = static_cast<int32_t>(e - agent->traceStack);
  for (int32_t i = at; i < agent->traceDepth; ++i) {
    agent->traceStack[i].state = nullptr;
    TraceTextClear(&agent->traceStack[i].text);
  }
  agent->traceDepth = at;
}

void TraceCopyScratch(CBehaviorTreeAgent* agent, NodeRunState* state) {
  if (!BtTraceActive(agent) || state == nullptr) return;
  BtTraceEntry* e = EntryOf(agent, state);
  if (e != nullptr && agent->scratchText.length > 0) {
    TraceTextClear(&e->text);
    TraceTextAppend(&e->text, agent->scratchText.text);
  }
  TraceTextClear(&agent->scratchText);
}

void TraceAppend(CBehaviorTreeAgent* agent, NodeRunState* state, const char* text) {
  if (!BtTraceActive(agent) || state == nullptr) return;
  if (BtTraceEntry* e = EntryOf(agent, state)) TraceTextAppend(&e->text, text);
}

void TraceNode(CBehaviorTreeAgent* agent, void* context) {
  if (!BtTraceActive(agent)) return;
  BtTraceText out;
  char piece[32];
  std::snprintf(piece, sizeof piece, "[0x%x]", static_cast<unsigned>(agent->treeId));
  TraceTextAppend(&out, piece);
  AppendQuoted(&out, agent->labelText);
  for (int32_t i = 0; i < agent->traceDepth; ++i) {
    const BtTraceEntry& e = agent->traceStack[i];
    const NodeRunState* s = e.state;
    if (s == nullptr) continue;
    if (s->IsCondition() || s->IsInterval()) {
      AppendQuoted(&out, e.text);
    } else if (s->IsLink()) {
      std::snprintf(piece, sizeof piece, "[0x%x]", static_cast<unsigned>(static_cast<const LinkRunState*>(s)->linkId));
      TraceTextAppend(&out, "^S^");
      TraceTextAppend(&out, piece);
      AppendQuoted(&out, e.text);
    } else if (s->cur >= 0) {
      int32_t child = s->cur;
      if (s->IsOrdered()) {
        const auto* o = static_cast<const OrderedRunState*>(s);
        child = s->cur < o->order.count ? o->order[s->cur] : -1;
      }
      std::snprintf(piece, sizeof piece, "%d", static_cast<int>(child));
      TraceTextAppend(&out, "^S^");
      TraceTextAppend(&out, piece);
      AppendQuoted(&out, e.text);
    }
  }
  TraceTextAppend(&out, "^S^");
  if (out.text != nullptr) GetBehaviorTreeContext()->traceCallback(context, out.text);
  TraceTextFree(&out);
}
