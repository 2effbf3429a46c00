#include "game/map/map_camera.h"

#include "platform/core/not_built_yet.h"

CMapCamera* CMapCamera::GetCurrent() {
  NOT_BUILT_YET("map/CMapCamera::GetCurrent");
  return nullptr;
}
float CMapCamera::ZoomLevel() const {
  NOT_BUILT_YET("map/CMapCamera::ZoomLevel");
  return 0.0f;
}
int32_t CMapCamera::ZoomLevelForCurrentDistance() const {
  NOT_BUILT_YET("map/CMapCamera::ZoomLevelForDistance");
  return 0;
}
bool CMapCamera::IsTopView() const {
  NOT_BUILT_YET("map/CMapCamera::IsTopView");
  return false;
}
