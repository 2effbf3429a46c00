#pragma once
// The one interpreter of flow conditions. A call looks at one record and
// returns the address of the record after it, so that callers walk a block
// record by record; the groups (AND 99998, OR 99999) hold further records.
// Besides evaluating (mode 0) it skips a record (1), checks whether a
// condition can still come true (2, feasibility), searches a block for the
// opening-check condition 350 (3) and registers which event records a
// block depends on (4). Evaluation never writes to a record.

#include <cstdint>

#include "game/events/flow_records.h"

class bushou;

enum FlowConditionMode : int32_t {
  kConditionEvaluate = 0,
  kConditionSkip = 1,
  kConditionFeasibility = 2,
  kConditionOpeningSearch = 3,
  kConditionDependencies = 4,
};

// Mode 0 sets *result to the record's truth (negated when its flag is
// set); mode 1 leaves it; mode 2 sets whether the record can still come
// true; modes 3 and 4 see above. A null record sets 1 and returns null; an
// opcode outside the language leaves the result as preset (inverted by a
// negate flag in mode 0) and returns the record itself.
const FlowCondition* EvaluateFlowCondition(const FlowCondition* record, int32_t* result, int32_t mode);

// value < reference (code 0), <= (1), == (2), >= (3), > (4); else false.
int32_t CompareOp(int32_t value, int32_t reference, int32_t code);
// The same over figures that may pass the 32-bit range (sums and products).
int32_t CompareWide(int64_t value, int64_t reference, int32_t code);
// The month count (year x 12 + month) of the record's year at the byte and
// month after it, in 64 bits: any year a script holds gives its count.
int64_t MonthOf(const FlowCondition* record, int32_t byte);

// Whether an officer is somewhere in the world, by his location: nowhere
// counts only for status 6; a castle, a unit at a castle or with a live
// tribe, a tribe, a duty at a valid castle.
int32_t IsBushouPresent(const bushou* officer);

// The event records that opcodes 0 and 31 stand for by their index
// operand (null outside the tables or when no record has the id).
int32_t TimerEventId(int32_t n);
int32_t SlotFlagEventId(int32_t n);
