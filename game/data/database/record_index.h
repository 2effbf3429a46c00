#pragma once
// Index of a record in its world table: (pointer - first record) / record
// size. -1 for null, without a database, and for a pointer that is not a
// record of the table.

#include <cstddef>
#include <cstdint>

class bushou;
class castle;
class daimyou;
class gundan;
class unit;
class province;
class kuni;
class tribe;
class gaikou_relation;
class kahou;
class region;
class senpou;
class kind17;
class kind18;
class kind19;
class kind20;
class kind21;
class kind34;
class kind35;
class seisaku;
class settlement;
class tokusei;
class mibun;
class facility;
class kind31;
class kind40;
class tendency;
class lords_order;
class district_action;
class ninmu;
class RecordKind9;

// The position of p in a table whose records lie contiguously from first.
template <class T>
int32_t IndexInBlock(const T* first, size_t count, const T* p) {
  if (first == nullptr || p == nullptr) return -1;
  const uintptr_t a = reinterpret_cast<uintptr_t>(first);
  const uintptr_t b = reinterpret_cast<uintptr_t>(p);
  if (b < a) return -1;
  const uintptr_t d = b - a;
  if (d % sizeof(T) != 0 || d / sizeof(T) >= count) return -1;
  return static_cast<int32_t>(d / sizeof(T));
}

int32_t IndexOf(const bushou* p);
int32_t IndexOf(const castle* p);
int32_t IndexOf(const daimyou* p);
int32_t IndexOf(const gundan* p);
int32_t IndexOf(const unit* p);
int32_t IndexOf(const province* p);
int32_t IndexOf(const kuni* p);
int32_t IndexOf(const tribe* p);
int32_t IndexOf(const gaikou_relation* p);
int32_t IndexOf(const kahou* p);
int32_t IndexOf(const region* p);
int32_t IndexOf(const senpou* p);
int32_t IndexOf(const kind17* p);
int32_t IndexOf(const kind18* p);
int32_t IndexOf(const kind19* p);
int32_t IndexOf(const kind20* p);
int32_t IndexOf(const kind21* p);
int32_t IndexOf(const kind34* p);
int32_t IndexOf(const kind35* p);
int32_t IndexOf(const seisaku* p);
int32_t IndexOf(const settlement* p);
int32_t IndexOf(const tokusei* p);
int32_t IndexOf(const mibun* p);
int32_t IndexOf(const facility* p);
int32_t IndexOf(const kind31* p);
int32_t IndexOf(const kind40* p);
int32_t IndexOf(const tendency* p);
int32_t IndexOf(const lords_order* p);
int32_t IndexOf(const district_action* p);
int32_t IndexOf(const RecordKind9* p);
// A duty's index is the pool index the duty pool stored in it.
int32_t IndexOf(const ninmu* p);
