// Validity, names and resets of the world records.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "tests/support/test_world.h"

namespace {

std::u16string Text(const char16_t* text) { return std::u16string(text); }

class RecordsTest : public WorldTest {};

TEST_F(RecordsTest, OfficerValidityByIndexGroup) {
  CWorldDatabase& w = world();
  struct Case {
    int32_t index;
    int16_t birth;
    int32_t family;
    int32_t given;
    bool valid;
  } cases[] = {
      {2300, 1540, 3000, 3001, true},  {2360, 1540, 3000, 3001, false}, {2350, 1540, 4839, 5038, true},
      {2350, 1540, 4838, 5038, false}, {100, -1, 1, 1, false},          {100, 0, 3331, 0, true},
      {100, 0, 3332, 0, false},        {2500, 0, 3331, 3331, true},     {2979, 0, 3332, 1, false},
      {3000, 0, 7039, 8923, true},     {3000, 0, 7038, 8923, false},    {4863, 0, 8923, 0, true},
      {5132, 0, 8924, 0, false},       {5133, 0, 5039, 7038, true},     {6132, 0, 5038, 7038, false},
      {100, 0, -1, 1, false},
  };
  for (const Case& c : cases) {
    bushou* o = w.GetBushou(c.index);
    o->birth_year = c.birth;
    o->family_name_id = static_cast<int16_t>(c.family);
    o->given_name_id = static_cast<int16_t>(c.given);
    EXPECT_EQ(o->IsValid(), c.valid) << c.index << " " << c.family << " " << c.given;
  }
  // In the officer editor, an officer with an edit number is judged by the
  // edit name ranges.
  bushou* edited = w.GetBushou(10);
  edited->family_name_id = edited->given_name_id = 5039;
  edited->edit_mark = 1;
  EXPECT_FALSE(edited->IsValid());
  SetOfficerEditMode(true);
  EXPECT_TRUE(edited->IsValid());
  SetOfficerEditMode(false);
}

TEST_F(RecordsTest, OfficerIndexCategories) {
  CWorldDatabase& w = world();
  struct Case {
    int32_t index;
    int32_t category;
  } cases[] = {{0, 0}, {2304, 0}, {2305, -1}, {2349, -1}, {2350, 1}, {2400, 2}, {2780, 5},
               {2980, 6}, {4862, 6}, {5000, 8}, {5132, 8}, {5133, 9}, {6132, 9}};
  for (const Case& c : cases) EXPECT_EQ(w.GetBushou(c.index)->GetIndexGroup(), c.category) << c.index;
  w.GetBushou(5000)->flags = 2;  // a woman who is not a clan lord
  EXPECT_EQ(w.GetBushou(5000)->GetIndexGroup(), 7);
}

TEST_F(RecordsTest, CastleClanCorpsAndRelationValidity) {
  CWorldDatabase& w = world();
  castle* c = w.GetCastle(5);
  c->index = 5;
  EXPECT_FALSE(c->IsValid());
  gundan* corps = w.AllocateCorps();
  c->corps.Set(corps);
  EXPECT_TRUE(c->IsValid());
  c->index = 350;
  EXPECT_FALSE(c->IsValid());
  c->index = 5;
  w.ReleaseCorps(corps);
  w.AllocateCorps();  // the slot serves another corps now
  EXPECT_FALSE(c->IsValid());

  daimyou* clan = w.GetDaimyou(3);
  EXPECT_FALSE(clan->IsValid());
  clan->lord = w.GetBushou(1);
  EXPECT_TRUE(clan->IsValid());
  clan->end_date = GameDate(1580, 1, 1, 0);
  EXPECT_FALSE(clan->IsValid());

  EXPECT_FALSE(corps->IsValid());  // no clan
  gundan* other = w.AllocateCorps();
  other->clan = clan;
  EXPECT_TRUE(other->IsValid());

  clan->end_date.Clear();
  gaikou_relation* r = w.GetRelation(0);
  r->sides[0].clan = clan;
  EXPECT_FALSE(r->IsValid());
  w.GetDaimyou(4)->lord = w.GetBushou(2);
  r->sides[1].clan = w.GetDaimyou(4);
  EXPECT_TRUE(r->IsValid());
  EXPECT_EQ(r->Reset(), 0);
  EXPECT_EQ(r->state, 255);
  EXPECT_EQ(r->sides[0].clan, nullptr);
}

TEST_F(RecordsTest, SmallKindsValidity) {
  CWorldDatabase& w = world();
  RecordKind9* k9 = w.GetKind9(0);
  EXPECT_FALSE(k9->IsValid());
  EXPECT_EQ(Text(k9->GetName()), u"");
  k9->index = 20;
  EXPECT_TRUE(k9->IsValid());
  k9->index = 21;
  EXPECT_FALSE(k9->IsValid());

  tribe* t = w.GetTribe(0);
  t->id = 300;
  t->home = w.GetProvince(0);
  EXPECT_FALSE(t->IsValid());
  t->id = 299;
  EXPECT_TRUE(t->IsValid());
  t->state = 1;  // gone
  EXPECT_FALSE(t->IsValid());
  EXPECT_TRUE(t->Exists());

  kuni* k = w.GetKuni(0);
  k->id = 0;
  EXPECT_FALSE(k->IsValid());
  k->castles.push_back(w.GetCastle(0));
  EXPECT_TRUE(k->IsValid());

  kahou* treasure = w.GetKind10(0);
  treasure->id = 5;
  treasure->state = 2;
  EXPECT_FALSE(treasure->IsValid());
  treasure->state = 6;
  EXPECT_FALSE(treasure->IsValid());
  treasure->state = 1;
  EXPECT_TRUE(treasure->IsValid());

  unit* u = w.GetUnit(3);
  u->state_flags = 1;
  EXPECT_FALSE(u->IsValid());  // active but serial 0
  u->serial = 9;
  EXPECT_TRUE(u->IsValid());

  province* p = w.GetProvince(7);
  EXPECT_FALSE(p->IsValid());
  EXPECT_EQ(Text(p->GetName()), u"");
  for (int32_t n = 0; n < 10; ++n) EXPECT_EQ(p->HasCondition(n), 0);
  p->state_flags = 1u << 11;
  EXPECT_EQ(p->HasCondition(6), 1);
  p->map_anchor = 3;
  EXPECT_TRUE(p->IsValid());

  lords_order* order = w.GetLordsOrder(0);
  order->id = 0;
  EXPECT_FALSE(order->IsValid());  // its first value must be above 0
  order->value1 = 1;
  EXPECT_TRUE(order->IsValid());
}

TEST_F(RecordsTest, NamesOfOfficersUnitsAndCorps) {
  CWorldDatabase& w = world();
  // User-made officers take their names from the play data.
  std::memcpy(w.play_data->names_c[0], u"Aoi", 8);
  std::memcpy(w.play_data->names_c[1], u"Sora", 10);
  bushou* o = w.GetBushou(5133);
  o->family_name_id = 5039;
  o->given_name_id = 5040;
  EXPECT_EQ(Text(o->GetName()), u"AoiSora");
  o->family_name_id = 5041;  // an empty family name
  EXPECT_EQ(Text(o->GetName()), u"Sora");

  unit* u = w.GetUnit(0);
  EXPECT_EQ(Text(u->GetName()), u"");  // no officers

  // A corps without a valid leader and clan: its index and the corps word.
  gundan* corps = w.GetGundan(5);
  EXPECT_EQ(Text(corps->GetName()).substr(0, 1), u"5");

  // A kind-40 record follows the officer of its index.
  EXPECT_EQ(Text(w.GetKind40(3)->GetName()), u"");
  std::memcpy(w.play_data->name_table3[0], u"Ren", 8);
  bushou* edited = w.GetBushou(2360);
  edited->birth_year = 1500;
  edited->family_name_id = edited->given_name_id = 4839;
  EXPECT_EQ(Text(w.GetKind40(2360)->GetName()), u"RenRen");
}

TEST_F(RecordsTest, ResetsAreIdempotent) {
  CWorldDatabase& w = world();
  bushou* o = w.GetBushou(40);
  o->followers.push_back(o);
  o->fief_list.push_back(w.GetProvince(1));
  o->status = 7;
  const uint64_t before = vlib::MainListPool().UsedListIds();
  o->Reset();
  const uint64_t once = vlib::MainListPool().UsedListIds();
  EXPECT_EQ(once, before - 1);  // the follower list goes back to the pool
  o->Reset();
  EXPECT_EQ(vlib::MainListPool().UsedListIds(), once);
  EXPECT_EQ(o->status, 255);
  EXPECT_TRUE(o->fief_list.empty());
  EXPECT_EQ(o->ability_base[3], 1);
  EXPECT_EQ(o->trait_value[0], -1);

  castle* c = w.GetCastle(9);
  c->soldiers = 7;
  c->lords_order_slots[1].order_type = 2;
  c->Reset();
  c->Reset();
  EXPECT_EQ(c->soldiers, 0u);
  EXPECT_EQ(c->lords_order_slots[1].order_type, 255);
  EXPECT_EQ(c->slot_facility[0], -1);
  EXPECT_EQ(c->cached_values[1], -1);

  daimyou* clan = w.GetDaimyou(2);
  clan->prestige = 5;
  clan->ones[3] = 0;
  clan->Reset();
  clan->Reset();
  EXPECT_EQ(clan->prestige, 0);
  EXPECT_EQ(clan->ones[3], 1);
  clan->crest_id = 8;
  clan->ResetFully();
  EXPECT_EQ(clan->crest_id, 0);
  EXPECT_EQ(clan->name_id, -1);

  gundan* corps = w.GetGundan(3);
  corps->marker = 1;
  corps->Reset();
  corps->Reset();
  EXPECT_EQ(corps->marker, 255);

  province* p = w.GetProvince(5);
  p->rating = 3;
  p->armies_here.push_back(WeakRef<unit>());
  p->Reset();
  p->Reset();
  EXPECT_EQ(p->rating, 1000);
  EXPECT_TRUE(p->armies_here.empty());
  EXPECT_EQ(p->task_types[0], -1);
  EXPECT_EQ(p->task_types[3], 0);

  bushou* o2 = w.GetBushou(41);
  o2->ResetTraitCounter(3);  // ignored
  o2->trait_value[2] = 4;
  o2->ResetTraitCounter(2);
  EXPECT_EQ(o2->trait_value[2], -1);
}

// A policy is announced to the player once, however often it is named.
TEST_F(RecordsTest, PoliciesAreAnnouncedOnce) {
  play_data* pd = world().play_data;
  seisaku* first = world().GetSeisaku(0);
  seisaku* second = world().GetSeisaku(1);
  for (seisaku* policy : {first, second, first, static_cast<seisaku*>(nullptr), second}) pd->AnnouncePolicy(policy);
  ASSERT_EQ(pd->policies_to_announce.size(), 2u);
  EXPECT_EQ(pd->policies_to_announce.begin()->value, first);
  EXPECT_EQ(pd->policies_to_announce.begin()->next->value, second);
}

TEST_F(RecordsTest, PlayDataGuideFlagsAndReset) {
  CWorldDatabase& w = world();
  play_data* pd = w.play_data;
  pd->SetGuideFlag(20, 1);
  pd->SetGuideFlag(3, 3);
  for (uint8_t flag : pd->guide_flags) EXPECT_EQ(flag, 0);
  pd->SetGuideFlag(2, 1);
  EXPECT_EQ(pd->guide_flags[2], 1);
  pd->play_flags |= 4;
  pd->SetGuideFlag(4, 2);
  EXPECT_EQ(pd->guide_flags[4], 0);
  EXPECT_TRUE(pd->IsFlagBit2Set());
  EXPECT_EQ(pd->AllowsAchievements(1), 0);
  pd->play_flags = 1;
  EXPECT_EQ(pd->AllowsAchievements(1), 1);

  pd->kept_value = 5;
  pd->Reset(true);
  EXPECT_EQ(pd->kept_value, 5);
  pd->Reset(false);
  EXPECT_EQ(pd->kept_value, -1);
  EXPECT_FALSE(pd->IsValid());
  pd->current_date = GameDate(1560, 1, 1, 0);
  EXPECT_TRUE(pd->IsValid());

  // User-entered texts by list, with their entry ranges.
  std::memcpy(pd->treasure_names[0], u"Cup", 8);
  EXPECT_EQ(Text(pd->GetUserText(UserTextList::kListE, 180)), u"Cup");
  EXPECT_EQ(Text(pd->GetUserText(UserTextList::kListE, 179)), u"");
  EXPECT_EQ(Text(pd->GetUserText(UserTextList::kListE, 200)), u"");
  std::memcpy(pd->trait_texts[74], u"Bold", 10);
  EXPECT_EQ(Text(pd->GetUserText(UserTextList::kListK, 254)), u"Bold");
}

TEST_F(RecordsTest, UnitProvinceAndTarget) {
  CWorldDatabase& w = world();
  unit* u = w.GetUnit(4);
  province* a = w.GetProvince(1);
  province* b = w.GetProvince(2);
  u->SetCurrentProvince(a);  // the old one was not valid
  EXPECT_EQ(u->previous_province, a);
  a->map_anchor = 1;
  u->SetCurrentProvince(b);
  EXPECT_EQ(u->previous_province, a);
  EXPECT_EQ(u->current_province, b);
  u->flags = 0xFFFF;
  ObjectRef target;
  target.SetCastle(w.GetCastle(0));
  u->SetTarget(target);
  EXPECT_EQ(u->flags, 0xFFFFu & ~((1u << 5) | (1u << 10) | (1u << 11)));
  EXPECT_EQ(u->route_plan.steps[0].flag, 1);
  EXPECT_EQ(u->route_plan.owner, u);
}

TEST_F(RecordsTest, ProvinceSlots) {
  CWorldDatabase& w = world();
  province* p = w.GetProvince(10);
  settlement* village = w.GetSettlement(4);
  village->type = 0;
  settlement* town = w.GetSettlement(5);
  town->type = 2;
  EXPECT_EQ(p->GetSlotLevel(20), 0);
  EXPECT_EQ(p->GetSlotStatus(20), 4);
  EXPECT_EQ(p->GetSlotStatus(0), 4);  // empty
  p->SetSlotType(19, 4);
  p->slot_levels[2] = 0x7000;  // bits 12-15 of the third word
  EXPECT_EQ(p->GetSlotLevel(19), 7);
  EXPECT_EQ(p->GetSlotSettlementIndex(19), 4);
  EXPECT_EQ(p->GetSlotSettlementIndex(20), -1);
  p->SetSlotType(0, 5);
  EXPECT_EQ(p->GetSlotLevel(0), 10);  // a settlement proper
  p->cached_values[0] = 77;
  p->SetSlotType(0, 5);  // the same settlement keeps the caches
  EXPECT_EQ(p->cached_values[0], 77);
  p->SetSlotType(0, 4);
  EXPECT_EQ(p->cached_values[0], -1);
  p->SetOrderedKind(nullptr);
  EXPECT_EQ(p->ordered_settlement, 255);
  p->SetOrderedKind(town);
  EXPECT_EQ(p->ordered_settlement, 5);
}

TEST_F(RecordsTest, DutyPoolSlotsStartFree) {
  CWorldDatabase& w = world();
  ninmu* duty = w.GetNinmu(0);
  EXPECT_FALSE(duty->IsValid());
  EXPECT_EQ(duty->GetSubtype(), -1);
  EXPECT_EQ(duty->GetKind(), 0);
  EXPECT_EQ(Text(duty->GetName()), u"");
  ninmu_positioned moving;
  moving.destination[0] = 1000;
  EXPECT_TRUE(moving.IsNearDestination());
  moving.destination[0] = 1001;
  EXPECT_FALSE(moving.IsNearDestination());
  EXPECT_EQ(moving.GetPosition().x, 0);
  ninmu_timed staying;
  EXPECT_EQ(staying.GetPosition().x, -1);
  // A party whose duty does not go on is released.
  bushou* member = w.GetBushou(3);
  member->duty.SetDuty(&staying);
  member->flags = uint64_t{1} << 28;
  member->family_name_id = member->given_name_id = 1;
  staying.members.push_back(member);
  staying.ReleaseParty();
  EXPECT_TRUE(staying.members.empty());
  EXPECT_EQ(member->duty.kind, 0);
  EXPECT_EQ(member->flags, 0u);
}

}  // namespace

