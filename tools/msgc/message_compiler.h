#pragma once
// The message compiler: readable message sources (JSON, texts in UTF-8) to
// the game's message files:
//  - msggame.bin: compiled messages (byte programs) in segments of 10,000,
//    found by number (segment x 10000 + entry);
//  - strdata.bin (five tables) and ev_strdata.bin (one table): plain texts
//    found by message id.
// The syntax of the compiled messages is described in tools/msgc/README.md.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace msgc {

using Bytes = std::vector<uint8_t>;

// One message in the readable syntax to its byte program (which always ends
// with the bytes 05 05 05). False with a reason for a malformed message.
bool CompileMessage(std::u16string_view source, Bytes* out, std::string* error);
bool CompileMessageUtf8(std::string_view source, Bytes* out, std::string* error);

// Compiled messages by number (below 2,000,000) to the segments of
// msggame.bin: segment s holds a u32 entry count, one u32 offset per entry
// and the programs; a number without a message gets an empty program.
bool BuildSegments(const std::map<uint32_t, Bytes>& messages, std::vector<Bytes>* segments, std::string* error);

// Where a message id of strdata.bin or ev_strdata.bin is stored: the file's
// table and the entry in it. False for an id that no table holds.
bool StrDataSlot(uint32_t id, bool eventFile, uint32_t* table, uint32_t* entry);

// A whole source file:
//   {"file": "msggame" | "strdata" | "ev_strdata", "compress": true,
//    "messages": [{"id": 150425, "text": "..."}, ...]}
// to the bytes of the message file (an offset-table file in its envelope).
bool CompileSource(const std::string& json, Bytes* out, std::string* error);
// Several sources of one file into one: their messages in the order given
// (an id given twice is refused when the result is compiled); "compress"
// of the first. False when a source is not JSON of that form or names
// another file.
bool MergeSources(const std::vector<std::string>& jsons, std::string* merged, std::string* error);

}  // namespace msgc
