#pragma once
// Texts of small numbered choices, read from the message tables: the option
// rows and the panels show a value as one of a fixed run of messages.

#include <cstdint>

// Value 0..11: message 26265 + value; any other value the empty text.
const char16_t* ChoiceText12(int32_t value);
// Value 0..3: message 26277 + value; any other value the empty text.
const char16_t* ChoiceText4(int32_t value);
