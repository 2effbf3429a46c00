// The descriptors of the world's object-reference kinds: how a reference to
// an officer, a castle, a unit, a duty ... answers each question. The rules
// hand them down to the reference's value type at start-up; the field
// battle (kinds 7 and 8) and the AI (kind 12) hand down their own.

#include "game/rules/object_ref_kinds.h"

#include "game/base/object_ref.h"
#include "game/base/save_archive.h"
#include "game/base/small_utils.h"
#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_facilities.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"

namespace {

using object_ref_kinds::kNoIndex;
using object_ref_kinds::PointerKind;
using object_ref_kinds::Ptr;

// The weak target after the live test, or null.
template <class T>
T* Live(const ObjectRef& ref) {
  T* object = Ptr<T>(ref);
  return IsReferenceValid(object, ref.target.serial) ? object : nullptr;
}

CWorldDatabase* World() { return GetWorldDatabase(); }

province* ProvinceAt(int32_t index) {
  CWorldDatabase* world = World();
  return world != nullptr ? world->GetProvince(index) : nullptr;
}

void CellToPoint(const MapCell& cell, float out[4]) { WorldMap().GridToWorld(cell.x, cell.y, out); }

// ---- The descriptors ----

// Kind 0 and every number that is not a kind: nothing.
class NoneKind : public ObjectRefKind {
 public:
  bool IsNull(const ObjectRef&) const override { return true; }
};

// The weak kinds: a pointer with the serial the target had.
template <class T>
class WeakKind : public ObjectRefKind {
 public:
  const char16_t* GetNameText(const ObjectRef& ref) const override {
    const T* object = Live<T>(ref);
    return object != nullptr ? object->GetName() : EmptyName();
  }
  int32_t GetId(const ObjectRef& ref) const override { return IndexOf(Live<T>(ref)); }
  void* GetPointer(const ObjectRef& ref) const override { return Live<T>(ref); }
  bool IsValid(const ObjectRef& ref) const override { return IsValidPtr(Live<T>(ref)); }
  uint32_t SerialOf(const void* object) const override { return GetObjectSerial(static_cast<const T*>(object)); }

  // The stored form: the live target's index and its save ordinal; none
  // and 0 when it is absent or stale.
  void Serialize(ObjectRef& ref, SaveArchive& archive) const override {
    T* object = Live<T>(ref);
    int32_t index = StoredIndex(object);
    uint16_t stored = index < 0 ? kNoIndex : static_cast<uint16_t>(index);
    uint32_t ordinal = object != nullptr ? object->save_serial : 0;
    archive.Serialize(&stored, 2);
    archive.Serialize(&ordinal, 4);
    if (!archive.IsReading()) return;
    ref.target.pointer = stored == kNoIndex ? nullptr : Resolve(stored);
    ref.target.serial = ordinal;
  }

 protected:
  virtual int32_t StoredIndex(const T* object) const { return IndexOf(object); }
  virtual T* Resolve(int32_t index) const = 0;
};

// ---- Kind 1: officer ----
class OfficerKind : public PointerKind<bushou> {
 public:
  castle* GetCastle(const ObjectRef& ref) const override { return Ptr<bushou>(ref)->GetCastle(); }
  MapCell GetMapCell(const ObjectRef& ref) const override {
    ReferenceWalk walk;
    return walk.Allowed() ? Ptr<bushou>(ref)->location.GetMapCell() : MapCell();
  }
  void GetWorldPoint(const ObjectRef& ref, float out[4]) const override { CellToPoint(ref.GetMapCell(), out); }
  gundan* GetCorps(const ObjectRef& ref) const override { return Ptr<bushou>(ref)->corps.Get(); }
  daimyou* GetClan(const ObjectRef& ref) const override { return Ptr<bushou>(ref)->GetClan(); }

