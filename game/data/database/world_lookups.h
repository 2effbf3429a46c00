#pragma once
// The small lookups and readers the whole game calls most often: record
// lookups with the validity test, a clan's policy states, levels and
// effects, the title records, officer flag fields and the small value
// tests. None allocates, locks or fails loudly: out-of-range input gives
// the neutral answer named per operation.

#include <climits>
#include <cstdint>

#include "game/base/shared_linked_list.h"

class RecordKind8;
class bushou;
class castle;
class daimyou;
class kahou;
class title;
class kind32;
class kuni;
class ninmu;
class province;
class seisaku;
class senpou;
class unit;
struct GameDate;
struct LordsOrderSlot;

// ---- Lookups ----
// The record when the index is inside the table and the record is valid.
bushou* GetValidBushou(int32_t index);
castle* GetValidCastle(int32_t index);
kuni* GetValidKuni(int32_t index);
// The record for an index inside the table (kind 8: 0-29, battle records
// 0-240, event records 0-999), valid or not.
RecordKind8* GetKind8Record(int32_t index);
senpou* GetBattleRecord(int32_t index);
kind32* GetEventRecord(int32_t index);
// The first event record whose 16-bit id equals the id.
kind32* FindEventRecordById(int32_t id);

// a x b / 120 in 32-bit arithmetic, truncated toward zero.
int32_t ScaleBy120(int32_t a, int32_t b);
// The castle of the clan's valid lord.
castle* GetLordCastle(const daimyou* clan);

// ---- Validity tests ----
bool IsValidCastle(const castle* c);
// Active bit set and serial non-zero.
bool IsValidUnit(const unit* u);
// The slot's order type (unsigned) is 49 or less.
bool IsLordsOrderSet(const LordsOrderSlot* slot);
// Its date is not valid and its type is 255.
bool IsLordsOrderSlotEmpty(const LordsOrderSlot& slot);
// (Its date is valid or its type is set) and its progress is 0 or more.
bool IsLordsOrderSlotActive(const LordsOrderSlot& slot);
// The slot's order-type record is valid and runs without an officer.
bool LordsOrderTypeHasFlag(const LordsOrderSlot& slot);

// ---- Officer fields ----
// Officers 2980-4862 stand for district index - 2980; null for others.
province* GetHeadProvince(const bushou* officer);
// Bits 11-13 and 24-25 of the flag word.
int32_t GetKakuduke(const bushou* officer);
int32_t GetFlagPair(const bushou* officer);
// Bit n + 1 of the second flag word for n 0-7; 0 otherwise.
int32_t GetMark8(const bushou* officer, int32_t n);
// The officer's main treasure among the valid ones he holds: the highest
// value; on equal values the type he is marked for (his mark of that type
// set: its type, else 8) lowest first; then the lower table index. A
// negative value is never chosen; null for an invalid officer or none.
kahou* PickMainKind10Record(const bushou* officer);
inline kahou* PickMainKind10RecordOf(const bushou* officer) { return PickMainKind10Record(officer); }
// Trait slot 0-2 (unsigned test); null otherwise.
const void* GetTraitSlot(const bushou* officer, int32_t slot);
// The year he entered service, and the years of service counting the
// current one (at least 1).
int32_t GetServiceYear(const bushou* officer);
int32_t GetServiceYears(const bushou* officer);
bool IsSpouse(const bushou* officer, const bushou* other);

// ---- Dates ----
// Day count of the first day of the date's month.
int32_t MonthStartDays(const GameDate& date);

// ---- Clan policies ----
// The level / state byte (sign-extended) of a valid policy record, 0 for
// a null or invalid one or an index outside 0-49.
int32_t GetPolicyLevel(const daimyou* clan, const seisaku* policy);
int32_t GetPolicyLevelByIndex(const daimyou* clan, int32_t index);
int32_t GetPolicyState(const daimyou* clan, const seisaku* policy);
int32_t GetPolicyStateByIndex(const daimyou* clan, int32_t index);
// The accumulated effect 0-133 of a valid clan; with a filter list, the
// effect summed over the listed policies the clan has taken.
int32_t GetPolicyEffect(const daimyou* clan, int32_t effect, const vlib::ptr_list<seisaku*>* filter);

// ---- Titles (kind 19) ----
constexpr int32_t kNoTitleRank = 18;
// The title's position 0-499 in the title table; -1 for none.
int32_t GetTitleIndex(const title* record);
// The rank of a valid title; 18 otherwise.
int32_t GetTitleRank(const title* record);
// The first valid title of the rank (0-17).
title* GetTitleOfRank(int32_t rank);
// The first valid title the valid officer holds.
title* GetTitleHeldBy(const bushou* officer);
// The index of his n-th title (1-based) by rank, then index; -1 when he
// holds fewer.
int32_t GetNthTitleIndex(const bushou* officer, int32_t n);
int32_t GetLordNthTitleIndex(const daimyou* clan, int32_t n);
// The clan of a valid title's valid holder.
daimyou* GetTitleOwnerClan(int32_t index);
// The rank of the clan lord's first title; 18 for none.
int32_t GetClanTitleRank(const daimyou* clan);
// Script parameter 627 with argument r - 1, where r is the clan's title
// rank (1-18) and a valid title of rank r - 1 exists; else 0.
int32_t EvalNextTitleValue(const daimyou* clan);
// Clears out and appends every valid title of rank 1 up to (not
// including) the clan's rank whose holder is missing or invalid.
void CollectVacantTitlesAbove(const daimyou* clan, vlib::ptr_list<title*>& out);
// Script parameter 676 + rank for a valid title of rank 0-7; else 0.
int32_t GetRequiredMoney(const title* record);

