#pragma once
// A field-battle unit and a battlefield point as the script-parameter
// built-ins read them. The field battle lies above the AI: it implements
// these views and hands down, once at start-up, the resolver that finds
// the view of the object a kind-7 or kind-8 reference holds. Until then no
// reference names one.

#include <cstdint>

class bushou;

class BattleUnitView {
 public:
  virtual ~BattleUnitView() = default;
  // 0 or 1.
  virtual int32_t GetSide() const = 0;
  // Bits 2, 26 and 31: out of action.
  virtual uint32_t GetStateFlags() const = 0;
  virtual uint32_t GetOfficerCount() const = 0;
  // The commanding officer (officer query 49 with 1); null without one.
  virtual bushou* GetCommander() const = 0;
  // Engagement link 0 (B2) or 1 (B10) is set.
  virtual bool HasEngagementLink(int32_t link) const = 0;
  // Context query n with its argument; the queries that read the arguments
  // of a script-parameter evaluation get its slot number.
  virtual int32_t Query(int32_t n, int32_t argument) const = 0;
  // The side of the unit's owner for the evaluation of slot number.
  virtual int32_t GetOwnerSide(int32_t slotNumber) const = 0;
  // Value B<label> as stored.
  virtual uint32_t GetValue(int32_t label) const = 0;
  // History value by age (0 newest, 7 oldest) and the threshold of the
  // strength test.
  virtual int32_t GetHistoryValue(int32_t age) const = 0;
  virtual int32_t GetThreshold() const = 0;
  // The first value of the battle table row that query 43 selects for the
  // slot number, and the sum of that value over the chain of battle
  // entries it selects.
  virtual int32_t GetTableRowValue(int32_t slotNumber) const = 0;
  virtual int32_t SumTableChain(int32_t slotNumber) const = 0;
};

class BattlePointView {
 public:
  virtual ~BattlePointView() = default;
  // Value G<label> as stored.
  virtual uint32_t GetValue(int32_t label) const = 0;
  // Bit 4: the occupant decides the owner.
  virtual uint32_t GetFlags() const = 0;
  // The owner count of the root of the point's group (its own count when
  // it has no group parent).
  virtual int32_t GetGroupOwnerCount() const = 0;
};

class BattleViewResolver {
 public:
  virtual ~BattleViewResolver() = default;
  // The battle unit a kind-7 reference holds / the point a kind-8 one
  // holds; null when there is none.
  virtual const BattleUnitView* Unit(void* /*object*/) { return nullptr; }
  virtual const BattlePointView* Point(void* /*object*/) { return nullptr; }
};

BattleViewResolver& BattleViews();
void SetBattleViewResolver(BattleViewResolver* resolver);