namespace {

TEST_F(RecordsTest, KuniDistanceUsesTheCacheAndTheNeighbours) {
  CWorldDatabase& w = world();
  kuni* a = w.GetKuni(0);
  kuni* b = w.GetKuni(1);
  kuni* c = w.GetKuni(2);
  EXPECT_EQ(KuniDistance(a, a, true), 0);
  EXPECT_EQ(a->distance_cache[0].other, nullptr);  // untouched
  a->neighbours.push_back(b);
  EXPECT_EQ(KuniDistance(a, b, true), kuni::kNoWay);
  EXPECT_EQ(KuniDistance(a, b, false), 1);
  a->distance_cache[0] = {c, 4};
  EXPECT_EQ(KuniDistance(a, c, true), 4);
  a->distance_cache[1] = {b, kuni::kNoWay};
  EXPECT_EQ(KuniDistance(a, b, true), kuni::kNoWay);
}

TEST_F(RecordsTest, ProvinceVillageCounts) {
  CWorldDatabase& w = world();
  province* p = w.GetProvince(40);
  w.GetSettlement(0)->type = 0;
  w.GetSettlement(1)->type = 0;
  p->SetSlotType(0, 1);
  p->SetSlotType(1, 1);
  p->SetSlotType(2, 0);
  p->slot_levels[0] = 0xA;  // slot 0 at level 10
  int32_t dominated = -1;
  EXPECT_EQ(p->CountSettlementSlots(1, &dominated), 2);
  EXPECT_EQ(dominated, 1);
  EXPECT_EQ(p->CountSettlementSlots(0, &dominated), 1);
  EXPECT_EQ(p->CountSettlementSlots(5, &dominated), 0);
  p->SetSlotType(13, 1);
  p->SetSlotType(15, 1);
  EXPECT_EQ(p->CountFreeVillages(), 2);
  p->selected_slot = 13;
  EXPECT_EQ(p->CountFreeVillages(1), 1);
}

}  // namespace
