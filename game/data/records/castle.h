#pragma once
// The castle record (kind 6): 350 castles. A castle is in play while its
// corps reference is alive; castles and units share one pointer array
// (castles 0-349, units 350-1049).

#include <cstdint>
#include <list>

#include "game/base/shared_linked_list.h"
#include "game/data/records/game_date.h"
#include "game/data/records/world_object.h"
#include "game/base/object_ref.h"

class bushou;
class daimyou;
class gundan;
class ninmu;
class province;
class unit;
struct ProvinceLinkSet;

// One of the five lord's-order slots of a castle (slot 0 is the castle's
// own order).
struct LordsOrderSlot {
  province* target = nullptr;    // target district
  bushou* officer = nullptr;     // executor
  uint8_t order_type = 255;      // 0-49 a lords_order record, 255 none
  GameDate date;
  int16_t progress = -1;         // work done; -1 when opened

  // Officer and target none, type 255, the empty date, value -1.
  void Reset() { *this = LordsOrderSlot(); }
  bool IsSet() const { return order_type < 50; }
};

class castle : public CWorldObject {
 public:
  static constexpr int32_t kCapacity = 350;
  static constexpr int32_t kSlots = 10;
  static constexpr int32_t kOrderSlots = 5;
  // The stored link index that names no castle.
  static constexpr int16_t kNoLink = 350;

  castle();
  ~castle() override;

  int32_t GetKind() const override { return 6; }
  // Index below 350 and its corps reference alive.
  bool IsValid() const override;
  void PostLoad() override {}
  bool Serialize(SaveArchive& archive) override;
  bool SerializeFixedData(SaveArchive& archive) override;
  void PostLoadForward() override {}
  // The castle name and the text of its type ("%s%s").
  const char16_t* GetName() const override;

  int32_t GetIndex() const;
  void Reset();
  // Hands its map piece back to the map piece manager.
  void ReleaseMapPiece();

  // ---- Caches and small clears ----
  void ClearCachedValues() { cached_values[0] = cached_values[1] = -1; }
  void ClearIncomeCaches() { food_cache = cached_money_income = -1; }
  // Every cached value of the castle (income, group abilities and the
  // two rule values) emptied; the cache switches stay.
  void ResetCaches();
  // The derived values of every district the castle controls marked as
  // not computed.
  void ResetProvinceCaches();

  // ---- Links ----
  void AddAreaProvince(province* target);
  void AddOfficer(int32_t list, bushou* officer);
  void RemoveFromStaffList(int32_t list, bushou* officer);
  void AppendProvince(province* target);
  void AddProvince(province* target);
  void RemoveProvince(province* target);
  void AddPlacedObject(unit* object);
  // Puts the unit into one of the four placed-unit slots: a slot holding
  // another live unit is passed over, the first free one (or one already
  // holding it) takes it, later slots holding it are emptied. 1 when the
  // unit now has a slot; 0 for an invalid castle or unit, a unit that may
  // not be placed, or four slots held by other live units.
  int32_t PlaceUnit(unit* army);
  void RemoveWeakEntry(unit* object);
  void AddDuty(ninmu* duty);
  // Takes every reference to the duty out of both duty lists.
  void RemoveDuty(const ninmu* duty);
  // Soldiers limited to 0..500,000.
  void AddSoldiers(int32_t delta);

  // ---- Soldiers over its districts (castle_soldiers.cpp) ----
  // For an owned castle: stores a value of at most kMaxSoldiers and
  // spreads the change it stored over its own districts.
  static constexpr uint32_t kMaxSoldiers = 500'000;
  void SetSoldiers(uint32_t value);
  // Stores a value of at most 500,000; no spread, no test.
  void SetSoldiersRaw(uint32_t value);
  // Shares a change of soldiers out over its own districts: evenly within
  // their capacities, then filling the emptiest, then past the capacities;
  // a loss in proportion to what each holds, the rest from the fullest.
  void SpreadSoldierChange(int32_t delta);
  // Changes the castle policy (1-5) for the corps: 1 when it changed.
  int32_t SetPolicy(gundan* owner, int32_t value);

