#pragma once
// The strategy map's pieces (the markers of units, castles and districts),
// as the world records see them: the world reset hands their pieces back
// under the manager's lock, which the render side also takes while it
// walks them.

#include <cstdint>

class MapPieceManager {
 public:
  static MapPieceManager& GetInstance();

  // True while the manager runs on its own thread; only then is the lock
  // taken.
  bool IsThreaded() const;
  void Lock();
  void Unlock();
  // Gives a piece back to the manager; null is ignored.
  void ReleasePiece(void* piece);
};

class castle;

// A new piece of the manager's free list for a district (kind 0 marker, 1
// label); null when none is free.
void* TakeProvincePiece(int32_t kind);
// The map piece of a castle, made by the manager; null when none can be
// made.
void* CreateCastleMapPiece(castle* target);
void PlaceUnitPieces(int32_t mode);
// The map highlight redrawn in full at its next update.
void FlagMapHighlightRedraw();
void PruneMapPieces();
void SetMapPiecePoints(void* piece, const float* first, const float* second);
