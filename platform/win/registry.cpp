#include "platform/win/registry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <vector>

#include "platform/win/folders.h"

namespace win {

struct RegKey {
  std::string path;  // full path from the root, e.g. "HKEY_CURRENT_USER\Software\X"
  bool predefined = false;
};

namespace {

struct NoCase {
  bool operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
  }
};

struct Value {
  DWORD type = REG_NONE;
  std::vector<uint8_t> data;
};

struct Key {
  std::map<std::string, Value, NoCase> values;
  std::vector<std::string> valueOrder;  // first-written order, for enumeration
};

struct Store {
  std::mutex lock;
  std::map<std::string, Key, NoCase> keys;  // by full path
  std::string file;                         // "" = default place
  bool loaded = false;
  struct timespec mtime {};
  off_t fileSize = -1;
  std::set<RegKey*> open;
};

Store& S() {
  static Store* s = new Store;
  return *s;
}

RegKey g_hkcu{"HKEY_CURRENT_USER", true};
RegKey g_hklm{"HKEY_LOCAL_MACHINE", true};

std::string FilePath(Store& s) {
  if (!s.file.empty()) return s.file;
  std::string folder = GetConfigFolder();
  if (folder.empty()) return std::string();
  return folder + "/registry.txt";
}

std::string Escape(const std::string& in) {
  std::string out;
  for (char c : in) {
    if (c == '\\' || c == '"') out.push_back('\\');
    if (c == '\n') { out += "\\n"; continue; }
    out.push_back(c);
  }
  return out;
}

bool Unescape(const std::string& in, size_t& pos, std::string& out) {
  // in[pos] is the opening quote
  if (pos >= in.size() || in[pos] != '"') return false;
  ++pos;
  out.clear();
  while (pos < in.size()) {
    char c = in[pos++];
    if (c == '"') return true;
    if (c == '\\' && pos < in.size()) {
      char n = in[pos++];
      out.push_back(n == 'n' ? '\n' : n);
      continue;
    }
    out.push_back(c);
  }
  return false;
}

std::string Hex(const std::vector<uint8_t>& data) {
  std::string out;
  char b[4];
  for (size_t i = 0; i < data.size(); ++i) {
    std::snprintf(b, sizeof b, "%02x", data[i]);
    if (i) out.push_back(',');
    out += b;
  }
  return out;
}

std::string KindName(DWORD type) {
  switch (type) {
    case REG_SZ: return "sz";
    case REG_EXPAND_SZ: return "expand_sz";
    case REG_BINARY: return "hex";
    case REG_DWORD: return "dword";
    default: return "hex(" + std::to_string(type) + ")";
  }
}

void Save(Store& s) {
  std::string path = FilePath(s);
  if (path.empty()) return;
  size_t slash = path.rfind('/');
  if (slash != std::string::npos) CreateFolders(path.substr(0, slash));
  std::ostringstream text;
  text << "; registry of the game and its tools\n";
  for (auto& [keyPath, key] : s.keys) {
    text << "[" << keyPath << "]\n";
    for (const std::string& name : key.valueOrder) {
      auto it = key.values.find(name);
      if (it == key.values.end()) continue;
      text << "\"" << Escape(name) << "\"=" << KindName(it->second.type) << ":"
           << Hex(it->second.data) << "\n";
    }
  }
  std::string tmp = path + ".tmp" + std::to_string(getpid());
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) return;
    f << text.str();
    f.flush();
    if (!f) {
      std::remove(tmp.c_str());
      return;
    }
  }
  std::rename(tmp.c_str(), path.c_str());
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    s.mtime = st.st_mtim;
    s.fileSize = st.st_size;
  }
}

bool ParseHex(const std::string& text, std::vector<uint8_t>& out) {
  out.clear();
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ',') { ++i; continue; }
    if (i + 2 > text.size()) return false;
    int hi = std::isxdigit(static_cast<unsigned char>(text[i])) ? std::stoi(text.substr(i, 1), nullptr, 16) : -1;
    int lo = std::isxdigit(static_cast<unsigned char>(text[i + 1])) ? std::stoi(text.substr(i + 1, 1), nullptr, 16) : -1;
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<uint8_t>(hi * 16 + lo));
    i += 2;
  }
  return true;
}

