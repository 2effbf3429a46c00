#pragma once
// What the army rules ask of the screens above them: whether an army
// planning screen is picking units, and the main UI's unit panel. The
// screens hand their side down at start-up; without it the answers are
// "no screen".

class unit;

class ArmyScreenLink {
 public:
  virtual ~ArmyScreenLink() = default;
  // An army planning screen is open in its selection mode.
  virtual bool IsPlanningSelecting() { return false; }
  // The main UI's unit panel drops the unit and lays its rows out again.
  virtual void DropFromUnitPanel(unit* /*army*/) {}
};

// Null restores the no-screen link.
void SetArmyScreenLink(ArmyScreenLink* link);
ArmyScreenLink& ArmyScreens();
