#pragma once
// Record indexes, bounded reads of the small arrays inside records, and the
// display texts chosen by a record's index or by a small number it holds.
// Out-of-range positions give a fixed answer (-1, 0, none or the empty
// text); a text is never null. Formatted texts live in a scratch buffer of
// the shared text ring: callers copy a text they keep.

#include <cstdint>

#include "game/data/database/record_index.h"
#include "game/base/object_ref.h"

class CWorldObject;
class battlefield;
class daimyou;
class kind21;
class kind24;
class kind28;
class kind29;
class kind31;
class kind32;
class kind43;
class kind46;
class lords_order;
class play_data;
class seisaku;
class settlement;
class tokusei;
class unit;
struct GameDate;

// The message id of an officer remark's own text: its index + 160001.
int32_t GetRemarkTextId(const kind43* remark);
// District index x 20 + slot; -1 for a district of 1,883 or more or a slot
// of 20 or more.
int32_t GetProvinceSlotId(const ObjectRef::Slot& value);

// ---- Name texts ----

// Messages 18546 / 19046 / 19546 + the index of a valid proposal type
// record (index at most 499).
const char16_t* GetProposalTypeNameText(const kind29* record);
const char16_t* GetProposalTypeText2(const kind29* record);
const char16_t* GetProposalTypeText3(const kind29* record);
// The action name of a proposal: its type record (none while flag is set)
// names it, the proposal screens' special name first.
const char16_t* GetProposalActionName(const kind21* proposal, int32_t flag);
const char16_t* GetProposalActionText2(const kind21* proposal, int32_t flag);
// Message 21050 + the record's index (the kind-31 name column).
const char16_t* GetRecordKind31NameText(const kind31* record);
// Message 21204 + the policy's index (the policy lists' comment column).
const char16_t* GetCommentText(const seisaku* policy);
// The trait comment of trait number n: traits 180-254 the edited comment
// of the play data, the others message 24124 + n; empty above 254.
const char16_t* GetCommentText(const tokusei* trait);
const char16_t* GetTraitCommentText(int32_t number);
// Message 23184 + the settlement's type (0-19) as a format with its two
// values (the second read only while the first is not -1).
const char16_t* GetSettlementText(const settlement* record);
// Message 23224 + byte label i (0 or 1) when below 50.
const char16_t* GetPairText(const uint8_t (&labels)[2], int32_t i);
// Messages 23524 / 23424 + the effect type of slot 0-2 when below 50.
const char16_t* GetEffectSlotNameText(const int16_t (&types)[3], int32_t slot);
const char16_t* GetEffectSlotNameTextB(const int16_t (&types)[3], int32_t slot);
// Message 23474 + the effect type of the slot as a format with the slot's
// first value; empty when that value is 0.
const char16_t* GetEffectSlotValueText(const int16_t (&types)[3], const int16_t (&values)[3][5], int32_t slot);
// Messages 20742 / 20842 + n for n 0-99; the index n, or -1 outside.
const char16_t* GetHundredTypeText(int32_t n);
const char16_t* GetHundredTypeText2(int32_t n);
int32_t GetHundredTypeIndex(int32_t n);
// Message 23574 + the state number when it is 0-9.
const char16_t* GetTenStateText(int32_t stateNumber);
// Message 24749 + byte label i (0 or 1) when below 10; else text 25397.
const char16_t* GetPairLabelText(const uint8_t (&labels)[2], int32_t i);
// Writes the order's label into out (capacity in characters): labels 25288,
// 25275, 25274 for modes 0, 1, 2 followed by the order's number; any other
// mode, or without the number, label 25397 alone. Answers out.
char16_t* GetLordsOrderLabelText(const lords_order* order, char16_t* out, int32_t capacity, int32_t withNumber);
// n 0-6: message -1 (empty), 28659, 28298, 28660, 27851, 27814, 27814;
// any other n 27814.
const char16_t* GetSevenLabelText(int32_t n);
// Label byte 0-17: messages 26570-26587.
const char16_t* GetEighteenLabelText(int32_t label);
// n 0-3: messages 27147, 27146, 27145, 27144.
const char16_t* GetFourLabelText(int32_t n);

// ---- Bounded reads ----

