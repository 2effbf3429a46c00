// Node classes of the game still to come: their creators make no node, so
// a pack that uses them does not load.

#include "game/ai/nodes/game_nodes.h"
#include "platform/core/not_built_yet.h"

CBehaviorTreeNode* CreateAritmeticAdditionNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/AritmeticAdditionNode");
  return nullptr;
}

CBehaviorTreeNode* CreateAritmeticDivisionNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/AritmeticDivisionNode");
  return nullptr;
}

CBehaviorTreeNode* CreateAritmeticMultiplicationNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/AritmeticMultiplicationNode");
  return nullptr;
}

CBehaviorTreeNode* CreateAritmeticSubtractionNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/AritmeticSubtractionNode");
  return nullptr;
}

CBehaviorTreeNode* CreateAttackSwitchNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/AttackSwitchNode");
  return nullptr;
}

CBehaviorTreeNode* CreateCCallScriptNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/CCallScriptNode");
  return nullptr;
}

CBehaviorTreeNode* CreateCalcDominionNumNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/CalcDominionNumNode");
  return nullptr;
}

CBehaviorTreeNode* CreateConquerProvinceNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/ConquerProvinceNode");
  return nullptr;
}

CBehaviorTreeNode* CreateCreateListNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/CreateListNode");
  return nullptr;
}

CBehaviorTreeNode* CreateDefenceOutsideNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/DefenceOutsideNode");
  return nullptr;
}

CBehaviorTreeNode* CreateDepartureNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/DepartureNode");
  return nullptr;
}

CBehaviorTreeNode* CreateEraseFromListNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/EraseFromListNode");
  return nullptr;
}

CBehaviorTreeNode* CreateExecuteAttackNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/ExecuteAttackNode");
  return nullptr;
}

CBehaviorTreeNode* CreateExecuteChigyouNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/ExecuteChigyouNode");
  return nullptr;
}

CBehaviorTreeNode* CreateExecuteConstructNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/ExecuteConstructNode");
  return nullptr;
}

CBehaviorTreeNode* CreateExecuteDecideNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/ExecuteDecideNode");
  return nullptr;
}

CBehaviorTreeNode* CreateExecuteDefenceNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/ExecuteDefenceNode");
  return nullptr;
}

CBehaviorTreeNode* CreateExecuteGoodwillNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/ExecuteGoodwillNode");
  return nullptr;
}

CBehaviorTreeNode* CreateExecutePolicyNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/ExecutePolicyNode");
  return nullptr;
}

CBehaviorTreeNode* CreateExecuteUnitAttackNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/ExecuteUnitAttackNode");
  return nullptr;
}

CBehaviorTreeNode* CreateFoodConsumptionNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/FoodConsumptionNode");
  return nullptr;
}

CBehaviorTreeNode* CreateGetArmyListNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/GetArmyListNode");
  return nullptr;
}

CBehaviorTreeNode* CreateGetAttackDayNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/GetAttackDayNode");
  return nullptr;
}

CBehaviorTreeNode* CreateGetAttackingUnitsNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/GetAttackingUnitsNode");
  return nullptr;
}

CBehaviorTreeNode* CreateGetBaseProvinceListNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/GetBaseProvinceListNode");
  return nullptr;
}

CBehaviorTreeNode* CreateGetBattleUnitListNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/GetBattleUnitListNode");
  return nullptr;
}

CBehaviorTreeNode* CreateGetBushouAttributeNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/GetBushouAttributeNode");
  return nullptr;
}

CBehaviorTreeNode* CreateGetBushouListNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/GetBushouListNode");
  return nullptr;
}

CBehaviorTreeNode* CreateGetCastleAttributeNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/GetCastleAttributeNode");
  return nullptr;
}

CBehaviorTreeNode* CreateGetCastleListNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/GetCastleListNode");
  return nullptr;
}

CBehaviorTreeNode* CreateGetDaimyouAttributeNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/GetDaimyouAttributeNode");
  return nullptr;
}

CBehaviorTreeNode* CreateGetDayCounterNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/GetDayCounterNode");
  return nullptr;
}

CBehaviorTreeNode* CreateGetDefeatDayNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/GetDefeatDayNode");
  return nullptr;
}

