#include "game/rules/object_ref.h"

#include "game/ai/proposal_points.h"
#include "game/base/save_archive.h"
#include "game/battle/battle_refs.h"
#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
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
#include "game/map/map_points.h"

thread_local int32_t ReferenceWalk::depth_ = 0;

namespace {

constexpr uint16_t kNoIndex = 0xFFFF;

template <class T>
T* Ptr(const ObjectRef& ref) {
  return static_cast<T*>(ref.target.pointer);
}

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

void CellToPoint(const MapCell& cell, float out[4]) { MapGridToWorld(cell.x, cell.y, out); }

// ---- The descriptors ----

// Kind 0 and every number that is not a kind: nothing.
class NoneKind : public ObjectRefKind {
 public:
  bool IsNull(const ObjectRef&) const override { return true; }
};

// Kinds whose payload is a record pointer stored as its table index.
template <class T>
class PointerKind : public ObjectRefKind {
 public:
  const char16_t* GetNameText(const ObjectRef& ref) const override {
    const T* object = Ptr<T>(ref);
    return object != nullptr ? object->GetName() : EmptyName();
  }
  int32_t GetId(const ObjectRef& ref) const override { return IndexOf(Ptr<T>(ref)); }
  void* GetPointer(const ObjectRef& ref) const override { return ref.target.pointer; }
  bool IsValid(const ObjectRef& ref) const override { return IsValidPtr(Ptr<T>(ref)); }

  void Serialize(ObjectRef& ref, SaveArchive& archive) const override {
    const int32_t kind = ref.kind;
    const int32_t index = IndexOf(Ptr<T>(ref));
    uint16_t stored = index < 0 ? kNoIndex : static_cast<uint16_t>(index);
    archive.Serialize(&stored, 2);
    if (!archive.IsReading()) return;
    ref.Clear();
    T* object = stored == kNoIndex ? nullptr : Resolve(stored);
    if (object != nullptr) {
      ref.kind = kind;
      ref.target.pointer = object;
    }
  }

 protected:
  virtual T* Resolve(int32_t index) const = 0;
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
    if (c->map_object != nullptr) GetMapObjectPoint(c->map_object, out);
  }
  gundan* GetCorps(const ObjectRef& ref) const override { return Ptr<castle>(ref)->corps.Get(); }
  daimyou* GetClan(const ObjectRef& ref) const override { return Ptr<castle>(ref)->GetOwnerClan(); }
  province* GetProvince(const ObjectRef& ref) const override {
    return ProvinceAt(Ptr<castle>(ref)->province_index);
  }
  bool IsOnMap(const ObjectRef& ref) const override {
    const castle* c = Ptr<castle>(ref);
    return c->map_object != nullptr && GetMapObjectState(c->map_object) != 0;
  }

 protected:
  castle* Resolve(int32_t index) const override { return World() ? World()->GetCastle(index) : nullptr; }
};

