#pragma once
// A field-battle unit and a battlefield point as the rest of the game reads
// them (the script-parameter built-ins and the battle AI). Until the battle
// layer exists no reference names one: FromObject answers null.

#include <cstdint>

#include "game/ai/script_param/battle_views.h"

class bushou;

class BattleUnit : public BattleUnitView {
 public:
  // The battle unit a kind-7 reference holds; null while the battle layer
  // does not exist.
  static BattleUnit* FromObject(void* object);

  // 0 or 1.
  int32_t GetSide() const override;
  // Bits 2, 26 and 31: out of action.
  uint32_t GetStateFlags() const override;
  bool IsAlive() const;
  uint32_t GetOfficerCount() const override;
  // The first of its officers; null without officers.
  bushou* GetFirstOfficer() const;
  // The commanding officer (officer query 49 with 1); null without one.
  bushou* GetCommander() const override;
  // Engagement link 0 (B2) or 1 (B10) is set.
  bool HasEngagementLink(int32_t link) const override;
  // Context query n with its argument; the queries that read the arguments
  // of a script-parameter evaluation get its slot number.
  int32_t Query(int32_t n, int32_t argument) const override;
  // The side of the unit's owner for the evaluation of slot number.
  int32_t GetOwnerSide(int32_t slotNumber) const override;
  // Value B<label> as stored.
  uint32_t GetValue(int32_t label) const override;
  // History value by age (0 newest, 7 oldest) and the threshold of the
  // strength test.
  int32_t GetHistoryValue(int32_t age) const override;
  int32_t GetThreshold() const override;
  // The first value of the battle table row that query 43 selects for the
  // slot number, and the sum of that value over the chain of battle
  // entries it selects.
  int32_t GetTableRowValue(int32_t slotNumber) const override;
  int32_t SumTableChain(int32_t slotNumber) const override;
  // The unit's state (the message scripts' function 140 asks it).
  int32_t GetState() const;
};

class BattlePoint : public BattlePointView {
 public:
  // The battlefield point a kind-8 reference holds; null while the battle
  // layer does not exist.
  static BattlePoint* FromObject(void* object);

  // Value G<label> as stored.
  uint32_t GetValue(int32_t label) const override;
  // Bit 4: the occupant decides the owner.
  uint32_t GetFlags() const override;
  // The owner count of the root of the point's group (its own count when
  // it has no group parent).
  static int32_t GetGroupOwnerCount(const BattlePoint* point);
  int32_t GetGroupOwnerCount() const override { return GetGroupOwnerCount(this); }
};
