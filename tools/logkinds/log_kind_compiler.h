#pragma once
// The log-kind compiler: the readable table of log kinds (which category,
// flags and texts each kind of history record has) to the game's table file
// and to the message source of the texts it names.
//
// Source: {"kinds": [{"kind": 5, "category": 6, "style": 4,
//   "short": {"id": 80411, "text": "..."}, "detail": {"id": ..., "text": ...},
//   "extra_message": 66460, "link_kind": 0, "display_a": 228, "display_b": -1,
//   "flags": ["priority", "notice", "keep"]}, ...]}
// A kind not listed is empty: category -1, style 4, no texts, every other
// value -1 and no flags. Texts are in the message compiler's syntax.
//
// Table (an XL table of 575 records, one per kind 0-574), columns in order:
// i16 category, u8 style, u8 reserved, i32 first text id, i32 second text
// id, i32 extra message id, i16 link kind, i16 display value A, i16 display
// value B, u8 priority, u8 notice, u8 keep.

#include <cstdint>
#include <string>
#include <vector>

namespace logkinds {

using Bytes = std::vector<uint8_t>;

constexpr int32_t kKinds = 575;
constexpr int32_t kColumns = 12;

// The table file and the message source ({"file": "msggame", ...}) of the
// texts. False with a reason naming the kind for a malformed source: a kind
// outside 0-574 or listed twice, a category outside -1..8, a style above 5,
// a text id used twice or outside 0..1,999,999, a text that does not
// compile, an unknown flag.
bool CompileLogKinds(const std::string& json, Bytes* table, std::string* messageSource, std::string* error);

}  // namespace logkinds
