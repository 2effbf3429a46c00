#pragma once
// The army unit record (kind 7): 700 units, handed out and taken back
// during play. A unit has two interfaces: the map-army interface first and
// the world-record interface behind it, through which the database tables
// and the save code see it.

#include <cstdint>
#include <list>

#include "game/base/shared_linked_list.h"
#include "game/data/records/game_date.h"
#include "game/data/records/world_object.h"
#include "game/base/object_ref.h"

class bushou;
class castle;
class gundan;
class kind34;
class kind35;
class province;
class unit;

// The part every map army shares: its owner corps and one value.
class MapActor {
 public:
  MapActor() = default;
  MapActor(const MapActor&) = delete;
  MapActor& operator=(const MapActor&) = delete;
  virtual ~MapActor() = default;

  // 0 for an army unit.
  virtual int32_t GetActorType() const = 0;
  virtual bool IsActorValid() const = 0;

  WeakRef<gundan> owner;
  int32_t actor_value = 0;
};

// The unit's purpose and its planned steps; also built alone by the army
// planning screens. The steps are the unit's order slots: the step at
// `count` is the current order, step 0 the bottom one.
struct RoutePlan {
  struct Step {
    void* owner = nullptr;
    uint8_t flag = 0;   // the order type
    ObjectRef target;   // the order's target
  };
  void* owner = nullptr;  // the unit, or the purpose target
  Step steps[8];
  int32_t count = 0;      // a loaded count is kept at most 7

  // Every step cleared, the first step's byte 1.
  void Reset(void* newOwner);
};

// The units of one battle group.
struct BattleGroup {
  unit* owner = nullptr;
  province* district = nullptr;
  std::list<WeakRef<unit>> units;
  gundan* corps = nullptr;

  // 1 for the group's owner unit or an alive element of its unit list
  // (daily_unit_pass.cpp).
  static int32_t Contains(const BattleGroup* group, const unit* army);
};

class unit : public MapActor, public CWorldObject {
 public:
  static constexpr int32_t kCapacity = 700;
  static constexpr int32_t kNameMessage = 25315;

  unit();
  ~unit() override;

  // Map-army side.
  int32_t GetActorType() const override { return 0; }
  bool IsActorValid() const override { return IsValid(); }

  // World-record side.
  int32_t GetKind() const override { return 7; }
  // Active bit set and serial non-zero.
  bool IsValid() const override { return (state_flags & 1u) != 0 && serial != 0; }
  void PostLoad() override {}
  bool Serialize(SaveArchive& archive) override;
  bool SerializeFixedData(SaveArchive& archive) override { return NoPass(archive); }
  void PostLoadForward() override {}
  // Message 25315 with the first officer's name; empty without officers.
  const char16_t* GetName() const override;

  int32_t GetIndex() const;
  // Takes a new piece from the map piece manager and keeps it.
  void AttachMapPiece();
  // Every field back to its default (free: active clear, serial 0).
  void Reset();
  // Keeps the old district as the previous one unless it is invalid.
  void SetCurrentProvince(province* target);
  // Adapts a unit read from a file of an older version.
  void FixUpVersion(int32_t version);
  // Clears flag bits 5, 10 and 11.
  void SetTarget(const ObjectRef& target);
  void AddOfficer(bushou* officer) { officers.push_back(officer); }
  // Appends a further target behind the current one.
  void AddQueuedTarget(const ObjectRef& next) { queued_targets.push_back(next); }
  // The owning corps while the owner reference is alive, else null.
  gundan* GetOwnerCorps() const;
  // The castle the unit stands at, when its location is a castle.
  castle* GetLocationCastle() const;
  // The engagement the unit is in while its link to it is live, else null.
  kind35* GetEngagement() const;
  // Out on the map (its placed flag set) with troops left.
  bool IsDeployed() const;
  // Services of the unit rules (record_stubs.cpp until they are built):
  // the decision of a number taken with a mode, the leading object of its
  // entry.
  void Decide(int32_t decision, int32_t mode);
  CWorldObject* GetEntryLeader() const;
  // The unit stationed at the castle (null: at none): the castle it stood
  // at drops it from its unit list, the new one lists it.
  void MoveToCastle(castle* target);
  // The unit's siege check against the castle: 0 when it may press the
  // siege (not engaged, at the castle's gate, no closer blocking unit),
  // else a reason 1-5.
  int32_t PassesSiegeCheck(const castle* target) const;

  uint8_t byte_a = 0;
  uint8_t byte_b = 0;
  GameDate date;
  ObjectRef location;                      // a castle (2), a tribe (15) ...
  vlib::ptr_list<bushou*> officers;        // the first is the commander
  int32_t cell[2] = {-1, -1};
  int32_t target_cell[2] = {-1, -1};
  RoutePlan route_plan;
  uint32_t value_c = 0;
  uint32_t flags = 0;                      // bit 12: placed (stands on the map)
  static constexpr uint32_t kPlacedFlag = 1u << 12;
  vlib::saved_list<const void*, &vlib::MainListPool> stored_list;
  province* current_province = nullptr;
  province* previous_province = nullptr;
  ObjectRef target;
  vlib::ref_list queued_targets;
  vlib::ptr_list<province*> list_d;
  BattleGroup battle_group;
  int16_t value_e = -1;
  ObjectRef reference;
  GameDate date2;
  province* province2 = nullptr;
  unit* unit2 = nullptr;
  std::list<WeakRef<unit>> visited;
  kind34* link = nullptr;                  // the district link moved along
  float progress = 0;
  int32_t link_figures[2] = {0, 0};
  uint32_t zero_block[9] = {};
  int16_t value_f = -1;
  vlib::ptr_list<castle*> list_g;
  int16_t counters[2] = {0, 0};
  uint8_t two_bytes[2] = {0, 0};
  uint32_t state_flags = 0;                // bit 0 active
  void* map_marker = nullptr;
  int32_t base_cell[2] = {-1, -1};
  int32_t value_h = -1;
  uint32_t value_i = 0;
  WeakRef<kind35> group;                   // the unit group it is listed in
  struct DatedSlot {
    int16_t key = -1;
    GameDate date;
  } dated_slots[10];
  uint32_t value_j = 0;
  uint32_t serial = 0;                     // 0 for a free record
  uint32_t save_serial = 0;
  uint32_t value_k = 0;
  int32_t two_values[2] = {-1, -1};
  // The combined abilities of its officers (one set for both modes); 255
  // marks a byte not cached. Used only while group_cache_on is set.
  uint32_t group_cache_on = 0;
  uint8_t group_cache[4] = {255, 255, 255, 255};
  // Its trait effect 37 (-1 not cached), kept only while group_cache_on is
  // set; whoever sets the switch empties it.
  int32_t trait_effect_cache = -1;

  // The march state the rules keep beside the stored road link and its
  // progress (rebuilt from those after a load): the end the unit left
  // from and the end it heads for, the world distance covered from the
  // first, and the marker (0 until it has left the start).
  province* road_from = nullptr;
  province* road_toward = nullptr;
  float road_distance = 0;
  float road_marker = 0;
  // The place it stood at before its current district.
  province* place_before = nullptr;
  // Bit 0x40: arrived and disbanding.
  uint8_t byte_flags = 0;
  // Bit 0: returned food is booked to ledger category 12 instead of 10.
  uint32_t supply_flags = 0;
  // The room it takes on a road (1 for an ordinary army).
  int32_t road_size = 1;
  // Its heading on the map, a unit vector in fixed point (32,768 = 1.0).
  int32_t direction[2] = {0, 0};
};
