#pragma once
// The field-battle scene manager and the battle singletons the shell
// touches.

#include <cstdint>
#include <vector>

class bushou;
class daimyou;
struct BattleUnitEntry;
struct KassenInfo;

class CBtlSceneManager {
 public:
  static CBtlSceneManager& GetInstance();
  // 0 on failure.
  static int32_t Init(CBtlSceneManager* manager);
  // Runs the state handlers while they report progress; hold: the clock's
  // hold flag (the command phase passes 1).
  static void Step(int32_t hold);
};

// The field-battle state number (2, 3 and 8 keep the resume timer from
// clearing the pause request) and the battle hold flag.
int32_t GetBattleFieldStateNumber();
int32_t GetBattleHoldFlag();
// The scene manager's request flag: a battle scene was asked for and not
// yet taken up.
int32_t GetBattleSceneRequestFlag();
// Marks the effects and stores the activation state (0 pauses them).
void SetBattleEffectsActive(int32_t active);
// The field-battle part and effect statics, reset when the strategy phase
// ends.
void ResetBattleEffectStatics();
// The battle state's per-frame steps and the two common frame objects.
void BattleFrameSteps();

// The field battle requested for the prepared sides (at most 16 entries a
// side, an entry without officers left out); 0 when none can be set up.
int32_t RequestFieldBattle(KassenInfo& info, const std::vector<BattleUnitEntry*>& sideA,
                           const std::vector<BattleUnitEntry*>& sideB, daimyou* clanA, daimyou* clanB, bushou* chiefA,
                           bushou* chiefB);