  // ---- Lord and owner links (castle_lord.cpp) ----
  // Stores the lord without a test; the lord's values and the changed mark
  // follow.
  void SetLordRaw(bushou* officer);
  // The corps reference (serial 0 for none); returns the owner clan.
  daimyou* SetCorps(gundan* owner);
  daimyou* SetCorpsAndMark(gundan* owner);
  // The owner clan cache anew: the corps' clan while the corps is alive and
  // valid, else none.
  daimyou* RefreshOwnerClan();

  // ---- Link searches ----
  // The first edge of the castle's own district that leads to the object
  // over a district link with neither of its two low flag bits set goes
  // into the set: 1 when one was found, else 0 (also for an invalid
  // object or district).
  int32_t CollectLinksTo(const province* object, ProvinceLinkSet& set) const;
  // CollectLinksTo for every district of the list; 1 when any found one.
  int32_t CollectLinksToRange(const vlib::ptr_list<province*>& range, ProvinceLinkSet& set) const;
  // CollectLinksTo for the unit's current district, then for every
  // district of its route list; 1 when any found one.
  int32_t CollectLinksOfUnit(const unit* army, ProvinceLinkSet& set) const;

  // ---- Setters ----
  void SetNameIndex(int32_t value);
  void SetType(int32_t value);
  void SetEventValueA(int32_t value);
  void SetEventValueB(int32_t value) { event_value_b = static_cast<uint8_t>(value); }
  // Durability = min(value, maximum durability); returns the maximum. A
  // castle without a maximum (-1) keeps its durability.
  int32_t SetDurability(int32_t value);
  void SetSiegeGauge(int32_t value);
  void SetSlotFacility(int32_t slot, int32_t type);
  void SetSlotState(int32_t slot, int32_t state);
  void SetStock(int32_t value);
  void SetCappedValue(int32_t value);
  void SetAiLinkedCastle(castle* target) { ai_linked_castle = target; }
  void SetAiDate(const GameDate& date) { ai_date = date; }
  void SetLinkIndex(int32_t value);
  void SetLinkDate(const GameDate& date) { link_date = date; }
  void SetStateBit0(int32_t value);
  void SetStateBit1(int32_t value);
  void RemoveAttached(const void* object);
  void MarkChanged() { dirty_flags |= 8; }

  // ---- Queries ----
  daimyou* GetOwnerClan() const;
  // Its owning clan is the clan of the player's officer.
  bool IsPlayersClan() const;
  // Its lord when valid, else the head officer of its district.
  bushou* GetCastleLord() const;
  // Asks the map for the castle's map object when it has none.
  void EnsureMapObject();
  // Places the castle's map point again from its district (after a
  // snapshot is read back).
  void RefreshMapPoint();
  // A map piece when it has none.
  void EnsureMapPiece();
  // The castle refreshed after its corps reference changed owner (the
  // refresh its corps setter runs).
  void RefreshAfterCorpsChange();
  // Its lord's count 42 (his reference range) into its cache; marked
  // changed when the count changed (derived_values.cpp).
  void RefreshLordCount();
  // 0..50,000, or -1 for a castle without an owning clan.
  int32_t CalcMaxDurability() const;
  void InvalidateProvinceCaches();

