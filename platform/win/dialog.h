#pragma once
// Message boxes and the debugger output channel.
// Headless, a message box prints its caption and text to standard error and
// answers with its default button; tests can script the answers and read
// back what was shown.

#include <cstdint>
#include <string>
#include <vector>

namespace win {

constexpr uint32_t MB_OK = 0x0;
constexpr uint32_t MB_OKCANCEL = 0x1;
constexpr uint32_t MB_ABORTRETRYIGNORE = 0x2;
constexpr uint32_t MB_YESNOCANCEL = 0x3;
constexpr uint32_t MB_YESNO = 0x4;
constexpr uint32_t MB_RETRYCANCEL = 0x5;
constexpr uint32_t MB_ICONERROR = 0x10;
constexpr uint32_t MB_ICONQUESTION = 0x20;
constexpr uint32_t MB_ICONWARNING = 0x30;
constexpr uint32_t MB_ICONINFORMATION = 0x40;
constexpr uint32_t MB_DEFBUTTON2 = 0x100;
constexpr uint32_t MB_TOPMOST = 0x40000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

int MessageBox(void* owner, const std::u16string& text, const std::u16string& caption, uint32_t flags);

// The debugger output channel: written to standard error when
// ZORA26_DEBUG_OUTPUT is set, and kept for tests while capturing.
void OutputDebugStringA(const char* text);
void OutputDebugStringW(const char16_t* text);

namespace testing_dialog {
struct Shown {
  std::u16string text;
  std::u16string caption;
  uint32_t flags;
  int answer;
};
// Answers for the next message boxes, in order; when they run out the
// default button answers.
void ScriptAnswers(const std::vector<int>& answers);
std::vector<Shown> TakeShown();
void CaptureDebugOutput(bool on);
std::string TakeDebugOutput();
}  // namespace testing_dialog

}  // namespace win
