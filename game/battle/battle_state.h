#pragma once
// The field-battle state singleton.

#include <cstdint>

class BattleState {
 public:
  // True while the state holds a running field battle.
  bool HoldsBattle() const;
  // The battle's running 32-bit counter that keyed random draws add to their
  // keys.
  uint32_t GetRandomCounter() const;
};

// The field-battle state; null while the battle layer does not exist.
BattleState* GetBattleState();
