#pragma once
// The small write operations of the strategy layer. Each stores one value
// into one record; a value outside its bound is clamped, replaced or
// ignored as the operation says, and nothing is reported.

#include <cstdint>

#include "game/base/object_ref.h"
#include "game/rules/record_indexes.h"

class CWorldObject;
class castle;
class kind21;
class play_data;
class unit;
struct GameDate;

// ---- The play-data record ----

// Bits 0, 2, 3, 4, 6, 11 and 12 of the play-data flag word.
void SetFlagBit0(play_data& p, int32_t flag);
void SetFlagBit2(play_data& p, int32_t flag);
void SetFlagBit3(play_data& p, int32_t flag);
void SetFlagBit4(play_data& p, int32_t flag);
void SetFlagBit6(play_data& p, int32_t flag);
void SetFlagBit11(play_data& p, int32_t flag);
void SetFlagBit12(play_data& p, int32_t flag);
// Bit 0-31 of the announced-category word; other bits ignored.
void SetCategoryBit(play_data& p, int32_t bit, int32_t flag);
// Bits 0-80 / 0-99 / 0-87 of a 128-bit set; other bits ignored.
void SetBitOf81(uint32_t (&set)[4], int32_t bit, int32_t flag);
void SetBitOf100(uint32_t (&set)[4], int32_t bit, int32_t flag);
void SetBitOf88(uint32_t (&set)[4], int32_t bit, int32_t flag);
// Progress byte id - 300 for ids 300-399 and values 0-15; else ignored.
void SetPlayProgressByte(play_data& p, int32_t id, int32_t value);
// The choice number: 48 or more stores 0, smaller values as given.
void SetChoiceNumber(play_data& p, int32_t value);
// A percentage 0-100; anything else ignored.
void SetPercentValue(play_data& p, int32_t value);
void SetSecondDate(play_data& p, const GameDate& date);
// The play data's two castle links: its castle (the one beside the player's
// clan) and castle B.
void SetCastleA(play_data& p, castle* c);
void SetCastleB(play_data& p, castle* c);
// Over the status ranks in table order whose flag bit 0 (the second form:
// bit 1) is set and whose threshold is above 0: the lowest threshold,
// starting from 50,000, is kept; the first such rank is kept when none is
// kept yet.
void CacheLowestRankThreshold(play_data& p);
void CacheLowestRankThreshold2(play_data& p);
// The largest unsigned 16-bit value of the kind-20 records; the kept value
// is never lowered.
void CacheMaxKind20Value(play_data& p);
// field := the day count of date minus that of the play data's reference
// date.
void SetDaysSinceReferenceDate(const play_data& p, int32_t& field, const GameDate& date);

// ---- Army units ----

// Troops (and the troop maximum) := n clamped to 0-500,000.
void SetTroops(unit* u, int32_t n);
void SetTroopsAndMax(unit* u, int32_t n);
// A food store := n when 0-50,000; else unchanged.
void SetLordFood(unit* u, int32_t n);
void SetOwnFood(unit* u, int32_t n);
// A rate := n, any n above 100 (taken unsigned) storing 100.
void SetHorseRate(unit* u, int32_t n);
void SetMusketRate(unit* u, int32_t n);
// 0-4; else unchanged.
void SetStateNumber(unit* u, int32_t n);
// -1 to 8; else unchanged.
void SetSlotNumber(unit* u, int32_t n);
// Bits 5 and 12 of the flag word; bits 0 and 4 of the second flag word.
void SetFlag5(unit* u, int32_t flag);
void SetFlag12(unit* u, int32_t flag);
void SetStateBit0(unit* u, int32_t flag);
void SetStateBit4(unit* u, int32_t flag);
// Stores the engine clock in milliseconds in the unit and answers it.
uint32_t StampTime(unit* u);
void SetDate(unit* u, const GameDate& date);
void SetHeldRef(unit* u, const ObjectRef& ref);
// The location := the castle (empty for none); then, only while the
// unit's corps link is live, the corps link := the castle's live corps, or
// no corps.
void SetLocationCastle(unit* u, castle* c);

// ---- Castles ----

void SetFlag2(castle* c, int32_t flag);

// ---- Proposal records and their entries ----

// The proposal's date := the play data's current date.
void SetProposalDate(kind21* proposal);
// The proposal's date := the given date.
void SetRecordDate(kind21* proposal, const GameDate& date);
// Value i (0-4) of row 0 of a record's or an entry's value rows; other
// rows or positions ignored.
void SetProposalValue(int32_t (&firstRow)[5], int32_t row, int32_t i, int32_t value);
// The first cost for position 0; other positions ignored.
void SetEntryFirstCost(int16_t& firstCost, int32_t position, int32_t value);
// The proposal's type number, unless the flag is set.
void SetTypeNumberUnlessFlag(kind21* proposal, int32_t flag, int32_t value);
// 16-bit fields of records and entries: a count 0-5, an amount 0-1,000, a
// level 0-4; anything else ignored.
void SetCountA(int16_t& field, int32_t n);
void SetAmount(int16_t& field, int32_t n);
void SetEntryLevel(int16_t& field, int32_t n);
// Value i (0-2) := m for m 0-11, else -1; other i ignored.
void SetSubjectShort(int16_t (&values)[3], int32_t i, int32_t m);

// ---- Other records ----

// The save ordinal of a weak-reference target (a unit, duty, corps or
// engagement record) := n.
template <class WeakTarget>
void SetSaveOrdinal(WeakTarget& record, uint32_t n) {
  record.save_serial = n;
}

// Link slot 0-3 / 0-2; other slots ignored.
void SetLinkSlot(CWorldObject* (&links)[4], int32_t slot, CWorldObject* object);
void SetThreeLinkSlot(CWorldObject* (&links)[3], int32_t slot, CWorldObject* object);
// The first link that does not hold a valid object := object; nothing when
// all four are valid.
void AddToFreeLinkSlot(CWorldObject* (&links)[4], CWorldObject* object);
// Bit 0-4 of a flag word / bit 0-63 of a mask; other bits ignored.
void SetFlagBitOf5(uint32_t& flags, int32_t bit, int32_t flag);
void SetMaskBit(uint64_t& mask, int32_t bit, int32_t flag);
// Bits 1 and 2 of a 16-bit flag word; bit 0 := 1 when flag is 0.
void SetFlag16Bit1(uint16_t& flags, int32_t flag);
void SetFlag16Bit2(uint16_t& flags, int32_t flag);
void SetInverseBit0(uint16_t& flags, int32_t flag);
// One of twenty small values: slot 0-19, value 0-2; else ignored.
void SetSlotValue(uint8_t (&values)[20], int32_t slot, int32_t value);
// n when 0-49,999; else unchanged.
void SetCappedNumber(int32_t& field, int32_t n);
// The given list := the elements of the list the record keeps, in order.
template <class List>
void CopyListInto(const List& kept, List& list) {
  CopyHeldList(kept, list);
}
