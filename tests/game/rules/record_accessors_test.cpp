#include "game/rules/record_accessors.h"

#include <gtest/gtest.h>

#include "game/data/database/type_tables.h"
#include "game/data/records/castle.h"
#include "game/data/records/kuni.h"
#include "game/data/records/province.h"
#include "game/data/records/rules_fields.h"
#include "tests/support/test_world.h"

namespace {

class RecordAccessorsTest : public PlayWorldTest {
 protected:
  // Clan A (lord officer 10, corps A led by him) and clan B (lord 20).
  void SetUp() override {
    PlayWorldTest::SetUp();
    lordA = Officer(10);
    lordB = Officer(20);
    clanA = Clan(lordA);
    clanB = Clan(lordB);
    corpsA = Corps(clanA, lordA);
    corpsB = Corps(clanB, lordB);
  }

  bushou* lordA = nullptr;
  bushou* lordB = nullptr;
  daimyou* clanA = nullptr;
  daimyou* clanB = nullptr;
  gundan* corpsA = nullptr;
  gundan* corpsB = nullptr;
};

TEST_F(RecordAccessorsTest, OfficersOfAUnit) {
  unit* u = Unit(corpsA);
  EXPECT_EQ(GetCommander(u), nullptr);
  EXPECT_EQ(GetOfficerAt(u, 0), nullptr);
  EXPECT_EQ(OfficersBegin(u), nullptr);
  bushou* second = Officer(11);
  u->AddOfficer(lordA);
  u->AddOfficer(second);
  EXPECT_EQ(GetCommander(u), lordA);
  EXPECT_EQ(GetOfficerAt(u, 1), second);
  EXPECT_EQ(GetOfficerAt(u, 2), nullptr);
  EXPECT_EQ(GetOfficerAt(u, -1), nullptr);
  EXPECT_EQ(GetCommander(nullptr), nullptr);
}

TEST_F(RecordAccessorsTest, ASupportArmyFightsForTheOverrideAndBelongsToItsOwner) {
  unit* u = Unit(corpsA);
  EXPECT_EQ(GetCommandClan(u), clanA);
  EXPECT_EQ(GetCorpsClan(u), clanA);
  EXPECT_EQ(GetCommandingCorps(u), corpsA);

  UnitLeaderOverride(*u) = corpsB;
  EXPECT_EQ(GetCommandClan(u), clanB);
  EXPECT_EQ(GetCorpsClan(u), clanA);
  EXPECT_EQ(GetCommandClanOf(u), clanA);
  EXPECT_EQ(GetCommandingCorps(u), corpsB);
  EXPECT_EQ(GetCommandingCorpsOf(u), corpsB);
  EXPECT_EQ(GetOwningCorps(u), corpsA);
  EXPECT_EQ(GetOwningCorpsOf(u), corpsA);
  EXPECT_EQ(GetLeaderOverride(u), corpsB);
  EXPECT_EQ(GetLeaderOverrideClan(u), clanB);
  EXPECT_EQ(GetOwnerCorps(u), corpsA);
  EXPECT_EQ(GetOwnerClan(u), clanA);
  EXPECT_EQ(GetCommandClanOf(nullptr), nullptr);
  EXPECT_EQ(GetOwningCorpsOf(nullptr), nullptr);
}

TEST_F(RecordAccessorsTest, ADeadOverrideAndAStaleOwnerLeaveNoCommand) {
  unit* u = Unit(corpsA);
  UnitLeaderOverride(*u) = corpsB;
  world().ReleaseCorps(corpsA);
  corpsA->serial = 0;  // the owner reference is stale now
  corpsB->clan = nullptr;  // and the override is dead
  EXPECT_EQ(GetCommandClan(u), nullptr);
  EXPECT_EQ(GetCorpsClan(u), nullptr);
  EXPECT_EQ(GetCommandingCorps(u), nullptr);
  // Owning corps falls back on the override as stored; callers test it.
  EXPECT_EQ(GetOwningCorps(u), corpsB);
  EXPECT_FALSE(IsValidPtr(GetOwningCorps(u)));
}

TEST_F(RecordAccessorsTest, ASupportCorpsAnswersTheCorpsItSupportsUnlessThePlayerLeadsIt) {
  bushou* leader = Officer(12);
  gundan* support = Corps(clanA, leader);
  support->mode = 2;
  support->target_corps = corpsB;
  unit* u = Unit(support);
  EXPECT_EQ(GetCommandingCorps(u), corpsB);
  EXPECT_EQ(GetOwningCorps(u), corpsB);

  play().player = lordB;  // the supported corps is the player's
  EXPECT_TRUE(IsLedByPlayer(corpsB));
  EXPECT_EQ(GetCommandingCorps(u), support);
  EXPECT_EQ(GetOwningCorps(u), support);

  play().player = nullptr;
  corpsB->clan = nullptr;  // a dead target is not followed
  EXPECT_EQ(GetCommandingCorps(u), support);
}

TEST_F(RecordAccessorsTest, PlaceAndTargetByReferenceKind) {
  unit* u = Unit(corpsA);
  castle* c = world().GetCastle(3);
  province* d = world().GetProvince(9);
  tribe* t = world().GetTribe(2);
  u->location.SetCastle(c);
  u->target.SetProvince(d);
  EXPECT_EQ(GetStationCastle(u), c);
  EXPECT_EQ(GetStationTribe(u), nullptr);
  EXPECT_EQ(GetTargetProvince(u), d);
  EXPECT_EQ(GetTargetCastle(u), nullptr);
  u->location.SetTribe(t);
  u->target.SetCastle(c);
  EXPECT_EQ(GetStationCastle(u), nullptr);
  EXPECT_EQ(GetStationTribe(u), t);
  EXPECT_EQ(GetTargetCastle(u), c);
  EXPECT_EQ(GetTargetProvince(u), nullptr);
  EXPECT_EQ(GetPurpose(u), -1);
  UnitPurpose(*u) = 3;
  EXPECT_EQ(GetPurpose(u), 3);
}

TEST_F(RecordAccessorsTest, PlayerAccessors) {
  const play_data& p = play();
  EXPECT_EQ(GetPlayerEntry(p), nullptr);
  EXPECT_EQ(GetPlayerRelated(p), nullptr);
  EXPECT_EQ(GetPlayerRefTarget(p), nullptr);
  EXPECT_EQ(GetPlayerCastle(p), nullptr);

  castle* home = world().GetCastle(1);
  clanA->home_castle = home;
  play().player = lordA;
  EXPECT_EQ(GetPlayerBushou(), lordA);
  EXPECT_EQ(GetPlayerRelated(p), clanA);
  EXPECT_EQ(GetPlayerLordClan(), clanA);
  EXPECT_EQ(GetPlayerRefTarget(p), corpsA);
  EXPECT_EQ(GetPlayerLedCorps(), corpsA);
  EXPECT_EQ(GetPlayerClan(), clanA);
  EXPECT_EQ(GetPlayerCastle(p), home);

  // A retainer who leads no corps.
  bushou* retainer = Officer(11);
  retainer->corps.Set(corpsA);
  play().player = retainer;
  EXPECT_EQ(GetPlayerRelated(p), nullptr);
  EXPECT_EQ(GetPlayerRefTarget(p), nullptr);
  EXPECT_EQ(GetPlayerClan(), clanA);

  // A dead player officer is stored as he is.
  retainer->family_name_id = -1;
  EXPECT_EQ(GetPlayerEntry(p), retainer);
  EXPECT_EQ(GetPlayerCastle(p), nullptr);

  PendingCastle(play()) = home;
  EXPECT_EQ(GetPendingCastle(p), home);
  EXPECT_EQ(GetClanList(play()), &play().clans);
}

TEST_F(RecordAccessorsTest, ConditionBits) {
  ConditionWord(play()) = static_cast<int32_t>(0x80000001u);
  EXPECT_TRUE(TestConditionBit(play(), 0));
  EXPECT_FALSE(TestConditionBit(play(), 1));
  EXPECT_TRUE(TestConditionBit(play(), 31));
  EXPECT_FALSE(TestConditionBit(play(), 32));
  EXPECT_FALSE(TestConditionBit(play(), -1));
}

TEST_F(RecordAccessorsTest, OldProvincesOfDistrictsCastlesUnitsAndReferences) {
  province* d = world().GetProvince(30);
  d->old_province = 5;
  castle* c = world().GetCastle(4);
  c->province_index = 30;
  c->index = 4;
  c->corps.Set(corpsA);
  kuni* k = world().GetKuni(5);
  EXPECT_EQ(GetKuni(d), k);
  EXPECT_EQ(GetKuni(c), k);
  d->old_province = 72;  // no such old province
  EXPECT_EQ(GetKuni(d), nullptr);
  d->old_province = 5;

  unit* u = Unit(corpsA);
  u->current_province = d;
  EXPECT_EQ(GetCurrentKuni(u), k);
  ObjectRef unitRef;
  unitRef.SetUnit(u);
  EXPECT_EQ(GetKuni(unitRef), k);
  EXPECT_EQ(GetUnitUnchecked(unitRef), u);
  ObjectRef castleRef;
  castleRef.SetCastle(c);
  EXPECT_EQ(GetKuni(castleRef), k);
  EXPECT_EQ(GetKuni(ObjectRef()), nullptr);

  world().ReleaseUnit(u);  // the unit reference goes stale
  EXPECT_EQ(GetKuni(unitRef), nullptr);
  EXPECT_EQ(GetUnitUnchecked(unitRef), u);  // no serial test
  EXPECT_EQ(GetUnitUnchecked(castleRef), nullptr);
}

TEST_F(RecordAccessorsTest, ReferenceValuesAndOfficers) {
  ObjectRef slotRef;
  slotRef.SetProvinceSlot(1900, 3);  // beyond the districts
  EXPECT_EQ(GetProvinceSlotValue(slotRef)->district, 1900);
  EXPECT_EQ(GetProvinceSlotValue(slotRef)->slot, 3);
  EXPECT_EQ(ControllingCastleOfIndex(&GetProvinceSlotValue(slotRef)->district), nullptr);
  EXPECT_EQ(GetProvinceSlotValue(ObjectRef())->district, 0xFFFF);
  EXPECT_EQ(GetProvinceMarkValue(slotRef)->district, 0xFFFF);
  EXPECT_EQ(GetProvinceMarkValue(slotRef)->subKind, 0xFF);
  ObjectRef markRef;
  markRef.SetProvinceMark(12, 3, 4, nullptr);
  EXPECT_EQ(GetProvinceMarkValue(markRef)->district, 12);

  province* d = world().GetProvince(12);
  castle* c = world().GetCastle(2);
  d->controlling_castle = c;
  const uint16_t index = 12;
  EXPECT_EQ(ControllingCastleOfIndex(&index), nullptr);  // the district is not alive
  d->map_anchor = 0;
  EXPECT_EQ(ControllingCastleOfIndex(&index), c);
  EXPECT_EQ(ProvinceByIndexField(12), d);
  EXPECT_EQ(ProvinceByIndexField(1883), nullptr);

  ObjectRef officerRef;
  officerRef.SetOfficer(lordA);
  EXPECT_EQ(GetOfficer(officerRef), lordA);
  EXPECT_EQ(GetOfficer(slotRef), nullptr);

  ObjectRef corpsRef;
  corpsRef.SetCorps(corpsA);
  EXPECT_EQ(GetCorpsIfKind6(corpsRef), corpsA);
  EXPECT_EQ(GetCorpsIfKind6(officerRef), nullptr);
}

TEST_F(RecordAccessorsTest, TargetedDistricts) {
  province* d = world().GetProvince(40);
  d->map_anchor = 0;
  ObjectRef districtRef;
  districtRef.SetProvince(d);
  EXPECT_FALSE(IsProvinceTargeted(districtRef));
  unit* u = Unit(corpsA);
  u->target.SetProvince(d);
  UnitPurpose(*u) = 2;
  EXPECT_FALSE(IsProvinceTargeted(districtRef));
  UnitPurpose(*u) = 3;
  EXPECT_TRUE(IsProvinceTargeted(districtRef));
  u->state_flags = 0;  // no longer active
  EXPECT_FALSE(IsProvinceTargeted(districtRef));
}

TEST_F(RecordAccessorsTest, WaypointsAndRoadLinkEnds) {
  unit* u = Unit(corpsA);
  EXPECT_EQ(GetNextWaypoint(u), nullptr);
  province* a = world().GetProvince(1);
  province* b = world().GetProvince(2);
  GetRefList(u)->push_back(a);
  GetRefList(u)->push_back(b);
  EXPECT_EQ(GetNextWaypoint(u), a);
  u->current_province = b;
  EXPECT_EQ(GetNextWaypoint(u), a);
  EXPECT_EQ(GetRefListOrNull(nullptr), nullptr);

  kind34* link = world().GetKind34(0);
  link->ends[0] = a;
  link->ends[1] = b;
  EXPECT_EQ(GetRoadLinkEnd(link, 0), a);
  EXPECT_EQ(GetRoadLinkEnd(link, 1), b);
  EXPECT_EQ(GetRoadLinkEnd(link, 2), nullptr);
  EXPECT_EQ(GetRoadLinkEnd(link, -1), nullptr);
}

}  // namespace

