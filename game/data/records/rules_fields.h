#pragma once
// Where the strategy rules keep their values in the world records. The
// record layouts leave the meaning of many stored fields to the rules that
// use them; these accessors name each such field once, so that every rule
// (and the save code through the record) reads the same place.

#include <cstdint>
#include <cstring>

#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"

class castle;
class gundan;

// ---- The play-data record ----

constexpr int32_t kLedgerRows = 14;
constexpr int32_t kLedgerMonths = 3;
using LedgerTable = int32_t[kLedgerRows][kLedgerMonths];

// The player's monthly ledger: row = category, column 0 this month, 1 the
// month before, 2 the month before that.
inline LedgerTable& MonthlyLedger(play_data& p) { return p.name_block; }
inline const LedgerTable& MonthlyLedger(const play_data& p) { return p.name_block; }

// The clock's hour of the day (0-23), kept beside the hour byte of the date.
inline uint8_t& ClockHour(play_data& p) { return p.hour_counter; }
inline int32_t& ClockMonthCount(play_data& p) { return p.months_elapsed; }
// Non-zero while the player paused the clock / while another part of the
// game holds it.
inline int32_t& ClockPauseFlag(play_data& p) { return p.values_c[0]; }
inline int32_t& ClockHoldFlag(play_data& p) { return p.values_c[1]; }
inline int32_t ClockPauseFlag(const play_data& p) { return p.values_c[0]; }
inline int32_t ClockHoldFlag(const play_data& p) { return p.values_c[1]; }

// The 100 progress bytes addressed by ids 300-399.
inline auto& ProgressBytes(play_data& p) { return p.byte_block; }
inline const auto& ProgressBytes(const play_data& p) { return p.byte_block; }
// The remembered choice number (0-47).
inline int32_t& ChoiceNumber(play_data& p) { return p.value49; }
inline int32_t ChoiceNumber(const play_data& p) { return p.value49; }
inline uint8_t& PercentValue(play_data& p) { return p.byte_c; }
// Bit n set: condition n has been reached.
inline int32_t& ConditionWord(play_data& p) { return p.value_after_title; }
inline int32_t ConditionWord(const play_data& p) { return p.value_after_title; }
inline castle*& PendingCastle(play_data& p) { return p.pending_castle; }
inline castle* PendingCastle(const play_data& p) { return p.pending_castle; }
// Set once an event has founded a new clan in this game (the byte beside
// the founding-in-progress byte).
inline uint8_t& FoundedFlag(play_data& p) { return p.founding[1]; }
inline uint8_t FoundedFlag(const play_data& p) { return p.founding[1]; }
// The date the stored day offsets count from.
inline GameDate& ReferenceDate(play_data& p) { return p.date2; }
inline const GameDate& ReferenceDate(const play_data& p) { return p.date2; }

// The three bit sets of the rules, 128 bits each (bit i in word i / 32):
// the tutorial pop-ups shown (81 bits), then sets of 100 and of 88 bits.
using BitSet128 = uint32_t[4];
inline BitSet128& TutorialBits(play_data& p) { return p.bit_sets[1]; }
inline BitSet128& BitSet100(play_data& p) { return p.bit_sets[2]; }
inline BitSet128& BitSet88(play_data& p) { return p.bit_sets[3]; }
inline const BitSet128& TutorialBits(const play_data& p) { return p.bit_sets[1]; }
inline const BitSet128& BitSet100(const play_data& p) { return p.bit_sets[2]; }
inline const BitSet128& BitSet88(const play_data& p) { return p.bit_sets[3]; }

// The ten prestige thresholds (unsigned 16-bit, the first value of each
// triple).
inline uint16_t Threshold(const play_data& p, int32_t i) { return static_cast<uint16_t>(p.triples[i].a); }

// The lowest promotion threshold among the status ranks of flag bit 0 /
// flag bit 1 (50,000 when there is none), and the first such rank.
inline int32_t& LowestRankThreshold(play_data& p, int32_t which) { return which == 0 ? p.player_value : p.value_after_kept; }
inline void*& LowestRankRecord(play_data& p, int32_t which) { return p.pointers[which == 0 ? 0 : 1]; }
// The largest value among the kind-20 records seen so far (never lowered).
inline int32_t& MaxKind20Value(play_data& p) { return p.tail_values[0]; }

// ---- Districts ----

// The district's age in days (the byte after its special settlement slot).
inline uint8_t ProvinceAgeByte(const province& d) { return d.development_countdown; }

// ---- Retainer proposal records ----

// The proposal's 16-bit type number (its proposal type record's index).
inline uint16_t& ProposalTypeNumber(kind21& r) { return r.small_u16; }
inline int16_t ProposalTypeNumber(const kind21& r) { return static_cast<int16_t>(r.small_u16); }
// Its labour base (0-1000), the cost its acceptance charges.
inline int32_t ProposalLabour(const kind21& r) { return r.value_e; }

