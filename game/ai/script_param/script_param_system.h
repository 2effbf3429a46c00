#pragma once
// The script-parameter system: the table of numbered expressions, the pool
// of nodes their tokens live in, the loader of the parameter files and the
// evaluator with its per-thread argument slots.
//
// Start-up sets the system up once (Init with 3389 parameters and 32768
// nodes) and loads the fourteen parameter files; from then on the
// expressions are read-only and any thread may evaluate them. Evaluation
// takes no lock and allocates nothing: each thread writes only the
// arguments of its own thread slot, and nested evaluations on one thread
// (a built-in whose world query evaluates a parameter) each take their own
// context slot.

#include <cstdint>
#include <string>

#include "game/ai/script_param/script_param_node.h"
#include "game/data/database/script_params.h"

namespace engine {
class AllocatorInterface;
}

constexpr int32_t kScriptParamCount = 3389;
constexpr int32_t kScriptParamNodeCount = 32768;
constexpr int32_t kScriptParamThreadSlots = 10;
constexpr int32_t kScriptParamContextSlots = 5;
// (kScriptParamArgCount: game/data/database/script_params.h.)
// The start-up error code when the system cannot take its memory.
constexpr int32_t kScriptParamStartupError = 8192;
// A parameter call that would close a cycle (the parameter is already
// being evaluated further out) evaluates to 0, so a parameter that calls
// itself, directly or through others, ends. Chains without a cycle may be
// as deep as the stack of a worker thread safely holds, and one evaluation
// may make this many calls; a call past either bound evaluates to 0 too.
// Each cut is logged once per parameter.
constexpr int32_t kScriptParamMaxCallDepth = 256;
constexpr int32_t kScriptParamMaxCalls = 1 << 20;

// A parameter being evaluated, and the one whose call it answers.
struct ScriptParamCallFrame {
  int32_t index;
  const ScriptParamCallFrame* caller;
};

// One evaluation in progress: its slot pair and its parameter calls.
struct ScriptParamEvalState {
  int32_t thread = 0;
  int32_t context = 0;
  int32_t callDepth = 0;  // calls above the node being evaluated
  int32_t calls = 0;      // calls made so far
  const ScriptParamCallFrame* innermost = nullptr;  // the parameters being evaluated
};

// The pool every expression node is taken from: one block, a free list and
// an in-use list.
class ScriptParamNodePool {
 public:
  ScriptParamNodePool() = default;
  ScriptParamNodePool(const ScriptParamNodePool&) = delete;
  ScriptParamNodePool& operator=(const ScriptParamNodePool&) = delete;
  ~ScriptParamNodePool() { Release(); }

  // Takes count nodes from the allocator, all free in block order. False
  // (and an empty pool) when the allocator has no room.
  bool Build(int32_t count, engine::AllocatorInterface* allocator);
  // Gives the block back; the pool is empty.
  void Release();

  // The first free node, moved to the tail of the in-use list and reset;
  // null when none is free.
  ScriptParamNode* Take();
  // Moves a node of the in-use list back to the head of the free list.
  void Give(ScriptParamNode* node);

  int64_t UsedCount() const { return usedCount_; }
  int64_t Capacity() const { return capacity_; }
  int64_t FreeCount() const { return capacity_ - usedCount_; }

 private:
  engine::AllocatorInterface* allocator_ = nullptr;
  ScriptParamNode* nodes_ = nullptr;
  ScriptParamNode* usedHead_ = nullptr;
  ScriptParamNode* usedTail_ = nullptr;
  ScriptParamNode* freeHead_ = nullptr;
  int64_t usedCount_ = 0;
  int64_t capacity_ = 0;
};

class ScriptParamSystem {
 public:
  ScriptParamSystem() = default;
  ScriptParamSystem(const ScriptParamSystem&) = delete;
  ScriptParamSystem& operator=(const ScriptParamSystem&) = delete;
  virtual ~ScriptParamSystem();

  // The process-wide system, built on first use.
  static ScriptParamSystem* GetInstance();

