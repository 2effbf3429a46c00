#include "game/data/records/record_streams.h"

#include "game/data/database/record_index.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/game_date.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "game/base/object_ref.h"

namespace stream {
namespace {

// A reference through the table's index (all bits set for none) and the
// table's bounded getter; Stored is the width of the index.
template <class Stored, class T, class Getter>
SaveArchive& Ref(SaveArchive& archive, T*& value, int32_t index, Getter get) {
  constexpr Stored kNone = static_cast<Stored>(~Stored{0});
  Stored stored = index < 0 ? kNone : static_cast<Stored>(index);
  archive.Serialize(&stored, sizeof stored);
  if (archive.IsReading()) {
    CWorldDatabase* world = GetWorldDatabase();
    value = (stored == kNone || world == nullptr) ? nullptr : get(world, stored);
  }
  return archive;
}

template <class T, class Getter>
SaveArchive& Ref16(SaveArchive& archive, T*& value, int32_t index, Getter get) {
  return Ref<uint16_t>(archive, value, index, get);
}

template <class T, class Getter>
SaveArchive& Ref8(SaveArchive& archive, T*& value, int32_t index, Getter get) {
  return Ref<uint8_t>(archive, value, index, get);
}

template <class T, class Item>
SaveArchive& PtrList(SaveArchive& archive, vlib::ptr_list<T*>& list, uint64_t limit, Item item) {
  const uint32_t count = Count(archive, list.size(), limit);
  if (archive.IsReading()) {
    list.clear();
    for (uint32_t i = 0; i < count && archive.ErrorCount() == 0; ++i) {
      T* value = nullptr;
      item(archive, value);
      if (archive.ErrorCount() == 0) list.push_back(value);
    }
  } else {
    for (auto* n = list.begin(); n != nullptr; n = n->next) {
      T* value = vlib::ptr_list<T*>::value(n);
      item(archive, value);
    }
  }
  return archive;
}

template <class T, class Item>
SaveArchive& WeakList(SaveArchive& archive, std::list<WeakRef<T>>& list, uint64_t limit, Item item) {
  const uint32_t count = Count(archive, list.size(), limit);
  if (archive.IsReading()) {
    list.clear();
    for (uint32_t i = 0; i < count && archive.ErrorCount() == 0; ++i) {
      WeakRef<T> value;
      item(archive, value);
      if (archive.ErrorCount() == 0) list.push_back(value);
    }
  } else {
    for (WeakRef<T>& value : list) {
      WeakRef<T> copy = value;
      item(archive, copy);
    }
  }
  return archive;
}

// index and serial of a weak reference; a stale one is none and 0.
template <class T, class Write, class Read>
SaveArchive& Weak(SaveArchive& archive, WeakRef<T>& value, Write writeIndex, Read readIndex) {
  if (archive.IsReading()) {
    T* object = nullptr;
    readIndex(archive, object);
    uint32_t serial = 0;
    archive.Serialize(&serial, 4);
    value.object = object;
    value.serial = serial;
  } else {
    T* object = value.Get();
    uint32_t serial = object != nullptr ? object->save_serial : 0;
    writeIndex(archive, object);
    archive.Serialize(&serial, 4);
  }
  return archive;
}

}  // namespace

uint32_t Count(SaveArchive& archive, uint64_t count, uint64_t limit) {
  uint32_t stored = static_cast<uint32_t>(count);
  archive.Serialize(&stored, 4);
  if (archive.IsReading() && stored > limit) {
    archive.AddError();
    return 0;
  }
  return stored;
}

SaveArchive& BushouPtr(SaveArchive& archive, bushou*& value) {
  return Ref16(archive, value, IndexOf(value), [](CWorldDatabase* w, int32_t i) { return w->GetBushou(i); });
}
SaveArchive& CastlePtr(SaveArchive& archive, castle*& value) {
  return Ref16(archive, value, IndexOf(value), [](CWorldDatabase* w, int32_t i) { return w->GetCastle(i); });
}
SaveArchive& NinmuPtr(SaveArchive& archive, ninmu*& value) {
  int32_t index = value != nullptr ? value->pool_index : -1;
  return Ref16(archive, value, index, [](CWorldDatabase* w, int32_t i) { return w->GetNinmu(i); });
}
SaveArchive& DaimyouPtr(SaveArchive& archive, daimyou*& value) {
  return Ref8(archive, value, IndexOf(value), [](CWorldDatabase* w, int32_t i) { return w->GetDaimyou(i); });
}
SaveArchive& GundanPtr(SaveArchive& archive, gundan*& value) {
  return Ref16(archive, value, IndexOf(value), [](CWorldDatabase* w, int32_t i) { return w->GetGundan(i); });
}
SaveArchive& KuniPtr(SaveArchive& archive, kuni*& value) {
  return Ref8(archive, value, IndexOf(value), [](CWorldDatabase* w, int32_t i) { return w->GetKuni(i); });
}
SaveArchive& ProvincePtr(SaveArchive& archive, province*& value) {
  return Ref16(archive, value, IndexOf(value), [](CWorldDatabase* w, int32_t i) { return w->GetProvince(i); });
}
SaveArchive& UnitPtr(SaveArchive& archive, unit*& value) {
  return Ref16(archive, value, IndexOf(value), [](CWorldDatabase* w, int32_t i) { return w->GetUnit(i); });
}
SaveArchive& TokuseiPtr(SaveArchive& archive, tokusei*& value) {
  return Ref16(archive, value, IndexOf(value), [](CWorldDatabase* w, int32_t i) { return w->GetTokusei(i); });
}
SaveArchive& Kind10Ptr(SaveArchive& archive, kahou*& value) {
  return Ref16(archive, value, IndexOf(value), [](CWorldDatabase* w, int32_t i) { return w->GetKind10(i); });
}
SaveArchive& RegionPtr(SaveArchive& archive, region*& value) {
  return Ref8(archive, value, IndexOf(value), [](CWorldDatabase* w, int32_t i) { return w->GetRegion(i); });
}
SaveArchive& Kind14Ptr(SaveArchive& archive, senpou*& value) {
  return Ref8(archive, value, IndexOf(value), [](CWorldDatabase* w, int32_t i) { return w->GetKind14(i); });
}
SaveArchive& Kind17Ptr(SaveArchive& archive, kind17*& value) {
  return Ref16(archive, value, IndexOf(value), [](CWorldDatabase* w, int32_t i) { return w->GetKind17(i); });
}
SaveArchive& Kind21Ptr(SaveArchive& archive, kind21*& value) {
  return Ref16(archive, value, IndexOf(value), [](CWorldDatabase* w, int32_t i) { return w->GetKind21(i); });
}
SaveArchive& SeisakuPtr(SaveArchive& archive, seisaku*& value) {
  return Ref16(archive, value, IndexOf(value), [](CWorldDatabase* w, int32_t i) { return w->GetSeisaku(i); });
}

SaveArchive& Date(SaveArchive& archive, GameDate& value) {
  value.Serialize(archive);
  return archive;
}

SaveArchive& CastlePtr3(SaveArchive& archive, castle* (&values)[3]) {
  for (castle*& v : values) CastlePtr(archive, v);
  return archive;
}

SaveArchive& DaimyouPtr5(SaveArchive& archive, daimyou* (&values)[5]) {
  for (daimyou*& v : values) DaimyouPtr(archive, v);
  return archive;
}

SaveArchive& BushouPtrList(SaveArchive& archive, vlib::ptr_list<bushou*>& list) {
  return PtrList(archive, list, bushou::kCapacity, [](SaveArchive& a, bushou*& v) { BushouPtr(a, v); });
}
SaveArchive& CastlePtrList(SaveArchive& archive, vlib::ptr_list<castle*>& list) {
  return PtrList(archive, list, castle::kCapacity, [](SaveArchive& a, castle*& v) { CastlePtr(a, v); });
}
SaveArchive& Kind10PtrList(SaveArchive& archive, vlib::ptr_list<kahou*>& list) {
  return PtrList(archive, list, kahou::kCapacity, [](SaveArchive& a, kahou*& v) { Kind10Ptr(a, v); });
}
SaveArchive& ProvincePtrList(SaveArchive& archive, vlib::ptr_list<province*>& list) {
  return PtrList(archive, list, province::kCapacity, [](SaveArchive& a, province*& v) { ProvincePtr(a, v); });
}

SaveArchive& ObjectRefList(SaveArchive& archive, vlib::ref_list& list) {
  const uint32_t count = Count(archive, list.size(), vlib::GetListPool<2>().NodeCapacity());
  if (archive.IsReading()) {
    list.clear();
    for (uint32_t i = 0; i < count && archive.ErrorCount() == 0; ++i) {
      ObjectRef value;
      value.Serialize(archive);
      if (archive.ErrorCount() == 0) list.push_back(value);
    }
  } else {
    for (auto* n = list.begin(); n != nullptr; n = n->next) {
      ObjectRef value = n->value;
      value.Serialize(archive);
    }
  }
  return archive;
}

SaveArchive& NinmuWeakRefList(SaveArchive& archive, std::list<WeakRef<ninmu>>& list) {
  return WeakList(archive, list, ninmu_pool::kCapacity, [](SaveArchive& a, WeakRef<ninmu>& v) { NinmuWeakRef(a, v); });
}
SaveArchive& UnitWeakRefList(SaveArchive& archive, std::list<WeakRef<unit>>& list) {
  return WeakList(archive, list, unit::kCapacity, [](SaveArchive& a, WeakRef<unit>& v) { UnitWeakRef(a, v); });
}
SaveArchive& GundanWeakRefList(SaveArchive& archive, std::list<WeakRef<gundan>>& list) {
  return WeakList(archive, list, gundan::kCapacity,
                  [](SaveArchive& a, WeakRef<gundan>& v) { GundanWeakRef(a, v); });
}

SaveArchive& BushouPtrVector(SaveArchive& archive, std::vector<bushou*>& values) {
  const uint32_t count = Count(archive, values.size(), bushou::kCapacity);
  if (archive.IsReading()) values.resize(count);
  for (bushou*& v : values) {
    if (archive.IsReading() && archive.ErrorCount() != 0) {
      v = nullptr;
      continue;
    }
    BushouPtr(archive, v);
  }
  return archive;
}

SaveArchive& NinmuWeakRef(SaveArchive& archive, WeakRef<ninmu>& value) {
  return Weak(archive, value, [](SaveArchive& a, ninmu* o) { NinmuPtr(a, o); },
              [](SaveArchive& a, ninmu*& o) { NinmuPtr(a, o); });
}
SaveArchive& GundanWeakRef(SaveArchive& archive, WeakRef<gundan>& value) {
  return Weak(archive, value, [](SaveArchive& a, gundan* o) { GundanPtr(a, o); },
              [](SaveArchive& a, gundan*& o) { GundanPtr(a, o); });
}
SaveArchive& UnitWeakRef(SaveArchive& archive, WeakRef<unit>& value) {
  return Weak(archive, value, [](SaveArchive& a, unit* o) { UnitPtr(a, o); },
              [](SaveArchive& a, unit*& o) { UnitPtr(a, o); });
}

}  // namespace stream
