#pragma once
// Script-parameter tokens and the node chain of one expression.
//
// A parameter's expression is stored as its record's tokens in prefix
// order (an operator first, then its operands), one node per token, chained
// by `next` behind the expression's head node. When the expression is
// built, every node placed in the tree gets its nesting depth, and the
// operands of a node are found by that depth: operand 0 is the node right
// behind it, operand i > 0 the i-th node met on the walk onwards that is
// not nested deeper than one level below it. The walk is made once, when
// the depths are assigned; each operand then keeps a link to the next
// operand of the same parent, so evaluation never walks the chain again.
//
// Token encoding (one int32 per token):
//   negative, or 0 .. 0x1FFFFFFF   a literal: the integer as a float
//   0x40000000 + k                 operator k (0-30; see kScriptParamOperandCounts)
//   0x20000000 + k                 built-in function k (0-284), one operand:
//                                  the index of the argument it reads

#include <cstdint>

constexpr int32_t kScriptParamEmptyToken = INT32_MIN;  // 0x80000000
constexpr int32_t kScriptParamOperatorBit = 0x40000000;
constexpr int32_t kScriptParamBuiltinBit = 0x20000000;
// Operator 20: ends a record in a parameter file.
constexpr int32_t kScriptParamTerminator = kScriptParamOperatorBit + 20;
// Stands where the next record's index would: the end of a file.
constexpr int32_t kScriptParamEndMarker = 0x7FFFFFFF;
// Literals run from 0 up to this value (and every negative number).
constexpr int32_t kScriptParamLargestLiteral = kScriptParamBuiltinBit - 1;
// Operators 0-30 have a handler; 31 has an operand count and nothing else.
constexpr int32_t kScriptParamOperatorTable = 32;
constexpr int32_t kScriptParamOperatorHandlers = 31;
constexpr int32_t kScriptParamBuiltinCount = 285;
// A record holds at most this many tokens before its terminator.
constexpr int32_t kScriptParamMaxTokens = 255;

// Operand counts of operators 0-31.
inline constexpr uint8_t kScriptParamOperandCounts[kScriptParamOperatorTable] = {
    1, 2, 2, 2, 2, 2, 3, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, 1, 1, 2, 1, 2, 1, 1, 1, 1, 2, 0,
};

enum class ScriptParamTokenKind : uint8_t { Literal, Operator, Builtin };

constexpr ScriptParamTokenKind ClassifyScriptParamToken(int32_t token) {
  if (token < 0) return ScriptParamTokenKind::Literal;
  if ((token & kScriptParamOperatorBit) != 0) return ScriptParamTokenKind::Operator;
  if ((token & kScriptParamBuiltinBit) != 0) return ScriptParamTokenKind::Builtin;
  return ScriptParamTokenKind::Literal;
}

// The operator number of an operator token (the token without bit 30), or
// the built-in number of a built-in token (the token without bit 29).
constexpr int32_t ScriptParamOperatorNumber(int32_t token) { return token & ~kScriptParamOperatorBit; }
constexpr int32_t ScriptParamBuiltinNumber(int32_t token) { return token & ~kScriptParamBuiltinBit; }

// Operands a token takes: literal 0, built-in 1, operator from the table
// (0 for a number past it).
constexpr int32_t ScriptParamTokenArity(int32_t token) {
  switch (ClassifyScriptParamToken(token)) {
    case ScriptParamTokenKind::Literal:
      return 0;
    case ScriptParamTokenKind::Builtin:
      return 1;
    case ScriptParamTokenKind::Operator:
      break;
  }
  const int32_t k = ScriptParamOperatorNumber(token);
  return k < kScriptParamOperatorTable ? kScriptParamOperandCounts[k] : 0;
}

// True for a token that evaluation has a meaning for: any literal,
// operators 0-30 and built-ins 0-284.
constexpr bool IsScriptParamTokenHandled(int32_t token) {
  switch (ClassifyScriptParamToken(token)) {
    case ScriptParamTokenKind::Literal:
      return true;
    case ScriptParamTokenKind::Operator:
      return ScriptParamOperatorNumber(token) < kScriptParamOperatorHandlers;
    case ScriptParamTokenKind::Builtin:
      return ScriptParamBuiltinNumber(token) < kScriptParamBuiltinCount;
  }
  return false;
}

// One token of an expression. Pool nodes also sit in the node pool's free
// or in-use list; an expression's head node is not a pool node.
struct ScriptParamNode {
  int32_t token = kScriptParamEmptyToken;
  int32_t depth = -1;  // -1 while not placed in a tree
  ScriptParamNode* next = nullptr;
  // The next operand of this node's parent (null for the last operand and
  // for nodes not placed).
  ScriptParamNode* sibling = nullptr;
  ScriptParamNode* poolNext = nullptr;
  ScriptParamNode* poolPrev = nullptr;

  int32_t GetArity() const { return ScriptParamTokenArity(token); }

  // Empty token, depth -1, no next node and no sibling.
  void Reset() {
    token = kScriptParamEmptyToken;
    depth = -1;
    next = nullptr;
    sibling = nullptr;
  }

  // Operand i by the depth rule; null when the chain ends first.
  const ScriptParamNode* FindOperand(int32_t i) const;

  // Places this node at the given depth and its operands, recursively, one
  // level deeper, each operand's subtree before the next operand is looked
  // for. An operand search that reaches the end of the chain ends the
  // placement of this node.
  void AssignDepth(int32_t newDepth);
};

// One parameter: its head node (operator 0 once built) and the chain of the
// expression behind it. Empty: the empty token and no next node.
struct ScriptParamExpr {
  ScriptParamNode head;

  bool HasExpression() const { return head.next != nullptr; }
  // The expression's root operand, or null.
  const ScriptParamNode* Root() const { return head.next; }
};
