#include "game/base/paths.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

#include "game/base/code_page.h"
#include "lib/qwinsys/qd3dapp.h"
#include "platform/win/codepage.h"
#include "platform/win/dialog.h"
#include "platform/win/folders.h"

namespace {

bool IsLead(uint32_t codePage, char c) {
  return win::IsDBCSLeadByteEx(codePage, static_cast<uint8_t>(c));
}

// Calls visit(position) for the first byte of every character of text; a
// double-byte character is one character.
template <class Visit>
void ForEachCharacter(const std::string& text, Visit visit) {
  uint32_t codePage = static_cast<uint32_t>(GetLanguageCodePage());
  size_t i = 0;
  while (i < text.size()) {
    bool lead = IsLead(codePage, text[i]) && i + 1 < text.size();
    visit(i, lead);
    i += lead ? 2 : 1;
  }
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Positions of the single-byte characters of text for which test holds.
template <class Test>
std::vector<size_t> FindSingleBytes(const std::string& text, Test test) {
  std::vector<size_t> found;
  ForEachCharacter(text, [&](size_t i, bool lead) {
    if (!lead && test(text[i])) found.push_back(i);
  });
  return found;
}

bool IsValidUtf8(const std::string& text) {
  return win::Utf16ToUtf8(win::Utf8ToUtf16(text)) == text;
}

std::atomic<PathsMessageSource> g_messages{nullptr};

// The application's title: the caption of its message boxes.
std::u16string ApplicationTitle() {
  qd3dapp* app = qd3dapp::GetInstance();
  const char16_t* title = app != nullptr ? app->GetTitle() : nullptr;
  return title != nullptr ? std::u16string(title) : std::u16string();
}

const char16_t* MessageText(int32_t id) {
  PathsMessageSource source = g_messages.load();
  const char16_t* text = source != nullptr ? source(id) : nullptr;
  return text != nullptr ? text : u"";
}

}  // namespace

bool ToForwardSlashes(std::string& path, size_t capacity) {
  if (path.size() >= capacity || !IsValidUtf8(path)) return false;
  // In valid UTF-8 a byte 0x5C is always the character '\'.
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return true;
}

bool ToForwardSlashesW(std::u16string& path, size_t capacity) {
  if (path.size() >= capacity) return false;
  for (char16_t& c : path) {
    if (c == u'\\') c = u'/';
  }
  return true;
}

bool EndsWithSeparator(const std::string& text) {
  bool result = false;
  ForEachCharacter(text, [&](size_t i, bool lead) { result = !lead && IsSeparator(text[i]); });
  return result;
}

void AddTrailingSlash(std::string& path) {
  if (!EndsWithSeparator(path)) path += '/';
}

void AddTrailingSlashW(std::u16string& path) {
  if (path.empty() || (path.back() != u'\\' && path.back() != u'/')) path += u'/';
}

void RemoveTrailingSeparator(std::string& path) {
  if (EndsWithSeparator(path)) path.pop_back();
}

void ToBackslashDirectory(std::string& path) {
  AddTrailingSlash(path);
  for (size_t i : FindSingleBytes(path, [](char c) { return c == '/'; })) path[i] = '\\';
}

void GetLastDirectoryName(const std::string& path, std::string& out) {
  std::string directory = path;
  ToBackslashDirectory(directory);
  std::vector<size_t> separators = FindSingleBytes(directory, [](char c) { return c == '\\'; });
  if (separators.size() < 2) return;
  out = directory.substr(separators[separators.size() - 2] + 1);
}

void ToLowerAscii(std::string& text) {
  for (size_t i : FindSingleBytes(text, [](char c) { return c >= 'A' && c <= 'Z'; })) {
    text[i] = static_cast<char>(text[i] - 'A' + 'a');
  }
}

int GetBaseName(const char* path, char* buffer, size_t size) {
  std::string text = path != nullptr ? path : "";
  std::vector<size_t> cuts = FindSingleBytes(text, [](char c) { return c == '/' || c == ':' || c == '\\'; });
  size_t start = cuts.empty() ? 0 : cuts.back() + 1;
  size_t length = text.size() - start;
  if (buffer == nullptr) return static_cast<int>(length + 1);
  if (size < length + 1) {
    if (size > 0) buffer[0] = '\0';
    return -1;
  }
  std::memcpy(buffer, text.data() + start, length);
  buffer[length] = '\0';
  return 0;
}

void StripSuffix(const std::string& text, const std::string& suffix, std::string& out) {
  size_t i = text.size();
  size_t j = suffix.size();
  while (i > 0 && j > 0 && text[i - 1] == suffix[j - 1]) {
    --i;
    --j;
  }
  if (j == 0 || i == 0) {
    out = text.substr(0, i);
  } else {
    out = text.substr(0, i - 1);  // the differing position goes too
  }
}

void AppendTail(const std::string& text, const std::string& prefix, std::string& out) {
  size_t k = 0;
  while (k < text.size() && k < prefix.size() && text[k] == prefix[k]) ++k;
  out.append(text, k, std::string::npos);
}

void GetModuleDirectory(std::string& out) {
  std::string exe = win::GetModuleFileName();
  if (exe.empty()) return;
  size_t slash = exe.find_last_of('/');
  out = slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
}

bool MakeModulePath(std::string& path) {
  std::string result;
  GetModuleDirectory(result);
  bool rooted = !path.empty() && IsSeparator(path[0]);
  if (!rooted && !result.empty() && !EndsWithSeparator(result)) result += '/';
  result += path;
  if (!ToForwardSlashes(result)) return false;
  path = result;
  return true;
}

bool GetDocumentsFolder(std::string& out) {
  std::string folder;
  win::DWORD code = win::GetDocumentsFolder(folder);
  if (code == win::ERROR_SUCCESS) {
    out += folder;
    return true;
  }
  char head[32];
  if (code == win::ERROR_FILE_NOT_FOUND) {
    std::snprintf(head, sizeof head, "ERROR_FILE_NOT_FOUND\n");
  } else if (static_cast<int32_t>(code) == win::E_INVALIDARG) {
    std::snprintf(head, sizeof head, "E_INVALIDARG\n");
  } else {
    std::snprintf(head, sizeof head, "ERROR:%d\n", static_cast<int>(code));
  }
  std::u16string text = win::Utf8ToUtf16(head);
  text += MessageText(35);
  win::MessageBox(nullptr, text, ApplicationTitle(), win::MB_OK | win::MB_ICONWARNING);
  return false;
}

bool GetDocumentsFolderW(std::u16string& out) {
  std::string folder;
  if (win::GetDocumentsFolder(folder) != win::ERROR_SUCCESS) return false;
  out = win::Utf8ToUtf16(folder);
  return true;
}

void SetPathsMessageSource(PathsMessageSource source) { g_messages.store(source); }
