#include "game/ai/bt/bt_run_state.h"

#include <cstring>
#include <new>

#include "engine/system/input_stream.h"
#include "game/ai/bt/bt_context.h"

namespace {

// Little-endian words, big-endian when swapped.
class Writer {
 public:
  Writer(uint8_t* out, bool swap) : p_(out), swap_(swap) {}
  void Word(int32_t v) { Bytes(&v, 4); }
  void Double(double v) { Bytes(&v, 8); }
  void Byte(uint8_t v) { *p_++ = v; }
  void Array(const BtArray<int32_t>& a) {
    Word(a.count);
    for (int32_t i = 0; i < a.count; ++i) Word(a[i]);
  }

 private:
  void Bytes(const void* v, int n) {
    uint8_t b[8];
    std::memcpy(b, v, n);
    for (int i = 0; i < n; ++i) *p_++ = swap_ ? b[n - 1 - i] : b[i];
  }
  uint8_t* p_;
  bool swap_;
};

class Reader {
 public:
  Reader(engine::InputStream& in, bool swap) : in_(in), swap_(swap) {}
  bool Word(int32_t* v) { return Bytes(v, 4); }
  bool Double(double* v) { return Bytes(v, 8); }
  bool Byte(uint8_t* v) { return in_.Read(v, 0, 1) == 1; }
  bool Array(BtArray<int32_t>* a) {
    int32_t n = 0;
    if (!Word(&n) || n < 0) return false;
    a->Clear();
    for (int32_t i = 0; i < n; ++i) {
      int32_t v = 0;
      if (!Word(&v) || !a->PushBack(v)) return false;
    }
    return true;
  }

 private:
  bool Bytes(void* v, int n) {
    uint8_t b[8];
    if (in_.Read(b, 0, n) != static_cast<uint64_t>(n)) return false;
    uint8_t* out = static_cast<uint8_t*>(v);
    for (int i = 0; i < n; ++i) out[i] = swap_ ? b[n - 1 - i] : b[i];
    return true;
  }
  engine::InputStream& in_;
  bool swap_;
};

}  // namespace

void NodeRunState::Reset() {
  cur = -1;
  next = -1;
}

void NodeRunState::Write(uint8_t* out, bool swap) const {
  Writer w(out, swap);
  w.Word(cur);
  w.Word(next);
}

bool NodeRunState::Read(engine::InputStream& in, bool swap) {
  Reader r(in, swap);
  return r.Word(&cur) && r.Word(&next);
}

void BasicRunState::Reset() {
  NodeRunState::Reset();
  lastStatus = 0;
}

void BasicRunState::Write(uint8_t* out, bool swap) const {
  NodeRunState::Write(out, swap);
  Writer(out + 8, swap).Word(lastStatus);
}

bool BasicRunState::Read(engine::InputStream& in, bool swap) {
  return NodeRunState::Read(in, swap) && Reader(in, swap).Word(&lastStatus);
}

void OrderedRunState::Reset() {
  NodeRunState::Reset();
  lastStatus = 0;
  order.Clear();
  childCount = 0;
}

uint32_t OrderedRunState::WrittenSize() const { return 20 + 4 * static_cast<uint32_t>(order.count); }

void OrderedRunState::Write(uint8_t* out, bool swap) const {
  NodeRunState::Write(out, swap);
  Writer w(out + 8, swap);
  w.Word(lastStatus);
  w.Array(order);
  w.Word(childCount);
}

bool OrderedRunState::Read(engine::InputStream& in, bool swap) {
  Reader r(in, swap);
  return NodeRunState::Read(in, swap) && r.Word(&lastStatus) && r.Array(&order) && r.Word(&childCount);
}

void ParallelRunState::Reset() {
  NodeRunState::Reset();
  firstStep = 0;
  results.Clear();
  childCount = 0;
}

uint32_t ParallelRunState::WrittenSize() const { return 20 + 4 * static_cast<uint32_t>(results.count); }

void ParallelRunState::Write(uint8_t* out, bool swap) const {
  NodeRunState::Write(out, swap);
  Writer w(out + 8, swap);
  w.Word(firstStep);
  w.Array(results);
  w.Word(childCount);
}

bool ParallelRunState::Read(engine::InputStream& in, bool swap) {
  Reader r(in, swap);
  return NodeRunState::Read(in, swap) && r.Word(&firstStep) && r.Array(&results) && r.Word(&childCount);
}

void LinkRunState::Reset() {
  NodeRunState::Reset();
  word = 0;
  linkId = 0;
}

void LinkRunState::Write(uint8_t* out, bool swap) const {
  NodeRunState::Write(out, swap);
  Writer w(out + 8, swap);
  w.Word(word);
  w.Word(linkId);
}

bool LinkRunState::Read(engine::InputStream& in, bool swap) {
  Reader r(in, swap);
  return NodeRunState::Read(in, swap) && r.Word(&word) && r.Word(&linkId);
}

void LoopRunState::Reset() {
  NodeRunState::Reset();
  word = 0;
  completed = 0;
}

void LoopRunState::Write(uint8_t* out, bool swap) const {
  NodeRunState::Write(out, swap);
  Writer w(out + 8, swap);
  w.Word(word);
  w.Word(completed);
}

bool LoopRunState::Read(engine::InputStream& in, bool swap) {
  Reader r(in, swap);
  return NodeRunState::Read(in, swap) && r.Word(&word) && r.Word(&completed);
}

void ConditionRunState::Reset() {
  NodeRunState::Reset();
  lastStatus = 0;
  lastChildStatus = 0;
  rounds = 0;
}

void ConditionRunState::Write(uint8_t* out, bool swap) const {
  NodeRunState::Write(out, swap);
  Writer w(out + 8, swap);
  w.Word(lastStatus);
  w.Word(lastChildStatus);
}

bool ConditionRunState::Read(engine::InputStream& in, bool swap) {
  Reader r(in, swap);
  return NodeRunState::Read(in, swap) && r.Word(&lastStatus) && r.Word(&lastChildStatus);
}

void IntervalRunState::Reset() {
  NodeRunState::Reset();
  word = 0;
  lastTime = 0.0;
  ready = 1;
}

void IntervalRunState::Write(uint8_t* out, bool swap) const {
  NodeRunState::Write(out, swap);
  Writer w(out + 8, swap);
  w.Word(word);
  w.Double(lastTime);
  w.Byte(ready);
}

bool IntervalRunState::Read(engine::InputStream& in, bool swap) {
  Reader r(in, swap);
  return NodeRunState::Read(in, swap) && r.Word(&word) && r.Double(&lastTime) && r.Byte(&ready);
}

template <typename S>
NodeRunState* CreateRunState() {
  void* memory = NodeAlloc(sizeof(S));
  return memory != nullptr ? ::new (memory) S : nullptr;
}

template NodeRunState* CreateRunState<BasicRunState>();
template NodeRunState* CreateRunState<OrderedRunState>();
template NodeRunState* CreateRunState<ParallelRunState>();
template NodeRunState* CreateRunState<LinkRunState>();
template NodeRunState* CreateRunState<LoopRunState>();
template NodeRunState* CreateRunState<ConditionRunState>();
template NodeRunState* CreateRunState<IntervalRunState>();

void DestroyRunState(NodeRunState* state) {
  if (state == nullptr) return;
  state->ReleaseArrays();
  state->~NodeRunState();
  NodeFree(state);
}
