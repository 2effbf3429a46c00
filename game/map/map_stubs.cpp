// The strategy map's services that are not built yet: each gives its
// "none" answer and reports itself once.

#include "game/map/map_camera.h"
#include "game/map/map_piece_manager.h"
#include "game/map/map_points.h"
#include "platform/core/not_built_yet.h"

void FlagMapHighlightRedraw() { NOT_BUILT_YET("map/GetMapHighlightState"); }
float GetMapHeight(float, float) {
  NOT_BUILT_YET("map/GetMapHeight");
  return 0.0f;
}
bool MapSampleBelowReference(float, float) {
  NOT_BUILT_YET("map/MapSampleBelowReference");
  return false;
}
int32_t GetDistrictRegionKind(int32_t) {
  NOT_BUILT_YET("map/MapRegions::KindOfDistrict");
  return -1;
}
bool GetRegionState(int32_t) {
  NOT_BUILT_YET("map/GetRegionState");
  return false;
}
void* CreateCastleMapPiece(castle*) {
  NOT_BUILT_YET("map/MapPieceManager::CreateCastlePiece");
  return nullptr;
}
void* TakeProvincePiece(int32_t) {
  NOT_BUILT_YET("map/MapPieceManager::TakePiece");
  return nullptr;
}
void PlaceUnitPieces(int32_t) { NOT_BUILT_YET("map/MapPieceManager::PlaceUnits"); }
void PruneMapPieces() { NOT_BUILT_YET("map/MapPieceManager::Prune"); }
void SetMapPiecePoints(void*, const float*, const float*) { NOT_BUILT_YET("map/MapPieceManager::SetPoints"); }
void ClearMapHighlightRegions() { NOT_BUILT_YET("map/MapHighlightState::SetRegions"); }
void ClearMapHighlight() { NOT_BUILT_YET("map/ClearMapHighlight"); }
void SetMapReady() { NOT_BUILT_YET("map/SetMapReady"); }
void CMapCamera::MoveToZoomLevel(const float*, float, int32_t) { NOT_BUILT_YET("map/CMapCamera::MoveToZoomLevel"); }
void RebuildMapCaches() { NOT_BUILT_YET("map/MapCaches::Rebuild"); }
