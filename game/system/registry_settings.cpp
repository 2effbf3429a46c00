#include "game/system/registry_settings.h"

#include <algorithm>

#include "game/base/buffered_text_log.h"
#include "game/base/log_file.h"
#include "game/system/game_options.h"

namespace {

constexpr win::DWORD kKeyRights = win::KEY_READ | win::KEY_WRITE;
constexpr char kConfigs[] = "Configs";
constexpr char kGameOption[] = "GameOption";

// A value of the registry is outside input: what the launcher or the user
// stored there is held to the range the game can use.
int32_t Clamp(uint32_t value, int32_t low, int32_t high) {
  const int64_t v = static_cast<int32_t>(value);
  return static_cast<int32_t>(std::clamp<int64_t>(v, low, high));
}

constexpr int32_t kMinWidth = 640, kMaxWidth = 16384;
constexpr int32_t kMinHeight = 360, kMaxHeight = 16384;
constexpr int32_t kMaxDeviceNumber = 255;
constexpr int32_t kMaxSwapEffect = 4;  // the flip-discard model

}  // namespace

void OpenProductKey(RegistryKey& key) {
  key.Close();
  RegistryKey software, maker;
  if (software.Create(HKEY_CURRENT_USER, "software", nullptr, 0, kKeyRights) != win::ERROR_SUCCESS) return;
  if (maker.Create(software.Handle(), "Quorvane", nullptr, 0, kKeyRights) != win::ERROR_SUCCESS) return;
  key.Create(maker.Handle(), "ZORA26", nullptr, 0, kKeyRights);
}

void OpenProductSubkey(RegistryKey& key, const char* name) {
  RegistryKey product;
  OpenProductKey(product);
  key.Close();
  if (product.IsClosed()) return;
  key.Create(product.Handle(), name, nullptr, 0, kKeyRights);
}

uint32_t ReadRegistryDword(const char* subkey, const char* name, uint32_t defaultValue) {
  RegistryKey key;
  OpenProductSubkey(key, subkey);
  if (key.IsClosed()) return defaultValue;
  win::DWORD value = 0;
  return key.QueryDWORDValue(name, &value) == win::ERROR_SUCCESS ? value : defaultValue;
}

int32_t ReadRegistryBlob(const char* subkey, const char* name, std::unique_ptr<uint8_t[]>* data, uint32_t* size) {
  RegistryKey key;
  OpenProductSubkey(key, subkey);
  if (key.IsClosed()) return 0;
  win::DWORD needed = 0;
  if (key.QueryValueSize(name, &needed) != win::ERROR_SUCCESS) return 0;
  std::unique_ptr<uint8_t[]> block(new uint8_t[std::max<win::DWORD>(needed, 1)]);
  win::DWORD got = needed;
  win::DWORD type = 0;
  if (win::RegQueryValueEx(key.Handle(), name, &type, block.get(), &got) != win::ERROR_SUCCESS) return 0;
  *data = std::move(block);
  *size = got;
  return 1;
}

void WriteRegistryDword(const char* subkey, const char* name, uint32_t value) {
  RegistryKey key;
  OpenProductSubkey(key, subkey);
  if (!key.IsClosed()) key.SetDWORDValue(name, value);
}

