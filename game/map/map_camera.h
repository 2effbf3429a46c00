#pragma once
// The strategy map's camera as the rest of the game reads it: the zoom
// level the camera update keeps, the zoom level of its current distance
// and the top-view flag.

#include <cstdint>

// The map's caches of unit and castle positions built anew.
void RebuildMapCaches();

class CMapCamera {
 public:
  // The camera of the scene being shown; null without one.
  static CMapCamera* GetCurrent();
  // The fractional zoom level the camera update keeps.
  float ZoomLevel() const;
  // The zoom level for the camera's current distance.
  int32_t ZoomLevelForCurrentDistance() const;
  bool IsTopView() const;
  // Brings the camera to a map point at a distance and zoom level,
  // keeping its two angles.
  void MoveToZoomLevel(const float point[4], float distance, int32_t zoom);
};