  // ---- Fields, in stream order ----
  std::list<WeakRef<unit>> unit_list;    // units placed at the castle
  std::list<WeakRef<ninmu>> duties1;     // duties whose kind test holds
  std::list<WeakRef<ninmu>> duties2;     // the other duties
  vlib::ptr_list<bushou*> staff[2];      // 0 staff, 1 unattached officers staying here
  int32_t index = -1;                    // name index
  int32_t castle_class = 0;              // castle type 0-5
  WeakRef<gundan> corps;                 // the owner
  bushou* lord = nullptr;
  int16_t province_index = -1;           // the district the castle stands in
  uint8_t b1 = 0;
  uint8_t b2 = 0;
  uint8_t b3 = 0;
  uint32_t flags = 0;                    // bit 3 excluded from labour, 5-7 preparation (CURRENT_PREPARE)
  vlib::ptr_list<province*> controlled_provinces; // controlled districts, castle provinces first
  uint32_t soldiers = 0;                 // 0-500,000
  uint16_t durability_base = 0;          // value w1, at most 50,000
  castle* neighbours[6] = {};            // adjacent castles
  int16_t slot_facility[kSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // facility index or -1
  int16_t slot_state[kSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // -1..4
  int8_t slot_level[kSlots] = {};        // 0-4
  // (the fixed-data pass stops here)
  int32_t stock = 0;                     // food, 0-1,000,000 (list column "HYOUROU")
  uint16_t durability = 0;
  uint16_t damage_counter = 0;           // damage accumulator, at most 50,000
  int32_t food_arg = 0;                  // value d3: the second argument of its food formula (986)
  uint16_t siege_gauge = 0;
  int16_t link_index = kNoLink;          // the paired castle, 350 none
  GameDate link_date;                    // the pairing date
  uint8_t b4_b10[7] = {};                // bytes b4-b10
  uint8_t policy = 0;                    // 0-5
  LordsOrderSlot lords_order_slots[kOrderSlots];
  int32_t lord_mark = 0;                 // value d4 (fixed data): non-zero, its lord is exempt from recruiting

  // ---- Not stored ----
  // The units placed at the castle. The castle's save stream has no room
  // for them: they are run-time only and start empty after every read.
  static constexpr int32_t kPlacedUnitSlots = 4;
  WeakRef<unit> placed_units[kPlacedUnitSlots];
  vlib::ptr_list<province*> area_provinces;
  daimyou* owner_clan = nullptr;         // cached
  uint8_t surrender = 0;
  uint8_t dirty_flags = 0;               // bit 3 changed
  uint8_t event_value_a = 0;             // 0-7
  uint8_t event_value_b = 0;
  MapCell map_location;
  void* map_object = nullptr;            // owned by the map
  int32_t effect_id = -1;
  int32_t effect_time = 0;
  int32_t cached_values[2] = {-1, -1};
  int32_t troop_figure = 0;              // script parameter 958 over its troops, 0-1,000,000
  int32_t ai_line_class = 0;             // the AI's front-line class (above 1: on the front)
  int32_t food_cache = -1;
  int32_t cached_money_income = -1;
  uint16_t capped_value = 0;             // 0-1,000
  castle* ai_linked_castle = nullptr;
  GameDate ai_date;
  uint32_t state_word = 0;               // bits 0 and 1
  int32_t income_arg = 0;                // the static castle table's entry: third argument of its food income (160)
  int32_t province_arg = 0;              // script parameter 18 at reset: third argument of its stock capacity (163)
  // Cache B: while cache_on is set, the food income and money income
  // (food_cache, cached_money_income; -1 not computed) are kept.
  uint32_t cache_on = 0;
  // The facility effect totals by effect id 0-49 of its built facilities,
  // refreshed with its facility state.
  int32_t effect_totals[50] = {};
  uint64_t facility_flags = 0;           // bit n: a facility of type n stands here
  int32_t budget_cost = 0;               // the relocation distance of cost mode 1
  int16_t previous_corps = -1;           // scratch of a corps reorganisation: the corps its set-aside staff return to
  uint8_t assignment_bonus = 0;          // post bonus of its officers but its lord (the leader bonus)
  uint32_t mark_bits = 0;                // thirteen 2-bit marks of its user-made officers, mark k in bits 2k, 2k+1
  // The combined abilities of its group, per mode; 255 marks a byte not
  // cached. Read and kept only while group_cache_on is set.
  uint32_t group_cache_on = 0;
  uint8_t group_cache[2][4] = {{255, 255, 255, 255}, {255, 255, 255, 255}};
  // The four tendencies of its group (non-zero: set); stale while bit 3
  // of dirty_flags is set.
  int32_t tendency[4] = {0, 0, 0, 0};
  // While the player picks a castle: the index of the officer who would
  // move there, -1 for none (also when he already leads its corps).
  int16_t pick_marker = -1;
  // What the castle adds to its clan's prestige while it is the home
  // castle: the home, court-title and office components.
  int32_t prestige_home = 0;
  int32_t prestige_court = 0;
  int32_t prestige_office = 0;
};

// Asks the world for a free castle for the district: there is none.
castle* CreateCastleInProvince(province* district);
// For every castle of the world's castle list, its table value becomes the
// castle's entry of the static castle table.
void RefreshCastleTableValues();
// The static castle table's entry of a castle index.
int32_t GetCastleTableEntry(int32_t castleIndex);
// (The map point of a lord's-order slot, GetMapPosition:
// castle_facilities.h.)

// The castle's owning clan; null for no castle.
inline daimyou* GetOwnerClan(const castle* target) { return target != nullptr ? target->GetOwnerClan() : nullptr; }
