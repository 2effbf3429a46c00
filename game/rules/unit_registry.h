#pragma once
// The registry of the units on the strategy map.

class unit;

class UnitRegistry {
 public:
  // Takes the unit off every list of the registry (the per-trait unit
// lists).
  static void Remove(unit* target);
};
