#pragma once
// The archive forms of what records hold besides plain numbers: references
// to other records (their table index, all bits set for none), dates,
// lists and weak references. Each operation moves one value in the
// archive's direction and returns the archive; errors are counted by the
// archive.
//
// Reading never trusts the stream: an index outside its table resolves to
// null, and a list count beyond what its table can hold counts an archive
// error and reads nothing, so a damaged stream fails the load instead of
// filling memory.

#include <cstdint>
#include <list>
#include <vector>

#include "game/base/save_archive.h"
#include "game/base/shared_linked_list.h"
#include "game/data/records/world_object.h"

class bushou;
class castle;
class daimyou;
class gundan;
class kahou;
class kind17;
class kind21;
class kuni;
class ninmu;
class province;
class region;
class seisaku;
class senpou;
class tokusei;
class unit;
struct GameDate;
struct ObjectRef;

namespace stream {

// Plain scalars of their own width.
template <class T>
SaveArchive& Value(SaveArchive& archive, T& value) {
  archive.Serialize(&value, sizeof(T));
  return archive;
}
template <class T, size_t N>
SaveArchive& Values(SaveArchive& archive, T (&values)[N]) {
  for (T& v : values) archive.Serialize(&v, sizeof(T));
  return archive;
}
// Reads and drops a value of T's width (written as 0).
template <class T>
SaveArchive& Skip(SaveArchive& archive) {
  T dropped{};
  archive.Serialize(&dropped, sizeof(T));
  return archive;
}

// A list count: on write the given count; on read the stored count, which
// must lie in 0..limit (else an error is counted and 0 returned).
uint32_t Count(SaveArchive& archive, uint64_t count, uint64_t limit);

// Record references: 16-bit indexes with none 0xFFFF, 8-bit for clans,
// old provinces, regions and tactics with none 0xFF.
SaveArchive& BushouPtr(SaveArchive& archive, bushou*& value);
SaveArchive& CastlePtr(SaveArchive& archive, castle*& value);
SaveArchive& NinmuPtr(SaveArchive& archive, ninmu*& value);
SaveArchive& DaimyouPtr(SaveArchive& archive, daimyou*& value);
SaveArchive& GundanPtr(SaveArchive& archive, gundan*& value);
SaveArchive& KuniPtr(SaveArchive& archive, kuni*& value);
SaveArchive& ProvincePtr(SaveArchive& archive, province*& value);
SaveArchive& UnitPtr(SaveArchive& archive, unit*& value);
// The archive field of a unit reference (the unit's index, 65,535 none).
inline SaveArchive& SerializeUnitRef(SaveArchive& archive, unit*& value) { return UnitPtr(archive, value); }
SaveArchive& TokuseiPtr(SaveArchive& archive, tokusei*& value);
SaveArchive& Kind10Ptr(SaveArchive& archive, kahou*& value);
SaveArchive& RegionPtr(SaveArchive& archive, region*& value);
SaveArchive& Kind14Ptr(SaveArchive& archive, senpou*& value);
SaveArchive& Kind17Ptr(SaveArchive& archive, kind17*& value);
SaveArchive& Kind21Ptr(SaveArchive& archive, kind21*& value);
SaveArchive& SeisakuPtr(SaveArchive& archive, seisaku*& value);

// Fixed groups.
SaveArchive& Date(SaveArchive& archive, GameDate& value);
SaveArchive& CastlePtr3(SaveArchive& archive, castle* (&values)[3]);
SaveArchive& DaimyouPtr5(SaveArchive& archive, daimyou* (&values)[5]);

// Lists: a 32-bit count, then the elements in list order. Reading empties
// the list first and appends in stream order (null elements included).
SaveArchive& BushouPtrList(SaveArchive& archive, vlib::ptr_list<bushou*>& list);
SaveArchive& CastlePtrList(SaveArchive& archive, vlib::ptr_list<castle*>& list);
SaveArchive& Kind10PtrList(SaveArchive& archive, vlib::ptr_list<kahou*>& list);
SaveArchive& ProvincePtrList(SaveArchive& archive, vlib::ptr_list<province*>& list);
SaveArchive& ObjectRefList(SaveArchive& archive, vlib::ref_list& list);
SaveArchive& NinmuWeakRefList(SaveArchive& archive, std::list<WeakRef<ninmu>>& list);
SaveArchive& UnitWeakRefList(SaveArchive& archive, std::list<WeakRef<unit>>& list);
SaveArchive& GundanWeakRefList(SaveArchive& archive, std::list<WeakRef<gundan>>& list);
// A vector of officer references (u16 indexes).
SaveArchive& BushouPtrVector(SaveArchive& archive, std::vector<bushou*>& values);

// Weak references: the target's index and its save serial; a stale
// reference is stored as none and serial 0. Reading keeps what was read.
SaveArchive& NinmuWeakRef(SaveArchive& archive, WeakRef<ninmu>& value);
SaveArchive& GundanWeakRef(SaveArchive& archive, WeakRef<gundan>& value);
SaveArchive& UnitWeakRef(SaveArchive& archive, WeakRef<unit>& value);

}  // namespace stream
