#include "game/map/map_links.h"

#include "game/data/database/world_links.h"
#include "game/data/records/castle.h"
#include "game/map/map_camera.h"
#include "game/map/map_cells.h"
#include "game/map/map_piece_manager.h"
#include "game/map/map_points.h"
#include "game/map/map_scene.h"
#include "game/map/road_table.h"
#include "game/map/strategy_map_data.h"

namespace {

class MapLink : public WorldMapLink {
 public:
  bool GridToWorld(int32_t x, int32_t y, float out[4]) override { return MapGridToWorld(x, y, out); }
  bool DistrictPoint(int32_t district, float out[4]) override { return GetDistrictPoint(district, out); }
  int32_t CameraZoomLevel() override {
    const CMapCamera* camera = CMapCamera::GetCurrent();
    return camera != nullptr ? camera->ZoomLevelForCurrentDistance() : -1;
  }
  bool DistrictSlotPoint(int32_t district, int32_t slot, float out[4]) override {
    return GetDistrictSlotPoint(district, slot, out);
  }
  uint32_t MapObjectState(const void* object) override { return GetMapObjectState(object); }
  bool MapObjectPoint(const void* object, float out[4]) override { return GetMapObjectPoint(object, out); }
  bool PieceHasPosition(const void* piece) override { return MapPieceHasPosition(piece); }
  bool PiecePoint(const void* piece, float out[4]) override { return GetMapPiecePoint(piece, out); }
  bool WorldToGrid(float x, float z, int32_t out[2]) override { return out != nullptr && MapPointToCell(x, z, out); }
  bool LoadMapData(const std::string& gameFolder) override { return ::LoadMapData(gameFolder); }
  bool RouteValue(int32_t from, int32_t to, int32_t* value) override {
    return value != nullptr && RouteValueOfRoad(from, to, value);
  }
  const RoadSegment* FindRoadSegment(int32_t a, int32_t b) override { return FindRoad(a, b); }
  bool SampleBelowReference(float x, float z) override { return MapSampleBelowReference(x, z); }
  int32_t DistrictRegionKind(int32_t district) override { return GetDistrictRegionKind(district); }
  bool RegionState(int32_t district) override { return GetRegionState(district); }
  float CellsToWorld(int32_t cells) override { return MapCellToWorld(cells); }
  void RefreshHighlight() override { RefreshMapHighlight(); }
  void QueueProvinceHighlight(const int32_t* districts, int32_t count, uint32_t colour, uint32_t secondColour,
                              float duration, int32_t mode) override {
    ::QueueProvinceHighlight(districts, count, colour, secondColour, duration, mode);
  }
  void ClearHighlightRegions() override { ClearMapHighlightRegions(); }
  void RequestRedraw() override { RequestMapRedraw(); }
  bool PiecesThreaded() override { return MapPieceManager::GetInstance().IsThreaded(); }
  void LockPieces() override { MapPieceManager::GetInstance().Lock(); }
  void UnlockPieces() override { MapPieceManager::GetInstance().Unlock(); }
  void ReleasePiece(void* piece) override { MapPieceManager::GetInstance().ReleasePiece(piece); }
  void* TakeProvincePiece(int32_t kind) override { return ::TakeProvincePiece(kind); }
  void* CreateCastlePiece(castle* target) override { return CreateCastleMapPiece(target); }
  void PlaceUnitPieces(int32_t mode) override { ::PlaceUnitPieces(mode); }
  void PrunePieces() override { PruneMapPieces(); }
  void FlagHighlightRedraw() override { FlagMapHighlightRedraw(); }
  void RefreshMapCaches() override { RebuildMapCaches(); }
  void MoveCameraToCastle(const castle* target, float distance, int32_t zoom) override {
    CMapCamera* camera = CMapCamera::GetCurrent();
    if (camera == nullptr || target == nullptr) return;
    float point[4] = {0, 0, 0, 1};
    if (GetDistrictPoint(target->province_index, point)) camera->MoveToZoomLevel(point, distance, zoom);
  }
  void SetPiecePoints(void* piece, const float* first, const float* second) override {
    SetMapPiecePoints(piece, first, second);
  }
};

}  // namespace

void InstallMapLinks() {
  static MapLink link;
  SetWorldMapLink(&link);
}
