#pragma once
// A small record of the strategy map scene: the centre and radius of its
// circle, zero until the map sets them.

struct MapCircleState {
  float x;
  float y;
  float radius;

  // The process-wide record, built (zeroed) on first use.
  static MapCircleState& GetInstance();
};
