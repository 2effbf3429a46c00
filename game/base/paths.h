#pragma once
// Path strings and the folders the game lives in.
//
// Paths are UTF-8 with '/' separators. The narrow operations below are
// multi-byte aware in the code page of the running language: the second
// byte of a double-byte character is never taken for a separator (in code
// page 932 it may be 0x5C, the value of '\').
//
// The operations that rewrite a path never cut it: one that would not fit
// the platform's path length fails and leaves the path unchanged.

#include <cstddef>
#include <cstdint>
#include <string>

// The platform's path length, terminator included.
constexpr size_t kMaxPath = 260;

// Every '\' becomes '/'. The path must be valid UTF-8 of fewer than capacity
// bytes; otherwise false and the path is unchanged.
bool ToForwardSlashes(std::string& path, size_t capacity = kMaxPath);
// The same on UTF-16 (fewer than capacity characters).
bool ToForwardSlashesW(std::u16string& path, size_t capacity = kMaxPath);

// Appends "/" unless the path ends in a separator.
void AddTrailingSlash(std::string& path);
// Appends "/" unless the last character is '\' or '/' (an empty path gets
// "/").
void AddTrailingSlashW(std::u16string& path);
// False for an empty text; else true when the last character is '\' or '/'.
bool EndsWithSeparator(const std::string& text);
// Removes one trailing separator.
void RemoveTrailingSeparator(std::string& path);
// Appends "/" unless the path ends in a separator, then every '/' becomes
// '\': "a/b" gives "a\b\".
void ToBackslashDirectory(std::string& path);
// out := the last component of the path taken as a directory, with its
// trailing '\' ("C:\a\b" gives "b\"); out is unchanged when the path, made a
// backslash directory, has fewer than two separators.
void GetLastDirectoryName(const std::string& path, std::string& out);
// 'A'-'Z' become 'a'-'z'; double-byte characters stay unchanged.
void ToLowerAscii(std::string& text);
// The part after the last '/', ':' or '\'. Without a buffer: its length + 1.
// With a buffer of size bytes: copies it with its terminator and returns 0,
// or returns -1 (empty buffer) when it does not fit.
int GetBaseName(const char* path, char* buffer, size_t size);
// out := text with its tail removed: text and suffix are compared from their
// ends backwards and text is cut at the first position that differs, that
// position included; when the whole suffix matches, out is text without it.
void StripSuffix(const std::string& text, const std::string& suffix, std::string& out);
// Appends to out the characters of text after its common beginning with
// prefix (nothing when text is a prefix of prefix).
void AppendTail(const std::string& text, const std::string& prefix, std::string& out);

// out := the folder of the running executable with its trailing '/'; out is
// unchanged when the executable's name cannot be read.
void GetModuleDirectory(std::string& out);
// path := executable folder + path (a "/" between them when needed), with
// forward slashes. False (path unchanged) when the result would not fit.
bool MakeModulePath(std::string& path);
// Appends the user's documents folder (no trailing separator) to out. On
// failure shows a warning message box (the error, then system message 35)
// and appends nothing.
bool GetDocumentsFolder(std::string& out);
// out := the documents folder; unchanged on failure.
bool GetDocumentsFolderW(std::u16string& out);

// The warning about a missing documents folder carries system message 35;
// the message tables hand their texts down once at start-up (without them
// the warning has only its first line).
using PathsMessageSource = const char16_t* (*)(int32_t id);
void SetPathsMessageSource(PathsMessageSource source);
