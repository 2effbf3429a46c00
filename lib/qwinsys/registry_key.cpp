#include "lib/qwinsys/registry_key.h"

using win::DWORD;
using win::LSTATUS;

LSTATUS RegistryKey::Open(win::HKEY parent, const std::string& name, DWORD access) {
  win::HKEY key = nullptr;
  LSTATUS rc = win::RegOpenKeyEx(parent, name, access, &key);
  if (rc == win::ERROR_SUCCESS) {
    Close();
    key_ = key;
  }
  return rc;
}

LSTATUS RegistryKey::Create(win::HKEY parent, const std::string& name, const char*, DWORD, DWORD access,
                            const void*, DWORD* disposition) {
  win::HKEY key = nullptr;
  DWORD made = 0;
  LSTATUS rc = win::RegCreateKeyEx(parent, name, access, &key, &made);
  if (disposition != nullptr) *disposition = made;
  if (rc == win::ERROR_SUCCESS) {
    Close();
    key_ = key;
  }
  return rc;
}

LSTATUS RegistryKey::Close() {
  if (key_ == nullptr) return win::ERROR_SUCCESS;
  LSTATUS rc = win::RegCloseKey(key_);
  key_ = nullptr;
  return rc;
}

LSTATUS RegistryKey::Peek(const std::string& name, DWORD* kind, DWORD* size) {
  return win::RegQueryValueEx(key_, name, kind, nullptr, size);
}

LSTATUS RegistryKey::QueryDWORDValue(const std::string& name, DWORD* out) {
  DWORD kind = 0;
  DWORD size = 0;
  LSTATUS rc = Peek(name, &kind, &size);
  if (rc != win::ERROR_SUCCESS) return rc;
  if (kind != win::REG_DWORD || size != sizeof(DWORD) || out == nullptr) return win::ERROR_INVALID_DATA;
  size = sizeof(DWORD);
  return win::RegQueryValueEx(key_, name, &kind, out, &size);
}

LSTATUS RegistryKey::QueryStringValue(const std::string& name, char16_t* buffer, DWORD* size) {
  if (size == nullptr) return win::ERROR_INVALID_PARAMETER;
  DWORD kind = 0;
  DWORD needed = 0;
  LSTATUS rc = Peek(name, &kind, &needed);
  if (rc == win::ERROR_SUCCESS && kind != win::REG_SZ && kind != win::REG_EXPAND_SZ) {
    rc = win::ERROR_INVALID_DATA;
  }
  if (rc != win::ERROR_SUCCESS) {
    *size = 0;
    return rc;
  }
  if (buffer == nullptr) {
    *size = needed;
    return win::ERROR_SUCCESS;
  }
  DWORD got = *size;
  rc = win::RegQueryValueEx(key_, name, &kind, buffer, &got);
  if (rc != win::ERROR_SUCCESS) {
    *size = 0;
    return rc;
  }
  // Must end in a whole 0 character to be used as a text.
  if (got < sizeof(char16_t) || got % sizeof(char16_t) != 0 || buffer[got / sizeof(char16_t) - 1] != 0) {
    *size = 0;
    return win::ERROR_INVALID_DATA;
  }
  *size = got;
  return win::ERROR_SUCCESS;
}

LSTATUS RegistryKey::QueryBinaryValue(const std::string& name, void* buffer, DWORD* size) {
  DWORD kind = 0;
  DWORD needed = 0;
  LSTATUS rc = Peek(name, &kind, &needed);
  if (rc != win::ERROR_SUCCESS) return rc;
  if (kind != win::REG_BINARY) return win::ERROR_INVALID_DATA;
  return win::RegQueryValueEx(key_, name, &kind, buffer, size);
}

LSTATUS RegistryKey::QueryValueSize(const std::string& name, DWORD* size) {
  return win::RegQueryValueEx(key_, name, nullptr, nullptr, size);
}

LSTATUS RegistryKey::SetDWORDValue(const std::string& name, DWORD value) {
  return win::RegSetValueEx(key_, name, win::REG_DWORD, &value, sizeof value);
}

LSTATUS RegistryKey::SetStringValue(const std::string& name, const char16_t* text, DWORD kind) {
  if (text == nullptr) return win::ERROR_INVALID_PARAMETER;
  size_t units = 0;
  while (text[units] != 0) ++units;
  return win::RegSetValueEx(key_, name, kind, text, static_cast<DWORD>((units + 1) * sizeof(char16_t)));
}

LSTATUS RegistryKey::DeleteValue(const std::string& name) { return win::RegDeleteValue(key_, name); }

LSTATUS RegistryKey::DeleteSubKey(const std::string& name) { return win::RegDeleteKey(key_, name); }
