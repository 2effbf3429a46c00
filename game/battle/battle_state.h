#pragma once
// The field-battle state singleton.

#include <cstdint>

class bushou;

class BattleState {
 public:
  // True while the state holds a running field battle.
  bool HoldsBattle() const;
  // The battle's running 32-bit counter that keyed random draws add to their
  // keys.
  uint32_t GetRandomCounter() const;
  // Whether one of the battle's 32 unit entries of a side other than the
  // player's lists the officer among its ten officers.
  bool ListsOpposingOfficer(const bushou* officer) const;
  // The player's side.
  int32_t GetPlayerSide() const;
};

// The field-battle state; null while the battle layer does not exist.
BattleState* GetBattleState();
