#pragma once
// The game's node types: each name as its node reports it and the type
// hash that tree packs store for it. The hashes are fixed values of the
// pack format (they are not the NameHash of these names).

#include <cstdint>

struct GameNodeType {
  const char* name;
  uint32_t typeHash;
};

inline constexpr GameNodeType kGameNodeTypes[] = {
    {"AddToListNode", 0xED544D81},
    {"AritmeticAdditionNode", 0x5491EBB9},
    {"AritmeticDivisionNode", 0xCE674BE8},
    {"AritmeticMultiplicationNode", 0x0BCF686F},
    {"AritmeticSubtractionNode", 0x9B9F3369},
    {"AttackSwitchNode", 0x2322E945},
    {"CCallScriptNode", 0x72E99C29},
    {"CalcDominionNumNode", 0x5E4FCDAA},
    {"ConquerProvinceNode", 0xD2E51A1D},
    {"CreateListNode", 0x1E2F7FCD},
    {"DefenceOutsideNode", 0x15724265},
    {"DepartureNode", 0xB22E12AE},
    {"EraseFromListNode", 0x35867CF5},
    {"ExecuteAttackNode", 0x8B420817},
    {"ExecuteChigyouNode", 0x3AB1FFD3},
    {"ExecuteConstructNode", 0x24CC6E58},
    {"ExecuteDecideNode", 0x647DDEF7},
    {"ExecuteDefenceNode", 0xDE6FCBBF},
    {"ExecuteGoodwillNode", 0x19D01FDE},
    {"ExecutePolicyNode", 0xB8845241},
    {"ExecuteUnitAttackNode", 0x453F09BB},
    {"FoodConsumptionNode", 0x65C97A17},
    {"GetArmyListNode", 0xD854EED8},
    {"GetAttackDayNode", 0xB8AA86E3},
    {"GetAttackingUnitsNode", 0xCA7804CC},
    {"GetBaseProvinceListNode", 0x90BACF36},
    {"GetBattleUnitListNode", 0xA3672731},
    {"GetBushouAttributeNode", 0x80AD667F},
    {"GetBushouListNode", 0x37303D09},
    {"GetCastleAttributeNode", 0xECE58853},
    {"GetCastleListNode", 0x4AF33A33},
    {"GetDaimyouAttributeNode", 0x8034D2D3},
    {"GetDayCounterNode", 0xCC1AE157},
    {"GetDefeatDayNode", 0x2DBF6F0E},
    {"GetEuclideanDistanceNode", 0xE7CBBB9B},
    {"GetExecutingGundanNode", 0x96A68E2D},
    {"GetGundanAttributeNode", 0xEDD59345},
    {"GetListNumNode", 0xF7DCD7B5},
    {"GetParameterNode", 0x6F8AC251},
    {"GetProvinceAttributeNode", 0x2A06DA43},
    {"GetProvinceListNode", 0x2C6912AB},
    {"GetSkillEffectValueNode", 0xD3C74FEF},
    {"GetUnitAttributeNode", 0x6CB3956B},
    {"GetUnitListNode", 0x1F8CED3F},
    {"KsnSetPolicyNode", 0x10D9570D},
    {"ListFrontNode", 0x7BB44FF0},
    {"ListPopFrontNode", 0x2598A32F},
    {"ListReverseNode", 0xF3D08AA9},
    {"ListSortNode", 0xC357B6E9},
    {"LoopBreakNode", 0x6E2EA0BE},
    {"MakeListNode", 0x464C909B},
    {"QuickSortNode", 0x816B9F32},
    {"SelectFromListNode", 0xB97DDF03},
    {"SelectWithdrawUnitsNode", 0xA0E30516},
    {"SeparateAttackNode", 0x139EB20F},
    {"SetEvaluationNode", 0xCE110C05},
    {"SetGovernorNode", 0x598A0C32},
    {"SetParameterNode", 0xB9571AC5},
    {"SortTargetListNode", 0x3B151B8D},
    {"TestOutputNameNode", 0x4EAAE1DD},
    {"TimeMeasureEndNode", 0xF83E72B1},
    {"TimeMeasureStartNode", 0x4B65D24A},
    {"TransferNode", 0x5591622F},
    {"UnitChangeTargetNode", 0xDF8EEBEC},
    {"VariableSetRandomNumberNode", 0x90CEA553},
    {"VariableSetValueNode", 0x3342F663},
    {"WriteLogNode", 0x1D4B9066},
    // The two composites of the game.
    {"ForEachObjectNode", 0x78F9C619},
    {"RepeatUntilBreakNode", 0xCD2D93D7},
};

inline constexpr int32_t kGameLeafNodeTypeCount = 67;
inline constexpr int32_t kGameNodeTypeCount = static_cast<int32_t>(sizeof kGameNodeTypes / sizeof kGameNodeTypes[0]);
static_assert(kGameNodeTypeCount == kGameLeafNodeTypeCount + 2);

// The entry of a type hash or a name; null when the game has no such node.
constexpr const GameNodeType* FindGameNodeType(uint32_t typeHash) {
  for (const GameNodeType& t : kGameNodeTypes) {
    if (t.typeHash == typeHash) return &t;
  }
  return nullptr;
}