void SystemData::ReadRegistrySettings() {
  GameOptions& o = saved_;
  auto readBit = [&o](const char* name, int32_t bit) {
    const uint32_t keep = o.TestFlag(bit) ? 1 : 0;
    o.SetFlag(bit, ReadRegistryDword(kConfigs, name, keep) != 0);
  };
  ReadRegistryDword(kConfigs, "REG_VER", 0);
  o.Set(kOptAdapter, Clamp(ReadRegistryDword(kConfigs, "ADAPTER_NO", 0), 0, kMaxDeviceNumber));
  o.Set(kOptOutput, Clamp(ReadRegistryDword(kConfigs, "OUTPUT_NO", 0), 0, kMaxDeviceNumber));
  const int32_t width = Clamp(ReadRegistryDword(kConfigs, "WIDTH", 1600), kMinWidth, kMaxWidth);
  const int32_t height = Clamp(ReadRegistryDword(kConfigs, "HEIGHT", 900), kMinHeight, kMaxHeight);
  o.Set(kOptScreenSize, (height << 16) | width);
  o.Set(kOptCgQuality, Clamp(ReadRegistryDword(kConfigs, "CG_QUALITY", 1), 0, 2));
  o.Set(kOptHwCursor, Clamp(ReadRegistryDword(kConfigs, "HW_CURSOR", 0), 0, 1));
  o.Set(kOptSwapEffect, Clamp(ReadRegistryDword(kConfigs, "SWAPEFFECT", 0), 0, kMaxSwapEffect));
  o.Set(kOptWindowMode, Clamp(ReadRegistryDword(kConfigs, "WINDOW_MODE", 0), 0, 2));
  o.Set(kOptCameraFar, Clamp(ReadRegistryDword(kGameOption, "CameraFar", 0), 0, 3));
  o.SetFlag(kFlag3dSoldiers, ReadRegistryDword(kGameOption, "3Dzouhyou", 1) != 0);
  o.Set(kOptOtherGraph, Clamp(ReadRegistryDword(kGameOption, "OtherGraph", 2), 0, 2));
  readBit("CPU_CHECK", kFlagCpuCheck);
  readBit("SYSTEMINFO", kFlagSystemInfo);
  readBit("INTERVALIMMEDIATE", kFlagIntervalImmediate);
  readBit("CAPTURE_ENABLE", kFlagCaptureEnable);
  o.Set(kOptAutosaveDisable, Clamp(static_cast<int8_t>(ReadRegistryDword(kConfigs, "AUTOSAVE_DISABLE", 0)), 0, 3));
  readBit("FIRST_BOOT", kFlagFirstBoot);
  o.SetFlag(kFlagBgm, ReadRegistryDword(kConfigs, "INITIALIZE_BGM", 1) != 0);
  o.SetFlag(kFlagVoice, ReadRegistryDword(kConfigs, "INITIALIZE_VOICE", 1) != 0);
  o.SetFlag(kFlagEffects, ReadRegistryDword(kConfigs, "INITIALIZE_SE", 1) != 0);
  o.SetFlag(kFlagMovie, ReadRegistryDword(kConfigs, "MOVIE_PLAY", 1) != 0);
  readBit("UITEXSIZE", kFlagUiTexSize);
  disableDeferredC_ = ReadRegistryDword(kConfigs, "DISABLE_DEFERREDC", 0) != 0 ? 1 : 0;
}

