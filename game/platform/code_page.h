#pragma once
// The ANSI code page and C-library locale name of the running language.
// Narrow texts for the log file and the platform's ANSI calls use this code
// page; the multi-byte aware path operations treat its lead bytes as the
// first half of a double-byte character.

#include <cstdint>

// 950 traditional Chinese, 936 simplified Chinese, 1252 English, 932
// Japanese (also for any other language value).
int GetLanguageCodePage();

// "chinese-traditional_taiwan.950", "chinese-simplified_china.936",
// "english_usa.1252" or "japanese_japan.932".
const char* GetLocaleName();

// Length in bytes of text[0 .. length) that holds only whole characters of
// the code page: a lead byte without its second byte at the end is left out.
int WholeCharacterLength(const char* text, int length, int codePage);
