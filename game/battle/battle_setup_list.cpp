#include "game/battle/battle_setup_list.h"

#include "platform/core/not_built_yet.h"

void BattleSetupList::HourlyStep() { NOT_BUILT_YET("battle/BattleSetupList::HourlyStep"); }
void CleanUpFieldBattle() { NOT_BUILT_YET("battle/CleanUpFieldBattle"); }
void EnsureBattleUnitTable(int32_t) { NOT_BUILT_YET("battle/EnsureBattleUnitTable"); }
