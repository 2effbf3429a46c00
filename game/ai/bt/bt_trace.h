#pragma once
// The trace: with tracing on, a trace callback and a trace allocator, the
// runtime describes the running path of an agent as text after every leaf
// it runs. Each entered node with a run state keeps an entry on the
// agent's trace stack; conditions and decorators add their notes to it.
// Every function here does nothing while the trace is off.

#include <cstdint>

class CBehaviorTreeAgent;
class NodeRunState;
struct BtTraceText;

bool BtTraceActive(const CBehaviorTreeAgent* agent);
void TracePush(CBehaviorTreeAgent* agent, NodeRunState* state);
void TracePop(CBehaviorTreeAgent* agent, NodeRunState* state);
// The agent's scratch text goes into the state's entry, then is cleared.
void TraceCopyScratch(CBehaviorTreeAgent* agent, NodeRunState* state);
// Appends to the state's entry.
void TraceAppend(CBehaviorTreeAgent* agent, NodeRunState* state, const char* text);
// Builds the agent's trace text and hands it to the trace callback.
void TraceNode(CBehaviorTreeAgent* agent, void* context);

// Text buffers of the trace allocator; they start at 4 bytes and grow to
// twice the needed length.
bool TraceTextAppend(BtTraceText* t, const char* text);
void TraceTextClear(BtTraceText* t);
void TraceTextFree(BtTraceText* t);
