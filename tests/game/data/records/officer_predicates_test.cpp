// Officer predicates: status values and flag bits, validity by index
// range, posts, traits, tribes and the marked officers.

#include <gtest/gtest.h>

#include "game/data/database/world_lookups.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "tests/support/officer_world.h"

namespace {

class OfficerPredicatesTest : public OfficerWorldTest {};

// Every status value and every flag bit with the one predicate that reads
// it; no predicate answers for another value or bit.
TEST_F(OfficerPredicatesTest, StatusValuesAndFlagBits) {
  using Test = bool (*)(const bushou*);
  struct StatusRow {
    uint8_t status;
    Test test;
  } statuses[] = {{0, IsUnborn}, {1, IsChild}, {3, IsRonin}, {6, IsHime}, {7, IsRetainer}, {13, IsDead}};
  bushou* o = Officer(10);
  for (int32_t value = 0; value < 16; ++value) {
    o->status = static_cast<uint8_t>(value);
    for (const StatusRow& row : statuses) {
      EXPECT_EQ(row.test(o), row.status == value) << "status " << value;
    }
  }
  struct FlagRow {
    int32_t word;  // 1 flags, 2 flags2
    int32_t bit;
    Test test;
  } flags[] = {
      {1, 0, IsRetired},        {1, 1, IsFemale},        {1, 2, IsByoushi},       {1, 14, IsFlag14Set},
      {1, 29, IsToujou},        {1, 30, IsFlag30Set},    {1, 31, ShowsFaceA},     {1, 33, HasUndividedName},
      {1, 34, IsFlag34Set},     {2, 16, IsBornHime},     {2, 19, HasFixedAge},    {2, 20, IsFlag2Bit20Set},
      {2, 21, IsFlag2Bit21Set},
  };
  for (const FlagRow& set : flags) {
    o->flags = set.word == 1 ? uint64_t{1} << set.bit : 0;
    o->flags2 = set.word == 2 ? 1u << set.bit : 0;
    for (const FlagRow& row : flags) {
      EXPECT_EQ(row.test(o), &row == &set) << "word " << set.word << " bit " << set.bit;
    }
  }
  // The 3-bit condition value sits in bits 3-5.
  o->flags = uint64_t{5} << 3;
  EXPECT_EQ(GetCondition(o), 5);
  o->flags = uint64_t{1} << 33;
  EXPECT_TRUE(HasUndividedNameByIndex(10));
  EXPECT_FALSE(HasUndividedNameByIndex(11));  // no valid officer there
  EXPECT_FALSE(HasUndividedNameByIndex(-1));
}

// The name ids an officer may carry depend on his index range.
TEST_F(OfficerPredicatesTest, ValidityByIndexRange) {
  struct Case {
    int32_t index;
    int32_t family, given, birth;
    bool valid;
  } cases[] = {
      {100, 0, 3331, 1540, true},     {100, 3332, 1, 1540, false},  {100, 5, 5, -1, false},  // no officer here
      {2350, 4839, 5038, 1540, true}, {2350, 100, 100, 1540, false},
      {2500, 3331, 0, -5, true},      {2500, 3332, 0, 0, false},
      {3000, 7039, 8923, 0, true},    {3000, 7038, 8000, 0, false}, {3000, -1, 8000, 0, false},
      {5000, 8923, 0, 0, true},       {5000, 8924, 0, 0, false},
      {5200, 5039, 7038, 0, true},    {5200, 7039, 5039, 0, false},
  };
  for (const Case& c : cases) {
    bushou* o = world().GetBushou(c.index);
    o->family_name_id = static_cast<int16_t>(c.family);
    o->given_name_id = static_cast<int16_t>(c.given);
    o->birth_year = static_cast<int16_t>(c.birth);
    EXPECT_EQ(o->IsValid(), c.valid) << c.index << " " << c.family << "/" << c.given;
  }
  // Officers made in the editor since it opened take the edit range.
  bushou* edited = world().GetBushou(100);
  edited->family_name_id = edited->given_name_id = 5039;
  edited->edit_mark = 1;
  SetOfficerEditMode(true);
  EXPECT_TRUE(edited->IsValid());
  SetOfficerEditMode(false);
  EXPECT_FALSE(edited->IsValid());
  edited->edit_mark = 0;
}

TEST_F(OfficerPredicatesTest, LordsOfClanCorpsAndCastle) {
  gundan* corps = nullptr;
  daimyou* clan = LedClan(20, &corps);
  bushou* lord = clan->lord;
  castle* c = Castle(3, corps);
  bushou* retainer = Retainer(21, corps);
  retainer->location.SetCastle(c);
  EXPECT_TRUE(IsClanLord(lord));
  EXPECT_FALSE(IsClanLord(retainer));
  EXPECT_TRUE(IsClanLord(nullptr));   // with no clan only null
  EXPECT_FALSE(IsClanLord(Officer(22)));
  EXPECT_TRUE(IsCorpsLeader(lord));
  EXPECT_FALSE(IsCorpsLeader(retainer));
  EXPECT_TRUE(IsPlainRetainer(retainer));
  EXPECT_FALSE(IsPlainRetainer(lord));
  EXPECT_TRUE(IsMainCorps(corps));
  EXPECT_FALSE(IsMainCorps(Corps(clan, Retainer(23, corps))));

  // A corps whose reference went stale is led by nobody.
  const uint32_t serial = lord->corps.serial;
  lord->corps.serial = serial + 1;
  EXPECT_FALSE(IsCorpsLeader(lord));
  lord->corps.serial = serial;

  // The castle's lord when valid, else the head officer of its district.
  c->province_index = 40;
  EXPECT_FALSE(IsCastleLord(retainer));
  c->lord = retainer;
  EXPECT_TRUE(IsCastleLord(retainer));
  c->lord = nullptr;
  bushou* head = Head(40);
  world().GetProvince(40)->controlling_castle = c;  // the head officer's castle
  EXPECT_TRUE(IsCastleLord(head));
  EXPECT_FALSE(IsCastleLord(retainer));
  EXPECT_TRUE(IsCastleLord(nullptr));
  c->province_index = 1883;
  EXPECT_FALSE(IsCastleLord(retainer));
  EXPECT_FALSE(IsCastleLord(head));
}

TEST_F(OfficerPredicatesTest, TraitsAndTribes) {
  bushou* o = Officer(30);
  tokusei* trait = world().GetTokusei(12);
  trait->id = 12;
  trait->level = 3;
  o->traits[2] = trait;
  EXPECT_TRUE(HasTrait(o, 12));
  EXPECT_FALSE(HasTrait(o, 13));
  EXPECT_FALSE(HasTrait(o, 255));
  EXPECT_TRUE(HasTraitAtLevel(o, 12, 3));
  EXPECT_FALSE(HasTraitAtLevel(o, 12, 4));
  trait->id = -1;  // released
  EXPECT_FALSE(HasTrait(o, 12));

  tribe* group = world().GetTribe(4);
  group->id = 4;
  group->home = world().GetProvince(9);
  bushou* head = Officer(31);
  bushou* member = Officer(32);
  bushou* fallback = Officer(33);
  for (bushou* m : {head, member, fallback}) {
    m->status = 7;
    m->location.SetTribe(group);
  }
  group->head = head;
  group->second_officer = fallback;
  EXPECT_TRUE(IsTribeMember(member));
  EXPECT_TRUE(IsTribeHead(head));
  EXPECT_TRUE(IsTribeNonHead(member));
  EXPECT_FALSE(IsTribeNonHead(head));
  // Without a valid head the default head leads.
  group->head = nullptr;
  EXPECT_TRUE(IsTribeHead(fallback));
  EXPECT_TRUE(IsTribeNonHead(head));
  EXPECT_FALSE(IsTribeMember(Officer(34)));
}

TEST_F(OfficerPredicatesTest, MarkedOfficersKeepTheirRepeatedEntries) {
  ASSERT_EQ(kMarkedOfficerCount, 76);
  EXPECT_EQ(kMarkedOfficers[0], 2050);
  EXPECT_EQ(kMarkedOfficers[75], 2818);
  EXPECT_EQ(std::count(kMarkedOfficers, kMarkedOfficers + 76, 1121), 2);
  EXPECT_EQ(std::count(kMarkedOfficers, kMarkedOfficers + 76, 2802), 2);
  EXPECT_EQ(std::count(kMarkedOfficers, kMarkedOfficers + 76, -1), 2);
  EXPECT_FALSE(IsMarkedOfficerIndex(-1));
  for (int32_t index : {2050, 715, 2794, 2818, 2980, 4862}) EXPECT_TRUE(IsMarkedOfficerIndex(index)) << index;
  for (int32_t index : {0, 2810, 2979, 4863}) EXPECT_FALSE(IsMarkedOfficerIndex(index)) << index;
}

TEST_F(OfficerPredicatesTest, StandingAndDiscontent) {
  Ranks({0, 1000, 2000});
  gundan* corps = nullptr;
  daimyou* clan = LedClan(40, &corps);
  bushou* o = Retainer(41, corps);
  struct Case {
    int8_t adjustment;
    int32_t level;
  } cases[] = {{1, 0}, {0, 1}, {-1, 2}, {-2, 3}, {-9, 3}};
  for (const Case& c : cases) {
    o->loyalty_block[1] = c.adjustment;
    EXPECT_EQ(GetDiscontentLevel(o, 0), c.level) << int{c.adjustment};
  }
  castle* seat = Castle(4, corps);
  o->location.SetCastle(seat);
  seat->lord = o;
  EXPECT_EQ(GetDiscontentLevel(o, 0), 0);  // a castle lord is never discontent
  EXPECT_EQ(GetDiscontentLevel(nullptr, 0), -1);
  EXPECT_EQ(GetDiscontentLevel(o, 1), -1);  // no player corps

  EXPECT_FALSE(IsWithoutClan(o));
  EXPECT_TRUE(IsWithoutClan(Officer(42)));
  EXPECT_TRUE(IsWithoutClan(nullptr));
  bushou* head = Head(50);
  head->corps.Set(corps);
  EXPECT_TRUE(IsWithoutClan(head));

  // A rank gained by this year's merit.
  o->merit = 2500;
  o->merit_last_year[0] = 1600;
  int32_t gain = -1;
  EXPECT_EQ(GetRankGain(o, &gain), 1);
  EXPECT_EQ(gain, 2);
  EXPECT_TRUE(HasRank(o, 2));
  o->merit_last_year[0] = 0;
  EXPECT_EQ(GetRankGain(o, &gain), 0);
  EXPECT_EQ(gain, 0);
  EXPECT_EQ(GetRankGain(clan->lord, nullptr), 0);

  EXPECT_FALSE(IsMarried(o));
  o->spouse = Officer(43);
  EXPECT_TRUE(IsMarried(o));
  o->flags = 2;
  EXPECT_TRUE(IsFemaleOfHistoricalRange(o));
  bushou* later = Officer(2400);
  later->flags = 2;
  EXPECT_FALSE(IsFemaleOfHistoricalRange(later));
}

TEST_F(OfficerPredicatesTest, DistrictHeadsAndRanges) {
  bushou* head = Head(12);
  world().GetProvince(12)->map_anchor = 1;
  EXPECT_TRUE(IsDistrictHead(head));
  EXPECT_TRUE(IsOfficerCategory1or3(head));
  Head(13);
  EXPECT_FALSE(IsDistrictHead(world().GetBushou(bushou::kHeadOfficerFirst + 13)));  // its district is not valid
  EXPECT_FALSE(IsDistrictHead(Officer(12)));
  EXPECT_TRUE(IsOfficerCategory1or3(Officer(2400)));
  EXPECT_FALSE(IsOfficerCategory1or3(Officer(2780)));
  EXPECT_FALSE(IsOfficerCategory1or3(nullptr));
}

}  // namespace
