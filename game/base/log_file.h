#pragma once
// The game's log file: one UTF-16LE text file in the user's documents folder
// ("Quorvane/ZORA26/ZORA26.txt"), rewritten at every start, with a
// byte-order mark and "\r\n" for every "\n". Every write is flushed at once
// and goes to the file's current end (the buffered text log appends to the
// same file).
// Narrow texts are converted from the code page of the running language.
// The folder must exist already; when the file cannot be opened the log
// stays closed for the rest of the run (the open is never retried) and every
// write is skipped.
//
// Writers share one formatting buffer and one conversion buffer under a
// lock, so lines written by several threads never mix. A message longer than
// 1,023 bytes (formatted or not) is cut at the last whole character that fits.
//
// None of the functions adds a line break: callers end their lines with "\n".

#include <cstdarg>
#include <string>

struct LogFile;  // opaque; the write functions accept any value and ignore it
using LogHandle = LogFile*;

// The first call builds the path and opens the file; every call returns the
// same non-null handle, whether or not a file is open.
LogHandle OpenLogFile();

// printf-style text into the log; nothing when no file is open.
void WriteLog(LogHandle handle, const char* format, ...) __attribute__((format(printf, 2, 3)));
void WriteLogV(LogHandle handle, const char* format, va_list args);
// The same without formatting.
void WriteLogText(LogHandle handle, const char* text);
// UTF-16 text written unchanged.
void WriteLogWide(LogHandle handle, const char16_t* text);

// printf-style text to the debugger output channel (1,024-byte buffer).
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
void DebugPrintV(const char* format, va_list args);

// The size of the formatting buffer, terminator included.
constexpr int kLogLineBytes = 1024;

namespace testing_log {
// Closes the file and forgets that an open was attempted.
void Reset();
// The path OpenLogFile uses, "" when no documents folder is known.
std::string LogFilePath();
}  // namespace testing_log