 protected:
  bushou* Resolve(int32_t index) const override { return World() ? World()->GetBushou(index) : nullptr; }
};

// ---- Kind 2: castle ----
class CastleKind : public PointerKind<castle> {
 public:
  castle* GetCastle(const ObjectRef& ref) const override { return Ptr<castle>(ref); }
  MapCell GetMapCell(const ObjectRef& ref) const override { return Ptr<castle>(ref)->map_location; }
  void GetWorldPoint(const ObjectRef& ref, float out[4]) const override {
    const castle* c = Ptr<castle>(ref);
    if (c->map_object != nullptr) WorldMap().MapObjectPoint(c->map_object, out);
  }
  gundan* GetCorps(const ObjectRef& ref) const override { return Ptr<castle>(ref)->corps.Get(); }
  daimyou* GetClan(const ObjectRef& ref) const override { return Ptr<castle>(ref)->GetOwnerClan(); }
  province* GetProvince(const ObjectRef& ref) const override {
    return ProvinceAt(Ptr<castle>(ref)->province_index);
  }
  bool IsOnMap(const ObjectRef& ref) const override {
    const castle* c = Ptr<castle>(ref);
    return c->map_object != nullptr && WorldMap().MapObjectState(c->map_object) != 0;
  }

 protected:
  castle* Resolve(int32_t index) const override { return World() ? World()->GetCastle(index) : nullptr; }
};

// ---- Kind 3: army unit ----
class UnitKind : public WeakKind<unit> {
 public:
  // Every army unit answers map-object type 0.
  bool IsArmyUnit(const void* object) const override {
    return static_cast<const unit*>(object)->GetActorType() == 0;
  }
  castle* GetCastle(const ObjectRef& ref) const override {
    const unit* u = Live<unit>(ref);
    if (u == nullptr || u->location.kind != static_cast<int32_t>(ObjectRefKindId::Castle)) return nullptr;
    return static_cast<castle*>(u->location.target.pointer);
  }
  MapCell GetMapCell(const ObjectRef& ref) const override {
    const unit* u = Live<unit>(ref);
    return u != nullptr ? MapCell{u->cell[0], u->cell[1]} : MapCell();
  }
  void GetWorldPoint(const ObjectRef& ref, float out[4]) const override {
    const unit* u = Live<unit>(ref);
    if (u == nullptr) return;
    if (u->map_marker != nullptr && WorldMap().PieceHasPosition(u->map_marker)) {
      WorldMap().PiecePoint(u->map_marker, out);
    } else {
      WorldMap().GridToWorld(u->cell[0], u->cell[1], out);
    }
  }
  gundan* GetCorps(const ObjectRef& ref) const override {
    const unit* u = Live<unit>(ref);
    return u != nullptr ? u->owner.Get() : nullptr;
  }
  daimyou* GetClan(const ObjectRef& ref) const override {
    const gundan* corps = GetCorps(ref);
    return corps != nullptr ? corps->clan : nullptr;
  }
  gundan* GetCommandCorps(const ObjectRef& ref) const override {
    const unit* u = Live<unit>(ref);
    if (u == nullptr) return nullptr;
    gundan* corps = u->owner.Get();
    if (corps == nullptr || !corps->IsValid()) return u->battle_group.corps;
    if (corps->mode == 2) {
      gundan* parent = corps->target_corps;
      const CWorldDatabase* world = World();
      const bushou* player = world != nullptr && world->play_data != nullptr ? world->play_data->player : nullptr;
      if (IsValidPtr(parent) && (player == nullptr || parent->leader != player)) return parent;
    }
    return corps;
  }
  daimyou* GetOwnerClan(const ObjectRef& ref) const override {
    const unit* u = Live<unit>(ref);
    if (u == nullptr) return nullptr;
    const gundan* corps = u->owner.Get();
    if (IsValidPtr(corps)) return corps->clan;
    const gundan* fallback = u->battle_group.corps;
    return IsValidPtr(fallback) ? fallback->clan : nullptr;
  }
  province* GetProvince(const ObjectRef& ref) const override {
    const unit* u = Live<unit>(ref);
    return u != nullptr ? u->current_province : nullptr;
  }
  int32_t GetId(const ObjectRef& ref) const override {
    const unit* u = Live<unit>(ref);
    auto* first = u != nullptr ? u->officers.begin() : nullptr;
    return first != nullptr ? IndexOf(vlib::ptr_list<bushou*>::value(first)) : -1;
  }
  bool IsValid(const ObjectRef& ref) const override {
    const unit* u = Live<unit>(ref);
    return u != nullptr && u->IsValid();
  }
  bool IsOnMap(const ObjectRef& ref) const override {
    const unit* u = Live<unit>(ref);
    return u != nullptr && u->map_marker != nullptr && WorldMap().PieceHasPosition(u->map_marker);
  }

