#include "game/battle/battle_scene.h"

#include "platform/core/not_built_yet.h"

CBtlSceneManager& CBtlSceneManager::GetInstance() {
  static CBtlSceneManager manager;
  return manager;
}
int32_t CBtlSceneManager::Init(CBtlSceneManager*) {
  // Nothing to set up before the battle layer exists; start-up goes on.
  NOT_BUILT_YET("battle/CBtlSceneManager::Init");
  return 1;
}
void CBtlSceneManager::Step(int32_t) { NOT_BUILT_YET("battle/CBtlSceneManager::Step"); }
int32_t GetBattleFieldStateNumber() {
  NOT_BUILT_YET("battle/GetBattleFieldState");
  return 0;
}
int32_t GetBattleSceneRequestFlag() {
  NOT_BUILT_YET("battle/CBtlSceneManager::IsRequestPending");
  return 0;
}
int32_t GetBattleHoldFlag() {
  NOT_BUILT_YET("battle/GetBattleState");
  return 0;
}
void SetBattleEffectsActive(int32_t) { NOT_BUILT_YET("battle/BattleEffectManager::SetActive"); }
void ResetBattleEffectStatics() { NOT_BUILT_YET("battle/BattleEffectStatic::Reset"); }
void BattleFrameSteps() { NOT_BUILT_YET("battle/BattleFrameObjectA::Update"); }

int32_t RequestFieldBattle(KassenInfo&, const std::vector<BattleUnitEntry*>&, const std::vector<BattleUnitEntry*>&,
                           daimyou*, daimyou*, bushou*, bushou*) {
  NOT_BUILT_YET("battle/RequestFieldBattle");
  return 0;
}
