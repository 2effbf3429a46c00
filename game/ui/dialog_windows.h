#pragma once
// Dialog windows' services the shell calls.

#include <cstdint>

// Clears the five monthly report lists of the world view.
void ClearWorldViewLists();
// 1 yes, 0 no.
int32_t RunYesNoDialog(const char16_t* text);
// Posts an information entry to the strategy message log.
void PostLogMessageKind22(const char16_t* text);
