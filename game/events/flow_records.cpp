#include "game/events/flow_records.h"

#include <algorithm>
#include <array>
#include <utility>

#include "game/events/flow_statement_list.h"

namespace {

// Statement sizes by opcode.
constexpr std::pair<int32_t, int32_t> kStatementSizes[] = {
#define FLOW_STATEMENT_SIZE(opcode, bytes) {opcode, bytes},
    FLOW_STATEMENT_LIST(FLOW_STATEMENT_SIZE)
#undef FLOW_STATEMENT_SIZE
};

constexpr std::pair<int32_t, int32_t> kConditionSizes[] = {
#define FLOW_CONDITION_SIZE(opcode, bytes, Name) {opcode, bytes},
#define FLOW_CONDITION_FALSE_SIZE(opcode, bytes) {opcode, bytes},
    FLOW_CONDITION_LIST(FLOW_CONDITION_SIZE, FLOW_CONDITION_FALSE_SIZE)
#undef FLOW_CONDITION_SIZE
#undef FLOW_CONDITION_FALSE_SIZE
};

template <size_t N>
constexpr std::array<std::pair<int32_t, int32_t>, N> Sorted(const std::pair<int32_t, int32_t> (&rows)[N]) {
  std::array<std::pair<int32_t, int32_t>, N> out{};
  for (size_t i = 0; i < N; ++i) out[i] = rows[i];
  std::sort(out.begin(), out.end());
  return out;
}

constexpr auto kStatements = Sorted(kStatementSizes);
constexpr auto kConditions = Sorted(kConditionSizes);

template <size_t N>
int32_t Lookup(const std::array<std::pair<int32_t, int32_t>, N>& table, int32_t opcode) {
  auto it = std::lower_bound(table.begin(), table.end(), std::make_pair(opcode, INT32_MIN));
  return it != table.end() && it->first == opcode ? it->second : 0;
}

}  // namespace

int32_t FlowStatementSize(int32_t opcode) { return Lookup(kStatements, opcode); }

int32_t FlowConditionSize(int32_t opcode) {
  if (IsConditionGroup(opcode)) return 16;
  return Lookup(kConditions, opcode);
}

bool IsQuantifierHead(int32_t opcode) {
  switch (opcode) {
    case 90000: case 90002: case 90010: case 90020: case 90030: case 90040:
    case 90045: case 90050: case 90051: case 90060: case 90070: case 90080:
      return true;
    default:
      return false;
  }
}

int32_t FlowStatement::Operand(int32_t i) const { return 4 * (i + 1) <= FlowStatementSize(Opcode()) ? Word(i) : 0; }

const FlowStatement* NextFlowStatement(const FlowStatement* statement) {
  if (statement == nullptr) return nullptr;
  const int32_t size = FlowStatementSize(statement->Opcode());
  if (size == 0) return statement;
  return reinterpret_cast<const FlowStatement*>(reinterpret_cast<const unsigned char*>(statement) + size);
}
