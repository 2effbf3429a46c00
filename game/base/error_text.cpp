#include "game/base/error_text.h"

#include "game/base/log_file.h"
#include "platform/win/types.h"

void GetErrorText(uint32_t code, std::string& out) { out = win::ErrorMessageText(code); }

void LogLastError(const char* text) {
  std::string message;
  GetErrorText(win::GetLastError(), message);
  WriteLogText(nullptr, "time:");
  WriteLogText(nullptr, text != nullptr ? text : "");
  // The platform's own message texts end their line.
  message += '\n';
  WriteLogText(nullptr, message.c_str());
}