// Reloads the file when it changed since it was last read or written (the
// launcher and the game share it).
void Load(Store& s) {
  std::string path = FilePath(s);
  struct stat st;
  bool exists = !path.empty() && stat(path.c_str(), &st) == 0;
  if (s.loaded) {
    if (!exists) return;
    if (st.st_size == s.fileSize && st.st_mtim.tv_sec == s.mtime.tv_sec &&
        st.st_mtim.tv_nsec == s.mtime.tv_nsec)
      return;
  }
  s.loaded = true;
  if (!exists) return;
  s.keys.clear();
  s.mtime = st.st_mtim;
  s.fileSize = st.st_size;
  std::ifstream f(path, std::ios::binary);
  std::string line;
  Key* current = nullptr;
  while (std::getline(f, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      size_t end = line.rfind(']');
      if (end == std::string::npos) { current = nullptr; continue; }
      current = &s.keys[line.substr(1, end - 1)];
      continue;
    }
    if (current == nullptr) continue;
    size_t pos = 0;
    std::string name;
    if (!Unescape(line, pos, name)) continue;
    if (pos >= line.size() || line[pos] != '=') continue;
    ++pos;
    size_t colon = line.find(':', pos);
    if (colon == std::string::npos) continue;
    std::string kind = line.substr(pos, colon - pos);
    Value v;
    if (kind == "sz") v.type = REG_SZ;
    else if (kind == "expand_sz") v.type = REG_EXPAND_SZ;
    else if (kind == "hex") v.type = REG_BINARY;
    else if (kind == "dword") v.type = REG_DWORD;
    else if (kind.rfind("hex(", 0) == 0) v.type = static_cast<DWORD>(std::atoi(kind.c_str() + 4));
    else continue;
    if (!ParseHex(line.substr(colon + 1), v.data)) continue;
    if (current->values.find(name) == current->values.end()) current->valueOrder.push_back(name);
    current->values[name] = std::move(v);
  }
}

std::string Join(const std::string& parent, const std::string& sub) {
  std::string clean = sub;
  while (!clean.empty() && clean.front() == '\\') clean.erase(clean.begin());
  while (!clean.empty() && clean.back() == '\\') clean.pop_back();
  if (clean.empty()) return parent;
  return parent + "\\" + clean;
}

bool ValidHandle(Store& s, HKEY key) {
  return key == &g_hkcu || key == &g_hklm || (key != nullptr && s.open.count(key) != 0);
}

bool KeyExists(Store& s, const std::string& path) {
  if (path == g_hkcu.path || path == g_hklm.path) return true;
  return s.keys.find(path) != s.keys.end();
}

HKEY NewHandle(Store& s, const std::string& path) {
  auto* k = new RegKey{path, false};
  s.open.insert(k);
  return k;
}

}  // namespace

HKEY HKeyCurrentUser() { return &g_hkcu; }
HKEY HKeyLocalMachine() { return &g_hklm; }

