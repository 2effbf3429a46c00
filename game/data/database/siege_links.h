#pragma once
// What the siege rules ask of the layers above them: whether a change of
// game phase is queued (the application), and the map's side of an
// assault and of a district taken (the strategy map scene). Each layer
// hands its object down once at start-up; until then the answers are those
// of a game without a map: no scene, nothing shown.

#include <cstdint>

class castle;
class province;
class unit;

class WorldSiegeLink {
 public:
  virtual ~WorldSiegeLink() = default;
  // A change of game phase is queued (a field battle about to start).
  virtual bool IsPhaseChangePending() { return false; }
  // The strategy map scene exists; its camera's zoom level (0 closest).
  virtual bool MapSceneExists() { return false; }
  virtual int32_t MapZoomLevel() { return 4; }
  // The castle's map animation; whether its model shows its attacks as
  // hits at the unit rather than as missiles.
  virtual void PlayCastleAnimation(const castle* /*target*/, int32_t /*animation*/) {}
  virtual bool CastleShowsHits(const castle* /*target*/) { return false; }
  // Whether the unit's marker is shown; its display anchor of an index
  // (false: none).
  virtual bool IsUnitShown(const unit* /*army*/) { return false; }
  virtual bool UnitAnchorPoint(const unit* /*army*/, int32_t /*index*/, float /*out*/[4]) { return false; }
  // An effect of the battle scene view with its world transform (rows:
  // the x, y and z axes and the position).
  virtual void PlayViewEffect(int32_t /*effect*/, const float (& /*transform*/)[4][4], float /*alpha*/) {}
  // A district taken by the unit shown (friendly to the player;
  // highlighted with the capture colours).
  virtual void ShowDistrictCapture(const province* /*district*/, const unit* /*army*/, bool /*friendly*/,
                                   bool /*highlight*/) {}
};

WorldSiegeLink& WorldSiege();
void SetWorldSiegeLink(WorldSiegeLink* link);
