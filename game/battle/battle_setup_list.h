#pragma once
// The field-battle set-up list as the game clock calls it.

#include <cstdint>

class BattleSetupList {
 public:
  // The list's hourly step.
  static void HourlyStep();
};

// Cleans up the field-battle state before a load.
void CleanUpFieldBattle();
// Makes sure the field-battle unit table exists and passes it the render
// settings {0, 4, -1, 0, quality}.
void EnsureBattleUnitTable(int32_t quality);
