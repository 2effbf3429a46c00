#pragma once
// The field-battle set-up list as the game clock calls it.

class BattleSetupList {
 public:
  // The list's hourly step.
  static void HourlyStep();
};
