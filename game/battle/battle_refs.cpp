#include "game/battle/battle_refs.h"

#include "platform/core/not_built_yet.h"

void ClearBattleLinkTable() { NOT_BUILT_YET("BattleLinkTable::Clear"); }

const char16_t* GetBattleUnitNameText(const void*) {
  NOT_BUILT_YET("BattleUnit::GetNameText");
  return u"";
}

int32_t GetBattleUnitId(const void*) {
  NOT_BUILT_YET("BattleUnit::GetId");
  return -1;
}

bool IsBattleUnitOnMap(const void*) {
  NOT_BUILT_YET("BattleUnit::IsOnMap");
  return false;
}

bool GetBattleUnitPoint(const void*, float*) {
  NOT_BUILT_YET("BattleUnit::GetPosition");
  return false;
}

CWorldObject* GetBattleObjectWorldObject(const void*) {
  NOT_BUILT_YET("BattleObject::GetWorldObject");
  return nullptr;
}

bool IsBattleObjectOnMap(const void*) {
  NOT_BUILT_YET("BattleObject::IsOnMap");
  return false;
}

bool GetBattleObjectPoint(const void*, float*) {
  NOT_BUILT_YET("BattleObject::GetPosition");
  return false;
}

void* CreateCastleMapPiece(castle*) {
  NOT_BUILT_YET("MapPieceManager::CreateCastlePiece");
  return nullptr;
}

void ForgetBattleHandle(void*) { NOT_BUILT_YET("CBtlSceneManager::ForgetHandle"); }
