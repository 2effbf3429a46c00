#pragma once
// The text callbacks of the start-up option rows: each takes a pointer to
// the row's value and answers the text the row shows for it.

#include <cstdint>

// Value 0..3: one of the four choice texts.
const char16_t* OptionRowFourText(const int32_t* value);
// Non-zero: text 26263; zero: text 26264.
const char16_t* OptionRowTwoText(const int32_t* value);
// Value 0..11: one of the twelve choice texts.
const char16_t* OptionRowTwelveText(const int32_t* value);

// The two option texts of the two-text row: 26263 for a non-zero value,
// 26264 for zero.
constexpr uint32_t kOptionRowTextNonZero = 26263;
constexpr uint32_t kOptionRowTextZero = 26264;
uint32_t OptionRowTwoTextId(int32_t value);