CBehaviorTreeNode* CreateGetEuclideanDistanceNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/GetEuclideanDistanceNode");
  return nullptr;
}

CBehaviorTreeNode* CreateGetExecutingGundanNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/GetExecutingGundanNode");
  return nullptr;
}

CBehaviorTreeNode* CreateGetGundanAttributeNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/GetGundanAttributeNode");
  return nullptr;
}

CBehaviorTreeNode* CreateGetListNumNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/GetListNumNode");
  return nullptr;
}

CBehaviorTreeNode* CreateGetParameterNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/GetParameterNode");
  return nullptr;
}

CBehaviorTreeNode* CreateGetProvinceAttributeNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/GetProvinceAttributeNode");
  return nullptr;
}

CBehaviorTreeNode* CreateGetProvinceListNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/GetProvinceListNode");
  return nullptr;
}

CBehaviorTreeNode* CreateGetSkillEffectValueNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/GetSkillEffectValueNode");
  return nullptr;
}

CBehaviorTreeNode* CreateGetUnitAttributeNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/GetUnitAttributeNode");
  return nullptr;
}

CBehaviorTreeNode* CreateGetUnitListNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/GetUnitListNode");
  return nullptr;
}

CBehaviorTreeNode* CreateKsnSetPolicyNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/KsnSetPolicyNode");
  return nullptr;
}

CBehaviorTreeNode* CreateListFrontNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/ListFrontNode");
  return nullptr;
}

CBehaviorTreeNode* CreateListPopFrontNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/ListPopFrontNode");
  return nullptr;
}

CBehaviorTreeNode* CreateListReverseNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/ListReverseNode");
  return nullptr;
}

CBehaviorTreeNode* CreateListSortNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/ListSortNode");
  return nullptr;
}

CBehaviorTreeNode* CreateLoopBreakNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/LoopBreakNode");
  return nullptr;
}

CBehaviorTreeNode* CreateMakeListNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/MakeListNode");
  return nullptr;
}

CBehaviorTreeNode* CreateQuickSortNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/QuickSortNode");
  return nullptr;
}

CBehaviorTreeNode* CreateSelectFromListNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/SelectFromListNode");
  return nullptr;
}

CBehaviorTreeNode* CreateSelectWithdrawUnitsNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/SelectWithdrawUnitsNode");
  return nullptr;
}

CBehaviorTreeNode* CreateSeparateAttackNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/SeparateAttackNode");
  return nullptr;
}

CBehaviorTreeNode* CreateSetEvaluationNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/SetEvaluationNode");
  return nullptr;
}

CBehaviorTreeNode* CreateSetGovernorNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/SetGovernorNode");
  return nullptr;
}

CBehaviorTreeNode* CreateSetParameterNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/SetParameterNode");
  return nullptr;
}

CBehaviorTreeNode* CreateSortTargetListNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/SortTargetListNode");
  return nullptr;
}

CBehaviorTreeNode* CreateTestOutputNameNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/TestOutputNameNode");
  return nullptr;
}

CBehaviorTreeNode* CreateTimeMeasureEndNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/TimeMeasureEndNode");
  return nullptr;
}

CBehaviorTreeNode* CreateTimeMeasureStartNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/TimeMeasureStartNode");
  return nullptr;
}

CBehaviorTreeNode* CreateTransferNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/TransferNode");
  return nullptr;
}

CBehaviorTreeNode* CreateUnitChangeTargetNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/UnitChangeTargetNode");
  return nullptr;
}

CBehaviorTreeNode* CreateVariableSetRandomNumberNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/VariableSetRandomNumberNode");
  return nullptr;
}

CBehaviorTreeNode* CreateVariableSetValueNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/VariableSetValueNode");
  return nullptr;
}

CBehaviorTreeNode* CreateWriteLogNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/WriteLogNode");
  return nullptr;
}

CBehaviorTreeNode* CreateForEachObjectNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/ForEachObjectNode");
  return nullptr;
}

CBehaviorTreeNode* CreateRepeatUntilBreakNode(const int32_t*, int32_t) {
  NOT_BUILT_YET("ai/RepeatUntilBreakNode");
  return nullptr;
}
