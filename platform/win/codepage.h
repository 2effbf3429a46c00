#pragma once
// Conversion between UTF-16 and the code pages the game uses (932, 936,
// 950, 1252 and 65001), with the platform's calling conventions.

#include <cstdint>
#include <string>
#include <string_view>

namespace win {

constexpr uint32_t CP_UTF8 = 65001;

// Converts srcLen bytes (-1: up to and including the terminator) into at
// most dstCap UTF-16 units. dstCap 0 asks for the needed count. Returns the
// units written (or needed), 0 on failure (bad code page, no room).
// Invalid input becomes U+FFFD.
int MultiByteToWideChar(uint32_t codePage, const char* src, int srcLen, char16_t* dst, int dstCap);

// The reverse; unmappable characters become '?'.
int WideCharToMultiByte(uint32_t codePage, const char16_t* src, int srcLen, char* dst, int dstCap);

// True when the byte starts a double-byte character in the code page.
bool IsDBCSLeadByteEx(uint32_t codePage, uint8_t byte);
bool IsValidCodePage(uint32_t codePage);

// UTF-8 <-> UTF-16 for the platform edge (file names, console).
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace win
