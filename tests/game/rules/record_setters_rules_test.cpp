#include "game/rules/record_setters_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/data/database/type_tables.h"
#include "game/data/records/castle.h"
#include "game/rules/record_indexes.h"
#include "game/rules/record_validity.h"
#include "game/data/records/rules_fields.h"
#include "tests/support/test_world.h"

namespace {

class RecordSettersTest : public PlayWorldTest {};

// Each row: a setter, the value before, the value given and the value it
// leaves.
struct Clamp {
  const char* name;
  void (*set)(unit*, int32_t);
  int32_t (*get)(unit*);
  int32_t before;
  int32_t given;
  int32_t after;
};

int32_t Troops(unit* u) { return UnitTroops(*u); }
int32_t TroopMax(unit* u) { return static_cast<int32_t>(UnitTroopMax(*u)); }
int32_t LordFood(unit* u) { return GetLordFood(u); }
int32_t OwnFood(unit* u) { return GetOwnFood(u); }
int32_t Horse(unit* u) { return UnitHorseRate(*u); }
int32_t Musket(unit* u) { return UnitMusketRate(*u); }
int32_t State(unit* u) { return UnitStateNumber(*u); }
int32_t Slot(unit* u) { return UnitSlotNumber(*u); }

TEST_F(RecordSettersTest, UnitValuesAreClampedReplacedOrIgnored) {
  const Clamp rows[] = {
      {"troops -5", SetTroops, Troops, 9, -5, 0},
      {"troops 600,000", SetTroops, Troops, 9, 600000, 500000},
      {"troops 1,234", SetTroops, Troops, 9, 1234, 1234},
      {"troops and max", SetTroopsAndMax, TroopMax, 9, 700000, 500000},
      {"troops and max -1", SetTroopsAndMax, TroopMax, 9, -1, 0},
      {"lord food 50,001", SetLordFood, LordFood, 7, 50001, 7},
      {"lord food 50,000", SetLordFood, LordFood, 7, 50000, 50000},
      {"lord food -1", SetLordFood, LordFood, 7, -1, 7},
      {"own food 50,000", SetOwnFood, OwnFood, 7, 50000, 50000},
      {"own food 60,000", SetOwnFood, OwnFood, 7, 60000, 7},
      {"horse 101", SetHorseRate, Horse, 5, 101, 100},
      {"horse -1", SetHorseRate, Horse, 5, -1, 100},
      {"horse 40", SetHorseRate, Horse, 5, 40, 40},
      {"musket 100", SetMusketRate, Musket, 5, 100, 100},
      {"musket 255", SetMusketRate, Musket, 5, 255, 100},
      {"state 4", SetStateNumber, State, 1, 4, 4},
      {"state 5", SetStateNumber, State, 1, 5, 1},
      {"state -1", SetStateNumber, State, 1, -1, 1},
      {"slot -1", SetSlotNumber, Slot, 3, -1, -1},
      {"slot 8", SetSlotNumber, Slot, 3, 8, 8},
      {"slot 9", SetSlotNumber, Slot, 3, 9, 3},
      {"slot -2", SetSlotNumber, Slot, 3, -2, 3},
  };
  unit* u = Unit(nullptr);
  for (const Clamp& row : rows) {
    row.set(u, row.before);
    ASSERT_EQ(row.get(u), row.before) << row.name;
    row.set(u, row.given);
    EXPECT_EQ(row.get(u), row.after) << row.name;
  }
  SetTroopsAndMax(u, 300);
  EXPECT_EQ(UnitTroops(*u), 300);
  SetTroops(nullptr, 5);  // no unit: nothing happens
}

TEST_F(RecordSettersTest, UnitFlagsDatesAndReferences) {
  unit* u = Unit(nullptr);
  SetFlag5(u, 1);
  SetFlag12(u, 7);
  EXPECT_EQ(u->flags, (1u << 5) | (1u << 12));
  SetFlag5(u, 0);
  EXPECT_EQ(u->flags, 1u << 12);
  SetStateBit4(u, 1);
  EXPECT_EQ(u->state_flags, 0x11u);
  SetStateBit0(u, 0);
  EXPECT_EQ(u->state_flags, 0x10u);
  EXPECT_FALSE(IsActive(u));

  const GameDate date(1561, 2, 3, 4);
  SetDate(u, date);
  EXPECT_EQ(u->date, date);
  ObjectRef ref;
  ref.SetProvinceSlot(4, 5);
  SetHeldRef(u, ref);
  EXPECT_EQ(u->reference, ref);
  EXPECT_EQ(StampTime(u), UnitTimeStamp(*u));
}

TEST_F(RecordSettersTest, LocationCastleMovesTheCorpsLinkOnlyWhileItIsLive) {
  bushou* lord = Officer(10);
  daimyou* clan = Clan(lord);
  gundan* first = Corps(clan, lord);
  gundan* second = Corps(clan, Officer(11));
  castle* c = world().GetCastle(5);
  c->corps.Set(second);

  unit* u = Unit(first);
  SetLocationCastle(u, c);
  EXPECT_EQ(GetObjectRefKind(u->location.kind).GetPointer(u->location), c);
  EXPECT_EQ(u->owner.Get(), second);

  castle* ownerless = world().GetCastle(6);
  SetLocationCastle(u, ownerless);
  EXPECT_EQ(u->location.target.pointer, ownerless);
  EXPECT_EQ(u->owner.object, nullptr);
  EXPECT_EQ(u->owner.serial, 0u);

  // A stale corps link: only the location changes.
  unit* stale = Unit(first);
  first->serial = 12345;
  SetLocationCastle(stale, c);
  EXPECT_EQ(stale->location.target.pointer, c);
  EXPECT_EQ(stale->owner.object, first);
  EXPECT_FALSE(stale->owner.IsAlive());

  SetLocationCastle(stale, nullptr);
  EXPECT_TRUE(stale->location.IsNull());
}

TEST_F(RecordSettersTest, PlayDataBoundsAndBits) {
  play_data& p = play();
  SetChoiceNumber(p, 47);
  EXPECT_EQ(GetChoiceNumber(p), 47);
  SetChoiceNumber(p, 48);
  EXPECT_EQ(GetChoiceNumber(p), 0);
  SetChoiceNumber(p, 1000);
  EXPECT_EQ(GetChoiceNumber(p), 0);

  const struct {
    int32_t id;
    int32_t value;
    bool stored;
  } progress[] = {{300, 15, true}, {399, 0, true}, {399, 7, true}, {299, 5, false},
                  {400, 5, false}, {350, 16, false}, {350, -1, false}};
  for (const auto& c : progress) {
    ProgressBytes(p)[50] = 9;
    const int32_t before = GetPlayProgressByte(p, c.id);
    SetPlayProgressByte(p, c.id, c.value);
    EXPECT_EQ(GetPlayProgressByte(p, c.id), c.stored ? c.value : before) << c.id << " " << c.value;
  }
  EXPECT_EQ(GetPlayProgressByte(p, 299), 0);
  EXPECT_EQ(GetPlayProgressByte(p, 400), 0);

  SetPercentValue(p, 100);
  SetPercentValue(p, 101);
  SetPercentValue(p, -1);
  EXPECT_EQ(PercentValue(p), 100);

  SetCategoryBit(p, 31, 1);
  SetCategoryBit(p, 32, 1);
  SetCategoryBit(p, -1, 1);
  EXPECT_EQ(p.announced_categories, 0x80000000u);
  EXPECT_TRUE(TestCategoryBit(p, 31));
  EXPECT_FALSE(TestCategoryBit(p, 32));

  p.play_flags = 0;
  SetFlagBit0(p, 1);
  SetFlagBit2(p, 1);
  SetFlagBit3(p, 1);
  SetFlagBit4(p, 1);
  SetFlagBit6(p, 1);
  SetFlagBit11(p, 1);
  SetFlagBit12(p, 1);
  EXPECT_EQ(p.play_flags, 0x185Du);
  EXPECT_TRUE(p.IsFlagBit2Set());
  SetFlagBit2(p, 0);
  EXPECT_FALSE(p.IsFlagBit2Set());

  SetSecondDate(p, GameDate(1560, 1, 11, 0));
  int32_t days = 0;
  SetDaysSinceReferenceDate(p, days, GameDate(1560, 3, 1, 5));
  EXPECT_EQ(days, 50);

  // The two castle links are set and cleared on their own.
  castle* a = world().GetCastle(2);
  castle* b = world().GetCastle(3);
  SetCastleA(p, a);
  SetCastleB(p, b);
  EXPECT_EQ(p.player_castle, a);
  EXPECT_EQ(p.castle_b, b);
  SetCastleA(p, nullptr);
  EXPECT_EQ(p.player_castle, nullptr);
  EXPECT_EQ(p.castle_b, b);
  // Castle B is the player's current castle, not a command target: setting
  // it must not hold the clock.
  EXPECT_EQ(PendingCastle(p), nullptr);
}

TEST_F(RecordSettersTest, BitSetsKeepToTheirSize) {
  const struct {
    const char* name;
    void (*set)(uint32_t (&)[4], int32_t, int32_t);
    bool (*test)(const play_data&, int32_t);
    uint32_t (*field)(play_data&, int32_t);
    int32_t bits;
  } sets[] = {
      {"81", SetBitOf81, IsTutorialShown, [](play_data& p, int32_t w) { return TutorialBits(p)[w]; }, 81},
      {"100", SetBitOf100, TestSet100, [](play_data& p, int32_t w) { return BitSet100(p)[w]; }, 100},
      {"88", SetBitOf88, TestSet88, [](play_data& p, int32_t w) { return BitSet88(p)[w]; }, 88},
  };
  play_data& p = play();
  uint32_t (*const owners[3])[4] = {&TutorialBits(p), &BitSet100(p), &BitSet88(p)};
  for (int i = 0; i < 3; ++i) {
    const auto& s = sets[i];
    SCOPED_TRACE(s.name);
    uint32_t(&set)[4] = *owners[i];
    s.set(set, s.bits - 1, 1);
    EXPECT_TRUE(s.test(p, s.bits - 1));
    s.set(set, s.bits, 1);
    s.set(set, -1, 1);
    EXPECT_EQ(s.field(p, 0) + s.field(p, 1) + s.field(p, 2) + s.field(p, 3),
              1u << ((s.bits - 1) % 32));
    // A bit beyond the set reads false even when its storage is set.
    set[s.bits / 32] |= 1u << (s.bits % 32);
    EXPECT_FALSE(s.test(p, s.bits));
    s.set(set, 0, 1);
    s.set(set, 0, 0);
    EXPECT_FALSE(s.test(p, 0));
  }
}

TEST_F(RecordSettersTest, SmallRecordFields) {
  int16_t field = 3;
  const struct {
    const char* name;
    void (*set)(int16_t&, int32_t);
    int32_t given;
    int16_t after;
  } rows[] = {
      {"count 5", SetCountA, 5, 5},       {"count 6", SetCountA, 6, 3},
      {"count -1", SetCountA, -1, 3},     {"amount 1000", SetAmount, 1000, 1000},
      {"amount 1001", SetAmount, 1001, 3}, {"level 4", SetEntryLevel, 4, 4},
      {"level 5", SetEntryLevel, 5, 3},
  };
  for (const auto& row : rows) {
    field = 3;
    row.set(field, row.given);
    EXPECT_EQ(field, row.after) << row.name;
  }

  int16_t subjects[3] = {1, 1, 1};
  SetSubjectShort(subjects, 0, 11);
  SetSubjectShort(subjects, 1, 12);
  SetSubjectShort(subjects, 2, -3);
  SetSubjectShort(subjects, 3, 4);
  EXPECT_EQ(subjects[0], 11);
  EXPECT_EQ(subjects[1], -1);
  EXPECT_EQ(subjects[2], -1);
  EXPECT_EQ(GetSubjectShort(subjects, 3), -1);

  int32_t row0[5] = {};
  SetProposalValue(row0, 0, 4, 77);
  SetProposalValue(row0, 1, 0, 55);
  SetProposalValue(row0, 0, 5, 55);
  EXPECT_EQ(row0[4], 77);
  EXPECT_EQ(row0[0], 0);
  EXPECT_EQ(GetFiveInts(row0, 4), 77);
  EXPECT_EQ(GetFiveInts(row0, 5), -1);

  int16_t cost = 4;
  SetEntryFirstCost(cost, 1, 9);
  EXPECT_EQ(GetFirstCost(cost, 0), 4);
  SetEntryFirstCost(cost, 0, 9);
  EXPECT_EQ(GetFirstCost(cost, 0), 9);
  EXPECT_EQ(GetFirstCost(cost, 1), -1);

  uint8_t slots[20] = {};
  SetSlotValue(slots, 19, 2);
  SetSlotValue(slots, 20, 1);
  SetSlotValue(slots, 0, 3);
  EXPECT_EQ(slots[19], 2);
  EXPECT_EQ(slots[0], 0);

  int32_t capped = 5;
  SetCappedNumber(capped, 50000);
  SetCappedNumber(capped, -1);
  EXPECT_EQ(capped, 5);
  SetCappedNumber(capped, 49999);
  EXPECT_EQ(capped, 49999);

  uint32_t flags = 0;
  SetFlagBitOf5(flags, 4, 1);
  SetFlagBitOf5(flags, 5, 1);
  EXPECT_EQ(flags, 0x10u);
  uint64_t mask = 0;
  SetMaskBit(mask, 63, 1);
  SetMaskBit(mask, 64, 1);
  EXPECT_EQ(mask, uint64_t{1} << 63);
  uint16_t word = 0;
  SetFlag16Bit1(word, 1);
  SetFlag16Bit2(word, 1);
  SetInverseBit0(word, 0);
  EXPECT_EQ(word, 7);
  SetInverseBit0(word, 1);
  EXPECT_EQ(word, 6);
}

TEST_F(RecordSettersTest, ProposalRecords) {
  kind21* proposal = world().GetKind21(3);
  SetTypeNumberUnlessFlag(proposal, 1, 250);
  EXPECT_EQ(GetTypeNumber(proposal, 0), -1);
  SetTypeNumberUnlessFlag(proposal, 0, 250);
  EXPECT_EQ(GetTypeNumber(proposal, 0), 250);
  EXPECT_EQ(GetTypeNumber(proposal, 1), -1);
  ObjectRef ref;
  ref.SetProposal(proposal);
  EXPECT_TRUE(IsProposal200s(ref));
  SetTypeNumberUnlessFlag(proposal, 0, 300);
  EXPECT_FALSE(IsProposal200s(ref));

  play().current_date = GameDate(1570, 6, 7, 8);
  SetProposalDate(proposal);
  EXPECT_EQ(proposal->dates[0], play().current_date);
  SetRecordDate(proposal, GameDate(1571, 2, 3, 4));
  EXPECT_EQ(proposal->dates[0], GameDate(1571, 2, 3, 4));
  EXPECT_EQ(proposal->dates[1], GameDate());
  SetRecordDate(nullptr, GameDate(1571, 2, 3, 4));  // nothing to write
}

TEST_F(RecordSettersTest, CopyListIntoReplacesTheElements) {
  int32_t values[3] = {};
  vlib::ptr_list<int32_t*> kept;
  kept.push_back(&values[0]);
  kept.push_back(&values[1]);
  vlib::ptr_list<int32_t*> list;
  list.push_back(&values[2]);
  CopyListInto(kept, list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.begin()->value, &values[0]);
  EXPECT_EQ(list.begin()->next->value, &values[1]);
  EXPECT_EQ(kept.size(), 2u);
}

TEST_F(RecordSettersTest, SaveOrdinalLeavesTheLiveSerial) {
  unit* u = Unit(nullptr);
  u->serial = 77;
  SetSaveOrdinal(*u, 3);
  EXPECT_EQ(u->save_serial, 3u);
  EXPECT_EQ(u->serial, 77u);
  EXPECT_TRUE(IsValidPtr(u));
  gundan* corps = world().AllocateCorps();
  const uint32_t live = corps->serial;
  SetSaveOrdinal(*corps, 9);
  EXPECT_EQ(corps->save_serial, 9u);
  EXPECT_EQ(corps->serial, live);
}

TEST_F(RecordSettersTest, LinkSlots) {
  title* valid = world().GetKind19(1);
  valid->id = 5;
  title* invalid = world().GetKind19(2);
  title* added = world().GetKind19(3);
  CWorldObject* links[4] = {valid, invalid, nullptr, nullptr};
  AddToFreeLinkSlot(links, added);
  EXPECT_EQ(links[1], added);  // the first link without a valid object
  EXPECT_EQ(links[2], nullptr);
  CWorldObject* full[4] = {valid, valid, valid, valid};
  AddToFreeLinkSlot(full, added);
  for (CWorldObject* link : full) EXPECT_EQ(link, valid);

  SetLinkSlot(links, 3, valid);
  SetLinkSlot(links, 4, added);
  EXPECT_EQ(GetFourLinks(links, 3), valid);
  EXPECT_EQ(GetFourLinks(links, 4), nullptr);
  CWorldObject* three[3] = {};
  SetThreeLinkSlot(three, 2, valid);
  SetThreeLinkSlot(three, 3, valid);
  SetThreeLinkSlot(three, 0, invalid);
  EXPECT_EQ(GetThreeLinks(three, 2), valid);
  EXPECT_EQ(CountValidThreeLinks(three), 1);
}

}  // namespace

