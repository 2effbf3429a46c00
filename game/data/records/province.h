#pragma once
// The district record (kind 15): 1,883 districts, the smallest pieces of
// land a castle rules. A district is valid while it has a map anchor.

#include <cstdint>
#include <list>
#include <set>
#include <vector>

#include "game/base/shared_linked_list.h"
#include "game/data/records/game_date.h"
#include "game/data/records/world_object.h"

class battlefield;
class bushou;
class castle;
class daimyou;
class kind34;
class province;
class settlement;
class tribe;
class unit;

// One neighbour of a district in the edge pool: 24 bytes.
struct ProvinceEdge {
  province* neighbour;
  int32_t value;  // route value
  kind34* link;   // the district-link record
};
static_assert(sizeof(ProvinceEdge) == 24);

// What the castles' link searches gather: the edges found, in the order
// found, and an ordered index over their district links.
struct ProvinceLinkSet {
  std::vector<ProvinceEdge> entries;
  std::set<const kind34*> index;
};

using ProvinceEdgeList = vlib::pooled_list<vlib::list_pool_element<12>, &vlib::GetListPool<12>>;

class province;
// Who governs a district: null when its ruling castle has no valid owner
// clan; else its holder when valid; else its head officer. With
// preferHead, a district without a castle of its own whose governor would
// be the lord of its home castle answers its head officer instead.
bushou* GetProvinceHolder(const province* district, int32_t preferHead);

class province : public CWorldObject {
 public:
  static constexpr int32_t kCapacity = 1883;
  static constexpr int32_t kSlots = 20;
  static constexpr int32_t kNameBase = 9863;
  static constexpr int32_t kLastNameId = 2013;

  province();
  ~province() override;

  int32_t GetKind() const override { return 15; }
  bool IsValid() const override { return map_anchor != -1; }
  void PostLoad() override {}
  bool Serialize(SaveArchive& archive) override;
  bool SerializeFixedData(SaveArchive& archive) override;
  void PostLoadForward() override { PostLoad(); }
  // Message 9863 + name id; the empty text outside 0-2013.
  const char16_t* GetName() const override;
  // Message 11877 + name id for name ids 0-2013 (the block after the
  // district names).
  const char16_t* GetSecondNameText() const;
  // The marker piece is set and its state word is not 0.
  bool HasMapObject() const;

  int32_t GetIndex() const;
  // Every field back to its default; lists keep their ids.
  void Reset();

  // ---- Village slots ----
  settlement* GetSlot(int32_t slot) const;
  // The settlement index of a slot; -1 for an empty slot or slot 20 and up.
  int32_t GetSlotSettlementIndex(int32_t slot) const;
  int32_t GetSlotLevel(int32_t slot) const;
  int32_t GetSlotStatus(int32_t slot) const;
  void SetSlotType(int32_t slot, int32_t settlementIndex);
  // The level of slot 0-19 (settlement type 0, 1 or 5) becomes script
  // parameter 660 over the old level and the amount (out of 0-10: 10);
  // a developed village lost or won is reported unless quiet, and the
  // caches follow (district_economy.cpp).
  void AddSlotLevel(int32_t slot, int32_t amount, int32_t quiet);
  // Condition 0-7 as the flag bits 1, 2, 3, 4, 5, 7, 11, 8; 0 otherwise.
  int32_t HasCondition(int32_t condition) const;
  // For settlement 1 (market) or 0 (rural): the slots of status 0 holding
  // it, and in dominated those of them at level 10.
  int32_t CountSettlementSlots(int32_t settlementIndex, int32_t* dominated) const;
  // The non-empty slots among the free villages 13-15; with a settlement
  // index, those holding it, the selected slot left out.
  int32_t CountFreeVillages() const;
  int32_t CountFreeVillages(int32_t settlementIndex) const;
  bool HasCastle() const;
  // 2980 + index, when that is an officer.
  bushou* GetHeadBushou() const;
  // The clan owning the ruling castle has a home castle, and it is this
  // district's home castle.
  bool IsHomeAreaProvince() const;
  // The task type of slot 0-3 (3 answers the byte after them); -1 above.
  int32_t GetTaskType(int32_t slot) const;
  // The soldier value read as a signed 16-bit number.
  int32_t GetSoldiersSigned() const { return static_cast<int16_t>(soldiers); }
  void ResetDerivedCache();

  // ---- Refresh after a read (world_refresh.cpp) ----
  // The group value from its district-group record (kind 8), 0 without.
  void StoreKind8Value();
  // The marker and label pieces handed back to the map piece manager.
  void DetachMapPieces();
  // Base cell, list position and the three world points from the anchor
  // entry, and its points to the pieces; nothing for an anchor outside the
  // table.
  void RefreshMapPoints();
  // A new marker and label piece from the manager (any held are handed
  // back first).
  void AttachMapPieces();
  // Each edge to a valid neighbour takes the route table's value; then the
  // edge-value array anew.
  void RefreshEdgeValues();
  // While valid: the edges to districts that are not valid dropped; else
  // the edge list emptied; the edge values follow.
  void PruneEdges();
  // The four stationed-unit slots filled from the unit list (units with an
  // ordinal first, by ordinal; new ones after, in list order) and numbered
  // 1-4; incoming slots of units heading elsewhere emptied.
  void RenumberStationedUnits();

