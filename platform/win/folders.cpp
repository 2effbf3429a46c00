#include "platform/win/folders.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace win {

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return (v != nullptr && *v != '\0') ? std::string(v) : std::string();
}

std::string StripTrailing(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

}  // namespace

DWORD GetDocumentsFolder(std::string& out) {
  std::string p = Env("ZORA26_HOME");
  if (p.empty()) p = Env("XDG_DOCUMENTS_DIR");
  if (p.empty()) {
    std::string home = Env("HOME");
    if (home.empty()) return ERROR_FILE_NOT_FOUND;
    p = StripTrailing(home) + "/Documents";
  }
  out = StripTrailing(p);
  return ERROR_SUCCESS;
}

std::string GetConfigFolder() {
  std::string p = Env("ZORA26_HOME");
  if (!p.empty()) return StripTrailing(p);
  p = Env("XDG_CONFIG_HOME");
  if (!p.empty()) return StripTrailing(p) + "/zora26";
  p = Env("HOME");
  if (!p.empty()) return StripTrailing(p) + "/.config/zora26";
  return std::string();
}

std::string GetDataHomeFolder() {
  std::string p = Env("ZORA26_HOME");
  if (!p.empty()) return StripTrailing(p) + "/remote";
  p = Env("XDG_DATA_HOME");
  if (!p.empty()) return StripTrailing(p) + "/zora26";
  p = Env("HOME");
  if (!p.empty()) return StripTrailing(p) + "/.local/share/zora26";
  return std::string();
}

std::string GetModuleFileName() {
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return std::string();
  return std::string(buffer, static_cast<size_t>(n));
}

bool CreateFolders(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path, ec);
}

}  // namespace win
