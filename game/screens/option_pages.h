#pragma once
// The default rows of the options screens' pages, which the options record
// puts back when the player resets a page.

#include <cstdint>

struct OptionPageRow {
  int32_t id;
  int32_t value;
  int32_t padOnly;  // applied only while the game pad drives the interface
};

// The rows of page 1-4 and their count; null (count 0) when the page has
// none.
const OptionPageRow* GetOptionPageDefaults(int32_t page, int32_t* count);
// Whether a row's default applies for the reset mode and variant.
bool OptionRowApplies(int32_t id, int32_t mode, int32_t variant);