 protected:
  unit* Resolve(int32_t index) const override { return World() ? World()->GetUnit(index) : nullptr; }
};

// ---- Kind 4: duty ----
class DutyKind : public WeakKind<ninmu> {
 public:
  castle* GetCastle(const ObjectRef& ref) const override {
    const ninmu* duty = Live<ninmu>(ref);
    return duty != nullptr ? duty->GetCastle() : nullptr;
  }
  MapCell GetMapCell(const ObjectRef& ref) const override {
    const ninmu* duty = Live<ninmu>(ref);
    return duty != nullptr ? duty->GetPosition() : MapCell();
  }
  void GetWorldPoint(const ObjectRef& ref, float out[4]) const override { CellToPoint(ref.GetMapCell(), out); }
  gundan* GetCorps(const ObjectRef& ref) const override {
    const ninmu* duty = Live<ninmu>(ref);
    return duty != nullptr ? duty->GetCorps() : nullptr;
  }
  daimyou* GetClan(const ObjectRef& ref) const override {
    const gundan* corps = GetCorps(ref);
    return corps != nullptr ? corps->clan : nullptr;
  }
  int32_t GetId(const ObjectRef& ref) const override {
    const ninmu* duty = Live<ninmu>(ref);
    return duty != nullptr ? duty->pool_index : -1;
  }

 protected:
  int32_t StoredIndex(const ninmu* duty) const override { return duty != nullptr ? duty->pool_index : -1; }
  ninmu* Resolve(int32_t index) const override { return World() ? World()->GetNinmu(index) : nullptr; }
};

// ---- Kind 5: clan (stored in one byte) ----
class ClanKind : public PointerKind<daimyou> {
 public:
  castle* GetCastle(const ObjectRef& ref) const override {
    const daimyou* clan = Ptr<daimyou>(ref);
    if (!clan->IsValid() || !IsValidPtr(clan->lord)) return nullptr;
    return clan->lord->GetCastle();
  }
  MapCell GetMapCell(const ObjectRef& ref) const override {
    const daimyou* clan = Ptr<daimyou>(ref);
    ReferenceWalk walk;
    if (clan->lord == nullptr || !walk.Allowed()) return MapCell();
    const ObjectRef& location = clan->lord->location;
    if (location.kind == static_cast<int32_t>(ObjectRefKindId::Duty)) {
      const ninmu* duty = location.GetDuty();
      const castle* c = duty != nullptr ? duty->GetCastle() : nullptr;
      return c != nullptr ? c->map_location : MapCell();
    }
    return location.GetMapCell();
  }
  void GetWorldPoint(const ObjectRef& ref, float out[4]) const override { CellToPoint(ref.GetMapCell(), out); }
  gundan* GetCorps(const ObjectRef& ref) const override { return Ptr<daimyou>(ref)->GetFirstCorps(); }
  daimyou* GetClan(const ObjectRef& ref) const override { return Ptr<daimyou>(ref); }

  void Serialize(ObjectRef& ref, SaveArchive& archive) const override {
    const int32_t kind = ref.kind;
    const int32_t index = IndexOf(Ptr<daimyou>(ref));
    uint8_t stored = index < 0 ? 0xFF : static_cast<uint8_t>(index);
    archive.Serialize(&stored, 1);
    if (!archive.IsReading()) return;
    ref.Clear();
    daimyou* clan = stored == 0xFF ? nullptr : Resolve(stored);
    if (clan != nullptr) {
      ref.kind = kind;
      ref.target.pointer = clan;
    }
  }

