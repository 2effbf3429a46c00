#pragma once
// The registry: keys with the platform's paths, value names and kinds, kept
// in a text file ("registry.txt" in the configuration folder, see
// folders.h). Names compare without regard to ASCII case, as the platform's
// do. Every call returns a platform error code (0 on success).

#include <cstdint>
#include <string>

#include "platform/win/types.h"

namespace win {

struct RegKey;
using HKEY = RegKey*;

// The predefined roots.
HKEY HKeyCurrentUser();
HKEY HKeyLocalMachine();
#define HKEY_CURRENT_USER (::win::HKeyCurrentUser())
#define HKEY_LOCAL_MACHINE (::win::HKeyLocalMachine())

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

constexpr DWORD KEY_READ = 0x20019;
constexpr DWORD KEY_WRITE = 0x20006;
constexpr DWORD KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Sub-key paths use '\' between names.
LSTATUS RegOpenKeyEx(HKEY parent, const std::string& subKey, DWORD access, HKEY* out);
LSTATUS RegCreateKeyEx(HKEY parent, const std::string& subKey, DWORD access, HKEY* out,
                       DWORD* disposition);
LSTATUS RegCloseKey(HKEY key);

// data null: *size receives the needed byte count. A buffer smaller than
// the value gives ERROR_MORE_DATA with *size = needed. Strings are UTF-16LE
// with their terminator, as the platform stores them.
LSTATUS RegQueryValueEx(HKEY key, const std::string& name, DWORD* type, void* data, DWORD* size);
LSTATUS RegSetValueEx(HKEY key, const std::string& name, DWORD type, const void* data, DWORD size);
LSTATUS RegDeleteValue(HKEY key, const std::string& name);
// Deletes a sub-key that has no sub-keys of its own.
LSTATUS RegDeleteKey(HKEY parent, const std::string& subKey);

// ERROR_NO_MORE_ITEMS past the last entry.
LSTATUS RegEnumKey(HKEY key, DWORD index, std::string& name);
LSTATUS RegEnumValue(HKEY key, DWORD index, std::string& name, DWORD* type);

namespace testing_registry {
// Uses this file from now on (reloaded); "" returns to the default place.
void UseFile(const std::string& path);
// Forgets every key and value in memory and on file.
void Clear();
}  // namespace testing_registry

}  // namespace win
