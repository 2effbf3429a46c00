#pragma once
// printf-style formatting of UTF-16 text into a caller's buffer of a given
// capacity (in characters, terminator included).
//
// Conversions follow the platform's wide formatter: %s, %ls and %ws take a
// UTF-16 text (char16_t*), %hs and %S a narrow text in the code page of the
// running language; %c, %lc and %wc take a UTF-16 character, %hc and %C a
// narrow one. Numbers take the C rules (d i u o x X f F e E g G a A p, with
// the flags - + space # 0, width and precision including '*', and the length
// modifiers hh h l ll j z t L and I64/I32/I). A null text prints "(null)".

#include <cstdarg>
#include <cstddef>

// Returns the number of characters written (without the terminator). When the
// text does not fit, the buffer holds as much as fits, terminated, and the
// result is -1; a bad format (unknown conversion, %n) also gives -1. Nothing
// is written past the capacity; a capacity of 0 or a null buffer gives -1.
int FormatWide(char16_t* buffer, size_t capacity, const char16_t* format, ...);
int FormatWideV(char16_t* buffer, size_t capacity, const char16_t* format, va_list args);
