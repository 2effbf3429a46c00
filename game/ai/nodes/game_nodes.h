#pragma once
// The game's node classes as the tree system's factory makes them: one
// creator per node type, which allocates the node from the runtime's node
// allocator, constructs it and reads its parameter words. A creator answers
// null when the node cannot be made.

#include <cstdint>

class CBehaviorTreeNode;

using GameNodeCreator = CBehaviorTreeNode* (*)(const int32_t* words, int32_t wordCount);

CBehaviorTreeNode* CreateAddToListNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateAritmeticAdditionNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateAritmeticDivisionNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateAritmeticMultiplicationNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateAritmeticSubtractionNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateAttackSwitchNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateCCallScriptNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateCalcDominionNumNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateConquerProvinceNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateCreateListNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateDefenceOutsideNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateDepartureNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateEraseFromListNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateExecuteAttackNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateExecuteChigyouNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateExecuteConstructNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateExecuteDecideNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateExecuteDefenceNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateExecuteGoodwillNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateExecutePolicyNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateExecuteUnitAttackNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateFoodConsumptionNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateGetArmyListNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateGetAttackDayNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateGetAttackingUnitsNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateGetBaseProvinceListNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateGetBattleUnitListNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateGetBushouAttributeNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateGetBushouListNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateGetCastleAttributeNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateGetCastleListNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateGetDaimyouAttributeNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateGetDayCounterNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateGetDefeatDayNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateGetEuclideanDistanceNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateGetExecutingGundanNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateGetGundanAttributeNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateGetListNumNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateGetParameterNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateGetProvinceAttributeNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateGetProvinceListNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateGetSkillEffectValueNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateGetUnitAttributeNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateGetUnitListNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateKsnSetPolicyNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateListFrontNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateListPopFrontNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateListReverseNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateListSortNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateLoopBreakNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateMakeListNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateQuickSortNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateSelectFromListNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateSelectWithdrawUnitsNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateSeparateAttackNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateSetEvaluationNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateSetGovernorNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateSetParameterNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateSortTargetListNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateTestOutputNameNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateTimeMeasureEndNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateTimeMeasureStartNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateTransferNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateUnitChangeTargetNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateVariableSetRandomNumberNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateVariableSetValueNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateWriteLogNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateForEachObjectNode(const int32_t* words, int32_t wordCount);
CBehaviorTreeNode* CreateRepeatUntilBreakNode(const int32_t* words, int32_t wordCount);