// ---- Kind-20 records ----
class kind20;
// Of the valid kind-20 records held by the (valid) object, the one with the
// largest ordering value (16 bits, unsigned), the lowest index on ties;
// null when there is none.
kind20* GetTopKind20RecordFor(const CWorldObject* object);

// ---- Small value tests ----
inline bool IsInRange1To5(int32_t v) { return static_cast<uint32_t>(v) - 1u <= 4u; }
inline bool IsInRange2To5(int32_t v) { return static_cast<uint32_t>(v) - 2u <= 3u; }
inline bool IsOneOrThree(int32_t v) { return v == 1 || v == 3; }
inline bool IsTwo(int32_t v) { return v == 2; }
// Kind 2, 3, 4, 9, 11 or 12.
bool IsSettlementKindInSet(int32_t kind);
// The timed duty's work counter is 0.
bool IsWorkDone(const ninmu* duty);

// ---- Small services of the world rules ----
class gundan;
// Log entry of a new power between clans a and b: kind 71 when a's lord
// is the player's officer, 72 when b's is, else 73 (placed at a's home
// castle when that castle is valid); both lords are the arguments.
void LogNewPower(const daimyou* a, const daimyou* b);
// The corps' castles without a valid lord whose district index is above
// 1,882 (a castle in a district always has its head officer).
int32_t CountCastlesWithoutLord(const gundan* corps);
// Empties the list, then lets the officer collect his fiefs in mode 1
// with the castle.
void CollectProvincesInto(vlib::ptr_list<province*>& list, const bushou* officer, castle* area);
// The battle colour of team colour index i (capped at 11) as red, green,
// blue, alpha from the low byte up.
uint32_t GetBattleColor(int32_t teamColorIndex);

// Five process-wide scratch lists, made on first use (safe from any
// thread) and empty then; callers borrow them and leave them empty.
vlib::ptr_list<const void*>* GetSharedWorkLists();
// Sets *flag to 1, then the soldiers of a valid castle, else 0.
int32_t GetCastleSoldiers(const castle* c, int32_t* flag);

// Historical attribute slot 0-12 of a historical officer (index 0-2399),
// his side in a split of his clan: from the first word of his kind-40
// record, (word >> 2 x slot) & 3; 0 for any other officer or slot.
int32_t GetHistoricalAttribute(const bushou* officer, int32_t slot);
// The map point of the officer's location; (-1, -1) without one.
void GetLocationPoint(const bushou* officer, int32_t out[2]);

// ---- A clan's planning targets (bounded: null outside) ----
class region;
daimyou* GetPriorityForce(const daimyou* clan, int32_t i);        // 0-2
region* GetPriorityRegion(const daimyou* clan, int32_t i);        // 0-2
kuni* GetPriorityState(const daimyou* clan, int32_t i);           // 0-14
castle* GetPriorityCastle(const daimyou* clan, int32_t i);        // 0-2
castle* GetPriorityExclusion(const daimyou* clan, int32_t i);     // 0-2
daimyou* GetUnfriendlyForce(const daimyou* clan, int32_t i);      // 0-4
// The clan's counter of settlement kind 2, 3, 4, 9, 11 or 12; 0 for any
// other kind.
int32_t GetKindCounter(const daimyou* clan, int32_t kind);
// The work still to do of a construction or policy duty; 0 for others.
int32_t GetRemainingWork(const ninmu* duty);
// Writes out every queued line of the buffered text log.
void FlushLog();

// The ages of an officer's oldest child and oldest grandchild among his
// clan's officers, each worked out on first use and kept. Without a valid
// officer and clan, or without such a relative, the answer is INT32_MAX.
class OffspringAgeCache {
 public:
  explicit OffspringAgeCache(const bushou* officer) : officer_(officer) {}
  int32_t GetOldestChildAge();
  // The oldest officer of the clan whose father is as old as the oldest
  // child.
  int32_t GetOldestGrandchildAge();

 private:
  static constexpr int32_t kNotYet = INT32_MIN;
  const bushou* officer_;
  int32_t child_age_ = kNotYet;
  int32_t grandchild_age_ = kNotYet;
};
// The highest current valor / intelligence among the castle's staff; 0
// for none.
int32_t GetMaxOfficerValor(const castle* c);
int32_t GetMaxOfficerIntelligence(const castle* c);
