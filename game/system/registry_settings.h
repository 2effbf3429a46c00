#pragma once
// The product's registry key (HKEY_CURRENT_USER\software\Quorvane\ZORA26)
// and single values below its subkeys, which the launcher shares with the
// game. Every value is opened, read or written and closed on its own; a key
// that cannot be opened keeps the default and reports nothing.

#include <cstdint>
#include <memory>

#include "lib/qwinsys/registry_key.h"

// Opens (creating when missing) the product key; the key stays closed when
// a step fails.
void OpenProductKey(RegistryKey& key);
// The product key's subkey `name`, created when missing.
void OpenProductSubkey(RegistryKey& key, const char* name);
// A REG_DWORD value of the subkey, or the default when it is missing or of
// another kind.
uint32_t ReadRegistryDword(const char* subkey, const char* name, uint32_t defaultValue);
// A value's raw bytes: 1 with the block (the caller owns it) and its size,
// 0 with no block.
int32_t ReadRegistryBlob(const char* subkey, const char* name, std::unique_ptr<uint8_t[]>* data, uint32_t* size);
// Writes a REG_DWORD value; failures are ignored.
void WriteRegistryDword(const char* subkey, const char* name, uint32_t value);
