#pragma once
// The strategy map HUD's log state as the whole-game stream carries it.

class SaveArchive;

class HudLogState {
 public:
  static HudLogState& GetInstance();
  // Reading first clears the state; saves from version 200 on carry it.
  bool Serialize(SaveArchive& archive);
  void Clear();
};
