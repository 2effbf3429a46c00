#include "platform/win/process.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <thread>

extern char** environ;

namespace win {

namespace {
std::mutex& Lock() {
  static std::mutex* m = new std::mutex;
  return *m;
}
std::string& CommandLine() {
  static std::string* s = new std::string;
  return *s;
}
}  // namespace

void SetCommandLineArgs(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr) continue;
    std::string a = argv[i];
    if (!line.empty()) line += ' ';
    if (a.find(' ') != std::string::npos || a.find('\t') != std::string::npos) {
      line += '"' + a + '"';
    } else {
      line += a;
    }
  }
  std::lock_guard<std::mutex> g(Lock());
  CommandLine() = line;
}

const char* GetCommandLineA() {
  std::lock_guard<std::mutex> g(Lock());
  return CommandLine().c_str();
}

namespace {
OsVersion g_version{VER_PLATFORM_WIN32_NT, 10, 0, 19045, 0};
}

bool GetVersionEx(OsVersion* out) {
  if (out == nullptr) return false;
  std::lock_guard<std::mutex> g(Lock());
  *out = g_version;
  return true;
}

std::string GetSystemName() {
  struct utsname name;
  if (uname(&name) != 0) return std::string();
  return std::string(name.sysname) + " " + name.release;
}

bool VerifyVersionInfo(DWORD major, DWORD minor, uint16_t servicePackMajor) {
  std::lock_guard<std::mutex> g(Lock());
  if (g_version.major != major) return g_version.major > major;
  if (g_version.minor != minor) return g_version.minor > minor;
  return g_version.servicePackMajor >= servicePackMajor;
}

int GetFileVersion(const std::string&, uint64_t* version) {
  if (version != nullptr) *version = 0;
  return 0;
}

bool IsProcessElevated() { return geteuid() == 0; }

uint32_t GetUserDefaultLCID() { return 1033; }
uint32_t GetSystemDefaultLangID() { return 1033; }
uint32_t GetUserDefaultUILanguage() { return 1033; }

uint64_t GetPhysicalMemoryBytes() {
  long pages = sysconf(_SC_PHYS_PAGES);
  long size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || size <= 0) return 0;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(size);
}

std::string GetCpuVendor() {
#if defined(__x86_64__) || defined(__i386__)
  unsigned a, b, c, d;
  if (__get_cpuid(0, &a, &b, &c, &d) == 0) return std::string();
  char v[13];
  std::memcpy(v, &b, 4);
  std::memcpy(v + 4, &d, 4);
  std::memcpy(v + 8, &c, 4);
  v[12] = 0;
  return v;
#else
  return std::string();
#endif
}

std::string GetCpuBrand() {
#if defined(__x86_64__) || defined(__i386__)
  unsigned a, b, c, d;
  if (__get_cpuid(0x80000000u, &a, &b, &c, &d) == 0 || a <= 0x80000003u) return std::string();
  char brand[49] = {};
  for (unsigned leaf = 0; leaf < 3; ++leaf) {
    __get_cpuid(0x80000002u + leaf, &a, &b, &c, &d);
    std::memcpy(brand + leaf * 16, &a, 4);
    std::memcpy(brand + leaf * 16 + 4, &b, 4);
    std::memcpy(brand + leaf * 16 + 8, &c, 4);
    std::memcpy(brand + leaf * 16 + 12, &d, 4);
  }
  return brand;
#else
  return std::string();
#endif
}

void* LoadLibrary(const std::string&) {
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

namespace testing_process {
void SetVersion(const OsVersion* version) {
  std::lock_guard<std::mutex> g(Lock());
  g_version = version != nullptr ? *version : OsVersion{VER_PLATFORM_WIN32_NT, 10, 0, 19045, 0};
}
}  // namespace testing_process

bool ShellOpenUrl(const std::string& url) {
  if (url.rfind("https://", 0) != 0 || url.size() > 2048) return false;
  for (unsigned char c : url) {
    if (c <= 0x20 || c >= 0x7F || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
  }
  char opener[] = "xdg-open";
  std::string arg = url;
  char* argv[] = {opener, arg.data(), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) return false;
  // The opener returns at once; its exit status is collected off the caller's thread.
  std::thread([pid] {
    int status;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace win
