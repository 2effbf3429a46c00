#pragma once
// The parameter compiler: readable expressions (infix, with the game's
// operators and built-in functions by name) to the token records of the
// game's parameter files ("PARAM/ScriptParam_NN_topic.bin"). What the
// game's loader would refuse is refused here with a reason: literals of
// 2^29 and more, operators 20 and 31, expressions of more than 255 tokens
// and operators whose operands are not all given. The syntax is described
// in tools/paramc/README.md.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace paramc {

using Tokens = std::vector<int32_t>;
using Bytes = std::vector<uint8_t>;

struct Record {
  int32_t id = 0;  // parameter number, 0-3388
  Tokens tokens;   // prefix order, without the terminator
};

// One expression to its tokens. False with a reason for a malformed one.
bool CompileExpression(std::string_view text, Tokens* out, std::string* error);

// Records to the bytes of a parameter file: each record's number, tokens
// and terminator, then the end marker. Refuses numbers outside the table,
// a number given twice and token lists the loader would not take.
bool WriteParamFile(const std::vector<Record>& records, Bytes* out, std::string* error);

// A whole source file:
//   {"comment": "...",
//    "params": [{"id": 14, "comment": "...", "expr": "max(arg(0) * 3 / 2, 1)"}, ...]}
// to the bytes of its parameter file.
bool CompileSource(const std::string& json, Bytes* out, std::string* error);

// The number of a built-in function by name (-1 when none has it), and the
// name of a number (empty when it has none; every number can be written
// builtin(number, argument)).
int32_t FindBuiltin(std::string_view name);
std::string_view BuiltinName(int32_t number);

}  // namespace paramc