  // ---- Bounded setters ----
  void SetRating(int32_t value);
  void SetSoldiers(int32_t value);
  // The committed soldiers (those the armies hold), the returning
  // soldiers, the war-footing counter and the event countdown.
  void SetUnitSoldiers(int32_t value);
  void SetReserve(int32_t value);
  void SetSmallCount(int32_t value);
  void SetByteValue(int32_t value);
  void SetPlotCooldown(int32_t value);
  void SetAssignedUnit(unit* value) { assigned_unit = value; }
  // The returning soldiers' date, the condition date.
  void SetReserveDate(const GameDate& date) { return_date = date; }
  void SetChangeDate(const GameDate& date) { condition_date = date; }
  void SetOrderedKind(const settlement* record);

  // ---- Edges ----
  // Appends an edge; the edge values follow the list.
  void AddEdge(const ProvinceEdge& edge);
  // The neighbour joins the edges with the district link and the map's
  // route value of the road between the two, unless the neighbour or the
  // link is not valid, the neighbour is this district or a neighbour
  // already, or the map has no such road (record_helpers.cpp).
  void AddLink(province* neighbour, kind34* link);
  // The route values of the edges in edge order, anew (none for an empty
  // list, or when the arena has no room).
  void RebuildEdgeValues();
  uint64_t EdgeCount() const { return edges.size(); }
  ProvinceEdge GetEdge(const ProvinceEdgeList::node* n) const;

  castle* controlling_castle = nullptr;      // the castle that rules it now
  bushou* holder = nullptr;                  // the fief holder
  bushou* left_behind = nullptr;             // holder for the side that lost it
  GameDate fief_date;
  tribe* resident_tribe = nullptr;
  int16_t rating = 1000;                     // 0-1000
  GameDate condition_date;
  daimyou* clan = nullptr;
  // HOUSAKU 1, KYOUSAKU 2, KOUZUI 3, TAIHUU 4, IKKI 5, HICHOURYAKU 7,
  // PERSUASION_DISCOVERY 8, 10 the holder-change mark, RINSEN 11,
  // STATIONING 13, ...
  uint32_t state_flags = 0;
  int8_t task_types[4] = {-1, -1, -1, 0};    // three fief-task slots and the byte after them
  int16_t task_targets[3] = {-1, -1, -1};
  uint8_t task_days[3] = {255, 255, 255};
  uint8_t task_parameter = 255;
  settlement* slots[kSlots] = {};
  uint32_t slot_levels[3] = {0, 0, 0};       // 4 bits a slot, eight slots a word
  int8_t selected_slot = -1;                 // 20 and above or -1: no order
  uint8_t development_countdown = 0;
  uint8_t ordered_settlement = 255;
  uint8_t task_settlement = 255;
  unit* assigned_unit = nullptr;
  uint16_t committed_soldiers = 0;           // 0-50,000
  uint16_t damage = 0;                      // 0-1,000, raised by a neighbour's raids
  uint16_t soldiers = 0;                     // 0-50,000
  uint16_t returning_soldiers = 0;           // 0-50,000
  GameDate return_date;
  uint8_t war_footing = 0;                   // 0-24
  uint8_t event_countdown = 0;
  uint8_t plot_cooldown = 0;                 // 0-3
  ProvinceEdgeList edges;
  int32_t name_id = -1;                      // 0-2013
  uint8_t old_province = 255;                // kuni index, above 71 none
  castle* home_castle = nullptr;             // the castle whose area it is
  uint8_t group_index = 0;                   // kind-8 record 0-29
  battlefield* field = nullptr;
  uint8_t spare2 = 0;
  castle* castle_here = nullptr;
  std::list<WeakRef<unit>> armies_here;
  int32_t value_b = 0;
  int16_t map_anchor = -1;                   // valid while not -1
  int32_t grid_cell[2] = {-1, -1};
  int32_t base_cell[2] = {-1, -1};
  float map_position[4] = {0, 0, 0, 1};
  int32_t list_position[2] = {-1, -1};
  float position2[4] = {0, 0, 0, 1};
  float position3[4] = {0, 0, 0, 1};
  void* marker_piece = nullptr;
  void* label_piece = nullptr;
  int32_t group_value = 0;
  int32_t* edge_values = nullptr;            // route values in edge order (arena category 15)
  uint8_t byte_value2 = 0;
  WeakRef<unit> unit_slots[8];               // four stationed, four incoming
  int32_t cache_on = 0;                      // a counter: caches are used while not 0
  // The crop yield of modes 0 and 1, then the commerce of modes 0 and 1;
  // -1 not computed.
  int32_t cached_values[4] = {-1, -1, -1, -1};
  // Set once its developed settlements were counted over to a clan that
  // took it (ChangeClanSettlements).
  uint8_t settlements_counted = 0;
  int8_t cached_slot_levels[kSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};