// Reference slot a (0-2) of a record with three slots; slot 0 outside.
template <class T>
T* GetRefSlot(T (&slots)[3], int32_t a) {
  return static_cast<uint32_t>(a) < 3 ? &slots[a] : &slots[0];
}
// The first node of the list in list slot a (0-2) of a record with three
// list slots (a proposal's lists); none outside, or for an empty list.
template <class List>
auto GetRefSlotListHead(const List (&slots)[3], int32_t a) -> decltype(slots[0].begin()) {
  return static_cast<uint32_t>(a) < 3 ? slots[a].begin() : nullptr;
}
// Entry i (0-1) of a record's two-entry array; none outside.
template <class Entry>
Entry* GetTwoEntries(Entry (&entries)[2], int32_t i) {
  return static_cast<uint32_t>(i) < 2 ? &entries[i] : nullptr;
}
// The out list := a copy of the list the record holds, in order; answers
// the out list.
template <class List>
List& CopyHeldList(const List& held, List& out) {
  out = held;
  return out;
}
int32_t GetPairValue(const uint8_t (&bytes)[2], int32_t i);            // -1 outside
int32_t GetPairCount(const int16_t (&values)[2], int32_t i);           // -1 outside
int32_t GetEffectSlotType(const int16_t (&types)[3], int32_t slot);    // -1 outside
int32_t GetEffectSlotValue(const int16_t (&values)[3][5], int32_t slot, int32_t level);  // 0 outside
int32_t GetSubjectShort(const int16_t (&values)[3], int32_t i);        // -1 outside
int32_t GetFiveInts(const int32_t (&values)[5], int32_t i);            // -1 outside
int32_t GetFiveBytes(const uint8_t (&bytes)[5], int32_t i);            // -1 outside
int32_t GetTwoBytes(const int8_t (&bytes)[2], int32_t i);              // -1 outside
int32_t GetScreenByteA(const int8_t (&bytes)[3], int32_t i);           // -1 outside
int32_t GetScreenByteC(const int8_t (&bytes)[2], int32_t i);           // -1 outside
int32_t GetScreenInt(const int32_t (&values)[2], int32_t i);           // -1 outside

// A record's three (type, 16-bit value) pairs.
struct TypedValue {
  int8_t type;
  int16_t value;
};
int32_t GetTypedValueType(const TypedValue (&values)[3], int32_t i);   // -1 outside
int32_t GetTypedValue(const TypedValue (&values)[3], int32_t i);       // 0 outside
// The 16-bit sum (wrapping) of the values of the given type 0-7; *found
// := 1 when any matched, else 0. A type above 7 gives 0.
int32_t SumTypedValues(const TypedValue (&values)[3], int32_t type, int32_t* found);

CWorldObject* GetFourLinks(CWorldObject* const (&links)[4], int32_t i);   // none outside
CWorldObject* GetThreeLinks(CWorldObject* const (&links)[3], int32_t i);  // none outside
// How many of the three links are present and valid.
int32_t CountValidThreeLinks(CWorldObject* const (&links)[3]);

// The proposal's type number; -1 while flag is set.
int32_t GetTypeNumber(const kind21* proposal, int32_t flag);
// The first cost for position 0; -1 for any other position.
int32_t GetFirstCost(int16_t firstCost, int32_t position);
// Cell (row 0-13, month 0-2) of the monthly ledger; 0 outside.
int32_t GetStatCounter(const play_data& p, int32_t row, int32_t column);
// Progress byte id - 300 for ids 300-399; 0 outside.
int32_t GetPlayProgressByte(const play_data& p, int32_t id);
// The remembered choice number (0-47).
int32_t GetChoiceNumber(const play_data& p);
// Months 1-3 give 0, 4-6 1, 7-9 2, 10-12 3; a month outside 1-12 gives 0.
int32_t GetSeason(const GameDate& date);
// The unit's two food stores.
int32_t GetLordFood(const unit* u);
int32_t GetOwnFood(const unit* u);
// Bits 3-4 of a 16-bit flag word, as 0-3.
int32_t GetTwoBitState(uint16_t flagWord);
// The first of the ten thresholds that is at least value: its number
// 0-9; -1 when none is.
int32_t FindThresholdIndex(const play_data& p, int32_t value);
// The current valor (ability 1) / intelligence (ability 2) of the unit's
// leading officer (the first of its officer list); 0 without a unit or a
// valid leading officer.
int32_t GetUnitLeaderValor(const unit* u);
int32_t GetUnitLeaderIntelligence(const unit* u);
// Script parameter 34 of a and the clan's accumulated policy effect 99.
int32_t EvalPolicyParam34(int32_t a, const daimyou* clan);
