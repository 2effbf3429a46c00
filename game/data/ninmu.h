#pragma once
// Duties (kind 0): work that a party of officers carries out on the map
// over game time. Every duty lives in a slot of the duty pool; a slot is
// free while its serial is 0.

#include <cstddef>
#include <cstdint>

#include "game/data/game_date.h"
#include "game/data/world_object.h"
#include "game/platform/shared_linked_list.h"
#include "game/rules/object_ref.h"

class bushou;
class castle;
class gundan;

class ninmu : public CWorldObject {
 public:
  ninmu();
  ~ninmu() override;

  int32_t GetKind() const override { return 0; }
  // Pool index set and serial non-zero.
  bool IsValid() const override { return pool_index != -1 && serial != 0; }
  void PostLoad() override {}
  bool Serialize(SaveArchive& archive) override;
  bool SerializeFixedData(SaveArchive& archive) override { return NoPass(archive); }
  void PostLoadForward() override {}
  // The first member's name.
  const char16_t* GetName() const override;

  // 0 travel, 1 construction, 2 policy, 4 moving, 5 staying, -1 free.
  virtual int32_t GetSubtype() const = 0;
  virtual bool IsSubtype(int32_t type) const { (void)type; return false; }
  // The castle of the first member whose castle is in play, else the
  // stored castle.
  virtual castle* GetCastle() const;
  // The duty's map position; (-1, -1) for duties that have none.
  virtual MapCell GetPosition() const { return MapCell(); }
  // Arrived at the destination.
  virtual bool IsNearDestination() const { return true; }

  // The corps the duty belongs to.
  gundan* GetCorps() const;

  // Whether the party goes on after the duty ends.
  virtual bool Continues() const { return true; }
  // Ends the duty: a party that does not go on is released; one that goes
  // on takes a new duty of the pool.
  void Finish();
  // The district work slots of the duty's castle given up, and the stock
  // handed back to the corps.
  void HandBack();
  // Every target equal to the reference removed.
  void RemoveObject(const ObjectRef& object);

  void SetCastle(castle* target) { duty_castle = target; }
  void SetValue(int32_t v) { value = v; }
  void SetCappedValue(int32_t value);

  int32_t subtype = 0;
  vlib::ptr_list<bushou*> members;  // the first member names the duty
  vlib::ref_list targets;           // where a travelling party heads
  castle* duty_castle = nullptr;
  GameDate start_date;
  int32_t ended = 0;                // value d1: 1 once the duty has ended
  int32_t pool_index = -1;
  uint32_t serial = 0;              // live serial, 0 for a free slot
  uint32_t save_serial = 0;         // written in place of the serial
  int32_t legacy_position[2] = {0, 0};     // from old streams only
  int32_t legacy_destination[2] = {0, 0};  // from old streams only
  GameDate legacy_date;                    // from old streams only
  int32_t value = 0;                // not stored
  int32_t capped_value = 0;         // 0-999,999, not stored

 protected:
  bool SerializeBase(SaveArchive& archive);
};

// A duty that moves over the map (subtype 4 of the class family; the pool
// builds travel duties from it).
class ninmu_positioned : public ninmu {
 public:
  int32_t GetSubtype() const override { return 4; }
  bool IsSubtype(int32_t type) const override { return type == 4; }
  bool Serialize(SaveArchive& archive) override;
  MapCell GetPosition() const override { return MapCell{position[0], position[1]}; }
  // Within 1,000 of the destination.
  bool IsNearDestination() const override;

  int32_t position[2] = {0, 0};
  int32_t destination[2] = {0, 0};
};

// A duty that stays where it is (subtype 5; construction and policy).
class ninmu_timed : public ninmu {
 public:
  int32_t GetSubtype() const override { return 5; }
  bool IsSubtype(int32_t type) const override { return type == 5; }
  bool Serialize(SaveArchive& archive) override;

  bool Continues() const override { return false; }

  int32_t remaining = 0;  // work still to do, 0-999,999 (a day count in streams)
};

// An empty pool slot.
class ninmu_free : public ninmu {
 public:
  int32_t GetSubtype() const override { return -1; }
  bool IsValid() const override { return false; }
};

// The duty pool: 5,553 slots, each holding a duty of any class.
class ninmu_pool {
 public:
  static constexpr int32_t kCapacity = 5553;
  static constexpr size_t kSlotBytes = 192;

  ninmu_pool();
  ~ninmu_pool();
  ninmu_pool(const ninmu_pool&) = delete;
  ninmu_pool& operator=(const ninmu_pool&) = delete;

  // The duty at index 0-5552; null for any other index.
  ninmu* GetAt(int32_t index) const;
  // Every slot back to free.
  void ReleaseAll();

 private:
  void MakeFree(int32_t index);

  struct alignas(8) Slot {
    unsigned char bytes[kSlotBytes];
  };
  Slot slots_[kCapacity];
};

static_assert(sizeof(ninmu_positioned) <= ninmu_pool::kSlotBytes);
static_assert(sizeof(ninmu_timed) <= ninmu_pool::kSlotBytes);
