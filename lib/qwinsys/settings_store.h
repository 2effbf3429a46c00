#pragma once
// The settings store behind named integer and string settings (the
// registry: HKEY_CURRENT_USER\software\<maker>\<product>\<section>), and the
// base's default names.

#include <cstdint>

class qd3dapp;
class RegistryKey;

// Opens or creates software\<maker>\<product> (the application's names;
// the base's defaults without an application).
bool OpenAppKey(const qd3dapp* app, RegistryKey& key);
// Opens or creates the section below it.
bool OpenSettingsKey(const qd3dapp* app, RegistryKey& key, const char* section);
// The DWORD value, or the default when the key or the value cannot be read.
uint32_t ReadSettingInt(const qd3dapp* app, const char* section, const char* name, uint32_t defaultValue);
bool WriteSettingInt(const qd3dapp* app, const char* section, const char* name, uint32_t value);
// A null name deletes the whole section key, a null text the value;
// otherwise writes the text (REG_SZ).
bool WriteSettingString(const qd3dapp* app, const char* section, const char* name, const char16_t* text);
