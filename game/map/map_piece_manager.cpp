#include "game/map/map_piece_manager.h"

#include "platform/core/not_built_yet.h"

MapPieceManager& MapPieceManager::GetInstance() {
  static MapPieceManager manager;
  return manager;
}

bool MapPieceManager::IsThreaded() const { return false; }

void MapPieceManager::Lock() { NOT_BUILT_YET("map/MapPieceManager::Lock"); }

void MapPieceManager::Unlock() {}

void MapPieceManager::ReleasePiece(void* piece) {
  if (piece == nullptr) return;
  NOT_BUILT_YET("map/MapPieceManager::ReleasePiece");
}
