#include "game/base/object_ref.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/base/save_archive.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "tests/support/test_world.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Write(ObjectRef ref, int32_t version = 239) {
  std::vector<uint8_t> buffer(64);
  SaveArchive out(version);
  out.OpenMemory(buffer.data(), static_cast<uint32_t>(buffer.size()), kSaveArchiveWrite, false);
  EXPECT_TRUE(ref.Serialize(out));
  buffer.resize(out.GetSize());
  return buffer;
}

ObjectRef Read(Bytes bytes, int32_t version = 239, uint32_t* consumed = nullptr, bool* ok = nullptr) {
  SaveArchive in(version);
  in.OpenMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), kSaveArchiveRead, false);
  ObjectRef ref;
  const bool result = ref.Serialize(in);
  if (consumed != nullptr) *consumed = in.GetSize();
  if (ok != nullptr) *ok = result;
  return ref;
}

class ObjectRefTest : public WorldTest {};

TEST(ObjectRefKinds, UnknownKindsAnswerAsTheEmptyReference) {
  for (int32_t kind : {13, 16, 26, -1, 1000}) {
    const ObjectRefKind& d = GetObjectRefKind(kind);
    EXPECT_EQ(&d, &GetObjectRefKind(0)) << kind;
    ObjectRef ref;
    ref.kind = kind;
    EXPECT_TRUE(ref.IsNull());
    EXPECT_FALSE(ref.IsValid());
    EXPECT_EQ(ref.GetId(), -1);
    EXPECT_EQ(ref.GetNameText()[0], 0);
    EXPECT_TRUE(d.Equals(ref, ObjectRef()));
  }
}

TEST(ObjectRefKinds, EqualityNeedsTheSameKind) {
  EXPECT_EQ(ObjectRef(), ObjectRef());
  ObjectRef officer;
  officer.kind = 1;  // a kind-1 reference without a target
  EXPECT_NE(officer, ObjectRef());
}

TEST(ObjectRefKinds, ProvinceSlotValues) {
  struct Case {
    uint16_t district;
    uint16_t slot;
    bool valid;
    int32_t id;
  } cases[] = {{5, 3, true, 103}, {5, 20, false, -1}, {1883, 0, false, -1}, {1882, 19, true, 1882 * 20 + 19}};
  for (const Case& c : cases) {
    ObjectRef ref;
    ref.SetProvinceSlot(c.district, c.slot);
    EXPECT_EQ(ref.IsValid(), c.valid);
    EXPECT_EQ(ref.IsNull(), !c.valid);
    EXPECT_EQ(ref.GetId(), c.id);
  }
  ObjectRef a, b;
  a.SetProvinceSlot(7, 2);
  b.SetProvinceSlot(7, 2);
  EXPECT_EQ(a, b);
  b.SetProvinceSlot(7, 3);
  EXPECT_NE(a, b);
}

TEST(ObjectRefKinds, ProvinceMarkValues) {
  ObjectRef bad;
  bad.SetProvinceMark(10, 4, 0, nullptr);
  EXPECT_FALSE(bad.IsValid());
  EXPECT_TRUE(bad.IsNull());
  static const char16_t kOne[] = u"a";
  static const char16_t kTwo[] = u"a";
  ObjectRef a, b;
  a.SetProvinceMark(10, 2, 1, kOne);
  b.SetProvinceMark(10, 2, 1, kTwo);
  EXPECT_NE(a, b);
  b.SetProvinceMark(10, 2, 1, kOne);
  EXPECT_EQ(a, b);
}

