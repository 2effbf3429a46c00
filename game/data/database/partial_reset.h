#pragma once
// CWorldDatabase::ResetWorld for a caller that knows which records may have
// changed: a record that ResetWorld visits (to reset it, or to give back
// the map pieces it holds) is visited only when `next` names it as
// changed; all the rest of the world is emptied as by ResetWorld. Spares
// visiting thousands of records that nothing touched.
//
// Each table's records lie in one block, in order: `next` is asked about a
// table as its block (the first record, the record size, the count) and
// answers the index of the first changed record at or after `from`, or
// `count` when none is. A record it does not name must hold what a reset
// leaves in it (no map pieces, nothing to free).

#include <cstddef>
#include <cstdint>

class CWorldDatabase;

using NextChangedRecord = size_t (*)(const void* first, size_t bytes, size_t count, size_t from, void* user);
void ResetWorldChangedRecords(CWorldDatabase& world, int32_t keep, NextChangedRecord next, void* user);
