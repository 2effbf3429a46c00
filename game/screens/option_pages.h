#pragma once
// The default rows of the options screens' pages, which the options record
// puts back when the player resets a page.

#include <cstdint>

#include "game/system/world_link.h"

// (OptionPageRow: game/system/world_link.h; the options record reaches these
// rows through the link the screens hand down.)

// The rows of page 1-4 and their count; null (count 0) when the page has
// none.
const OptionPageRow* GetOptionPageDefaults(int32_t page, int32_t* count);
// Whether a row's default applies for the reset mode and variant.
bool OptionRowApplies(int32_t id, int32_t mode, int32_t variant);
