#include "game/base/object_ref.h"

#include "game/base/save_archive.h"
#include "game/base/save_versions.h"
#include "game/base/small_utils.h"

thread_local int32_t ReferenceWalk::depth_ = 0;

// ---- The descriptor's defaults: the answers of the empty reference ----

const char16_t* ObjectRefKind::GetNameText(const ObjectRef&) const { return EmptyName(); }
castle* ObjectRefKind::GetCastle(const ObjectRef&) const { return nullptr; }
MapCell ObjectRefKind::GetMapCell(const ObjectRef&) const { return MapCell(); }
void ObjectRefKind::GetWorldPoint(const ObjectRef&, float*) const {}
gundan* ObjectRefKind::GetCorps(const ObjectRef&) const { return nullptr; }
daimyou* ObjectRefKind::GetClan(const ObjectRef&) const { return nullptr; }
gundan* ObjectRefKind::GetCommandCorps(const ObjectRef&) const { return nullptr; }
daimyou* ObjectRefKind::GetOwnerClan(const ObjectRef&) const { return nullptr; }
province* ObjectRefKind::GetProvince(const ObjectRef&) const { return nullptr; }
int32_t ObjectRefKind::GetId(const ObjectRef&) const { return -1; }
void ObjectRefKind::AfterLoad(ObjectRef&) const {}
bool ObjectRefKind::IsValid(const ObjectRef&) const { return false; }
bool ObjectRefKind::IsOnMap(const ObjectRef&) const { return false; }
void* ObjectRefKind::GetPointer(const ObjectRef&) const { return nullptr; }
bool ObjectRefKind::Equals(const ObjectRef& a, const ObjectRef& b) const { return GetPointer(a) == GetPointer(b); }
bool ObjectRefKind::IsNull(const ObjectRef& ref) const { return GetPointer(ref) == nullptr; }

// The value kinds and the empty kind store a zero word and leave the
// reference empty.
void ObjectRefKind::Serialize(ObjectRef& ref, SaveArchive& archive) const {
  uint16_t zero = 0;
  archive.Serialize(&zero, 2);
  ref.Clear();
}

uint32_t ObjectRefKind::SerialOf(const void*) const { return 0; }
bool ObjectRefKind::IsArmyUnit(const void*) const { return false; }

namespace {

// Kind 0, every number that is not a kind, and every kind whose owner has
// not handed its descriptor down yet: nothing.
class NoneKind : public ObjectRefKind {
 public:
  bool IsNull(const ObjectRef&) const override { return true; }
};

const NoneKind kNone;
const ObjectRefKind* g_kinds[kObjectRefKindCount] = {};

}  // namespace

void SetObjectRefKind(int32_t kind, const ObjectRefKind* descriptor) {
  if (kind >= 0 && kind < kObjectRefKindCount) g_kinds[kind] = descriptor;
}

const ObjectRefKind& GetObjectRefKind(int32_t kind) {
  if (kind < 0 || kind >= kObjectRefKindCount || g_kinds[kind] == nullptr) return kNone;
  return *g_kinds[kind];
}

// ---- ObjectRef ----

namespace {
const ObjectRefKind& KindOf(const ObjectRef& ref) { return GetObjectRefKind(ref.kind); }

template <class T>
void SetPointer(ObjectRef& ref, ObjectRefKindId kind, T* object) {
  ref.Clear();
  if (object == nullptr) return;
  ref.kind = static_cast<int32_t>(kind);
  ref.target.pointer = const_cast<void*>(static_cast<const void*>(object));
}

// The weak kinds keep the serial their target has now, which only the
// kind's descriptor can read.
template <class T>
void SetWeak(ObjectRef& ref, ObjectRefKindId kind, T* object) {
  SetPointer(ref, kind, object);
  if (object != nullptr) ref.target.serial = GetObjectRefKind(static_cast<int32_t>(kind)).SerialOf(object);
}
}  // namespace

void ObjectRef::SetOfficer(bushou* object) { SetPointer(*this, ObjectRefKindId::Officer, object); }
void ObjectRef::SetCastle(castle* object) { SetPointer(*this, ObjectRefKindId::Castle, object); }
void ObjectRef::SetUnit(unit* object) { SetWeak(*this, ObjectRefKindId::Unit, object); }
void ObjectRef::SetDuty(ninmu* object) { SetWeak(*this, ObjectRefKindId::Duty, object); }
void ObjectRef::SetClan(daimyou* object) { SetPointer(*this, ObjectRefKindId::Clan, object); }
void ObjectRef::SetCorps(gundan* object) { SetWeak(*this, ObjectRefKindId::Corps, object); }
void ObjectRef::SetBattleUnit(void* object) { SetPointer(*this, ObjectRefKindId::BattleUnit, object); }
void ObjectRef::SetProvince(province* object) { SetPointer(*this, ObjectRefKindId::Province, object); }
void ObjectRef::SetProposal(kind21* object) { SetPointer(*this, ObjectRefKindId::Proposal, object); }
void ObjectRef::SetTribe(tribe* object) { SetPointer(*this, ObjectRefKindId::Tribe, object); }
void ObjectRef::SetRecordKind10(kahou* object) { SetPointer(*this, ObjectRefKindId::RecordKind10, object); }
void ObjectRef::SetRecordKind19(title* object) { SetPointer(*this, ObjectRefKindId::RecordKind19, object); }
void ObjectRef::SetEngagement(kind35* object) { SetWeak(*this, ObjectRefKindId::Engagement, object); }
void ObjectRef::SetRecordKind34(kind34* object) { SetPointer(*this, ObjectRefKindId::RecordKind34, object); }
void ObjectRef::SetRelation(gaikou_relation* object) { SetPointer(*this, ObjectRefKindId::Relation, object); }
void ObjectRef::SetLordsOrderSlot(::LordsOrderSlot* object) {
  SetPointer(*this, ObjectRefKindId::LordsOrderSlot, object);
}