TEST_F(ObjectRefTest, PointerKindsRoundTripAsIndexes) {
  CWorldDatabase& w = world();
  struct Case {
    const char* name;
    void (*set)(ObjectRef&, CWorldDatabase&);
    Bytes stored;
  } cases[] = {
      {"officer", [](ObjectRef& r, CWorldDatabase& x) { r.SetOfficer(x.GetBushou(6132)); }, {1, 0, 0, 0, 0xF4, 0x17}},
      {"castle", [](ObjectRef& r, CWorldDatabase& x) { r.SetCastle(x.GetCastle(349)); }, {2, 0, 0, 0, 0x5D, 0x01}},
      {"clan", [](ObjectRef& r, CWorldDatabase& x) { r.SetClan(x.GetDaimyou(147)); }, {5, 0, 0, 0, 147}},
      {"province", [](ObjectRef& r, CWorldDatabase& x) { r.SetProvince(x.GetProvince(1882)); }, {9, 0, 0, 0, 0x5A, 0x07}},
      {"proposal", [](ObjectRef& r, CWorldDatabase& x) { r.SetProposal(x.GetKind21(799)); }, {12, 0, 0, 0, 0x1F, 0x03}},
      {"tribe", [](ObjectRef& r, CWorldDatabase& x) { r.SetTribe(x.GetTribe(3)); }, {15, 0, 0, 0, 3, 0}},
      {"kind10", [](ObjectRef& r, CWorldDatabase& x) { r.SetRecordKind10(x.GetKind10(199)); }, {17, 0, 0, 0, 199, 0}},
      {"title", [](ObjectRef& r, CWorldDatabase& x) { r.SetRecordKind19(x.GetKind19(499)); }, {18, 0, 0, 0, 0xF3, 1}},
      {"kind34", [](ObjectRef& r, CWorldDatabase& x) { r.SetRecordKind34(x.GetKind34(4999)); }, {20, 0, 0, 0, 0x87, 0x13}},
      {"relation", [](ObjectRef& r, CWorldDatabase& x) { r.SetRelation(x.GetRelation(1499)); }, {22, 0, 0, 0, 0xDB, 5}},
  };
  for (const Case& c : cases) {
    ObjectRef ref;
    c.set(ref, w);
    const Bytes stored = Write(ref);
    EXPECT_EQ(stored, c.stored) << c.name;
    ObjectRef back = Read(stored);
    EXPECT_EQ(back, ref) << c.name;
    EXPECT_EQ(back.GetPointer(), ref.GetPointer()) << c.name;
  }
  // None, and an index that names no record, read back empty.
  EXPECT_TRUE(Read({1, 0, 0, 0, 0xFF, 0xFF}).IsNull());
  EXPECT_EQ(Read({1, 0, 0, 0, 0xF5, 0x17}).kind, 0);  // officer 6133
  EXPECT_EQ(Read({5, 0, 0, 0, 0xFF}).kind, 0);
  EXPECT_EQ(Read({5, 0, 0, 0, 148}).kind, 0);
  EXPECT_EQ(Write(ObjectRef()), (Bytes{0, 0, 0, 0, 0, 0}));
}

TEST_F(ObjectRefTest, WeakKindsStoreTheSaveOrdinalAndLiveAgainAfterALoad) {
  CWorldDatabase& w = world();
  unit* u = w.AllocateUnit();
  gundan* corps = w.AllocateCorps();
  ObjectRef unitRef, corpsRef;
  unitRef.SetUnit(u);
  corpsRef.SetCorps(corps);
  ASSERT_EQ(unitRef.GetUnit(), u);
  // A save numbers the live records; references carry the number.
  u->save_serial = 4;
  corps->save_serial = 9;
  const Bytes unitBytes = Write(unitRef);
  const Bytes corpsBytes = Write(corpsRef);
  EXPECT_EQ(unitBytes, (Bytes{3, 0, 0, 0, 0, 0, 4, 0, 0, 0}));
  EXPECT_EQ(corpsBytes, (Bytes{6, 0, 0, 0, 0, 0, 9, 0, 0, 0}));
  // Loading makes the number the live serial of the record.
  u->serial = 4;
  corps->serial = 9;
  ObjectRef unitBack = Read(unitBytes);
  ObjectRef corpsBack = Read(corpsBytes);
  EXPECT_EQ(unitBack.GetUnit(), u);
  EXPECT_EQ(corpsBack.GetCorps(), corps);
  EXPECT_EQ(unitBack.kind, 3);
}

TEST_F(ObjectRefTest, AStaleWeakReferenceIsEmptyInEveryAnswer) {
  CWorldDatabase& w = world();
  unit* u = w.AllocateUnit();
  bushou* commander = w.GetBushou(12);
  u->officers.push_back(commander);
  ObjectRef first, second;
  first.SetUnit(u);
  second.SetUnit(u);
  EXPECT_EQ(first.GetId(), 12);
  w.ReleaseUnit(u);
  ASSERT_EQ(w.AllocateUnit(), u);  // the slot is taken again
  for (const ObjectRef* ref : {&first, &second}) {
    EXPECT_TRUE(ref->IsNull());
    EXPECT_EQ(ref->GetPointer(), nullptr);
    EXPECT_EQ(ref->GetId(), -1);
    EXPECT_EQ(ref->GetNameText()[0], 0);
    EXPECT_EQ(ref->GetUnit(), nullptr);
  }
  EXPECT_EQ(first, second);
  EXPECT_EQ(Write(first), (Bytes{3, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0}));
}