// ---- Kind 3: army unit ----
class UnitKind : public WeakKind<unit> {
 public:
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
    if (u->map_marker != nullptr && MapPieceHasPosition(u->map_marker)) {
      GetMapPiecePoint(u->map_marker, out);
    } else {
      MapGridToWorld(u->cell[0], u->cell[1], out);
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
    return u != nullptr && u->map_marker != nullptr && MapPieceHasPosition(u->map_marker);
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

// ---- Kinds 7 and 8: field battle ----
class BattleUnitKind : public NoneKind {
 public:
  const char16_t* GetNameText(const ObjectRef& ref) const override { return GetBattleUnitNameText(ref.target.pointer); }
  void GetWorldPoint(const ObjectRef& ref, float out[4]) const override { GetBattleUnitPoint(ref.target.pointer, out); }
  int32_t GetId(const ObjectRef& ref) const override { return GetBattleUnitId(ref.target.pointer); }
  bool IsValid(const ObjectRef&) const override { return true; }
  bool IsNull(const ObjectRef& ref) const override { return ref.target.pointer == nullptr; }
  bool IsOnMap(const ObjectRef& ref) const override { return IsBattleUnitOnMap(ref.target.pointer); }
  void* GetPointer(const ObjectRef& ref) const override { return ref.target.pointer; }
};

class BattleObjectKind : public NoneKind {
 public:
  const char16_t* GetNameText(const ObjectRef& ref) const override {
    const CWorldObject* bound = GetBattleObjectWorldObject(ref.target.pointer);
    return bound != nullptr ? bound->GetName() : EmptyName();
  }
  void GetWorldPoint(const ObjectRef& ref, float out[4]) const override {
    GetBattleObjectPoint(ref.target.pointer, out);
  }
  bool IsValid(const ObjectRef&) const override { return true; }
  bool IsNull(const ObjectRef& ref) const override { return ref.target.pointer == nullptr; }
  bool IsOnMap(const ObjectRef& ref) const override { return IsBattleObjectOnMap(ref.target.pointer); }
  void* GetPointer(const ObjectRef& ref) const override { return ref.target.pointer; }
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
  void GetWorldPoint(const ObjectRef&, float out[4]) const override { MapGridToWorld(-1, -1, out); }
  bool IsValid(const ObjectRef&) const override { return true; }
  bool IsNull(const ObjectRef& ref) const override { return ref.target.pointer == nullptr; }
  void* GetPointer(const ObjectRef& ref) const override { return ref.target.pointer; }
};

// ---- Kind 12: retainer proposal ----
class ProposalKind : public PointerKind<kind21> {
 public:
  void GetWorldPoint(const ObjectRef& ref, float out[4]) const override { GetProposalPoint(Ptr<kind21>(ref), out); }
  gundan* GetCorps(const ObjectRef& ref) const override { return Ptr<kind21>(ref)->corps.Get(); }

 protected:
  kind21* Resolve(int32_t index) const override { return World() ? World()->GetKind21(index) : nullptr; }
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
    if (IsValidPtr(home)) GetDistrictPoint(IndexOf(home), out);
  }
  province* GetProvince(const ObjectRef& ref) const override { return Ptr<tribe>(ref)->home; }

 protected:
  tribe* Resolve(int32_t index) const override { return World() ? World()->GetTribe(index) : nullptr; }
};

class Kind10RefKind : public PointerKind<kahou> {
 protected:
  kahou* Resolve(int32_t index) const override { return World() ? World()->GetKind10(index) : nullptr; }
};

class Kind19RefKind : public PointerKind<kind19> {
 protected:
  kind19* Resolve(int32_t index) const override { return World() ? World()->GetKind19(index) : nullptr; }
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
    GetDistrictSlotPoint(ref.slot.district, ref.slot.slot % 20, out);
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
    GetLordsOrderSlotPoint(static_cast<const LordsOrderSlot*>(ref.target.pointer), out);
  }
  bool IsValid(const ObjectRef& ref) const override {
    const auto* slot = static_cast<const LordsOrderSlot*>(ref.target.pointer);
    return slot != nullptr && slot->order_type < 50;
  }
  void* GetPointer(const ObjectRef& ref) const override { return ref.target.pointer; }
};

const NoneKind kNone;
const OfficerKind kOfficer;
const CastleKind kCastle;
const UnitKind kUnit;
const DutyKind kDuty;
const ClanKind kClan;
const CorpsKind kCorps;
const BattleUnitKind kBattleUnit;
const BattleObjectKind kBattleObject;
const ProvinceKind kProvince;
const MapCellPtrKind kMapCellPtr;
const UntypedKind kUntyped;
const ProposalKind kProposal;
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

const ObjectRefKind* const kKinds[26] = {
    &kNone,        &kOfficer,         &kCastle,        &kUnit,           &kDuty,         &kClan,
    &kCorps,       &kBattleUnit,      &kBattleObject,  &kProvince,       &kMapCellPtr,   &kUntyped,
    &kProposal,    &kNone,            &kWorldObject,   &kTribe,          &kNone,         &kRecordKind10,
    &kRecordKind19, &kEngagement,     &kRecordKind34,  &kProvinceSlot,   &kRelation,     &kRecordKind20,
    &kProvinceMark, &kLordsOrderSlot,
};

}  // namespace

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

const ObjectRefKind& GetObjectRefKind(int32_t kind) {
  return kind >= 0 && kind <= 25 ? *kKinds[kind] : kNone;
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

template <class T>
void SetWeak(ObjectRef& ref, ObjectRefKindId kind, T* object) {
  SetPointer(ref, kind, object);
  if (object != nullptr) ref.target.serial = GetObjectSerial(object);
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
void ObjectRef::SetRecordKind19(kind19* object) { SetPointer(*this, ObjectRefKindId::RecordKind19, object); }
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
  if (object->GetActorType() == 0) SetUnit(object);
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

unit* ObjectRef::GetUnit() const {
  return kind == static_cast<int32_t>(ObjectRefKindId::Unit) ? Live<unit>(*this) : nullptr;
}

ninmu* ObjectRef::GetDuty() const {
  return kind == static_cast<int32_t>(ObjectRefKindId::Duty) ? Live<ninmu>(*this) : nullptr;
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
    if (archive.GetVersion() < 214 && archive.IsReading()) {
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
