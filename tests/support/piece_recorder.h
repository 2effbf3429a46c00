#pragma once
// The map link the map hands down, with the pieces handed back to its piece
// manager recorded instead of released: tests hand the world pieces of
// their own and check which ones come back. Every other call goes on to
// the map. In place for the life of the object.

#include <string>
#include <vector>

#include "game/data/database/world_links.h"

namespace test_support {

class ScopedPieceRecorder : public WorldMapLink {
 public:
  ScopedPieceRecorder() : map_(&WorldMap()) { SetWorldMapLink(this); }
  ~ScopedPieceRecorder() override { SetWorldMapLink(map_); }
  ScopedPieceRecorder(const ScopedPieceRecorder&) = delete;
  ScopedPieceRecorder& operator=(const ScopedPieceRecorder&) = delete;

  // The pieces handed back, in order (null ones are not handed back).
  const std::vector<const void*>& Released() const { return released_; }

  void ReleasePiece(void* piece) override {
    if (piece != nullptr) released_.push_back(piece);
  }

  bool GridToWorld(int32_t x, int32_t y, float out[4]) override { return map_->GridToWorld(x, y, out); }
  bool DistrictPoint(int32_t district, float out[4]) override { return map_->DistrictPoint(district, out); }
  bool DistrictSlotPoint(int32_t district, int32_t slot, float out[4]) override {
    return map_->DistrictSlotPoint(district, slot, out);
  }
  uint32_t MapObjectState(const void* object) override { return map_->MapObjectState(object); }
  bool MapObjectPoint(const void* object, float out[4]) override { return map_->MapObjectPoint(object, out); }
  bool PieceHasPosition(const void* piece) override { return map_->PieceHasPosition(piece); }
  bool PiecePoint(const void* piece, float out[4]) override { return map_->PiecePoint(piece, out); }
  bool WorldToGrid(float x, float z, int32_t out[2]) override { return map_->WorldToGrid(x, z, out); }
  bool LoadMapData(const std::string& gameFolder) override { return map_->LoadMapData(gameFolder); }
  bool RouteValue(int32_t from, int32_t to, int32_t* value) override { return map_->RouteValue(from, to, value); }
  float CellsToWorld(int32_t cells) override { return map_->CellsToWorld(cells); }
  void RefreshHighlight() override { map_->RefreshHighlight(); }
  void ClearHighlightRegions() override { map_->ClearHighlightRegions(); }
  void RequestRedraw() override { map_->RequestRedraw(); }
  bool PiecesThreaded() override { return map_->PiecesThreaded(); }
  void LockPieces() override { map_->LockPieces(); }
  void UnlockPieces() override { map_->UnlockPieces(); }
  void* TakeProvincePiece(int32_t kind) override { return map_->TakeProvincePiece(kind); }
  void* CreateCastlePiece(castle* target) override { return map_->CreateCastlePiece(target); }
  void PlaceUnitPieces(int32_t mode) override { map_->PlaceUnitPieces(mode); }
  void PrunePieces() override { map_->PrunePieces(); }
  void SetPiecePoints(void* piece, const float* first, const float* second) override {
    map_->SetPiecePoints(piece, first, second);
  }

 private:
  WorldMapLink* map_;
  std::vector<const void*> released_;
};

}  // namespace test_support