LSTATUS RegOpenKeyEx(HKEY parent, const std::string& subKey, DWORD, HKEY* out) {
  Store& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  if (out == nullptr) return ERROR_INVALID_PARAMETER;
  if (!ValidHandle(s, parent)) return ERROR_INVALID_HANDLE;
  Load(s);
  std::string path = Join(parent->path, subKey);
  if (!KeyExists(s, path)) return ERROR_FILE_NOT_FOUND;
  *out = NewHandle(s, path);
  return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyEx(HKEY parent, const std::string& subKey, DWORD, HKEY* out, DWORD* disposition) {
  Store& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  if (out == nullptr) return ERROR_INVALID_PARAMETER;
  if (!ValidHandle(s, parent)) return ERROR_INVALID_HANDLE;
  Load(s);
  std::string path = Join(parent->path, subKey);
  bool existed = KeyExists(s, path);
  if (!existed) {
    // Create every missing key along the path.
    std::string walk = parent->path;
    std::string rest = path.substr(parent->path.size());
    size_t pos = 0;
    while (pos < rest.size()) {
      if (rest[pos] == '\\') { ++pos; continue; }
      size_t next = rest.find('\\', pos);
      if (next == std::string::npos) next = rest.size();
      walk += "\\" + rest.substr(pos, next - pos);
      s.keys[walk];
      pos = next;
    }
    Save(s);
  }
  if (disposition) *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
  *out = NewHandle(s, path);
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
  Store& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  if (key == &g_hkcu || key == &g_hklm) return ERROR_SUCCESS;
  auto it = s.open.find(key);
  if (it == s.open.end()) return ERROR_INVALID_HANDLE;
  s.open.erase(it);
  delete key;
  return ERROR_SUCCESS;
}

LSTATUS RegQueryValueEx(HKEY key, const std::string& name, DWORD* type, void* data, DWORD* size) {
  Store& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!ValidHandle(s, key)) return ERROR_INVALID_HANDLE;
  Load(s);
  auto k = s.keys.find(key->path);
  if (k == s.keys.end()) return ERROR_FILE_NOT_FOUND;
  auto v = k->second.values.find(name);
  if (v == k->second.values.end()) return ERROR_FILE_NOT_FOUND;
  if (type) *type = v->second.type;
  DWORD needed = static_cast<DWORD>(v->second.data.size());
  if (data == nullptr) {
    if (size) *size = needed;
    return ERROR_SUCCESS;
  }
  if (size == nullptr) return ERROR_INVALID_PARAMETER;
  if (*size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  if (needed) std::memcpy(data, v->second.data.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

LSTATUS RegSetValueEx(HKEY key, const std::string& name, DWORD type, const void* data, DWORD size) {
  Store& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!ValidHandle(s, key)) return ERROR_INVALID_HANDLE;
  if (data == nullptr && size != 0) return ERROR_INVALID_PARAMETER;
  if (type == REG_DWORD && size != 4) return ERROR_INVALID_PARAMETER;
  Load(s);
  Key& k = s.keys[key->path];
  Value v;
  v.type = type;
  if (size) v.data.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
  if (k.values.find(name) == k.values.end()) k.valueOrder.push_back(name);
  k.values[name] = std::move(v);
  Save(s);
  return ERROR_SUCCESS;
}

LSTATUS RegDeleteValue(HKEY key, const std::string& name) {
  Store& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!ValidHandle(s, key)) return ERROR_INVALID_HANDLE;
  Load(s);
  auto k = s.keys.find(key->path);
  if (k == s.keys.end()) return ERROR_FILE_NOT_FOUND;
  auto v = k->second.values.find(name);
  if (v == k->second.values.end()) return ERROR_FILE_NOT_FOUND;
  k->second.values.erase(v);
  auto& order = k->second.valueOrder;
  NoCase less;
  order.erase(std::remove_if(order.begin(), order.end(),
                             [&](const std::string& n) { return !less(n, name) && !less(name, n); }),
              order.end());
  Save(s);
  return ERROR_SUCCESS;
}

LSTATUS RegDeleteKey(HKEY parent, const std::string& subKey) {
  Store& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!ValidHandle(s, parent)) return ERROR_INVALID_HANDLE;
  Load(s);
  std::string path = Join(parent->path, subKey);
  if (path == parent->path) return ERROR_INVALID_PARAMETER;
  auto it = s.keys.find(path);
  if (it == s.keys.end()) return ERROR_FILE_NOT_FOUND;
  std::string prefix = path + "\\";
  for (auto& [p, k] : s.keys) {
    (void)k;
    if (p.size() > prefix.size() && !NoCase()(p.substr(0, prefix.size()), prefix) &&
        !NoCase()(prefix, p.substr(0, prefix.size())))
      return ERROR_ACCESS_DENIED;
  }
  s.keys.erase(it);
  Save(s);
  return ERROR_SUCCESS;
}

LSTATUS RegEnumKey(HKEY key, DWORD index, std::string& name) {
  Store& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!ValidHandle(s, key)) return ERROR_INVALID_HANDLE;
  Load(s);
  std::string prefix = key->path + "\\";
  DWORD n = 0;
  NoCase less;
  for (auto& [p, k] : s.keys) {
    (void)k;
    if (p.size() <= prefix.size()) continue;
    std::string head = p.substr(0, prefix.size());
    if (less(head, prefix) || less(prefix, head)) continue;
    std::string rest = p.substr(prefix.size());
    if (rest.find('\\') != std::string::npos) continue;  // not a direct child
    if (n++ == index) {
      name = rest;
      return ERROR_SUCCESS;
    }
  }
  return ERROR_NO_MORE_ITEMS;
}

LSTATUS RegEnumValue(HKEY key, DWORD index, std::string& name, DWORD* type) {
  Store& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!ValidHandle(s, key)) return ERROR_INVALID_HANDLE;
  Load(s);
  auto k = s.keys.find(key->path);
  if (k == s.keys.end() || index >= k->second.valueOrder.size()) return ERROR_NO_MORE_ITEMS;
  name = k->second.valueOrder[index];
  if (type) *type = k->second.values[name].type;
  return ERROR_SUCCESS;
}

namespace testing_registry {

void UseFile(const std::string& path) {
  Store& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  s.file = path;
  s.keys.clear();
  s.loaded = false;
  s.fileSize = -1;
}

void Clear() {
  Store& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  s.keys.clear();
  s.loaded = true;
  std::string path = FilePath(s);
  if (!path.empty()) std::remove(path.c_str());
  s.fileSize = -1;
}

}  // namespace testing_registry

}  // namespace win
