#include "game/battle/battle_refs.h"

#include "platform/core/not_built_yet.h"

void ClearBattleLinkTable() { NOT_BUILT_YET("battle/BattleLinkTable::Clear"); }
void PushFieldEffect(int32_t, const float*) { NOT_BUILT_YET("battle/EffectQueue::Push"); }
void PushTimedFieldEffect(int32_t, const float*, int32_t) { NOT_BUILT_YET("battle/EffectQueue::PushTimed"); }

const char16_t* GetBattleUnitNameText(const void*) {
  NOT_BUILT_YET("battle/BattleUnit::GetNameText");
  return u"";
}

int32_t GetBattleUnitId(const void*) {
  NOT_BUILT_YET("battle/BattleUnit::GetId");
  return -1;
}

bool IsBattleUnitOnMap(const void*) {
  NOT_BUILT_YET("battle/BattleUnit::IsOnMap");
  return false;
}

bool GetBattleUnitPoint(const void*, float*) {
  NOT_BUILT_YET("battle/BattleUnit::GetPosition");
  return false;
}

CWorldObject* GetBattleObjectWorldObject(const void*) {
  NOT_BUILT_YET("battle/BattleObject::GetWorldObject");
  return nullptr;
}

bool IsBattleObjectOnMap(const void*) {
  NOT_BUILT_YET("battle/BattleObject::IsOnMap");
  return false;
}

bool GetBattleObjectPoint(const void*, float*) {
  NOT_BUILT_YET("battle/BattleObject::GetPosition");
  return false;
}


void ForgetBattleHandle(void*) { NOT_BUILT_YET("battle/CBtlSceneManager::ForgetHandle"); }

const char16_t* GetBattleNameListEntry(int32_t) {
  NOT_BUILT_YET("battle/GetBattleNameList");
  return nullptr;
}
