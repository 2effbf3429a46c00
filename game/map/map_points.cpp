#include "game/map/map_points.h"

#include "platform/core/not_built_yet.h"

bool MapGridToWorld(int32_t, int32_t, float*) {
  NOT_BUILT_YET("MapGridToWorld");
  return false;
}

bool GetDistrictPoint(int32_t, float*) {
  NOT_BUILT_YET("MapDisplay::GetDistrictPoint");
  return false;
}

bool GetDistrictSlotPoint(int32_t, int32_t, float*) {
  NOT_BUILT_YET("MapDisplay::GetDistrictSlotPoint");
  return false;
}

uint32_t GetMapObjectState(const void*) {
  NOT_BUILT_YET("MapObject::GetState");
  return 0;
}

bool GetMapObjectPoint(const void*, float*) {
  NOT_BUILT_YET("MapObject::GetPosition");
  return false;
}

bool MapPieceHasPosition(const void*) {
  NOT_BUILT_YET("MapPiece::HasPosition");
  return false;
}

bool GetMapPiecePoint(const void*, float*) {
  NOT_BUILT_YET("MapPiece::GetPosition");
  return false;
}

void RefreshMapHighlight() { NOT_BUILT_YET("RefreshMapHighlight"); }
