#pragma once
// The strategy map's pieces (the markers of units, castles and districts),
// as the world records see them: the world reset hands their pieces back
// under the manager's lock, which the render side also takes while it
// walks them.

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
