#pragma once
// The flow statement interpreter: one statement at a time, each a small
// record of an opcode and its operands. Statements change the engine's own
// state (timers, variables, flags, re-enlisting), move the map camera, show
// scenes and guidance, create proposals and change the world through the
// game's rules (world_statements.cpp). Every statement reports a result (0
// or 1) that the runner records in the event's subject record.

#include <cstdint>

#include "game/events/flow_records.h"

class EventManager;
class bushou;
class castle;

// Executes one statement; the caller presets *result to 1. An opcode the
// language lacks does nothing, leaves the result and returns the statement
// itself (the rest of a list then repeats it).
const FlowStatement* RunFlowStatement(EventManager* context, const FlowStatement* statement, int32_t* result);

// The world statements (opcodes 501-1830 that change clans, relations,
// officers, castles, tribes and records). False for an opcode that is not
// one of them.
bool RunWorldStatement(EventManager* context, const FlowStatement* statement, int32_t* result);

// Statement 501's job: the play data's founding flag set, FoundNewClan run
// on the engine thread "MakeShiseiryoku" while this thread runs the modal
// frames, the flag cleared. False, with a log line and no clan founded,
// when the thread cannot be made: the wait never starts.
bool RunNewClanJob(bushou* officer, castle* home, int32_t clanNumber);