// ---- Officer remarks and kind-32 records ----

// A remark's five named speakers fill its leading 40-byte block; a kind-32
// record's first object array (8) fills its 64-byte block and its second
// (3) its three 64-bit values. Read through a copy: the blocks are plain
// bytes of the record.
constexpr int32_t kRemarkSpeakers = 5;
constexpr int32_t kKind32FirstSlots = 8;
constexpr int32_t kKind32SecondSlots = 3;
inline void* RecordPointerAt(const void* block, int32_t i) {
  void* value = nullptr;
  std::memcpy(&value, static_cast<const uint8_t*>(block) + static_cast<size_t>(i) * sizeof(void*), sizeof value);
  return value;
}
inline void SetRecordPointerAt(void* block, int32_t i, const void* value) {
  std::memcpy(static_cast<uint8_t*>(block) + static_cast<size_t>(i) * sizeof(void*), &value, sizeof value);
}
static_assert(sizeof(kind43::zeroes) == kRemarkSpeakers * sizeof(void*));
static_assert(sizeof(kind32::bytes) == kKind32FirstSlots * sizeof(void*));
static_assert(sizeof(kind32::values) == kKind32SecondSlots * sizeof(void*));

// ---- Lord's-order types ----

// The number shown after an order's label: the work the order needs.
inline int16_t LordsOrderNumber(const lords_order& r) { return r.value1; }
inline int32_t LordsOrderWork(const lords_order& r) { return r.value1; }
// The ability that drives it: 0-3 one ability, above 3 (also -1 read
// unsigned) the mean of all four.
inline int32_t LordsOrderAbility(const lords_order& r) { return static_cast<uint8_t>(r.abilities[0]); }
// The in-use byte (non-zero keeps the type out of the choice), the order
// mode, and the band of development percent (lowest, highest) a type of
// mode 0 is chosen in.
inline int32_t LordsOrderInUse(const lords_order& r) { return r.id; }
inline int32_t LordsOrderMode(const lords_order& r) { return static_cast<int8_t>(r.mode); }
inline int32_t LordsOrderMinPercent(const lords_order& r) { return static_cast<int8_t>(r.value_h); }
inline int32_t LordsOrderMaxPercent(const lords_order& r) { return static_cast<int8_t>(r.value_i); }
// The settlement kind an order of special kind 1-10 is tied to (its
// auto flag: it runs without an officer); -1 for an ordinary order.
inline int32_t LordsOrderSettlementKind(const lords_order& r) {
  static constexpr int32_t kKinds[10] = {2, 3, 4, 7, 8, 9, 11, 12, 5, 6};
  return r.auto_flag >= 1 && r.auto_flag <= 10 ? kKinds[r.auto_flag - 1] : -1;
}

// ---- Facility types ----

// Its three effect ids (-1 none).
inline int32_t FacilityEffectId(const facility& f, int32_t i) { return f.values3[i]; }
// 0 commerce-based, 1 yield-based, 2-4 special requirements.
inline int32_t FacilityCategory(const facility& f) { return f.value_b; }
inline int32_t FacilityRequirement(const facility& f, int32_t i) { return f.values_b[i]; }
inline int32_t FacilityCost(const facility& f, int32_t i) { return static_cast<uint16_t>(f.values_a[i]); }
// The clan policy (0-49) that unlocks it; 255 none.
inline int32_t FacilityPolicyIndex(const facility& f) { return f.value_d; }
inline int32_t FacilityBaseLevel(const facility& f) { return f.base_level; }
// Bits 0-3: the abilities that raise its level cap.
inline uint32_t FacilityAbilityMask(const facility& f) { return f.flags & 0xFu; }

// ---- Status ranks and officers ----

// The hops of command range an officer of the rank has.
inline int32_t MibunCommandRange(const mibun& r) { return static_cast<uint8_t>(r.command_range); }
// The kind of request (1-3) an officer answers.
inline int32_t OfficerRequestKind(const bushou& o) { return static_cast<uint16_t>(o.w9); }

// ---- Settlement types ----

// Effect pair 0 or 1 of a settlement type: its effect id and value.
inline int32_t SettlementEffectId(const settlement& s, int32_t pair) { return s.two_bytes[pair]; }
inline int32_t SettlementEffectValue(const settlement& s, int32_t pair) { return s.two_values[pair]; }
// The officer ability (0-3) that drives its development; above 3 counts
// as leadership.
inline int32_t SettlementAbilitySelector(const settlement& s) { return s.value_f; }
// Flag bit 3: a hidden type, counted only while the play data counts them.
inline bool IsHiddenSettlement(const settlement& s) { return (s.flags & 0x8u) != 0; }

