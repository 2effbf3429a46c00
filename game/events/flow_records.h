#pragma once
// The records of a flow file: statements (an opcode and up to seven
// operands, a fixed size per opcode) and conditions (an opcode, a negate
// flag and operands, a fixed size per opcode, except the two groups that
// carry the length of their member area). Both are little-endian int32
// words read in place from the loaded file; a record may lie at any byte
// offset, so every word is read through a copy.

#include <cstdint>
#include <cstring>

#include "game/events/flow_condition_list.h"

// A statement: word 0 the opcode, words 1-7 its operands (w1, w2, ...).
struct FlowStatement {
  int32_t Word(int32_t i) const {
    int32_t v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(this) + 4 * i, sizeof v);
    return v;
  }
  int32_t Opcode() const { return Word(0); }
  // Operand i, or 0 where the statement of this opcode is shorter: for
  // reads made before the opcode is known (a statement may end the file).
  int32_t Operand(int32_t i) const;
};

// A condition: word 0 the opcode, word 1 the negate flag, then the
// operands; operands are named by their byte offset (byte 8 = word 2).
struct FlowCondition {
  int32_t Word(int32_t i) const {
    int32_t v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(this) + 4 * i, sizeof v);
    return v;
  }
  int32_t At(int32_t byte) const { return Word(byte / 4); }
  int32_t Opcode() const { return Word(0); }
  bool Negated() const { return Word(1) != 0; }
  // Groups: the member count and the length of the member area in words.
  uint32_t MemberCount() const { return static_cast<uint32_t>(Word(2)); }
  uint32_t AreaWords() const { return static_cast<uint32_t>(Word(3)); }
  const FlowCondition* FirstMember() const {
    return reinterpret_cast<const FlowCondition*>(reinterpret_cast<const unsigned char*>(this) + 16);
  }

  // The tests of the language, one per opcode (flow_condition_list.h):
  // each takes the record and answers 1 (true) or 0.
#define FLOW_CONDITION_DECLARE(opcode, bytes, Name) static int32_t Name(const FlowCondition* record);
#define FLOW_CONDITION_NO_OPERATION(opcode, bytes)
  FLOW_CONDITION_LIST(FLOW_CONDITION_DECLARE, FLOW_CONDITION_NO_OPERATION)
#undef FLOW_CONDITION_DECLARE
#undef FLOW_CONDITION_NO_OPERATION
  // The AND group in evaluate mode: its members in turn, or, with a
  // quantifier head first, the counted test over the head's candidates.
  static int32_t EvaluateAndGroup(const FlowCondition* group);
};

// The two group opcodes.
constexpr int32_t ConditionAnd = 99998;
constexpr int32_t ConditionOr = 99999;

// The byte size of a statement of the opcode; 0 for an opcode that is not
// a statement (the interpreter then stays on it).
int32_t FlowStatementSize(int32_t opcode);
// The byte size of a condition record of the opcode (the fixed part, 16,
// for the groups); 0 for an opcode outside the language.
int32_t FlowConditionSize(int32_t opcode);
inline bool IsConditionGroup(int32_t opcode) { return opcode == ConditionAnd || opcode == ConditionOr; }
// The twelve quantifier heads that turn an AND group into a counted test.
bool IsQuantifierHead(int32_t opcode);

// The statement after the given one; the statement itself for an opcode
// without a size (so a walk by count repeats it). Null stays null.
const FlowStatement* NextFlowStatement(const FlowStatement* statement);
