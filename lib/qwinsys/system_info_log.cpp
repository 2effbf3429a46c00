#include "lib/qwinsys/system_info_log.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "lib/qwinsys/game_services.h"
#include "lib/qwinsys/qd3dapp.h"
#include "platform/store/store_client.h"
#include "platform/win/clock.h"
#include "platform/win/codepage.h"
#include "platform/win/folders.h"
#include "platform/win/process.h"

namespace {

constexpr size_t kCommandLineBytes = 4096;
char g_commandLine[kCommandLineBytes];

// The option name: the rest of the token, ASCII letters lowered; double-byte
// characters of the language's code page are copied unchanged.
std::string OptionName(const std::string& token) {
  std::string out;
  uint32_t codePage = static_cast<uint32_t>(AppGame().CodePage());
  for (size_t i = 1; i < token.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(token[i]);
    if (win::IsDBCSLeadByteEx(codePage, c) && i + 1 < token.size()) {
      out += token[i];
      out += token[++i];
      continue;
    }
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : static_cast<char>(c);
  }
  return out;
}

std::string DocumentsPath(const char* product) {
  std::string docs;
  if (win::GetDocumentsFolder(docs) != win::ERROR_SUCCESS) return std::string();
  return docs + "/Quorvane/" + product;
}

// A string value of a key into a 260-byte field; empty for a missing value,
// another kind or a value of 260 bytes or more.
void ReadField(win::HKEY key, const std::string& name, char (&field)[260]) {
  std::memset(field, 0, sizeof field);
  if (key == nullptr) return;
  win::DWORD type = 0, size = 0;
  if (win::RegQueryValueEx(key, name, &type, nullptr, &size) != win::ERROR_SUCCESS) return;
  if (type != win::REG_SZ && type != win::REG_EXPAND_SZ && type != 7) return;
  if (size == 0 || size > 4096) return;
  std::vector<char16_t> wide((size + 1) / 2 + 1, 0);
  if (win::RegQueryValueEx(key, name, &type, wide.data(), &size) != win::ERROR_SUCCESS) return;
  std::string text = win::Utf16ToUtf8(std::u16string(wide.data()));
  if (text.size() > 259) return;
  std::memcpy(field, text.c_str(), text.size());
}

}  // namespace

int32_t qd3dapp::WriteSystemInfoLog(const char* commandLine) {
  std::memset(g_commandLine, 0, sizeof g_commandLine);
  if (commandLine != nullptr) std::strncpy(g_commandLine, commandLine, kCommandLineBytes - 1);
  AppLogOpen();

  std::istringstream in(g_commandLine);
  std::vector<std::string> tokens;
  for (std::string t; in >> t;) tokens.push_back(t);
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    if (t.empty() || (t[0] != '-' && t[0] != '/')) continue;
    std::string name = OptionName(t);
    if (name == "logoff") {
      logOff_ = 1;
      AppLogText("Log off\n");
    } else if (name == "adapter" || name == "output") {
      int32_t value = 0;
      if (i + 1 < tokens.size()) value = static_cast<int32_t>(std::atoi(tokens[++i].c_str()));
      if (name == "adapter") {
        adapterNumber_ = value;
        AppLog("adapter no = %d\n", value);
      } else {
        outputNumber_ = value;
        AppLog("output no = %d\n", value);
      }
    } else if (name == "m") {
      optionM_ = 1;
    }
  }

  win::SystemTime now = win::GetLocalTime();
  AppLog("<%04d/%02d/%02d %02d:%02d:%02d>\n", now.year, now.month, now.day, now.hour, now.minute, now.second);
  AppLogText("\n");

  std::string folder;
  AppGame().ModuleDirectory(folder);
  SetCurrentDirectoryUtf8(folder);
  AppLogText("boot_path:");
  AppLogText(folder.c_str());
  AppLogText("\n");
  AppLog("Steam BuildID %u\n\n", store::GetAppBuildId());
  // The program carries no version block here, so no "Revision" line.
  return 1;
}

bool SetCurrentDirectoryUtf8(const std::string& path) {
  if (path.empty() || path.size() >= 260) return false;
  return chdir(path.c_str()) == 0;
}

win::HKEY OpenServicesKey() {
  win::HKEY key = nullptr;
  if (win::RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services", win::KEY_READ, &key) !=
      win::ERROR_SUCCESS) {
    return nullptr;
  }
  return key;
}

bool HasRegistryValue(win::HKEY key, const std::string& name) {
  if (key == nullptr) return false;
  std::string lower = name;
  AppGame().LowerAscii(lower);
  std::string found;
  win::DWORD type;
  for (win::DWORD i = 0; win::RegEnumValue(key, i, found, &type) == win::ERROR_SUCCESS; ++i) {
    AppGame().LowerAscii(found);
    if (found == lower) return true;
  }
  return false;
}