namespace {

// The fixed-array getters of remarks and kind-32 records: every entry
// inside, none outside (a negative position counts as outside).
TEST_F(RecordAccessorsTest, RemarkSpeakersAndKind32Slots) {
  kind43* remark = world().GetKind43(3);
  kind32* record = world().GetKind32(4);
  bushou* speakers[kRemarkSpeakers];
  CWorldObject* first[kKind32FirstSlots];
  CWorldObject* second[kKind32SecondSlots];
  for (int32_t i = 0; i < kRemarkSpeakers; ++i) {
    speakers[i] = Officer(20 + i);
    SetRecordPointerAt(remark->zeroes, i, speakers[i]);
  }
  for (int32_t i = 0; i < kKind32FirstSlots; ++i) {
    first[i] = world().GetCastle(i);
    SetRecordPointerAt(record->bytes, i, first[i]);
  }
  for (int32_t i = 0; i < kKind32SecondSlots; ++i) {
    second[i] = world().GetProvince(10 + i);
    SetRecordPointerAt(record->values, i, second[i]);
  }

  const struct {
    int32_t i;
    bool speaker;
    bool firstSlot;
    bool secondSlot;
  } cases[] = {{-1, false, false, false}, {0, true, true, true},    {2, true, true, true},
               {3, true, true, false},    {4, true, true, false},  {5, false, true, false},
               {7, false, true, false},   {8, false, false, false}, {1 << 30, false, false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetRemarkSpeaker(remark, c.i), c.speaker ? speakers[c.i] : nullptr) << c.i;
    EXPECT_EQ(GetKind32FirstSlot(record, c.i), c.firstSlot ? first[c.i] : nullptr) << c.i;
    EXPECT_EQ(GetKind32SecondSlot(record, c.i), c.secondSlot ? second[c.i] : nullptr) << c.i;
  }
  EXPECT_EQ(GetRemarkSpeaker(nullptr, 0), nullptr);
  EXPECT_EQ(GetKind32FirstSlot(nullptr, 0), nullptr);
  EXPECT_EQ(GetKind32SecondSlot(nullptr, 0), nullptr);

  // A reset record has no speakers and empty slots.
  remark->Reset();
  record->Reset();
  EXPECT_EQ(GetRemarkSpeaker(remark, 0), nullptr);
  EXPECT_EQ(GetKind32FirstSlot(record, 7), nullptr);
}

}  // namespace
