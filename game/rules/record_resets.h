#pragma once
// Clear operations of the strategy layer beyond the records' own resets.

#include <cstdint>

#include "game/base/object_ref.h"

struct GameDate;

constexpr int32_t kHistoryBodyBytes = 512;

// Starts a history record kept for the object of key: the body is zeroed;
// for a district key the date becomes today's date less the district's
// age in days. Other keys leave the date as it was.
void InitHistoryRecord(const ObjectRef& key, uint8_t (&body)[kHistoryBodyBytes], GameDate& date);