 protected:
  daimyou* Resolve(int32_t index) const override { return World() ? World()->GetDaimyou(index) : nullptr; }
};

// ---- Kind 6: corps ----
class CorpsKind : public WeakKind<gundan> {
 public:
  void GetWorldPoint(const ObjectRef& ref, float out[4]) const override { CellToPoint(ref.GetMapCell(), out); }
  gundan* GetCorps(const ObjectRef& ref) const override { return Live<gundan>(ref); }
  daimyou* GetClan(const ObjectRef& ref) const override {
    const gundan* corps = Live<gundan>(ref);
    return corps != nullptr ? corps->clan : nullptr;
  }

 protected:
  gundan* Resolve(int32_t index) const override { return World() ? World()->GetGundan(index) : nullptr; }
};



// ---- Kind 9: district ----
class ProvinceKind : public PointerKind<province> {
 public:
  castle* GetCastle(const ObjectRef& ref) const override { return Ptr<province>(ref)->home_castle; }
  MapCell GetMapCell(const ObjectRef& ref) const override {
    const province* p = Ptr<province>(ref);
    return MapCell{p->base_cell[0], p->base_cell[1]};
  }
  void GetWorldPoint(const ObjectRef& ref, float out[4]) const override {
    const province* p = Ptr<province>(ref);
    for (int i = 0; i < 4; ++i) out[i] = p->map_position[i];
  }
  daimyou* GetClan(const ObjectRef& ref) const override {
    const castle* ruling = Ptr<province>(ref)->controlling_castle;
    return ruling != nullptr ? ruling->GetOwnerClan() : nullptr;
  }
  province* GetProvince(const ObjectRef& ref) const override { return Ptr<province>(ref); }

 protected:
  province* Resolve(int32_t index) const override { return ProvinceAt(index); }
};

// ---- Kinds 10 and 11: a map cell held elsewhere, any object ----
class MapCellPtrKind : public NoneKind {
 public:
  MapCell GetMapCell(const ObjectRef& ref) const override {
    const auto* cell = static_cast<const int32_t*>(ref.target.pointer);
    return MapCell{cell[0], cell[1]};
  }
  void GetWorldPoint(const ObjectRef& ref, float out[4]) const override { CellToPoint(ref.GetMapCell(), out); }
  bool IsValid(const ObjectRef&) const override { return true; }
  bool IsNull(const ObjectRef& ref) const override { return ref.target.pointer == nullptr; }
  void* GetPointer(const ObjectRef& ref) const override { return ref.target.pointer; }
};

class UntypedKind : public NoneKind {
 public:
  void GetWorldPoint(const ObjectRef&, float out[4]) const override { WorldMap().GridToWorld(-1, -1, out); }
  bool IsValid(const ObjectRef&) const override { return true; }
  bool IsNull(const ObjectRef& ref) const override { return ref.target.pointer == nullptr; }
  void* GetPointer(const ObjectRef& ref) const override { return ref.target.pointer; }
};


// ---- Kind 14: any world record, by its own name only ----
class WorldObjectKind : public NoneKind {
 public:
  const char16_t* GetNameText(const ObjectRef& ref) const override {
    return static_cast<const CWorldObject*>(ref.target.pointer)->GetName();
  }
  bool IsValid(const ObjectRef& ref) const override {
    return IsValidPtr(static_cast<const CWorldObject*>(ref.target.pointer));
  }
  void* GetPointer(const ObjectRef& ref) const override { return ref.target.pointer; }
  // Nothing is stored; a read keeps the pointer the reference held.
  void Serialize(ObjectRef& ref, SaveArchive& archive) const override {
    if (!archive.IsReading()) return;
    void* held = ref.target.pointer;
    ref.Clear();
    if (held != nullptr) {
      ref.kind = static_cast<int32_t>(ObjectRefKindId::WorldObject);
      ref.target.pointer = held;
    }
  }
};

// ---- Kind 15: tribe ----
class TribeKind : public PointerKind<tribe> {
 public:
  void GetWorldPoint(const ObjectRef& ref, float out[4]) const override {
    const province* home = Ptr<tribe>(ref)->home;
    if (IsValidPtr(home)) WorldMap().DistrictPoint(IndexOf(home), out);
  }
  province* GetProvince(const ObjectRef& ref) const override { return Ptr<tribe>(ref)->home; }