// ---- Corps ----
// Its purpose: the mode byte (0 none, 1 a list of target castles, 2 one
// target corps it supports), the target list and the target.
inline uint8_t& CorpsPurposeMode(gundan& c) { return c.mode; }
inline vlib::ptr_list<castle*>& CorpsPurposeList(gundan& c) { return c.extra_castles; }
inline gundan*& CorpsPurposeTarget(gundan& c) { return c.target_corps; }
// The order mode its lord gave it (0-2), in the low two bits of its flag
// byte.
inline int32_t CorpsOrderMode(const gundan& c) { return c.target_flag & 3; }
inline void SetCorpsOrderMode(gundan& c, int32_t mode) {
  c.target_flag = static_cast<uint8_t>((c.target_flag & ~3u) | (static_cast<uint32_t>(mode) & 3u));
}
// The 32-bit value a reorganisation order hands the corps.
inline int32_t& CorpsExtraValue(gundan& c) { return c.d10; }
// The castle the corps is based at (its first castle-group slot).
inline castle*& CorpsBaseCastle(gundan& c) { return c.castle_group[0]; }
inline castle* CorpsBaseCastle(const gundan& c) { return c.castle_group[0]; }
// ---- The army unit record ----

inline int32_t& UnitTroops(unit& u) { return u.actor_value; }
inline int32_t UnitTroops(const unit& u) { return u.actor_value; }
inline uint32_t& UnitTroopMax(unit& u) { return u.value_c; }
// The two food stores, unsigned 16-bit (at most 50,000 each).
inline uint16_t UnitLordFood(const unit& u) { return static_cast<uint16_t>(u.counters[0]); }
inline uint16_t UnitOwnFood(const unit& u) { return static_cast<uint16_t>(u.counters[1]); }
// Store 0 (the lord's food) or 1 (the unit's own food), as stored.
inline int16_t& UnitFoodStore(unit& u, int32_t store) { return u.counters[store]; }
inline uint8_t& UnitHorseRate(unit& u) { return u.byte_a; }
inline uint8_t& UnitMusketRate(unit& u) { return u.byte_b; }
// -1 none, 0-8 what the unit is doing.
inline int16_t& UnitPurpose(unit& u) { return u.value_e; }
inline int16_t UnitPurpose(const unit& u) { return u.value_e; }
inline int16_t& UnitSlotNumber(unit& u) { return u.value_f; }
inline uint8_t& UnitStateNumber(unit& u) { return u.two_bytes[0]; }
// The fief holders of its castle marching with it (0-10).
inline uint8_t& UnitMarchingFiefHolders(unit& u) { return u.two_bytes[1]; }
// The corps (or leader) that commands the unit when it is not simply its
// owner corps; its clan field is read as a corps' clan.
inline gundan*& UnitLeaderOverride(unit& u) { return u.battle_group.corps; }
inline gundan* UnitLeaderOverride(const unit& u) { return u.battle_group.corps; }
inline uint32_t& UnitTimeStamp(unit& u) { return u.value_j; }
// The per-tick cache: the open switch and two values (-1 = not computed).
inline uint32_t& UnitTickCacheOpen(unit& u) { return u.value_k; }
inline int32_t& UnitTickCacheValue(unit& u, int32_t i) { return u.two_values[i]; }

// ---- Trade ----
// The game's trade counter and the trade event's state (-1 none, 0 a
// slump, 1 a boom) with its date.
inline int32_t TradeCounter(const play_data& p) { return p.value_b; }
inline int32_t TradeEventState(const play_data& p) { return p.value_c; }
inline const GameDate& TradeEventDate(const play_data& p) { return p.date_c; }
// Until when the clan may not buy (0) or sell (1) food again.
inline const GameDate& ClanTradeDate(const daimyou& c, int32_t which) { return which == 0 ? c.date4 : c.date5; }
// What the corps has traded this period: food bought (kind 0), bought
// into its reserve (1), food sold (2).
inline int32_t CorpsTradeSoFar(const gundan& c, int32_t kind) {
  const uint32_t amount = kind == 0 ? c.food_bought : kind == 1 ? c.muskets_bought : c.food_sold;
  return static_cast<int32_t>(amount);
}

// ---- Relations and corps: fields named for their role ----
// A relation's last contact date: the date saved before its impression
// counter, which the hostile-contact rule sets.
inline const GameDate& LastContactDate(const gaikou_relation& r) { return r.last_contact; }
// A corps' remaining labour: the word the castle command compares with its
// labour requirement (funds_new).
inline int32_t CorpsRemainingLabour(const gundan& c) { return c.funds_new; }
