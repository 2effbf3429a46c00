#include "game/battle/battle_state.h"

#include "platform/core/not_built_yet.h"

bool BattleState::HoldsBattle() const {
  NOT_BUILT_YET("battle/BattleState::HoldsBattle");
  return false;
}

uint32_t BattleState::GetRandomCounter() const {
  NOT_BUILT_YET("battle/BattleState::GetRandomCounter");
  return 0;
}

BattleState* GetBattleState() {
  NOT_BUILT_YET("battle/GetBattleState");
  return nullptr;
}

bool BattleState::ListsOpposingOfficer(const bushou*) const {
  NOT_BUILT_YET("battle/BattleState::ListsOpposingOfficer");
  return false;
}

int32_t BattleState::GetPlayerSide() const {
  NOT_BUILT_YET("battle/BattleState::GetPlayerSide");
  return 0;
}
