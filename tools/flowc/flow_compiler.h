#pragma once
// Compiles a readable flow script (JSON, see README.md) to a flow file
// ("Z260": a header, the event table, the events, then each event's
// condition blocks and statement lists), and dumps a flow file back to
// that form.

#include <cstdint>
#include <string>
#include <vector>

namespace flowc {

using Bytes = std::vector<uint8_t>;

// False with a message naming the place of the fault.
bool CompileSource(const std::string& source, Bytes* out, std::string* error);
// The readable form of a flow file: compiling it gives the same bytes back
// for every file this compiler writes. False for a file it cannot read
// whole (a record outside the file, an opcode without a size).
bool DumpFlow(const uint8_t* data, size_t size, std::string* text, std::string* error);

// The opcode of a condition name ("CompareDate"), -1 for none; the name
// of an opcode, empty for none.
int32_t ConditionOpcode(const std::string& name);
std::string ConditionName(int32_t opcode);

}  // namespace flowc
