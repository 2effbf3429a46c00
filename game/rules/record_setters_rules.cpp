#include "game/rules/record_setters_rules.h"

#include <algorithm>

#include "game/base/game_timing.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/castle.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/rules_fields.h"
#include "game/data/records/unit.h"
#include "game/rules/rule_bits.h"

namespace {

constexpr int32_t kMaxTroops = 500'000;
constexpr uint32_t kMaxFood = 50'000;

// n within 0..last, compared unsigned so that a negative n is outside.
bool InRange(int32_t n, uint32_t last) { return static_cast<uint32_t>(n) <= last; }

uint8_t Rate(int32_t n) { return static_cast<uint8_t>(std::min<uint32_t>(static_cast<uint32_t>(n), 100)); }

}  // namespace

// ---- Play data ----

void SetFlagBit0(play_data& p, int32_t flag) { WriteWordBit(p.play_flags, 0, flag); }
void SetFlagBit2(play_data& p, int32_t flag) { WriteWordBit(p.play_flags, 2, flag); }
void SetFlagBit3(play_data& p, int32_t flag) { WriteWordBit(p.play_flags, 3, flag); }
void SetFlagBit4(play_data& p, int32_t flag) { WriteWordBit(p.play_flags, 4, flag); }
void SetFlagBit6(play_data& p, int32_t flag) { WriteWordBit(p.play_flags, 6, flag); }
void SetFlagBit11(play_data& p, int32_t flag) { WriteWordBit(p.play_flags, 11, flag); }
void SetFlagBit12(play_data& p, int32_t flag) { WriteWordBit(p.play_flags, 12, flag); }

void SetCategoryBit(play_data& p, int32_t bit, int32_t flag) {
  if (InRange(bit, 31)) WriteWordBit(p.announced_categories, bit, flag);
}

void SetBitOf81(uint32_t (&set)[4], int32_t bit, int32_t flag) { WriteSetBit(set, bit, 81, flag); }
void SetBitOf100(uint32_t (&set)[4], int32_t bit, int32_t flag) { WriteSetBit(set, bit, 100, flag); }
void SetBitOf88(uint32_t (&set)[4], int32_t bit, int32_t flag) { WriteSetBit(set, bit, 88, flag); }

void SetPlayProgressByte(play_data& p, int32_t id, int32_t value) {
  if (InRange(id - 300, 99) && InRange(value, 15)) ProgressBytes(p)[id - 300] = static_cast<uint8_t>(value);
}

void SetChoiceNumber(play_data& p, int32_t value) { ChoiceNumber(p) = value >= 48 ? 0 : value; }

void SetPercentValue(play_data& p, int32_t value) {
  if (InRange(value, 100)) PercentValue(p) = static_cast<uint8_t>(value);
}

void SetSecondDate(play_data& p, const GameDate& date) { ReferenceDate(p) = date; }

void SetCastleA(play_data& p, castle* c) { p.player_castle = c; }
void SetCastleB(play_data& p, castle* c) { p.castle_b = c; }

namespace {

void CacheLowestRank(play_data& p, int32_t which) {
  const CWorldDatabase* world = GetWorldDatabase();
  int32_t lowest = 50'000;
  void*& kept = LowestRankRecord(p, which);
  if (world != nullptr) {
    for (int32_t i = 0; i < mibun::kCapacity; ++i) {
      mibun* rank = world->GetMibun(i);
      if (rank == nullptr || !TestWordBit(rank->flags, which) || rank->merit_threshold <= 0) continue;
      lowest = std::min(lowest, rank->merit_threshold);
      if (kept == nullptr) kept = rank;
    }
  }
  LowestRankThreshold(p, which) = lowest;
}

}  // namespace

void CacheLowestRankThreshold(play_data& p) { CacheLowestRank(p, 0); }
void CacheLowestRankThreshold2(play_data& p) { CacheLowestRank(p, 1); }

void CacheMaxKind20Value(play_data& p) {
  const CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  int32_t& kept = MaxKind20Value(p);
  for (int32_t i = 0; i < kind20::kCapacity; ++i) {
    const kind20* record = world->GetKind20(i);
    if (record != nullptr) kept = std::max<int32_t>(kept, static_cast<uint16_t>(record->value));
  }
}

void SetDaysSinceReferenceDate(const play_data& p, int32_t& field, const GameDate& date) {
  field = DateToDays(date) - DateToDays(ReferenceDate(p));
}

// ---- Army units ----

void SetTroops(unit* u, int32_t n) {
  if (u != nullptr) UnitTroops(*u) = std::clamp(n, 0, kMaxTroops);
}

void SetTroopsAndMax(unit* u, int32_t n) {
  if (u == nullptr) return;
  UnitTroops(*u) = std::clamp(n, 0, kMaxTroops);
  UnitTroopMax(*u) = static_cast<uint32_t>(UnitTroops(*u));
}

void SetLordFood(unit* u, int32_t n) {
  if (u != nullptr && InRange(n, kMaxFood)) UnitFoodStore(*u, 0) = static_cast<int16_t>(n);
}

void SetOwnFood(unit* u, int32_t n) {
  if (u != nullptr && InRange(n, kMaxFood)) UnitFoodStore(*u, 1) = static_cast<int16_t>(n);
}

void SetHorseRate(unit* u, int32_t n) {
  if (u != nullptr) UnitHorseRate(*u) = Rate(n);
}

