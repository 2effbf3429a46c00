// The environment log written once at start-up for support: languages,
// rights, operating system, memory, processor, system metrics, monitors and
// their modes, file versions, sound devices, media filters and installed
// drivers.

#include <map>
#include <string>

#include "lib/qwinsys/game_services.h"
#include "lib/qwinsys/qd3dapp.h"
#include "lib/qwinsys/settings_store.h"
#include "lib/qwinsys/system_info_log.h"
#include "platform/gfx/display.h"
#include "platform/win/codepage.h"
#include "platform/win/process.h"

namespace {

const char kDashLine[] = "------------------------------------------------\n";  // 48 dashes

struct Metric {
  int index;
  const char* name;
};

const Metric kMetrics[] = {
    {0, "SM_CXSCREEN"}, {1, "SM_CYSCREEN"}, {2, "SM_CXVSCROLL"}, {3, "SM_CYHSCROLL"}, {4, "SM_CYCAPTION"},
    {5, "SM_CXBORDER"}, {6, "SM_CYBORDER"}, {7, "SM_CXDLGFRAME"}, {8, "SM_CYDLGFRAME"}, {9, "SM_CYVTHUMB"},
    {10, "SM_CXHTHUMB"}, {11, "SM_CXICON"}, {12, "SM_CYICON"}, {13, "SM_CXCURSOR"}, {14, "SM_CYCURSOR"},
    {15, "SM_CYMENU"}, {16, "SM_CXFULLSCREEN"}, {17, "SM_CYFULLSCREEN"}, {18, "SM_CYKANJIWINDOW"},
    {19, "SM_MOUSEPRESENT"}, {20, "SM_CYVSCROLL"}, {21, "SM_CXHSCROLL"}, {22, "SM_DEBUG"}, {23, "SM_SWAPBUTTON"},
    {28, "SM_CXMIN"}, {29, "SM_CYMIN"}, {30, "SM_CXSIZE"}, {31, "SM_CYSIZE"}, {32, "SM_CXFRAME"},
    {33, "SM_CYFRAME"}, {34, "SM_CXMINTRACK"}, {35, "SM_CYMINTRACK"}, {36, "SM_CXDOUBLECLK"},
    {37, "SM_CYDOUBLECLK"}, {38, "SM_CXICONSPACING"}, {39, "SM_CYICONSPACING"}, {40, "SM_MENUDROPALIGNMENT"},
    {41, "SM_PENWINDOWS"}, {42, "SM_DBCSENABLED"}, {43, "SM_CMOUSEBUTTONS"}, {44, "SM_SECURE"}, {45, "SM_CXEDGE"},
    {46, "SM_CYEDGE"}, {47, "SM_CXMINSPACING"}, {48, "SM_CYMINSPACING"}, {49, "SM_CXSMICON"}, {50, "SM_CYSMICON"},
    {51, "SM_CYSMCAPTION"}, {52, "SM_CXSMSIZE"}, {53, "SM_CYSMSIZE"}, {54, "SM_CXMENUSIZE"}, {55, "SM_CYMENUSIZE"},
    {56, "SM_ARRANGE"}, {57, "SM_CXMINIMIZED"}, {58, "SM_CYMINIMIZED"}, {59, "SM_CXMAXTRACK"},
    {60, "SM_CYMAXTRACK"}, {61, "SM_CXMAXIMIZED"}, {62, "SM_CYMAXIMIZED"}, {63, "SM_NETWORK"},
    {67, "SM_CLEANBOOT"}, {68, "SM_CXDRAG"}, {69, "SM_CYDRAG"}, {70, "SM_SHOWSOUNDS"}, {71, "SM_CXMENUCHECK"},
    {72, "SM_CYMENUCHECK"}, {73, "SM_SLOWMACHINE"}, {74, "SM_MIDEASTENABLED"}, {75, "SM_MOUSEWHEELPRESENT"},
    {76, "SM_XVIRTUALSCREEN"}, {77, "SM_YVIRTUALSCREEN"}, {78, "SM_CXVIRTUALSCREEN"}, {79, "SM_CYVIRTUALSCREEN"},
    {80, "SM_CMONITORS"}, {81, "SM_SAMEDISPLAYFORMAT"}, {82, "SM_IMMENABLED"}, {83, "SM_CXFOCUSBORDER"},
    {84, "SM_CYFOCUSBORDER"}, {86, "SM_TABLETPC"}, {87, "SM_MEDIACENTER"}, {88, "SM_STARTER"}, {89, "SM_SERVERR2"},
    {91, "SM_MOUSEHORIZONTALWHEELPRESENT"}, {92, "SM_CXPADDEDBORDER"}, {94, "SM_DIGITIZER"},
    {95, "SM_MAXIMUMTOUCHES"}, {0x1000, "SM_REMOTESESSION"}, {0x2000, "SM_SHUTTINGDOWN"},
    {0x2001, "SM_REMOTECONTROL"}, {0x2002, "SM_CARETBLINKINGENABLED"}};
static_assert(sizeof(kMetrics) / sizeof(kMetrics[0]) == 90, "ninety system metrics");

const char* const kFiles[] = {"KERNEL32.DLL", "NTDLL.DLL",   "SHELL32.DLL",   "COMCTL32.DLL", "GDI32.DLL",
                              "USER32.DLL",   "IMM32.DLL"};
const char* const kLaterFiles[] = {"DDRAW.DLL",  "D3D9.DLL",     "DSOUND.DLL",          "DSOUND3D.DLL",
                                   "QUARTZ.DLL", "QVWINHOOK.DLL", "ZORA26.exe",           "ZORA26_Launcher.exe",
                                   "ZORA26_FaceTool.exe", "ZORA26_FaceTool_SC.exe", "ZORA26_FaceTool_TC.exe"};

std::string Narrow(const char16_t* text) {
  if (text == nullptr) return std::string();
  char buffer[512];
  return AppGame().Narrow(text, buffer, sizeof buffer);
}

void LogMonitors() {
  AppLogText("Monitors\n");
  std::string device;
  for (win::DWORD d = 0; gfx::EnumDisplayDevice(d, &device); ++d) {
    gfx::DEVMODE current;
    if (!gfx::EnumDisplaySettings(device.c_str(), gfx::ENUM_CURRENT_SETTINGS, &current)) continue;
    AppLogText("\n");
    AppLog("%s\n", device.c_str());
    AppLog("\tpos: (%d, %d)\n", current.dmPosition.x, current.dmPosition.y);
    AppLog("\torientation: %d\n", static_cast<int>(current.dmDisplayOrientation));
    AppLog("\tfrequency: %dHz\n", static_cast<int>(current.dmDisplayFrequency));
    gfx::DEVMODE mode;
    for (win::DWORD i = 0; gfx::EnumDisplaySettings(device.c_str(), i, &mode); ++i) {
      bool isCurrent = mode.dmPelsWidth == current.dmPelsWidth && mode.dmPelsHeight == current.dmPelsHeight &&
                       mode.dmDisplayFrequency == current.dmDisplayFrequency &&
                       mode.dmBitsPerPel == current.dmBitsPerPel;
      AppLog(isCurrent ? "* %4u x %4u %2uHz" : "  %4u x %4u %2uHz", mode.dmPelsWidth, mode.dmPelsHeight,
               mode.dmDisplayFrequency);
      switch (mode.dmBitsPerPel) {
        case 4: AppLogText(Narrow(AppGame().MessageText(26592)).c_str()); break;
        case 8: AppLogText(Narrow(AppGame().MessageText(26593)).c_str()); break;
        case 16: AppLogText(" High Color"); break;
        case 24: AppLogText(" True Color(24bit)"); break;
        case 32: AppLogText(" True Color(32bit)"); break;
        default: break;
      }
      AppLog(" %s\n", mode.dmDeviceName);
    }
  }
}

void LogEnvironmentInfo(qd3dapp* app) {
  AppLogOpen();
  AppLogText("\nlanguages ---------------------------------------\n");
  AppLog("user default LCID = %d\n", static_cast<int>(win::GetUserDefaultLCID()));
  AppLog("system default langage ID = %d\n", static_cast<int>(win::GetSystemDefaultLangID()));
  AppLog("system default UI langage = %d\n", static_cast<int>(win::GetUserDefaultUILanguage()));
  AppLogText(kDashLine);
  AppLogText("\n");

  AppLogText("autholity level --------------------------------\n");
  static const struct {
    uint32_t rid;
    const char* name;
  } kGroups[] = {{544, "ADMINS\n"}, {545, "USERS\n"}, {546, "GUESTS\n"}, {547, "POWER_USERS\n"}};
  for (auto& g : kGroups) {
    if (IsInBuiltinGroup(g.rid)) AppLogText(g.name);
  }
  AppLogText(kDashLine);
  AppLogText("\n");

  // The system this program runs on, not the version it answers to
  // version checks.
  const std::string system = win::GetSystemName();
  if (!system.empty()) {
    AppLog("%s\n", system.c_str());
  } else {
    AppLogText("display_system_version error!");
  }
  AppLog("MEMORY : %lldM", static_cast<long long>(win::GetPhysicalMemoryBytes() / (1024 * 1024)));
  AppLogText("\n");

  uint32_t cpuCheck = ReadSettingInt(app, app != nullptr ? app->GetConfigKeyName() : "CONFIG", "CPU_CHECK", 1);
  WriteSettingInt(app, app != nullptr ? app->GetConfigKeyName() : "CONFIG", "CPU_CHECK", cpuCheck);
  if (cpuCheck == 1) {
    AppLog("CPU : %s\n", win::GetCpuVendor().c_str());
    std::string brand = win::GetCpuBrand();
    if (!brand.empty()) AppLog("\t%s\n", brand.c_str());
  }

  AppLogText("System metrics\n");
  for (const Metric& m : kMetrics) AppLog("\t%s %d\n", m.name, gfx::GetSystemMetrics(m.index));
  LogMonitors();
}

// One line per file with version information.
void LogFileVersion(const char* file) {
  uint64_t v = 0;
  int found = win::GetFileVersion(file, &v);
  AppLogOpen();
  if (found > 0) {
    AppLog(" %s : Version %d.%d.%d.%d\n", file, static_cast<int>((v >> 48) & 0xFFFF),
             static_cast<int>((v >> 32) & 0xFFFF), static_cast<int>((v >> 16) & 0xFFFF), static_cast<int>(v & 0xFFFF));
  } else if (found < 0) {
    std::u16string name = win::Utf8ToUtf16(file);
    char16_t text[1024];
    AppTextArg arg;
    arg.isText = true;
    arg.text = name.c_str();
    AppGame().FormatSystemMessage(text, sizeof text, 13, &arg, 1);
    AppLogText(" ");
    AppLogText(Narrow(text).c_str());
  }
}

void LogInstalledDrivers() {
  AppLogOpen();
  std::map<std::string, std::string> lines;
  if (win::HKEY services = OpenServicesKey()) {
    std::string wide = Narrow(u"\uFF1A");  // the full-width colon of the code page
    if (wide.empty()) wide = ":";
    DriverWalk walk;
    for (win::DWORD count; (count = NextDriverService(walk, services)) != 0;) {
      for (win::DWORD i = 0; i < count && i < 256; ++i) {
        DeviceRecord r;
        if (!ReadDeviceRecord(r, walk.service, i)) continue;
        std::string line = std::string(r.className) + ":" + r.deviceDesc + wide + r.mfg + ":" + r.service + ":" +
                           r.friendlyName + ":Date" + r.driverDate + ":Ver" + r.driverVersion;
        if (r.providerName[0] != 0) line += std::string(":") + r.providerName;
        lines[std::string(r.deviceDesc) + '\x01' + std::to_string(lines.size())] = line;
      }
      win::RegCloseKey(walk.service);
      walk.service = nullptr;
    }
    win::RegCloseKey(services);
  }
  AppLogText("registry infomation \n");
  for (auto& [key, line] : lines) AppLog("%s\n", line.c_str());
  AppLogText("\n");
}

}  // namespace

void qd3dapp::LogDllVersions() {
  AppLogOpen();
  LogEnvironmentInfo(this);
  AppLogText("DLL System Version\n");
  for (const char* f : kFiles) LogFileVersion(f);
  for (const char* f : kLaterFiles) LogFileVersion(f);
  AppLogText("\n");
  AppLogText("\nSoundDevice\n");
  AppLogText("\nDirectShow Filter\n");
  AppLogText("\n");
  LogInstalledDrivers();
  AppLogFlush();
}