TEST_F(ObjectRefTest, DutyReferencesUseThePoolIndex) {
  CWorldDatabase& w = world();
  ninmu* duty = w.GetNinmu(42);
  duty->pool_index = 42;
  duty->serial = 7;
  duty->save_serial = 2;
  ObjectRef ref;
  ref.SetDuty(duty);
  EXPECT_EQ(ref.GetId(), 42);
  const Bytes stored = Write(ref);
  EXPECT_EQ(stored, (Bytes{4, 0, 0, 0, 42, 0, 2, 0, 0, 0}));
  duty->serial = 2;
  EXPECT_EQ(Read(stored).GetDuty(), duty);
  duty->pool_index = -1;
  duty->serial = duty->save_serial = 0;
}

TEST_F(ObjectRefTest, ValueKindsStoreOnlyAZeroWord) {
  ObjectRef slot;
  slot.SetProvinceSlot(5, 3);
  EXPECT_EQ(Write(slot), (Bytes{21, 0, 0, 0, 0, 0}));
  ObjectRef written = slot;
  std::vector<uint8_t> buffer(16);
  SaveArchive out(239);
  out.OpenMemory(buffer.data(), 16, kSaveArchiveWrite, false);
  written.Serialize(out);
  EXPECT_EQ(written.kind, 0);
  EXPECT_TRUE(Read({21, 0, 0, 0, 0, 0}).IsNull());
  ObjectRef mark;
  mark.SetProvinceMark(5, 1, 0, nullptr);
  EXPECT_EQ(Write(mark), (Bytes{24, 0, 0, 0, 0, 0}));
  // An unknown kind number reads its zero word and stays empty.
  uint32_t consumed = 0;
  EXPECT_EQ(Read({99, 0, 0, 0, 0, 0}, 239, &consumed).kind, 0);
  EXPECT_EQ(consumed, 6u);
}

