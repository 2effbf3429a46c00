#pragma once
// World points of the strategy map's cells, districts and map objects, as
// the world records and references ask for them. A point is x, terrain
// height, z, 1; a query that has no point leaves out untouched and
// answers false.

#include <cstdint>

bool MapGridToWorld(int32_t x, int32_t y, float out[4]);
// The terrain's height at a world point (0 off the map).
float GetMapHeight(float x, float z);
// The map sample at a world point lies below the map's reference value.
bool MapSampleBelowReference(float x, float z);
bool GetDistrictPoint(int32_t district, float out[4]);
bool GetDistrictSlotPoint(int32_t district, int32_t slot, float out[4]);
// The kind of the map region the district lies in; -1 when unknown.
int32_t GetDistrictRegionKind(int32_t district);
// The map's region table has an entry for the district whose state is 1.
bool GetRegionState(int32_t district);
// The state word of a map object (0 while it is not shown).
uint32_t GetMapObjectState(const void* object);
bool GetMapObjectPoint(const void* object, float out[4]);
// Whether a unit's map piece has a position, and that position.
bool MapPieceHasPosition(const void* piece);
bool GetMapPiecePoint(const void* piece, float out[4]);
// Flags the map highlight for a full redraw.
void RefreshMapHighlight();
// The districts (by index) highlighted in two colours for a duration
// factor, in the highlight's mode.
void QueueProvinceHighlight(const int32_t* districts, int32_t count, uint32_t colour, uint32_t secondColour,
                            float duration, int32_t mode);
// Clears the map highlight (the title's scenario choice).
void ClearMapHighlight();
// The map scene is marked ready (the title).
void SetMapReady();
// The map highlight's sub-region, second and region lists emptied and the
// highlight submitted again.
void ClearMapHighlightRegions();
