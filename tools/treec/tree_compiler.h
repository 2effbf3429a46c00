#pragma once
// Compiles a readable tree description (JSON, see README.md) to a tree pack
// ("BTPK" around a "TB1Y" blob with an "IBBY" blackboard chunk and "ITBY"
// tree chunks), and dumps a pack back to that form.

#include <cstdint>
#include <string>
#include <vector>

namespace treec {

using Bytes = std::vector<uint8_t>;

// False with a message naming the place of the fault.
bool CompileSource(const std::string& source, Bytes* out, std::string* error);
// The readable form of a pack: compiling it gives the same bytes back for
// every pack this compiler writes.
bool DumpPack(const uint8_t* data, size_t size, std::string* text, std::string* error);

}  // namespace treec
