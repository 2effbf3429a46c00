#include "game/battle/battle_unit.h"

#include "platform/core/not_built_yet.h"

BattleUnit* BattleUnit::FromObject(void*) {
  NOT_BUILT_YET("battle/BattleUnit::FromObject");
  return nullptr;
}

int32_t BattleUnit::GetSide() const {
  NOT_BUILT_YET("battle/BattleUnit::GetSide");
  return 0;
}

uint32_t BattleUnit::GetStateFlags() const {
  NOT_BUILT_YET("battle/BattleUnit::GetStateFlags");
  return 0;
}

bool BattleUnit::IsAlive() const {
  NOT_BUILT_YET("battle/BattleUnit::IsAlive");
  return false;
}

uint32_t BattleUnit::GetOfficerCount() const {
  NOT_BUILT_YET("battle/BattleUnit::GetOfficerCount");
  return 0;
}

bushou* BattleUnit::GetFirstOfficer() const {
  NOT_BUILT_YET("battle/BattleUnit::GetFirstOfficer");
  return nullptr;
}

bushou* BattleUnit::GetCommander() const {
  NOT_BUILT_YET("battle/BattleUnit::GetCommander");
  return nullptr;
}

bool BattleUnit::HasEngagementLink(int32_t) const {
  NOT_BUILT_YET("battle/BattleUnit::HasEngagementLink");
  return false;
}

int32_t BattleUnit::Query(int32_t, int32_t) const {
  NOT_BUILT_YET("battle/BattleUnit::Query");
  return 0;
}

int32_t BattleUnit::GetOwnerSide(int32_t) const {
  NOT_BUILT_YET("battle/BattleUnit::GetOwnerSide");
  return 0;
}

uint32_t BattleUnit::GetValue(int32_t) const {
  NOT_BUILT_YET("battle/BattleUnit::GetValue");
  return 0;
}

int32_t BattleUnit::GetHistoryValue(int32_t) const {
  NOT_BUILT_YET("battle/BattleUnit::GetHistoryValue");
  return 0;
}

int32_t BattleUnit::GetThreshold() const {
  NOT_BUILT_YET("battle/BattleUnit::GetThreshold");
  return 0;
}

int32_t BattleUnit::GetTableRowValue(int32_t) const {
  NOT_BUILT_YET("battle/BattleUnit::GetTableRowValue");
  return 0;
}

int32_t BattleUnit::SumTableChain(int32_t) const {
  NOT_BUILT_YET("battle/BattleUnit::SumTableChain");
  return 0;
}

BattlePoint* BattlePoint::FromObject(void*) {
  NOT_BUILT_YET("battle/BattlePoint::FromObject");
  return nullptr;
}

uint32_t BattlePoint::GetValue(int32_t) const {
  NOT_BUILT_YET("battle/BattlePoint::GetValue");
  return 0;
}

uint32_t BattlePoint::GetFlags() const {
  NOT_BUILT_YET("battle/BattlePoint::GetFlags");
  return 0;
}

int32_t BattlePoint::GetGroupOwnerCount(const BattlePoint*) {
  NOT_BUILT_YET("battle/BattlePoint::GetGroupOwnerCount");
  return 0;
}

int32_t BattleUnit::GetState() const {
  NOT_BUILT_YET("battle/BattleUnit::GetState");
  return 0;
}
