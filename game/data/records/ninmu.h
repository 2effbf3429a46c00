#pragma once
// Duties (kind 0): work that a party of officers carries out on the map
// over game time. Every duty lives in a slot of the duty pool; a slot is
// free while its serial is 0.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/base/shared_linked_list.h"
#include "game/data/records/game_date.h"
#include "game/data/records/world_object.h"
#include "game/base/object_ref.h"

class bushou;
class castle;
class gundan;

class ninmu_pool;
class daimyou;
class seisaku;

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
  // Whether the duty belongs to category c (its subtype or its family).
  virtual bool IsSubtype(int32_t type) const { (void)type; return false; }
  bool IsInCategory(int32_t c) const { return IsSubtype(c); }
  // The castle of the first member whose castle is in play, else the
  // stored castle.
  virtual castle* GetCastle() const;
  // The duty's map position; (-1, -1) for duties that have none.
  virtual MapCell GetPosition() const { return MapCell(); }
  // Arrived at the destination.
  virtual bool IsNearDestination() const { return true; }

  // ---- Stepping (the kinds give the bodies) ----
  // One step: 1 goes on, 0 is done; -1 for a slot without a duty.
  virtual int32_t Step() { return -1; }
  // Whether the duty steps at hour h of the day.
  virtual bool IsDueAt(int32_t hour) const { (void)hour; return false; }
  virtual bool NeedsMembers() const { return true; }
  // Whether ending the duty takes it off its castle.
  virtual bool NotifiesCastleOnEnd() const { return true; }
  virtual bool TravelsHomeOnFinish() const { return true; }
  // Points the destination at the current target (travel only).
  virtual void UpdateDestination() {}
  // Whole days of travel left and since the start (travel only).
  virtual int32_t GetDistanceToDestination() const { return 0; }
  virtual int32_t GetDaysSinceStart() const { return 0; }
  // Days still to go, never below 0 (travel only).
  virtual int32_t GetRemaining() const { return 0; }
  // Gives up the duty: the party is released.
  virtual int32_t Abort() { return ReleaseParty(); }
  // Whether the duty must stop now (it is then aborted): 1 aborted.
  // silent keeps the log quiet, cancelled stops it by order, forced stops
  // a duty whose clan still stands.
  virtual int32_t CheckAbort(int32_t silent, int32_t cancelled, int32_t forced) {
    (void)silent, (void)cancelled, (void)forced;
    return 0;
  }

  // ---- Targets ----
  virtual void AddTarget(const ObjectRef& target);
  virtual void PushTargetFront(const ObjectRef& target);
  virtual void PopTarget();
  // The first target; null for none.
  const ObjectRef* GetFirstTarget() const;

  // The corps the duty belongs to: that of its castle while the castle's
  // reference is alive.
  gundan* GetCorps() const;

  // Whether the party goes on after the duty ends.
  virtual bool Continues() const { return true; }
  // Releases the party: a party that does not go on is let go; one that
  // goes on takes a new duty of the pool.
  int32_t ReleaseParty();
  // Ends the duty once (the stored castle refreshed when it is gone, the
  // targets emptied, the castle told) and queues its release; FinishNow
  // also flushes the pool's release queue.
  void Finish();
  void FinishNow();
  // The district work slots (kinds 6 and 20) of the duty's castle given
  // up, and the amount handed back to the duty's corps (its stock, kept
  // within its cap).
  void ReleaseCorpsAmount(int32_t amount);
  // Every target equal to the reference removed.
  void RemoveObject(const ObjectRef& object);

  void AddMember(bushou* officer) { members.push_back(officer); }
  bool HasMember(const bushou* officer) const;
  int32_t CountMembers() const { return static_cast<int32_t>(members.size()); }

  void SetCastle(castle* target) { duty_castle = target; }
  void SetValue(int32_t v) { value = v; }
  void SetCappedValue(int32_t value);

  int32_t subtype = 0;
  vlib::ptr_list<bushou*> members;  // the first member names the duty
  vlib::ref_list targets;           // where a travelling party heads
  castle* duty_castle = nullptr;
  GameDate start_date;
  int32_t ended = 0;                // 1 once the duty has ended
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
  // With no targets the stored castle; else the first target when it is a
  // castle, null for another kind.
  castle* GetCastle() const override;

  void AddTarget(const ObjectRef& target) override;
  void PushTargetFront(const ObjectRef& target) override;
  void PopTarget() override;
  int32_t GetRemaining() const override;
  int32_t GetDaysSinceStart() const override;
  MapCell GetStoredTargetPosition() const { return MapCell{destination[0], destination[1]}; }
  // The first target's position; the destination without targets.
  MapCell GetTargetPosition() const;
  // Travel days from the duty's castle to the target position.
  int32_t GetDaysToTarget() const;
  void SetPosition(const MapCell& cell) {
    position[0] = cell.x;
    position[1] = cell.y;
  }

  int32_t position[2] = {0, 0};
  int32_t destination[2] = {0, 0};
};

