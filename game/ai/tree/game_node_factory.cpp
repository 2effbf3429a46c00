#include "game/ai/nodes/game_nodes.h"
#include "game/ai/tree/game_node_types.h"
#include "game/ai/tree/game_tree_system.h"

namespace {

struct FactoryEntry {
  uint32_t typeHash;
  GameNodeCreator create;
};

constexpr FactoryEntry kFactory[] = {
    {0xED544D81, &CreateAddToListNode},
    {0x5491EBB9, &CreateAritmeticAdditionNode},
    {0xCE674BE8, &CreateAritmeticDivisionNode},
    {0x0BCF686F, &CreateAritmeticMultiplicationNode},
    {0x9B9F3369, &CreateAritmeticSubtractionNode},
    {0x2322E945, &CreateAttackSwitchNode},
    {0x72E99C29, &CreateCCallScriptNode},
    {0x5E4FCDAA, &CreateCalcDominionNumNode},
    {0xD2E51A1D, &CreateConquerProvinceNode},
    {0x1E2F7FCD, &CreateCreateListNode},
    {0x15724265, &CreateDefenceOutsideNode},
    {0xB22E12AE, &CreateDepartureNode},
    {0x35867CF5, &CreateEraseFromListNode},
    {0x8B420817, &CreateExecuteAttackNode},
    {0x3AB1FFD3, &CreateExecuteChigyouNode},
    {0x24CC6E58, &CreateExecuteConstructNode},
    {0x647DDEF7, &CreateExecuteDecideNode},
    {0xDE6FCBBF, &CreateExecuteDefenceNode},
    {0x19D01FDE, &CreateExecuteGoodwillNode},
    {0xB8845241, &CreateExecutePolicyNode},
    {0x453F09BB, &CreateExecuteUnitAttackNode},
    {0x65C97A17, &CreateFoodConsumptionNode},
    {0xD854EED8, &CreateGetArmyListNode},
    {0xB8AA86E3, &CreateGetAttackDayNode},
    {0xCA7804CC, &CreateGetAttackingUnitsNode},
    {0x90BACF36, &CreateGetBaseProvinceListNode},
    {0xA3672731, &CreateGetBattleUnitListNode},
    {0x80AD667F, &CreateGetBushouAttributeNode},
    {0x37303D09, &CreateGetBushouListNode},
    {0xECE58853, &CreateGetCastleAttributeNode},
    {0x4AF33A33, &CreateGetCastleListNode},
    {0x8034D2D3, &CreateGetDaimyouAttributeNode},
    {0xCC1AE157, &CreateGetDayCounterNode},
    {0x2DBF6F0E, &CreateGetDefeatDayNode},
    {0xE7CBBB9B, &CreateGetEuclideanDistanceNode},
    {0x96A68E2D, &CreateGetExecutingGundanNode},
    {0xEDD59345, &CreateGetGundanAttributeNode},
    {0xF7DCD7B5, &CreateGetListNumNode},
    {0x6F8AC251, &CreateGetParameterNode},
    {0x2A06DA43, &CreateGetProvinceAttributeNode},
    {0x2C6912AB, &CreateGetProvinceListNode},
    {0xD3C74FEF, &CreateGetSkillEffectValueNode},
    {0x6CB3956B, &CreateGetUnitAttributeNode},
    {0x1F8CED3F, &CreateGetUnitListNode},
    {0x10D9570D, &CreateKsnSetPolicyNode},
    {0x7BB44FF0, &CreateListFrontNode},
    {0x2598A32F, &CreateListPopFrontNode},
    {0xF3D08AA9, &CreateListReverseNode},
    {0xC357B6E9, &CreateListSortNode},
    {0x6E2EA0BE, &CreateLoopBreakNode},
    {0x464C909B, &CreateMakeListNode},
    {0x816B9F32, &CreateQuickSortNode},
    {0xB97DDF03, &CreateSelectFromListNode},
    {0xA0E30516, &CreateSelectWithdrawUnitsNode},
    {0x139EB20F, &CreateSeparateAttackNode},
    {0xCE110C05, &CreateSetEvaluationNode},
    {0x598A0C32, &CreateSetGovernorNode},
    {0xB9571AC5, &CreateSetParameterNode},
    {0x3B151B8D, &CreateSortTargetListNode},
    {0x4EAAE1DD, &CreateTestOutputNameNode},
    {0xF83E72B1, &CreateTimeMeasureEndNode},
    {0x4B65D24A, &CreateTimeMeasureStartNode},
    {0x5591622F, &CreateTransferNode},
    {0xDF8EEBEC, &CreateUnitChangeTargetNode},
    {0x90CEA553, &CreateVariableSetRandomNumberNode},
    {0x3342F663, &CreateVariableSetValueNode},
    {0x1D4B9066, &CreateWriteLogNode},
    {0x78F9C619, &CreateForEachObjectNode},
    {0xCD2D93D7, &CreateRepeatUntilBreakNode},
};
static_assert(sizeof kFactory / sizeof kFactory[0] == kGameNodeTypeCount);

}  // namespace

CBehaviorTreeNode* GameBehaviorTreeSystem::CreateNodeByHash(uint32_t typeHash, const int32_t* words,
                                                            int32_t wordCount) {
  for (const FactoryEntry& e : kFactory) {
    if (e.typeHash == typeHash) return e.create(words, wordCount);
  }
  return nullptr;
}
