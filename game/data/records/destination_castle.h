#pragma once
// Where an officer who must leave goes: one of the castles nearest to him.

#include <vector>

class bushou;
class castle;
class daimyou;
struct MapCell;

// Nearest first (by map distance from the point); castles at one distance
// keep their order. Null entries are not allowed.
void SortCastlesByDistance(std::vector<castle*>& castles, const MapCell& from);

// One of the ten castles nearest the officer's place that are held and not
// the clan's (any clan's when null), drawn by a keyed draw on his index
// (so the pick repeats within a day; of two, always the nearer); with none,
// his own castle.
castle* PickDestinationCastle(const bushou* officer, const daimyou* clan);