 protected:
  tribe* Resolve(int32_t index) const override { return World() ? World()->GetTribe(index) : nullptr; }
};

class Kind10RefKind : public PointerKind<kahou> {
 protected:
  kahou* Resolve(int32_t index) const override { return World() ? World()->GetKind10(index) : nullptr; }
};

class Kind19RefKind : public PointerKind<title> {
 protected:
  title* Resolve(int32_t index) const override { return World() ? World()->GetKind19(index) : nullptr; }
};

// ---- Kind 19: engagement ----
class EngagementKind : public WeakKind<kind35> {
 public:
  MapCell GetMapCell(const ObjectRef& ref) const override {
    const kind35* e = Live<kind35>(ref);
    return e != nullptr ? MapCell{e->values[0], e->values[1]} : MapCell();
  }
  void GetWorldPoint(const ObjectRef& ref, float out[4]) const override { CellToPoint(ref.GetMapCell(), out); }
  province* GetProvince(const ObjectRef& ref) const override {
    const kind35* e = Live<kind35>(ref);
    return e != nullptr ? e->district : nullptr;
  }
  void AfterLoad(ObjectRef& ref) const override {
    if (kind35* e = Live<kind35>(ref)) e->PostLoad();
  }

 protected:
  kind35* Resolve(int32_t index) const override { return World() ? World()->GetKind35(index) : nullptr; }
};

class Kind34RefKind : public PointerKind<kind34> {
 protected:
  kind34* Resolve(int32_t index) const override { return World() ? World()->GetKind34(index) : nullptr; }
};

// ---- Kind 21: a slot of a district ----
class ProvinceSlotKind : public ObjectRefKind {
 public:
  void GetWorldPoint(const ObjectRef& ref, float out[4]) const override {
    WorldMap().DistrictSlotPoint(ref.slot.district, ref.slot.slot % 20, out);
  }
  province* GetProvince(const ObjectRef& ref) const override { return ProvinceAt(ref.slot.district); }
  int32_t GetId(const ObjectRef& ref) const override {
    return IsValid(ref) ? ref.slot.district * 20 + ref.slot.slot : -1;
  }
  bool Equals(const ObjectRef& a, const ObjectRef& b) const override {
    return Value(a).district == Value(b).district && Value(a).slot == Value(b).slot;
  }
  bool IsValid(const ObjectRef& ref) const override { return ref.slot.district < 1883 && ref.slot.slot < 20; }
  bool IsNull(const ObjectRef& ref) const override { return !IsValid(ref); }
  void* GetPointer(const ObjectRef&) const override { return nullptr; }

 private:
  // A reference of another kind reads as district 0xFFFF, slot 0xFFFF.
  static ObjectRef::Slot Value(const ObjectRef& ref) {
    if (ref.kind != static_cast<int32_t>(ObjectRefKindId::ProvinceSlot)) return {0xFFFF, 0xFFFF};
    return ref.slot;
  }
};

// ---- Kind 22: clan relation ----
class RelationKind : public PointerKind<gaikou_relation> {
 protected:
  gaikou_relation* Resolve(int32_t index) const override { return World() ? World()->GetRelation(index) : nullptr; }
};

class Kind20RefKind : public PointerKind<kind20> {
 protected:
  kind20* Resolve(int32_t index) const override { return World() ? World()->GetKind20(index) : nullptr; }
};

// ---- Kind 24: a marked district ----
class ProvinceMarkKind : public ObjectRefKind {
 public:
  void GetWorldPoint(const ObjectRef& ref, float out[4]) const override {
    const province* p = ProvinceAt(ref.mark.district);
    if (!IsValidPtr(p)) return;
    for (int i = 0; i < 4; ++i) out[i] = p->map_position[i];
  }
  province* GetProvince(const ObjectRef& ref) const override { return ProvinceAt(ref.mark.district); }
  int32_t GetId(const ObjectRef& ref) const override {
    const province* p = ProvinceAt(ref.mark.district);
    return IsValidPtr(p) ? ref.mark.district : -1;
  }
  bool Equals(const ObjectRef& a, const ObjectRef& b) const override {
    const ObjectRef::Mark x = Value(a);
    const ObjectRef::Mark y = Value(b);
    return x.district == y.district && x.subKind == y.subKind && x.extra == y.extra && x.text == y.text;
  }
  bool IsValid(const ObjectRef& ref) const override { return ref.mark.district < 1883 && ref.mark.subKind <= 3; }
  bool IsNull(const ObjectRef& ref) const override { return !IsValid(ref); }
  void* GetPointer(const ObjectRef& ref) const override { return ProvinceAt(ref.mark.district); }

