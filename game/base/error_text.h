#pragma once
// Texts of platform error codes.

#include <cstdint>
#include <string>

// out := the platform's message text for the error code.
void GetErrorText(uint32_t code, std::string& out);

// Writes "time:", the text, then the platform's message for the calling
// thread's last error code and a line break to the log file.
void LogLastError(const char* text);