win::DWORD NextDriverService(DriverWalk& walk, win::HKEY servicesKey) {
  if (servicesKey == nullptr) return 0;
  for (;;) {
    std::string name;
    if (win::RegEnumKey(servicesKey, walk.index, name) != win::ERROR_SUCCESS) return 0;
    ++walk.index;
    win::HKEY service = nullptr;
    if (win::RegOpenKeyEx(servicesKey, name, win::KEY_READ, &service) != win::ERROR_SUCCESS) continue;
    bool hasEnum = false;
    std::string sub;
    for (win::DWORD i = 0; win::RegEnumKey(service, i, sub) == win::ERROR_SUCCESS; ++i) {
      std::string lower = sub;
      AppGame().LowerAscii(lower);
      if (lower == "enum") hasEnum = true;
    }
    win::HKEY enumKey = nullptr;
    if (!hasEnum || win::RegOpenKeyEx(service, "Enum", win::KEY_READ, &enumKey) != win::ERROR_SUCCESS) {
      win::RegCloseKey(service);
      continue;
    }
    win::DWORD count = 0;
    win::DWORD type = 0, size = sizeof(win::DWORD);
    win::DWORD value = 0;
    if (HasRegistryValue(service, "Group") &&
        win::RegQueryValueEx(enumKey, "Count", &type, &value, &size) == win::ERROR_SUCCESS &&
        (type == win::REG_DWORD || type == win::REG_BINARY)) {
      count = value;
    } else {
      while (win::RegEnumKey(enumKey, count, sub) == win::ERROR_SUCCESS) ++count;
    }
    win::RegCloseKey(enumKey);
    if (count != 0) {
      walk.service = service;
      return count;
    }
    win::RegCloseKey(service);
  }
}

win::HKEY OpenClassKey() {
  win::HKEY key = nullptr;
  if (win::RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Class", win::KEY_READ, &key) ==
      win::ERROR_SUCCESS) {
    return key;
  }
  if (win::RegOpenKeyEx(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Class", win::KEY_READ, &key) ==
      win::ERROR_SUCCESS) {
    return key;
  }
  return nullptr;
}

bool ReadDeviceRecord(DeviceRecord& record, win::HKEY serviceKey, win::DWORD index) {
  std::memset(&record, 0, sizeof record);
  win::HKEY enumKey = nullptr;
  if (serviceKey == nullptr || win::RegOpenKeyEx(serviceKey, "Enum", win::KEY_READ, &enumKey) != win::ERROR_SUCCESS) {
    return false;
  }
  char instance[260];
  ReadField(enumKey, std::to_string(index), instance);
  win::RegCloseKey(enumKey);
  if (instance[0] == 0) return false;
  win::HKEY root = nullptr;
  if (win::RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Enum", win::KEY_READ, &root) !=
          win::ERROR_SUCCESS &&
      win::RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Enum", win::KEY_READ, &root) != win::ERROR_SUCCESS) {
    return false;
  }
  win::HKEY device = nullptr;
  bool found = win::RegOpenKeyEx(root, instance, win::KEY_READ, &device) == win::ERROR_SUCCESS;
  win::RegCloseKey(root);
  if (!found) return false;
  ReadField(device, "ClassGUID", record.classGuid);
  ReadField(device, "DeviceDesc", record.deviceDesc);
  ReadField(device, "Driver", record.driver);
  ReadField(device, "Mfg", record.mfg);
  ReadField(device, "Service", record.service);
  ReadField(device, "FriendlyName", record.friendlyName);
  win::RegCloseKey(device);
  if (win::HKEY classes = OpenClassKey()) {
    win::HKEY cls = nullptr;
    if (record.classGuid[0] != 0 && win::RegOpenKeyEx(classes, record.classGuid, win::KEY_READ, &cls) == 0) {
      ReadField(cls, "", record.className);
      win::RegCloseKey(cls);
    }
    win::HKEY driver = nullptr;
    if (record.driver[0] != 0 && win::RegOpenKeyEx(classes, record.driver, win::KEY_READ, &driver) == 0) {
      ReadField(driver, "DeviceDesc", record.driverDesc);
      ReadField(driver, "DriverDate", record.driverDate);
      ReadField(driver, "DriverVersion", record.driverVersion);
      ReadField(driver, "InfPath", record.infPath);
      ReadField(driver, "ProviderName", record.providerName);
      win::RegCloseKey(driver);
    }
    win::RegCloseKey(classes);
  }
  return true;
}

bool IsInBuiltinGroup(uint32_t relativeId) {
  switch (relativeId) {
    case 544: return win::IsProcessElevated();
    case 545: return true;
    default: return false;
  }
}

std::string EnsureProductDocumentsFolder(qd3dapp* app) {
  const char* product = app != nullptr ? app->GetProductName() : "ZORA26";
  std::string path = DocumentsPath(product);
  if (!path.empty()) win::CreateFolders(path);
  return path;
}

std::string GetProductDocumentsFolder() { return DocumentsPath("ZORA26"); }
std::string GetPreviousEditionDocumentsFolder() { return DocumentsPath("ZORA25PK"); }

void EnsureLogFolder() {
  std::string path = GetProductDocumentsFolder();
  if (!path.empty()) win::CreateFolders(path);
}