void SetMusketRate(unit* u, int32_t n) {
  if (u != nullptr) UnitMusketRate(*u) = Rate(n);
}

void SetStateNumber(unit* u, int32_t n) {
  if (u != nullptr && InRange(n, 4)) UnitStateNumber(*u) = static_cast<uint8_t>(n);
}

void SetSlotNumber(unit* u, int32_t n) {
  if (u != nullptr && n >= -1 && n <= 8) UnitSlotNumber(*u) = static_cast<int16_t>(n);
}

void SetFlag5(unit* u, int32_t flag) {
  if (u != nullptr) WriteWordBit(u->flags, 5, flag);
}
void SetFlag12(unit* u, int32_t flag) {
  if (u != nullptr) WriteWordBit(u->flags, 12, flag);
}
void SetStateBit0(unit* u, int32_t flag) {
  if (u != nullptr) WriteWordBit(u->state_flags, 0, flag);
}
void SetStateBit4(unit* u, int32_t flag) {
  if (u != nullptr) WriteWordBit(u->state_flags, 4, flag);
}

uint32_t StampTime(unit* u) {
  const auto now = static_cast<uint32_t>(GetTimeMs());
  if (u != nullptr) UnitTimeStamp(*u) = now;
  return now;
}

void SetDate(unit* u, const GameDate& date) {
  if (u != nullptr) u->date = date;
}

void SetHeldRef(unit* u, const ObjectRef& ref) {
  if (u != nullptr) u->reference = ref;
}

void SetLocationCastle(unit* u, castle* c) {
  if (u == nullptr) return;
  u->location.SetCastle(c);
  if (!u->owner.IsAlive()) return;
  gundan* corps = c != nullptr ? c->corps.Get() : nullptr;
  if (corps != nullptr) {
    u->owner.Set(corps);
  } else {
    u->owner.Clear();
  }
}

// ---- Castles ----

void SetFlag2(castle* c, int32_t flag) {
  if (c != nullptr) WriteWordBit(c->flags, 2, flag);
}

// ---- Proposal records ----

void SetRecordDate(kind21* proposal, const GameDate& date) {
  if (proposal != nullptr) proposal->dates[0] = date;
}

void SetProposalDate(kind21* proposal) {
  const CWorldDatabase* world = GetWorldDatabase();
  if (proposal != nullptr && world != nullptr && world->play_data != nullptr) {
    proposal->dates[0] = world->play_data->current_date;
  }
}

void SetProposalValue(int32_t (&firstRow)[5], int32_t row, int32_t i, int32_t value) {
  if (row == 0 && InRange(i, 4)) firstRow[i] = value;
}

void SetEntryFirstCost(int16_t& firstCost, int32_t position, int32_t value) {
  if (position == 0) firstCost = static_cast<int16_t>(value);
}

void SetTypeNumberUnlessFlag(kind21* proposal, int32_t flag, int32_t value) {
  if (proposal != nullptr && flag == 0) ProposalTypeNumber(*proposal) = static_cast<uint16_t>(value);
}

void SetCountA(int16_t& field, int32_t n) {
  if (InRange(n, 5)) field = static_cast<int16_t>(n);
}

void SetAmount(int16_t& field, int32_t n) {
  if (InRange(n, 1000)) field = static_cast<int16_t>(n);
}

void SetEntryLevel(int16_t& field, int32_t n) {
  if (InRange(n, 4)) field = static_cast<int16_t>(n);
}

void SetSubjectShort(int16_t (&values)[3], int32_t i, int32_t m) {
  if (InRange(i, 2)) values[i] = static_cast<int16_t>(InRange(m, 11) ? m : -1);
}

// ---- Other records ----

void SetLinkSlot(CWorldObject* (&links)[4], int32_t slot, CWorldObject* object) {
  if (InRange(slot, 3)) links[slot] = object;
}

void SetThreeLinkSlot(CWorldObject* (&links)[3], int32_t slot, CWorldObject* object) {
  if (InRange(slot, 2)) links[slot] = object;
}

void AddToFreeLinkSlot(CWorldObject* (&links)[4], CWorldObject* object) {
  for (CWorldObject*& link : links) {
    if (!IsValidPtr(link)) {
      link = object;
      return;
    }
  }
}

void SetFlagBitOf5(uint32_t& flags, int32_t bit, int32_t flag) {
  if (InRange(bit, 4)) WriteWordBit(flags, bit, flag);
}

void SetMaskBit(uint64_t& mask, int32_t bit, int32_t flag) {
  if (InRange(bit, 63)) WriteWordBit(mask, bit, flag);
}

void SetFlag16Bit1(uint16_t& flags, int32_t flag) { WriteWordBit(flags, 1, flag); }
void SetFlag16Bit2(uint16_t& flags, int32_t flag) { WriteWordBit(flags, 2, flag); }
void SetInverseBit0(uint16_t& flags, int32_t flag) { WriteWordBit(flags, 0, flag == 0 ? 1 : 0); }

void SetSlotValue(uint8_t (&values)[20], int32_t slot, int32_t value) {
  if (InRange(slot, 19) && InRange(value, 2)) values[slot] = static_cast<uint8_t>(value);
}

void SetCappedNumber(int32_t& field, int32_t n) {
  if (InRange(n, 49'999)) field = n;
}
