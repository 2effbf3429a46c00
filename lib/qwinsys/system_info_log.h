#pragma once
// The head of the start-up log (command-line options, time, program folder,
// build id), the registry walk over device-driver services that the
// environment log lists, and the user's document folders of the product.

#include <cstdint>
#include <string>

#include "platform/win/registry.h"

class qd3dapp;

// Makes the UTF-8 path the current directory.
bool SetCurrentDirectoryUtf8(const std::string& path);

// The walk over the services key: a running index and the service key left
// open for the caller.
struct DriverWalk {
  win::DWORD index = 0;
  win::HKEY service = nullptr;
};
// Advances to the next service with device instances; their number, 0 at
// the end. The caller closes walk.service after reading the instances.
win::DWORD NextDriverService(DriverWalk& walk, win::HKEY servicesKey);
// The services key the walk starts at (null when it does not open).
win::HKEY OpenServicesKey();

struct DeviceRecord {
  char className[260];
  char driverDesc[260];
  char driverDate[260];
  char driverVersion[260];
  char infPath[260];
  char providerName[260];
  char classGuid[260];
  char deviceDesc[260];
  char driver[260];
  char mfg[260];
  char service[260];
  char friendlyName[260];
};
// Fills the record of instance index of the service; true when the device
// instance key was found.
bool ReadDeviceRecord(DeviceRecord& record, win::HKEY serviceKey, win::DWORD index);
win::HKEY OpenClassKey();
// Case-insensitive look-up of a value name.
bool HasRegistryValue(win::HKEY key, const std::string& name);
// The process token's builtin group of that relative id (544 administrators,
// 545 users, 546 guests, 547 power users).
bool IsInBuiltinGroup(uint32_t relativeId);

// documents/Quorvane/<product folder of the language>, created when missing.
std::string EnsureProductDocumentsFolder(qd3dapp* app);
// documents/Quorvane/ZORA26 (every language), not created.
std::string GetProductDocumentsFolder();
// documents/Quorvane/ZORA25PK, not created.
std::string GetPreviousEditionDocumentsFolder();
// Creates the folder of the log file (documents/Quorvane/ZORA26).
void EnsureLogFolder();