TEST_F(ObjectRefTest, LordsOrderSlotsFromOldStreams) {
  uint32_t consumed = 0;
  bool ok = false;
  Bytes old = {25, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  ObjectRef ref = Read(old, 213, &consumed, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(consumed, 18u);
  EXPECT_EQ(ref.kind, 0);
  ref = Read({25, 0, 0, 0}, 214, &consumed, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(consumed, 4u);
  EXPECT_EQ(ref.kind, 25);
  // A slot is valid while its order type is set.
  LordsOrderSlot slot;
  ObjectRef slotRef;
  slotRef.SetLordsOrderSlot(&slot);
  EXPECT_FALSE(slotRef.IsValid());
  slot.order_type = 3;
  EXPECT_TRUE(slotRef.IsValid());
}

TEST_F(ObjectRefTest, QueriesFollowTheTarget) {
  CWorldDatabase& w = world();
  gundan* corps = w.AllocateCorps();
  daimyou* clan = w.GetDaimyou(4);
  bushou* lord = w.GetBushou(3);
  lord->family_name_id = lord->given_name_id = 1;
  lord->birth_year = 1530;
  clan->lord = lord;
  clan->AddCorps(corps);
  corps->clan = clan;
  lord->corps.Set(corps);
  castle* c = w.GetCastle(9);
  c->index = 9;
  c->corps.Set(corps);
  c->province_index = 100;
  c->map_location = MapCell{12, 34};

  ObjectRef castleRef;
  castleRef.SetCastle(c);
  EXPECT_TRUE(castleRef.IsValid());
  EXPECT_EQ(castleRef.GetClan(), clan);
  EXPECT_EQ(castleRef.GetCorps(), corps);
  EXPECT_EQ(castleRef.GetProvince(), w.GetProvince(100));
  EXPECT_EQ(castleRef.GetMapCell().x, 12);
  EXPECT_EQ(castleRef.GetId(), 9);
  EXPECT_EQ(castleRef.GetProvinceRef().GetPointer(), w.GetProvince(100));

  ObjectRef officerRef;
  officerRef.SetOfficer(lord);
  EXPECT_EQ(officerRef.GetClan(), clan);
  EXPECT_EQ(officerRef.GetCorps(), corps);
  lord->location.SetCastle(c);
  EXPECT_EQ(officerRef.GetMapCell().y, 34);

  ObjectRef clanRef;
  clanRef.SetClan(clan);
  EXPECT_EQ(clanRef.GetCorps(), corps);
  EXPECT_EQ(clanRef.GetClan(), clan);

  // The corps answers for the castle only while the corps is in use.
  w.ReleaseCorps(corps);
  EXPECT_FALSE(castleRef.IsValid());
  EXPECT_EQ(castleRef.GetClan(), nullptr);
}

TEST_F(ObjectRefTest, OrderIsByTargetAddressOnly) {
  CWorldDatabase& w = world();
  ObjectRef officer, sameAddress;
  officer.SetOfficer(w.GetBushou(1));
  sameAddress.SetCastle(reinterpret_cast<castle*>(w.GetBushou(1)));
  EXPECT_FALSE(officer < sameAddress);
  EXPECT_FALSE(sameAddress < officer);
  ObjectRef later;
  later.SetOfficer(w.GetBushou(2));
  EXPECT_TRUE(officer < later);
  EXPECT_TRUE(ObjectRef() < officer);
}

TEST_F(ObjectRefTest, ListsInTheReferencePoolHoldReferences) {
  CWorldDatabase& w = world();
  vlib::ref_list list;
  ObjectRef a, b;
  a.SetOfficer(w.GetBushou(1));
  b.SetCastle(w.GetCastle(2));
  list.push_back(a);
  list.push_back(b);
  list.push_back(a);
  list.remove(a);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.begin()->value, b);
}

}  // namespace

namespace {

TEST_F(ObjectRefTest, ReferencesInACircleEnd) {
  CWorldDatabase& w = world();
  bushou* a = w.GetBushou(100);
  bushou* b = w.GetBushou(101);
  a->location.SetOfficer(b);
  b->location.SetOfficer(a);
  ObjectRef ref;
  ref.SetOfficer(a);
  EXPECT_EQ(ref.GetMapCell().x, -1);
  EXPECT_EQ(ref.GetCastle(), nullptr);
  daimyou* clan = w.GetDaimyou(9);
  clan->lord = a;
  a->location.SetClan(clan);
  ObjectRef clanRef;
  clanRef.SetClan(clan);
  EXPECT_EQ(clanRef.GetMapCell().y, -1);
}

}  // namespace

namespace {

TEST_F(ObjectRefTest, EngagementsPostsAndWorldObjects) {
  CWorldDatabase& w = world();
  // Engagements are weak: index and save ordinal.
  kind35* e = w.GetKind35(349);
  e->serial = 12;
  e->save_serial = 2;
  e->district = w.GetProvince(8);
  ObjectRef engagement;
  engagement.SetEngagement(e);
  EXPECT_EQ(engagement.GetProvince(), w.GetProvince(8));
  const Bytes stored = Write(engagement);
  EXPECT_EQ(stored, (Bytes{19, 0, 0, 0, 0x5D, 0x01, 2, 0, 0, 0}));
  e->serial = 2;
  EXPECT_EQ(Read(stored).GetPointer(), e);
  e->serial = e->save_serial = 0;
  e->district = nullptr;

  ObjectRef post;
  post.Clear();
  post.kind = 23;
  post.target.pointer = w.GetKind20(499);
  EXPECT_EQ(Write(post), (Bytes{23, 0, 0, 0, 0xF3, 1}));
  EXPECT_EQ(Read(Write(post)).GetPointer(), w.GetKind20(499));

  // Kind 14 stores only its kind; a read keeps the pointer it held.
  ObjectRef any;
  any.kind = 14;
  any.target.pointer = w.GetCastle(3);
  EXPECT_EQ(Write(any), (Bytes{14, 0, 0, 0}));
  Bytes bytes = {14, 0, 0, 0};
  SaveArchive in(239);
  in.OpenMemory(bytes.data(), 4, kSaveArchiveRead, false);
  ASSERT_TRUE(any.Serialize(in));
  EXPECT_EQ(any.kind, 14);
  EXPECT_EQ(any.GetPointer(), w.GetCastle(3));
}

}  // namespace