// A duty that stays where it is (subtype 5; construction and policy).
class ninmu_timed : public ninmu {
 public:
  int32_t GetSubtype() const override { return 5; }
  bool IsSubtype(int32_t type) const override { return type == 5; }
  bool Serialize(SaveArchive& archive) override;
  bool TravelsHomeOnFinish() const override { return false; }

  bool Continues() const override { return false; }

  int32_t remaining = 0;  // work still to do, 0-999,999 (a day count in streams)
};

// An empty pool slot.
class ninmu_free : public ninmu {
 public:
  int32_t GetSubtype() const override { return -1; }
  bool IsValid() const override { return false; }
  void AddTarget(const ObjectRef&) override {}
  void PushTargetFront(const ObjectRef&) override {}
  void PopTarget() override {}
};

// A party travelling on the map.
class ninmu_travel : public ninmu_positioned {
 public:
  int32_t GetSubtype() const override { return 0; }
  bool IsSubtype(int32_t type) const override { return type == 0 || type == 4; }
  bool Serialize(SaveArchive& archive) override;
  int32_t Step() override;
  bool IsDueAt(int32_t hour) const override { return hour == 22; }
  void UpdateDestination() override;
  int32_t GetDistanceToDestination() const override;
  // A party going home from a finished duty: from the first member's map
  // point to his castle, with the finished duty's members.
  void InitFromFinished(ninmu* finished);
  // A party sent from the position to the castle.
  void Init(const MapCell& from, castle* target);

  int32_t travel_value_a = 0;
  int32_t travel_value_b = 0;
  int32_t travel_value_c = 0;  // not saved
};

// Building or upgrading facility slots of a castle.
class ninmu_construction : public ninmu_timed {
 public:
  int32_t GetSubtype() const override { return 1; }
  bool IsSubtype(int32_t type) const override { return type == 1 || type == 5; }
  bool Serialize(SaveArchive& archive) override;
  int32_t Step() override;
  bool IsDueAt(int32_t hour) const override;
  // The castle at castle_index.
  castle* GetCastle() const override;
  int32_t Abort() override;
  int32_t CheckAbort(int32_t silent, int32_t cancelled, int32_t forced) override;
  // The work the construction takes: the facility's build time for a new
  // build, of the level after the lowest named slot's (at most 5) for an
  // upgrade; 0 for a castle or facility that is gone.
  int32_t GetDuration() const;
  // The player's corps castle at the month's last hour (day 30, hour 23)
  // while the play data announces category 2 and not 14.
  static bool IsPlayerMonthEnd(const castle* target, int32_t hour);

  int32_t castle_index = -1;
  int32_t facility_index = -1;
  int32_t corps_amount = 0;
  int32_t cost = 0;
  uint32_t slot_mask = 0;  // bits 0-9
  int32_t is_upgrade = 0;
};

// Enacting a clan policy.
class ninmu_policy : public ninmu_timed {
 public:
  int32_t GetSubtype() const override { return 2; }
  bool IsSubtype(int32_t type) const override { return type == 2 || type == 5; }
  // Also needs its policy to be a live record.
  bool IsValid() const override;
  bool Serialize(SaveArchive& archive) override;
  int32_t Step() override;
  bool IsDueAt(int32_t hour) const override { return hour == 0; }
  bool NotifiesCastleOnEnd() const override { return false; }
  int32_t Abort() override { return CheckAbort(0, 1, 0); }
  // Reason 0 cancelled, 1 the clan lost its lord or ended, 2 forced or
  // without a first member; logs 195 / 196 for the player's clan unless
  // silent. A live clan with its lord and a first member stays (0).
  int32_t CheckAbort(int32_t silent, int32_t cancelled, int32_t forced) override;
  // The policy's work at the level the clan's policy state names (state 4:
  // the next level, 1: this level, at most 4; otherwise -1); 0 when the
  // policy or the clan is gone.
  int32_t GetDuration() const;
  // That level: min(level + 1, 4) in state 4, min(level, 4) in state 1,
  // else -1.
  int32_t GetDurationLevel() const;