namespace {

// Each row: the ranks' (flags, threshold) in table order, and the cached
// threshold and first rank (-1: none) for flag bit 0 and for flag bit 1.
TEST_F(RecordSettersTest, LowestRankThresholds) {
  struct Rank {
    uint8_t flags;
    int32_t threshold;
  };
  const struct {
    const char* what;
    std::vector<Rank> ranks;
    int32_t lowest0, first0, lowest1, first1;
  } cases[] = {
      {"none flagged", {{0, 100}, {0, 200}}, 50'000, -1, 50'000, -1},
      {"bit 0 only", {{1, 900}, {1, 300}, {0, 10}}, 300, 0, 50'000, -1},
      {"bit 1 only", {{2, 700}, {3, 400}}, 400, 1, 400, 0},
      {"zero and negative skipped", {{1, 0}, {1, -5}, {1, 60'000}}, 50'000, 2, 50'000, -1},
      {"above the start", {{1, 70'000}}, 50'000, 0, 50'000, -1},
  };
  for (const auto& c : cases) {
    play().Reset(false);
    for (int32_t i = 0; i < mibun::kCapacity; ++i) world().GetMibun(i)->Reset();
    for (size_t i = 0; i < c.ranks.size(); ++i) {
      mibun* rank = world().GetMibun(static_cast<int32_t>(i));
      rank->id = static_cast<int16_t>(i);
      rank->flags = c.ranks[i].flags;
      rank->merit_threshold = c.ranks[i].threshold;
    }
    CacheLowestRankThreshold(play());
    CacheLowestRankThreshold2(play());
    auto rankAt = [&](int32_t i) -> void* { return i < 0 ? nullptr : world().GetMibun(i); };
    EXPECT_EQ(LowestRankThreshold(play(), 0), c.lowest0) << c.what;
    EXPECT_EQ(LowestRankRecord(play(), 0), rankAt(c.first0)) << c.what;
    EXPECT_EQ(LowestRankThreshold(play(), 1), c.lowest1) << c.what;
    EXPECT_EQ(LowestRankRecord(play(), 1), rankAt(c.first1)) << c.what;
  }
}

TEST_F(RecordSettersTest, AKeptRankStaysWhileTheThresholdIsRecomputed) {
  for (int32_t i = 0; i < mibun::kCapacity; ++i) world().GetMibun(i)->Reset();
  mibun* early = world().GetMibun(0);
  mibun* late = world().GetMibun(5);
  late->flags = 1, late->merit_threshold = 800;
  CacheLowestRankThreshold(play());
  EXPECT_EQ(LowestRankRecord(play(), 0), late);
  early->flags = 1, early->merit_threshold = 900;
  late->merit_threshold = 1200;
  CacheLowestRankThreshold(play());
  EXPECT_EQ(LowestRankThreshold(play(), 0), 900);
  EXPECT_EQ(LowestRankRecord(play(), 0), late);  // kept: one was already stored
}

TEST_F(RecordSettersTest, MaxKind20ValueIsUnsignedAndNeverLowered) {
  for (int32_t i = 0; i < kind20::kCapacity; ++i) world().GetKind20(i)->Reset();
  world().GetKind20(0)->value = 120;
  world().GetKind20(499)->value = 300;
  CacheMaxKind20Value(play());
  EXPECT_EQ(MaxKind20Value(play()), 300);
  world().GetKind20(499)->value = 5;
  CacheMaxKind20Value(play());
  EXPECT_EQ(MaxKind20Value(play()), 300);
  world().GetKind20(7)->value = -2;  // 65,534 as stored
  CacheMaxKind20Value(play());
  EXPECT_EQ(MaxKind20Value(play()), 65'534);
}

}  // namespace
