#pragma once
// One registry key handle, closed by the destructor. Every operation returns
// the platform's error code: 0 on success, 2 for a missing key or value, 13
// for a value of the wrong kind.

#include <string>

#include "platform/win/registry.h"

class RegistryKey {
 public:
  RegistryKey() = default;
  ~RegistryKey() { Close(); }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  // Opens a subkey; on success the old handle is closed and replaced.
  win::LSTATUS Open(win::HKEY parent, const std::string& name, win::DWORD access = win::KEY_ALL_ACCESS);
  // Creates or opens a subkey; the disposition is written even on failure
  // (0 then); on success the old handle is closed and replaced. The class,
  // options and security arguments are accepted for the platform's shape
  // and have no effect here.
  win::LSTATUS Create(win::HKEY parent, const std::string& name, const char* keyClass = nullptr,
                      win::DWORD options = 0, win::DWORD access = win::KEY_ALL_ACCESS,
                      const void* security = nullptr, win::DWORD* disposition = nullptr);
  win::LSTATUS Close();
  bool IsClosed() const { return key_ == nullptr; }
  win::HKEY Handle() const { return key_; }

  // The value must be a 32-bit number.
  win::LSTATUS QueryDWORDValue(const std::string& name, win::DWORD* out);
  // The value must be a string or an expandable string ending in a 0
  // character. size: the buffer's bytes in, the bytes read (terminator
  // included) out, 0 on failure. Without a buffer, size receives the bytes
  // the value needs.
  win::LSTATUS QueryStringValue(const std::string& name, char16_t* buffer, win::DWORD* size);
  // The value must be binary. size: the buffer's bytes in, the bytes read out.
  win::LSTATUS QueryBinaryValue(const std::string& name, void* buffer, win::DWORD* size);
  // The size in bytes of a value of any kind.
  win::LSTATUS QueryValueSize(const std::string& name, win::DWORD* size);

  win::LSTATUS SetDWORDValue(const std::string& name, win::DWORD value);
  // Writes the text with its terminator as kind REG_SZ or REG_EXPAND_SZ.
  win::LSTATUS SetStringValue(const std::string& name, const char16_t* text, win::DWORD kind = win::REG_SZ);
  win::LSTATUS DeleteValue(const std::string& name);
  win::LSTATUS DeleteSubKey(const std::string& name);

 private:
  // The kind and size of a value, without reading it.
  win::LSTATUS Peek(const std::string& name, win::DWORD* kind, win::DWORD* size);

  win::HKEY key_ = nullptr;
};
