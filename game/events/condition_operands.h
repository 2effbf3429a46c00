#pragma once
// The live objects a condition record's operand bytes name: the operand's
// object when it is still valid, else null, so that a condition never acts
// on a dead record.

#include <cstdint>

#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/world_object.h"
#include "game/events/flow_operands.h"
#include "game/events/flow_records.h"

template <class T>
T* Live(T* object) {
  return IsValidPtr(object) ? object : nullptr;
}

inline daimyou* ClanAt(const FlowCondition* r, int32_t byte) { return Live(ResolveDaimyouOperand(r->At(byte))); }
inline bushou* OfficerAt(const FlowCondition* r, int32_t byte) { return Live(ResolveBushouOperand(r->At(byte))); }
