#pragma once
// The order in which lists of officers, castles and clans sort by name. In
// the Japanese build names compare by their kana in dictionary order: small
// kana, voiced kana and the long-vowel mark count as their plain forms
// first and only break ties. The other builds compare the first 39 units
// as they stand.

#include <cstdint>

// Writes the folded text into out (capacity in units, terminator included;
// the text is cut to fit): small and voiced hiragana become their plain
// forms, and a long-vowel mark (U+30FC) that is not the first unit becomes
// the vowel of the unit written before it when that unit has one.
void FoldKana(const char16_t* text, char16_t* out, uint32_t outUnits);

// 4 small kana, 1 voiced, 2 semi-voiced, 3 the long-vowel mark, 0 any
// other unit.
int32_t GetKanaMarkClass(char16_t unit);

// Japanese dictionary order: false when either is null or the two are
// equal; the folded texts decide, and when they are equal the first mark
// class that differs, walking back from the last unit.
bool KanaLess(const char16_t* a, const char16_t* b);
// KanaLess in the Japanese build, else the first 39 units compared.
bool NameLess(const char16_t* a, const char16_t* b);
bool NameGreater(const char16_t* a, const char16_t* b);
// The readings decide when they differ; when they are equal the mark
// classes of the names, walking back from their last units. False when any
// is null.
bool ReadingLess(const char16_t* a, const char16_t* b, const char16_t* readingA, const char16_t* readingB);
// False when the two names are equal, else ReadingLess.
bool ReadingLessIfDifferent(const char16_t* a, const char16_t* b, const char16_t* readingA,
                            const char16_t* readingB);
