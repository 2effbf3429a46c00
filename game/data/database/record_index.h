#pragma once
// Index of a record in its world table: (pointer - first record) / record
// size. -1 for null, without a database, and for a pointer that is not a
// record of the table.

#include <cstddef>
#include <cstdint>

#include "game/data/database/world_tables.h"

class ninmu;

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

// One per record table of the world database.
#define ZORA26_DECLARE_INDEX(Type, table, Lookup, capacity, life, reset) int32_t IndexOf(const Type* p);
ZORA26_WORLD_TABLES(ZORA26_DECLARE_INDEX)
#undef ZORA26_DECLARE_INDEX
// A duty's index is the pool index the duty pool stored in it.
int32_t IndexOf(const ninmu* p);
