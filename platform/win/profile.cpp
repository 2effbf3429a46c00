#include "platform/win/profile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include "platform/win/atomic_write.h"
#include "platform/win/folders.h"

namespace win {
namespace {

// One process-wide lock: reads and read-modify-write updates of a file
// never interleave.
std::mutex& ProfileLock() {
  static std::mutex m;
  return m;
}

bool SameName(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return std::string();
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// The file's path in the configuration folder, or "" for a refused name.
std::string ProfilePath(const char* fileName) {
  if (fileName == nullptr || fileName[0] == '\0') return std::string();
  std::string name(fileName);
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." ||
      name == "..")
    return std::string();
  std::string folder = GetConfigFolder();
  if (folder.empty()) return std::string();
  return folder + "/" + name;
}


std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool IsSectionLine(const std::string& line, std::string* name) {
  std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
  *name = Trim(t.substr(1, t.size() - 2));
  return true;
}

// Finds name's value in section; false when absent.
bool Lookup(const std::vector<std::string>& lines, const char* section, const char* name, std::string* value) {
  bool inSection = false;
  for (const std::string& line : lines) {
    std::string s;
    if (IsSectionLine(line, &s)) {
      inSection = SameName(s, section);
      continue;
    }
    if (!inSection) continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (SameName(Trim(line.substr(0, eq)), name)) {
      *value = Trim(line.substr(eq + 1));
      return true;
    }
  }
  return false;
}

bool HasLineBreak(const char* s) { return s != nullptr && std::strpbrk(s, "\r\n") != nullptr; }

}  // namespace

uint32_t GetPrivateProfileInt(const char* section, const char* name, int32_t defaultValue, const char* fileName) {
  if (section == nullptr || name == nullptr) return static_cast<uint32_t>(defaultValue);
  std::string path = ProfilePath(fileName);
  if (path.empty()) return static_cast<uint32_t>(defaultValue);
  std::string value;
  {
    std::lock_guard<std::mutex> lock(ProfileLock());
    if (!Lookup(ReadLines(path), section, name, &value)) return static_cast<uint32_t>(defaultValue);
  }
  const char* p = value.c_str();
  char* end = nullptr;
  errno = 0;
  long long n = std::strtoll(p, &end, 10);
  if (end == p) return static_cast<uint32_t>(defaultValue);
  return static_cast<uint32_t>(n);
}

DWORD GetPrivateProfileString(const char* section, const char* name, const char* defaultValue, char* out,
                              DWORD capacity, const char* fileName) {
  if (out == nullptr || capacity == 0) return 0;
  std::string value = defaultValue != nullptr ? defaultValue : "";
  std::string path = ProfilePath(fileName);
  if (section != nullptr && name != nullptr && !path.empty()) {
    std::lock_guard<std::mutex> lock(ProfileLock());
    std::string found;
    if (Lookup(ReadLines(path), section, name, &found)) value = found;
  }
  size_t n = value.size() < capacity - 1 ? value.size() : capacity - 1;
  std::memcpy(out, value.data(), n);
  out[n] = '\0';
  return static_cast<DWORD>(n);
}

BOOL WritePrivateProfileString(const char* section, const char* name, const char* value, const char* fileName) {
  // A line break inside a section, name or value would forge other entries.
  if (section == nullptr || section[0] == '\0' || HasLineBreak(section) || HasLineBreak(name) ||
      HasLineBreak(value) || (name != nullptr && std::strchr(name, '=') != nullptr))
    return 0;
  std::string path = ProfilePath(fileName);
  if (path.empty()) return 0;
  std::lock_guard<std::mutex> lock(ProfileLock());
  std::vector<std::string> lines = ReadLines(path);
  std::vector<std::string> out;
  bool inSection = false, sectionSeen = false, written = false;
  auto addEntry = [&]() {
    if (name != nullptr && value != nullptr && !written) {
      out.push_back(std::string(name) + "=" + value);
      written = true;
    }
  };
  for (const std::string& line : lines) {
    std::string s;
    if (IsSectionLine(line, &s)) {
      if (inSection) addEntry();
      inSection = SameName(s, section);
      if (inSection) {
        sectionSeen = true;
        if (name == nullptr) continue;  // the whole section goes
      }
      out.push_back(line);
      continue;
    }
    if (inSection) {
      if (name == nullptr) continue;
      size_t eq = line.find('=');
      if (eq != std::string::npos && SameName(Trim(line.substr(0, eq)), name)) {
        addEntry();  // replaces the old line in place (or drops it for a null value)
        continue;
      }
    }
    out.push_back(line);
  }
  if (inSection) addEntry();
  if (!sectionSeen && name != nullptr && value != nullptr) {
    out.push_back("[" + std::string(section) + "]");
    addEntry();
  }
  std::string text;
  for (const std::string& l : out) text += l + "\r\n";
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return WriteFileAtomically(path, text.data(), text.size()) ? 1 : 0;
}

}  // namespace win
