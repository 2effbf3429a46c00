#pragma once
// The pass after every read of the world (new game, save, snapshot): the
// database's header lists, castles registered with their corps, old
// provinces' neighbour lists, district anchors and district head officers,
// castles' district lists; and the anchor table of the districts.

#include <cstdint>
#include <vector>

#include "game/base/shared_linked_list.h"

class bushou;
class province;

// One district's entry of the map-anchor table: its three map points (x
// and z each) and its rectangle on the map.
struct ProvinceAnchor {
  float a[2] = {};
  float b[2] = {};
  float c[2] = {};
  float rect[4] = {};  // x0, y0, x1, y1
};

// The anchor table, indexed by a district's map anchor; created empty on
// first use and filled by the strategy map with its data
// (the map's data, through the map link). Without an entry a district keeps the anchor it
// was read with, and a district without an anchor is not valid.
std::vector<ProvinceAnchor>& GetProvinceAnchors();
// The start rectangle (left, top, right, bottom) grown over the map
// rectangles of the listed districts; a district without an anchor entry
// or with an empty rectangle adds nothing.
void ExtendRectByProvinces(float out[4], const float start[4], const vlib::ptr_list<province*>& districts);

// Every castle's district list emptied and filled anew from the valid
// districts it controls.
void RebuildCastleProvinceLists();
// Empties every old province's neighbour list and fills it from its
// adjacency entries, leaving out links of type 2.
void RebuildKuniNeighbourLists();
// The generated head officer of district index (officer 2980 + index): the
// same district always gives the same officer, whatever the state of the
// random generator.
void SetUpHeadOfficer(province* district);

// The route graph over the old provinces bound to the table again, and the
// set of old provinces each one reaches (at most 32).
void ResetKuniRouteGraph();
void CollectKuniReachSets();