  // ---- Set-up ----
  // Releases whatever the system held, then takes count empty entries and
  // nodeCount pool nodes from the allocator. False when either does not
  // fit (start-up then stops with kScriptParamStartupError).
  bool Init(int32_t count, int32_t nodeCount, engine::AllocatorInterface* allocator);
  // The same for start-up's call through the class: 1 or 0.
  static int32_t Init(ScriptParamSystem* system, int32_t count, int32_t nodeCount,
                      engine::AllocatorInterface* allocator);

  // Compiles a record's tokens into an entry whose old expression has been
  // released: one pool node per token in order (a token that finds no free
  // node is dropped), the head becomes operator 0 at depth 0, and the tree
  // is placed. Always 1.
  int32_t BuildExpression(ScriptParamExpr* entry, const int32_t* tokens, int32_t count);
  // Gives every node of an entry's expression back to the pool and leaves
  // the entry empty.
  void ReleaseChain(ScriptParamExpr* entry);

  // ---- Loading ----
  // Reads the fourteen parameter files of the "PARAM" folder beside the
  // program, in load order. A file that is missing or cannot be read is
  // skipped; nothing is reported.
  void LoadScriptParams();
  static void LoadScriptParams(ScriptParamSystem* system);
  // The same from another game folder (ending in a separator or empty).
  void LoadScriptParamsFrom(const std::string& gameFolder);
  // Parses one file in memory: 1 when it ended with its end marker and
  // every record was taken, else 0. A damaged file stops at the damage:
  // the records before it keep their effect, the rest of the file is not
  // read, and a refused record leaves the parameter's earlier expression.
  int32_t ParseScriptParamFile(const void* data, uint64_t size);

  // ---- Evaluation ----
  // The value of parameter index with the arguments of (thread, context),
  // its float truncated toward zero (not-a-number and values outside the
  // int32 range give INT32_MIN); 0 for an index outside the table, an
  // empty parameter or slots outside their ranges. Frees the context slot.
  int32_t Evaluate(int32_t index, int32_t thread, int32_t context) const;
  // The calling thread's slot, 0-9: its own when it has one, else the next
  // one in turn (the slot's earlier thread loses it).
  static int32_t GetThreadSlot();
  // The first free context slot 0-4 of the thread slot, now busy; -1 when
  // all five are busy or the thread slot is outside 0-9.
  static int32_t TakeContextSlot(int32_t thread);
  static void FreeContextSlot(int32_t thread, int32_t context);

  // ---- Queries ----
  int32_t GetCount() const { return count_; }
  const ScriptParamExpr* GetEntry(int32_t index) const;
  ScriptParamExpr* GetEntry(int32_t index);
  const ScriptParamNodePool& GetPool() const { return pool_; }
  bool IsReady() const { return ready_ != 0; }

  // Evaluates one node with the arguments of the evaluation's slots.
  float EvaluateNode(const ScriptParamNode* node, ScriptParamEvalState& state) const;

 private:
  void ReleaseTable();
  // Checks a record before it replaces an expression: every token has a
  // meaning, the tokens fill the operand counts, and the pool can hold
  // them once the old expression is given back.
  bool CanTakeRecord(const ScriptParamExpr& entry, const int32_t* tokens, int32_t count) const;
  int32_t EvaluateEntry(int32_t index, ScriptParamEvalState& state) const;
  float EvaluateOperator(const ScriptParamNode* node, ScriptParamEvalState& state) const;
  // A parameter call of the expression being evaluated (operator 21).
  float EvaluateCall(int32_t index, ScriptParamEvalState& state) const;

  int32_t count_ = 0;
  int32_t capacity_ = 0;
  ScriptParamExpr* entries_ = nullptr;
  engine::AllocatorInterface* tableAllocator_ = nullptr;
  ScriptParamNodePool pool_;
  int32_t ready_ = 0;
};

// The process-wide system.
ScriptParamSystem* GetScriptParamSystem();

// Truncation toward zero as evaluation does it: not-a-number and values
// outside the range give the smallest value of the type.
int32_t ScriptParamTruncate32(float value);
int64_t ScriptParamTruncate64(float value);

namespace testing_script_params {
// Forgets every thread's slot and frees every context slot.
void ResetSlots();
// Forgets which parameters' cuts were logged.
void ForgetReportedCuts();
}  // namespace testing_script_params