 private:
  static ObjectRef::Mark Value(const ObjectRef& ref) {
    if (ref.kind != static_cast<int32_t>(ObjectRefKindId::ProvinceMark)) return {0xFFFF, 0xFF, 0, nullptr};
    return ref.mark;
  }
};

// ---- Kind 25: a castle's lord's-order slot ----
class LordsOrderSlotKind : public ObjectRefKind {
 public:
  void GetWorldPoint(const ObjectRef& ref, float out[4]) const override {
    GetMapPosition(static_cast<const LordsOrderSlot*>(ref.target.pointer), out);
  }
  bool IsValid(const ObjectRef& ref) const override {
    const auto* slot = static_cast<const LordsOrderSlot*>(ref.target.pointer);
    return slot != nullptr && slot->order_type < 50;
  }
  void* GetPointer(const ObjectRef& ref) const override { return ref.target.pointer; }
};

const OfficerKind kOfficer;
const CastleKind kCastle;
const UnitKind kUnit;
const DutyKind kDuty;
const ClanKind kClan;
const CorpsKind kCorps;
const ProvinceKind kProvince;
const MapCellPtrKind kMapCellPtr;
const UntypedKind kUntyped;
const WorldObjectKind kWorldObject;
const TribeKind kTribe;
const Kind10RefKind kRecordKind10;
const Kind19RefKind kRecordKind19;
const EngagementKind kEngagement;
const Kind34RefKind kRecordKind34;
const ProvinceSlotKind kProvinceSlot;
const RelationKind kRelation;
const Kind20RefKind kRecordKind20;
const ProvinceMarkKind kProvinceMark;
const LordsOrderSlotKind kLordsOrderSlot;

}  // namespace

void InstallObjectRefKinds() {
  struct Entry {
    ObjectRefKindId kind;
    const ObjectRefKind* descriptor;
  };
  static const Entry kEntries[] = {
      {ObjectRefKindId::Officer, &kOfficer},           {ObjectRefKindId::Castle, &kCastle},
      {ObjectRefKindId::Unit, &kUnit},                 {ObjectRefKindId::Duty, &kDuty},
      {ObjectRefKindId::Clan, &kClan},                 {ObjectRefKindId::Corps, &kCorps},
      {ObjectRefKindId::Province, &kProvince},         {ObjectRefKindId::MapCellPtr, &kMapCellPtr},
      {ObjectRefKindId::Untyped, &kUntyped},           {ObjectRefKindId::WorldObject, &kWorldObject},
      {ObjectRefKindId::Tribe, &kTribe},               {ObjectRefKindId::RecordKind10, &kRecordKind10},
      {ObjectRefKindId::RecordKind19, &kRecordKind19}, {ObjectRefKindId::Engagement, &kEngagement},
      {ObjectRefKindId::RecordKind34, &kRecordKind34}, {ObjectRefKindId::ProvinceSlot, &kProvinceSlot},
      {ObjectRefKindId::Relation, &kRelation},         {ObjectRefKindId::RecordKind20, &kRecordKind20},
      {ObjectRefKindId::ProvinceMark, &kProvinceMark}, {ObjectRefKindId::LordsOrderSlot, &kLordsOrderSlot},
  };
  for (const Entry& e : kEntries) SetObjectRefKind(static_cast<int32_t>(e.kind), e.descriptor);
}
