#pragma once
// CWorldDatabase::ResetWorld for a caller that knows which records may have
// changed: a record that ResetWorld resets is reset only when `changed`
// answers true for it (given its address and size); all the rest of the
// world is emptied as by ResetWorld. Spares resetting thousands of records
// that nothing touched. Each table's records lie in one block: `changed`
// is first asked about the whole block (the first record's address, the
// block's size), and about each record only when it answers true.

#include <cstddef>
#include <cstdint>

class CWorldDatabase;

using RecordChanged = bool (*)(const void* record, size_t bytes, void* user);
void ResetWorldChangedRecords(CWorldDatabase& world, int32_t keep, RecordChanged changed, void* user);
