#include "game/map/map_points.h"

#include "game/map/map_cells.h"
#include "platform/core/not_built_yet.h"

bool MapGridToWorld(int32_t x, int32_t y, float out[4]) {
  const float wx = MapCellToWorld(x);
  const float wz = MapCellToWorld(y);
  const MapGeometry& map = GetMapGeometry();
  if (!(wx >= 0.0f && wx < map.width && wz >= 0.0f && wz < map.depth)) return false;
  out[0] = wx;
  out[1] = GetMapHeight(wx, wz);
  out[2] = wz;
  out[3] = 1.0f;
  return true;
}

bool GetDistrictPoint(int32_t, float*) {
  NOT_BUILT_YET("map/MapDisplay::GetDistrictPoint");
  return false;
}

bool GetDistrictSlotPoint(int32_t, int32_t, float*) {
  NOT_BUILT_YET("map/MapDisplay::GetDistrictSlotPoint");
  return false;
}

uint32_t GetMapObjectState(const void*) {
  NOT_BUILT_YET("map/MapObject::GetState");
  return 0;
}

bool GetMapObjectPoint(const void*, float*) {
  NOT_BUILT_YET("map/MapObject::GetPosition");
  return false;
}

bool MapPieceHasPosition(const void*) {
  NOT_BUILT_YET("map/MapPiece::HasPosition");
  return false;
}

bool GetMapPiecePoint(const void*, float*) {
  NOT_BUILT_YET("map/MapPiece::GetPosition");
  return false;
}

void RefreshMapHighlight() { NOT_BUILT_YET("map/RefreshMapHighlight"); }
void QueueProvinceHighlight(const int32_t*, int32_t, uint32_t, uint32_t, float, int32_t) {
  NOT_BUILT_YET("map/MapHighlightState::QueueProvinceHighlight");
}
