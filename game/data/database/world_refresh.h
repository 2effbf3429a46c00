#pragma once
// Parts of the world's refresh after a read that stand on their own: the
// two tables of fief-task types, regional play (whether a region belongs
// to the group being played), the district links laid onto the districts'
// edges, the districts' grid-cell overrides of resource 34 and the pruning
// of edges to districts that left the game.

#include <cstddef>
#include <cstdint>

class district_action;
class province;
class region;

// The fief-task types (kind-39 records) the chooser draws from: usage 0 or
// any value but -1 and 1 in the normal table, usage 1 or any value but -1
// and 0 in the war-preparation table; -1 in neither. Kept from one build
// to the next (a world reset leaves them).
struct FiefTaskTypeTable {
  static constexpr int32_t kCapacity = 50;
  district_action* types[kCapacity] = {};
  int32_t count = 0;
};
FiefTaskTypeTable& FiefTaskTypesNormal();
FiefTaskTypeTable& FiefTaskTypesPreparing();
// Empties both and walks the 50 records in index order.
void BuildDistrictActionTables();

// Regional play: option 91 names the region group 0-5 being played; any
// other value plays the whole country.
bool IsRegionalPlay();
// (The region groups: GetRegionGroup, save_data_helpers.h.)
// 1 outside regional play; 0 for a null region; else whether option 91 is
// the region's group (a region in no group: whether option 91 is -1).
int32_t IsRegionInPlay(const region* record);
// The region of a district's old province (null for none).
region* GetProvinceRegion(const province* district);

// Lays every valid district link (kind 34) onto its two districts: with
// the link's flag bit 0 clear, the edge between them names the link; with
// it set (a cut link), the edge is removed both ways (from A only while B
// is valid, and from B only while A is valid).
void ApplyDistrictLinks();
// The grid-cell overrides: a 32-bit count, then records of 20 bytes
// (district index at byte 0, grid cell x and y at byte 12). Records of a
// district index outside 0-1882 or of a district that is not valid are
// skipped; a count larger than the data is cut to the whole records held.
void ApplyGridCellOverrides(const uint8_t* data, size_t size);
// The same from entry 2 of resource 34; nothing without it.
void ApplyGridCellOverridesFromResource();

class bushou;

// ---- The refresh after a read ----
// Every derived value the files do not carry, in its fixed order; with
// afterNewGame set the leader bonuses are left to the scenario start.
// (Declared with the read frame in world_load.h.)
// An officer's largest base ability 0-3: the larger of 0 and 1 (1 only
// when strictly larger) against the larger of 2 and 3 chosen the same
// way, the second pair only when strictly larger.
int32_t BestAbilityOf(const uint8_t ability[4]);
// The officer's specialty (his largest base ability), and his
// single-name flag when his index is a marked one.
void SetUpAfterLoad(bushou* officer, int32_t index);
// (A district's map points, map pieces, edge values, edge pruning and
// stationed units, an old province's routes and a unit's map piece are
// refreshed by their own records: province.h, kuni.h, unit.h.)
// A district leaving regional play: reset, its two pieces handed back.
void ResetProvinceOutOfPlay(province* district);
// District links, edge values, grid cells (anchor point A, then the
// overrides) and the districts' registration with holder, castle and tribe.
void RefreshProvinceLinks();
// Leader bonuses of every castle, valid corps and clan.
void RefreshLeaderBonuses();
// In regional play: districts of regions not in play reset and without
// pieces; then every district's edges pruned.
void ApplyRegionalPlayToDistricts();
