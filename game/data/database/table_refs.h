#pragma once
// Record references stored as table positions, for the stream forms of
// the world records: the position in the table's index width (8 or 16
// bits), all bits set for none; on reading, none or a position outside
// the table gives null.

#include <cstddef>
#include <cstdint>
#include <list>

#include "game/base/save_archive.h"
#include "game/base/shared_linked_list.h"
#include "game/data/database/record_index.h"
#include "game/data/database/world_database.h"
#include "game/data/records/record_streams.h"

namespace stream {

// No list the game keeps grows beyond this; a larger stored count is a
// damaged stream.
constexpr uint64_t kMaxListCount = 65536;

template <class Stored, class T, size_t N>
int32_t TablePosition(T* (CWorldDatabase::*table)[N], const T* value) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || value == nullptr) return -1;
  return IndexInBlock<T>((world->*table)[0], N, value);
}

template <class Stored, class T, size_t N>
SaveArchive& TableRef(SaveArchive& archive, T*& value, T* (CWorldDatabase::*table)[N]) {
  constexpr Stored kNone = static_cast<Stored>(~Stored{0});
  const int32_t index = TablePosition<Stored>(table, value);
  Stored stored = index < 0 ? kNone : static_cast<Stored>(index);
  archive.Serialize(&stored, sizeof stored);
  if (archive.IsReading()) {
    CWorldDatabase* world = GetWorldDatabase();
    value = (world == nullptr || stored == kNone || static_cast<size_t>(stored) >= N) ? nullptr
                                                                                      : (world->*table)[stored];
  }
  return archive;
}

// A pooled list: int32 count, then the elements in list order; reading
// empties the list and appends null elements too.
template <class Stored, class T, size_t N, class List>
SaveArchive& TableRefList(SaveArchive& archive, List& list, T* (CWorldDatabase::*table)[N]) {
  const uint32_t count = Count(archive, list.size(), kMaxListCount);
  if (archive.IsReading()) {
    list.clear();
    for (uint32_t i = 0; i < count && archive.ErrorCount() == 0; ++i) {
      T* value = nullptr;
      TableRef<Stored>(archive, value, table);
      list.push_back(value);
    }
  } else {
    for (auto* n = list.begin(); n != nullptr; n = n->next) {
      T* value = static_cast<T*>(const_cast<void*>(static_cast<const void*>(List::value(n))));
      TableRef<Stored>(archive, value, table);
    }
  }
  return archive;
}

// A weak reference: the live target's position and its save serial; none
// and 0 for an absent or stale one. Reading keeps what was read.
template <class T, size_t N>
SaveArchive& WeakTableRef(SaveArchive& archive, WeakRef<T>& value, T* (CWorldDatabase::*table)[N]) {
  T* target = archive.IsReading() ? nullptr : value.Get();
  uint32_t serial = target != nullptr ? target->save_serial : 0;
  TableRef<uint16_t>(archive, target, table);
  archive.Serialize(&serial, 4);
  if (archive.IsReading()) {
    value.object = target;
    value.serial = serial;
  }
  return archive;
}

template <class T, size_t N>
SaveArchive& WeakTableRefList(SaveArchive& archive, std::list<WeakRef<T>>& list, T* (CWorldDatabase::*table)[N]) {
  const uint32_t count = Count(archive, list.size(), kMaxListCount);
  if (archive.IsReading()) {
    list.clear();
    for (uint32_t i = 0; i < count && archive.ErrorCount() == 0; ++i) {
      WeakRef<T> value;
      WeakTableRef(archive, value, table);
      list.push_back(value);
    }
  } else {
    for (WeakRef<T>& value : list) WeakTableRef(archive, value, table);
  }
  return archive;
}

// The references the record forms use most.
SaveArchive& OfficerRef(SaveArchive& a, bushou*& v);
SaveArchive& CastleRef(SaveArchive& a, castle*& v);
SaveArchive& ClanRef(SaveArchive& a, daimyou*& v);
SaveArchive& DistrictRef(SaveArchive& a, province*& v);

// Reads and drops n values of T.
template <class T>
void SkipN(SaveArchive& archive, int32_t n) {
  for (int32_t i = 0; i < n; ++i) Skip<T>(archive);
}

}  // namespace stream
