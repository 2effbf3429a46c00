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

// UTF-16 <-> code page conversions. codePage -1 stands for the language's
// code page. A text that does not fit whole is never cut: the result is
// empty instead.

// Converts text into buffer (capacity in characters, terminator included).
// Returns the characters written without the terminator, or -1 when the text
// does not fit or cannot be converted (the buffer then holds the empty text).
int ToWide(const char* text, int codePage, char16_t* buffer, int capacity);
// Converts text into a fresh zeroed scratch buffer of 2,048 characters
// (TempStringRing); at most 2,047 characters and the terminator.
const char16_t* ToWide(const char* text, int codePage = -1);

// Converts text into buffer (size bytes, terminator included, zeroed first)
// or, without a buffer, into a fresh zeroed 2,048-byte scratch buffer.
// Returns the buffer; it holds the empty text when the result does not fit.
const char* ToNarrow(const char16_t* text, int codePage, char* buffer = nullptr, int size = 0);
