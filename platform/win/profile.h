#pragma once
// Profile (ini) files: sections of name=value lines. A bare file name is
// kept in the configuration folder (folders.h), beside the registry file;
// names with a folder part or ".." are refused, so a setting can never
// write outside that folder.

#include <cstdint>
#include <string>

#include "platform/win/types.h"

namespace win {

// The value read as a decimal number (leading digits, optional sign), or
// the default when the file, section or name is missing or the value does
// not start with a number.
uint32_t GetPrivateProfileInt(const char* section, const char* name, int32_t defaultValue, const char* fileName);
// Copies the value (or the default) into out, cut to capacity − 1 and
// terminated; returns the characters copied.
DWORD GetPrivateProfileString(const char* section, const char* name, const char* defaultValue, char* out,
                              DWORD capacity, const char* fileName);
// A null name deletes the section, a null value deletes the name; otherwise
// writes name=value, creating the file and section when needed. False when
// the file cannot be written or the arguments are refused.
BOOL WritePrivateProfileString(const char* section, const char* name, const char* value, const char* fileName);

}  // namespace win
