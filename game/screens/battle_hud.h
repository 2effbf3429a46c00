#pragma once
// The field-battle HUD's static, reset when the strategy phase ends.

class BattleHudStatic {
 public:
  static void Reset();
};