  seisaku* GetPolicy() const { return policy; }
  daimyou* GetClan() const { return clan; }

  seisaku* policy = nullptr;
  daimyou* clan = nullptr;
};

// The duty pool: 5,553 slots, each holding a duty of any class. Live
// duties are kept in serial order and stepped in it once per game hour;
// duties that end are released together after the step.
class ninmu_pool {
 public:
  static constexpr int32_t kCapacity = 5553;
  static constexpr size_t kSlotBytes = 192;
  static constexpr int32_t kStartMarker = 13243424;
  static constexpr int32_t kEndMarker = 13243425;

  ninmu_pool();
  ~ninmu_pool();
  ninmu_pool(const ninmu_pool&) = delete;
  ninmu_pool& operator=(const ninmu_pool&) = delete;

  // The duty at index 0-5552; null for any other index.
  ninmu* GetAt(int32_t index) const;
  // A new duty of subtype 0-2 in the first free slot (index -1) or in the
  // given slot (loading only); null when the pool is full, the index is
  // 5,553 or more or the subtype is not 0-2.
  ninmu* Allocate(int32_t subtype, int32_t index);
  // Appends the duty to the release queue and takes it out of the active
  // list; null is ignored.
  void QueueRelease(ninmu* duty);
  // Frees every queued duty's slot.
  void FlushReleases();
  // The duty's slot freed at once (it leaves every list of the pool).
  void Free(ninmu* duty);
  // Every slot back to free.
  void ReleaseAll();
  // Steps every live duty due at hour h, in serial order, then releases
  // the duties that ended.
  void Step(int32_t hour);
  // Gives the live duties their save ordinals (write) or restarts the
  // serial counter (read).
  void NumberForSave(SaveArchive& archive);
  // The post-load step of every live duty, then of every active one.
  void ForEachPostLoad();
  // The pool's block of a save; 1 on success, 0 on failure. A load that
  // meets a damaged entry (a slot index twice, a bad index or subtype)
  // stops and fails.
  int32_t Serialize(SaveArchive& archive);

  // Live duties in serial order.
  const std::vector<ninmu*>& Live() const { return live_; }
  vlib::ptr_list<ninmu*>& Active() { return active_; }
  vlib::ptr_list<ninmu*>& ReleaseQueue() { return release_queue_; }
  ninmu* Current() const { return current_; }

 private:
  void MakeFree(int32_t index);
  void InsertLive(ninmu* duty);
  void EraseLive(uint32_t serial);

  std::vector<ninmu*> live_;  // sorted by serial, unique
  vlib::ptr_list<ninmu*> active_;
  vlib::ptr_list<ninmu*> release_queue_;
  ninmu* current_ = nullptr;
  struct alignas(8) Slot {
    unsigned char bytes[kSlotBytes];
  };
  Slot slots_[kCapacity];
};

// The serial counter of the duties: the last serial handed out.
uint32_t& NinmuSerialCounter();
// The database's pool; null without a database.
ninmu_pool* GetNinmuPool();
// A new duty of the subtype from the database's pool.
ninmu* AllocateNinmu(int32_t subtype);
// The duty-list form of a save: int32 count, then each duty's uint16 pool
// index (0xFFFF for none). A load fails on a count above the pool's
// capacity or on an index that names no pool slot.
bool SerializeNinmuList(SaveArchive& archive, vlib::ptr_list<ninmu*>& list);

static_assert(sizeof(ninmu_travel) <= ninmu_pool::kSlotBytes);
static_assert(sizeof(ninmu_construction) <= ninmu_pool::kSlotBytes);
static_assert(sizeof(ninmu_policy) <= ninmu_pool::kSlotBytes);
