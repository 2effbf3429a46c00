#pragma once
// The world's side of the object tags of compiled messages: what each
// selector of a tag shows of a record and what it answers, and the
// script functions over records. The message composer (game/system) asks
// through the system services' world link.

#include <cstdint>

// The tag of the record of slot group `group` (msgcode::Group: officers,
// castles, clans, corps, units, old provinces, treasures, tribes,
// districts) whose index is value: prints into out (64 units), names in
// colour brackets (the alternate letters with altColour), and answers the
// selector's value; 0, printing nothing, for a record that is not valid or
// an unknown selector.
int32_t GetObjectTag(int32_t group, int32_t value, uint8_t selector, int32_t altColour, char16_t* out);
// A script function over records: existence, kinship and rank tests of
// the operands; function 140 the state of the pointer slot's object.
int32_t GetFunctionTag(uint8_t selector, int32_t a, int32_t b, const void* pointer);