void SystemData::WriteRegistrySettings() {
  const GameOptions& o = saved_;
  auto bit = [&o](int32_t n) -> uint32_t { return o.TestFlag(n) ? 1 : 0; };
  const auto screen = static_cast<uint32_t>(o.Get(kOptScreenSize));
  WriteRegistryDword(kConfigs, "REG_VER", 1);
  WriteRegistryDword(kConfigs, "ADAPTER_NO", static_cast<uint32_t>(o.Get(kOptAdapter)));
  WriteRegistryDword(kConfigs, "OUTPUT_NO", static_cast<uint32_t>(o.Get(kOptOutput)));
  WriteRegistryDword(kConfigs, "WIDTH", screen & 0xFFFF);
  WriteRegistryDword(kConfigs, "HEIGHT", screen >> 16);
  WriteRegistryDword(kConfigs, "CG_QUALITY", static_cast<uint32_t>(o.Get(kOptCgQuality)));
  WriteRegistryDword(kConfigs, "HW_CURSOR", static_cast<uint32_t>(o.Get(kOptHwCursor)));
  WriteRegistryDword(kConfigs, "SWAPEFFECT", static_cast<uint32_t>(o.Get(kOptSwapEffect)));
  WriteRegistryDword(kConfigs, "WINDOW_MODE", static_cast<uint32_t>(o.Get(kOptWindowMode)));
  WriteRegistryDword(kGameOption, "CameraFar", static_cast<uint32_t>(o.Get(kOptCameraFar)));
  WriteRegistryDword(kGameOption, "Shadow", bit(kFlagShadow));
  WriteRegistryDword(kGameOption, "OtherGraph", static_cast<uint32_t>(o.Get(kOptOtherGraph)));
  WriteRegistryDword(kGameOption, "3Dzouhyou", bit(kFlag3dSoldiers));
  WriteRegistryDword(kConfigs, "CPU_CHECK", bit(kFlagCpuCheck));
  WriteRegistryDword(kConfigs, "SYSTEMINFO", bit(kFlagSystemInfo));
  WriteRegistryDword(kConfigs, "INTERVALIMMEDIATE", bit(kFlagIntervalImmediate));
  WriteRegistryDword(kConfigs, "CAPTURE_ENABLE", bit(kFlagCaptureEnable));
  WriteRegistryDword(kConfigs, "AUTOSAVE_DISABLE", static_cast<uint32_t>(o.Get(kOptAutosaveDisable)));
  WriteRegistryDword(kConfigs, "FIRST_BOOT", bit(kFlagFirstBoot));
  WriteRegistryDword(kConfigs, "INITIALIZE_BGM", bit(kFlagBgm));
  WriteRegistryDword(kConfigs, "INITIALIZE_VOICE", bit(kFlagVoice));
  WriteRegistryDword(kConfigs, "INITIALIZE_SE", bit(kFlagEffects));
  WriteRegistryDword(kConfigs, "MOVIE_PLAY", bit(kFlagMovie));
  WriteRegistryDword(kConfigs, "UITEXSIZE", bit(kFlagUiTexSize));
}

void SystemData::LogEnvironment() {
  const GameOptions& o = current_;
  LogHandle log = OpenLogFile();
  auto bit = [&o](int32_t n) { return o.TestFlag(n) ? 1 : 0; };
  const auto screen = static_cast<uint32_t>(o.Get(kOptScreenSize));
  WriteLogText(log, "---- Environment Settings ------------------------------------------\n");
  WriteLog(log, "\tSCREENSIZE_CX %d\n", static_cast<int>(screen & 0xFFFF));
  WriteLog(log, "\tSCREENSIZE_CY %d\n", static_cast<int>(screen >> 16));
  WriteLog(log, "\tCG_QUALITY %d\n", o.Get(kOptCgQuality));
  WriteLog(log, "\tHW_CURSOR %d\n", o.Get(kOptHwCursor));
  WriteLog(log, "\tSWAPEFFECT %d\n", o.Get(kOptSwapEffect));
  WriteLog(log, "\tWINDOW_MODE %d\n", o.Get(kOptWindowMode));
  WriteLog(log, "\tCPU_CHECK %d\n", bit(kFlagCpuCheck));
  WriteLog(log, "\tSYSTEMINFO %d\n", bit(kFlagSystemInfo));
  WriteLog(log, "\tINTERVALIMMEDIATE %d\n", bit(kFlagIntervalImmediate));
  WriteLog(log, "\tCAPTURE_ENABLE %d\n", bit(kFlagCaptureEnable));
  WriteLog(log, "\tAUTOSAVE_DISABLE %d\n", o.Get(kOptAutosaveDisable));
  WriteLog(log, "\tFIRST_BOOT %d\n", bit(kFlagFirstBoot));
  WriteLog(log, "\tINITIALIZE_BGM %d\n", bit(kFlagBgm));
  WriteLog(log, "\tINITIALIZE_VOICE %d\n", bit(kFlagVoice));
  WriteLog(log, "\tINITIALIZE_SE %d\n", bit(kFlagEffects));
  WriteLog(log, "\tMOVIE_PLAY %d\n", bit(kFlagMovie));
  LogBuffer::GetInstance().Flush();
}
