#pragma once
// Message lookups and formatting shared by the rules' text operations.

#include <cstdint>

#include "game/system/text_format.h"

// Message base + n when 0 <= n < count, else the empty text.
const char16_t* MessageAt(int32_t base, int32_t n, int32_t count);
// The message of id; the empty text for a negative id.
const char16_t* MessageOf(int32_t id);
// The message text of formatId used as a format with typed arguments,
// written by the checked formatter into a scratch buffer of the text ring.
const char16_t* FormatMessage(int32_t formatId, const FormatArg* args, int32_t count);