void ObjectRef::SetProvinceSlot(uint16_t district, uint16_t slotNumber) {
  Clear();
  kind = static_cast<int32_t>(ObjectRefKindId::ProvinceSlot);
  slot.district = district;
  slot.slot = slotNumber;
}

void ObjectRef::SetProvinceMark(uint16_t district, uint8_t subKind, uint8_t extra, const char16_t* text) {
  Clear();
  kind = static_cast<int32_t>(ObjectRefKindId::ProvinceMark);
  mark.district = district;
  mark.subKind = subKind;
  mark.extra = extra;
  mark.text = text;
}

void ObjectRef::SetUnitFromMapObject(unit* object) {
  if (object == nullptr) {
    Clear();
    return;
  }
  // Every army unit answers type 0; other map objects leave the reference.
  if (GetObjectRefKind(static_cast<int32_t>(ObjectRefKindId::Unit)).IsArmyUnit(object)) SetUnit(object);
}

bool ObjectRef::IsNull() const { return KindOf(*this).IsNull(*this); }
bool ObjectRef::IsValid() const { return KindOf(*this).IsValid(*this); }
void* ObjectRef::GetPointer() const { return KindOf(*this).GetPointer(*this); }

const char16_t* ObjectRef::GetNameText() const { return IsNull() ? EmptyName() : KindOf(*this).GetNameText(*this); }
int32_t ObjectRef::GetId() const { return IsNull() ? -1 : KindOf(*this).GetId(*this); }
castle* ObjectRef::GetCastle() const { return IsNull() ? nullptr : KindOf(*this).GetCastle(*this); }
gundan* ObjectRef::GetCorps() const { return IsNull() ? nullptr : KindOf(*this).GetCorps(*this); }
daimyou* ObjectRef::GetClan() const { return IsNull() ? nullptr : KindOf(*this).GetClan(*this); }
province* ObjectRef::GetProvince() const { return IsNull() ? nullptr : KindOf(*this).GetProvince(*this); }
MapCell ObjectRef::GetMapCell() const { return IsNull() ? MapCell() : KindOf(*this).GetMapCell(*this); }
void ObjectRef::GetWorldPoint(float out[4]) const {
  if (!IsNull()) KindOf(*this).GetWorldPoint(*this, out);
}
bool ObjectRef::IsOnMap() const { return !IsNull() && KindOf(*this).IsOnMap(*this); }
gundan* ObjectRef::GetCommandCorps() const { return IsNull() ? nullptr : KindOf(*this).GetCommandCorps(*this); }
daimyou* ObjectRef::GetOwnerClan() const { return IsNull() ? nullptr : KindOf(*this).GetOwnerClan(*this); }

// The weak kinds answer their target only while it is live.
unit* ObjectRef::GetUnit() const {
  return kind == static_cast<int32_t>(ObjectRefKindId::Unit) ? static_cast<unit*>(KindOf(*this).GetPointer(*this))
                                                              : nullptr;
}

ninmu* ObjectRef::GetDuty() const {
  return kind == static_cast<int32_t>(ObjectRefKindId::Duty) ? static_cast<ninmu*>(KindOf(*this).GetPointer(*this))
                                                              : nullptr;
}

ObjectRef ObjectRef::GetProvinceRef() const {
  ObjectRef ref;
  ref.SetProvince(GetProvince());
  return ref;
}

ObjectRef ObjectRef::GetCastleRef() const {
  ObjectRef ref;
  ref.SetCastle(GetCastle());
  return ref;
}

void ObjectRef::AfterLoad() { KindOf(*this).AfterLoad(*this); }

bool ObjectRef::Serialize(SaveArchive& archive) {
  archive.Serialize(&kind, 4);
  if (kind == static_cast<int32_t>(ObjectRefKindId::LordsOrderSlot)) {
    if (archive.GetVersion() < save_version::kObjectRefWideForm && archive.IsReading()) {
      uint16_t a = 0;
      int32_t b = 0;
      int64_t c = 0;
      archive.Serialize(&a, 2);
      archive.Serialize(&b, 4);
      archive.Serialize(&c, 8);
      Clear();
    }
    return archive.ErrorCount() == 0;
  }
  KindOf(*this).Serialize(*this, archive);
  return archive.ErrorCount() == 0;
}

bool operator==(const ObjectRef& a, const ObjectRef& b) {
  if (a.kind != b.kind) return false;
  return GetObjectRefKind(a.kind).Equals(a, b);
}

bool operator<(const ObjectRef& a, const ObjectRef& b) {
  return reinterpret_cast<uintptr_t>(a.GetPointer()) < reinterpret_cast<uintptr_t>(b.GetPointer());
}
