#pragma once
// The one-line tests of the strategy layer: the play data's bit sets and
// flags, the flag words of units, traits and tendencies, and the small
// membership tests. Each answers false for a bit outside its set.

#include <cstdint>

#include "game/base/shared_linked_list.h"
#include "game/base/object_ref.h"

class bushou;
class castle;
class kind21;
class play_data;
class tendency;
class unit;

// The districts on a unit's way (the unit's saved reference list).
using UnitWayList = vlib::saved_list<const void*, &vlib::MainListPool>;

// ---- Play-data bit sets ----

// Tutorial pop-up `id` has been shown (81 bits).
bool IsTutorialShown(const play_data& p, int32_t id);
// Proposal category n has been announced (bits 0-31).
bool TestCategoryBit(const play_data& p, int32_t n);
bool TestSet88(const play_data& p, int32_t n);
bool TestSet100(const play_data& p, int32_t n);
// An event has founded a new clan in this game.
bool IsFoundedFlagSet(const play_data& p);
// User name i (0-199) is not empty.
bool HasUserName(const play_data& p, int32_t i);
// The play data's stored value A (the game's random base), as the phase
// code reads it.
int32_t GetValueA(const play_data& p);

// ---- Units ----

// Bits 0, 2, 3, 4, 6 and 12 of the unit flag word (bit 2: the unit takes
// no orders).
bool FlagBit0(const unit* u);
bool FlagBit2(const unit* u);
bool FlagBit3(const unit* u);
bool FlagBit4(const unit* u);
bool FlagBit6(const unit* u);
bool FlagBit12(const unit* u);
// In use: bit 0 of the second flag word and a non-zero serial.
bool IsActive(const unit* u);
// Bit 6 of the second flag word; false without a unit.
bool ArmyFlagBit6(const unit* u);
// The owner corps reference resolves and a leader override is set.
bool IsSupportArmy(const unit* u);
// One of the order slots from the bottom up to the current one (inclusive)
// has the type.
bool HasOrderUpToCursor(const unit* u, int32_t type);
// One of the order slots from the bottom up to the current one has the
// type and a target equal to the reference (same kind, and equal by the
// kind's own comparison).
bool HasOrder(const unit* u, int32_t type, const ObjectRef& target);
// The type byte of the unit's current order (255 without a unit).
int32_t GetCurrentOrderType(const unit* u);
// Stores the goal reference (the unit's target setter, which also clears
// its goal-related flag bits) and answers the reference's kind.
int32_t SetGoalRef(unit* u, const ObjectRef& ref);
// The unit's way list := a copy of the given districts, in order.
void SetWayList(unit* u, const UnitWayList& list);
// x is an element of the way list.
bool WayListContains(const UnitWayList& list, const void* x);
// Some live unit of the world's unit list has the purpose and a target
// equal to the reference.
bool AnyUnitHasPurposeTarget(int32_t purpose, const ObjectRef& target);
// The officer marches with the unit / is listed at the castle.
bool HasOfficer(const unit* u, const bushou* officer);
bool HasOfficer(const castle* c, const bushou* officer);

// ---- Traits, tendencies and small records ----

// Trait kind t (0-7): bit t + 2 of the trait's first flag word.
bool TestTraitKindFlag(uint32_t flagWord, int32_t t);
// Trait scope t (0-19): bit t of the trait's second flag word.
bool TestTraitScopeFlag(uint32_t flagWord, int32_t t);
// Facility types 0, 1, 5, 8, 14, 17, 18, 19, 37 and 38 are bits 0-9 of
// the tendency's facility bit set; other types are never favoured.
bool FavoursFacility(const tendency* record, int32_t facilityType);
// Bit t (0-3) of a 16-bit flag word.
bool TestFlags4(uint16_t flagWord, int32_t t);
// a equals either of the record's two kind bytes.
bool HasKindByte(int32_t a, uint8_t kindByte0, uint8_t kindByte1);
bool IsKind1Or6(int32_t k);
// p is one of the three objects.
bool HasObjectInTriple(const void* const (&objects)[3], const void* p);

// ---- System data ----

// Bits 1, 2 and 3 of the system data's five rule switches.
bool TestOption1();
bool TestOption2();
bool TestOption3();

// ---- Proposals and rendezvous ----

// The proposal's second object (its corps) is empty.
bool HasNoSecondObject(const kind21* proposal);
// The unit's rendezvous is set: its target district (the district of the
// unit's group record) is valid and the group has members.
bool IsRendezvousSet(const unit* u);

// ---- Field battle ----

// The field battle exists and its state is 6 or 12-15.
bool IsBattleInStates6To15();

// ---- References ----

bool IsKind12(const ObjectRef& ref);
// Kind 12 and the proposal's type is 200-299.
bool IsProposal200s(const ObjectRef& ref);
