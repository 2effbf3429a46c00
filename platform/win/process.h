#pragma once
// The process's command line and starting other programs.

#include <cstdint>
#include <string>

#include "platform/win/types.h"

namespace win {

// The operating system's version as the platform reports it. This system
// answers as the NT platform 10.0 unless a test sets another version.
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
struct OsVersion {
  DWORD platformId;
  DWORD major;
  DWORD minor;
  DWORD build;
  uint16_t servicePackMajor;
};
bool GetVersionEx(OsVersion* out);
// The system the program really runs on, for reports: the kernel's name
// and release ("Linux 6.1.0-18-amd64"); "" when it cannot be read.
std::string GetSystemName();
// True when the running version is at least major.minor with at least that
// service pack.
bool VerifyVersionInfo(DWORD major, DWORD minor, uint16_t servicePackMajor);

// Libraries of outside code are never loaded here: every load fails with
// ERROR_MOD_NOT_FOUND and yields null.
void* LoadLibrary(const std::string& path);

// The language identifiers the system reports (1033, English, here).
uint32_t GetUserDefaultLCID();
uint32_t GetSystemDefaultLangID();
uint32_t GetUserDefaultUILanguage();
// Physical memory in bytes.
uint64_t GetPhysicalMemoryBytes();
// The processor's vendor text and, when its extended leaves exist, its
// brand text ("" otherwise).
std::string GetCpuVendor();
std::string GetCpuBrand();

// A file's version block: 0 when the file has none (as every file here),
// 1 with the 64-bit file version, -1 when it exists but cannot be read.
int GetFileVersion(const std::string& fileName, uint64_t* version);

// True when the process runs with the administrator's rights.
bool IsProcessElevated();

namespace testing_process {
// Null restores the default version.
void SetVersion(const OsVersion* version);
}  // namespace testing_process

// Kept by the program's entry: the arguments after the program name,
// joined by blanks (an argument holding a blank is quoted).
void SetCommandLineArgs(int argc, char** argv);
const char* GetCommandLineA();

// Opens an https address with the desktop's opener ("xdg-open", found on
// PATH), started directly with an argument vector: no shell ever reads the
// address. Only https addresses of printable ASCII without blanks or quotes
// are opened. True when the opener was started.
bool ShellOpenUrl(const std::string& url);

}  // namespace win
