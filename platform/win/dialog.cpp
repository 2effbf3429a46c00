#include "platform/win/dialog.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

#include "platform/win/codepage.h"

namespace win {

namespace {

struct DialogState {
  std::mutex lock;
  std::deque<int> answers;
  std::vector<testing_dialog::Shown> shown;
  bool capture = false;
  std::string captured;
};

DialogState& State() {
  static DialogState* s = new DialogState;
  return *s;
}

int DefaultAnswer(uint32_t flags) {
  bool second = (flags & MB_DEFBUTTON2) != 0;
  switch (flags & 0xF) {
    case MB_OKCANCEL: return second ? IDCANCEL : IDOK;
    case MB_ABORTRETRYIGNORE: return second ? IDRETRY : IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO: return second ? IDNO : IDYES;
    case MB_RETRYCANCEL: return second ? IDCANCEL : IDRETRY;
    default: return IDOK;
  }
}

}  // namespace

int MessageBox(void*, const std::u16string& text, const std::u16string& caption, uint32_t flags) {
  DialogState& s = State();
  int answer;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.answers.empty()) {
      answer = s.answers.front();
      s.answers.pop_front();
    } else {
      answer = DefaultAnswer(flags);
    }
    s.shown.push_back({text, caption, flags, answer});
  }
  std::fprintf(stderr, "[message box] %s: %s\n", Utf16ToUtf8(caption).c_str(),
               Utf16ToUtf8(text).c_str());
  return answer;
}

void OutputDebugStringA(const char* text) {
  if (text == nullptr) return;
  DialogState& s = State();
  {
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.capture) s.captured += text;
  }
  if (std::getenv("ZORA26_DEBUG_OUTPUT") != nullptr) std::fputs(text, stderr);
}

void OutputDebugStringW(const char16_t* text) {
  if (text == nullptr) return;
  std::u16string_view view(text);
  OutputDebugStringA(Utf16ToUtf8(view).c_str());
}

namespace testing_dialog {

void ScriptAnswers(const std::vector<int>& answers) {
  DialogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.answers.assign(answers.begin(), answers.end());
}

std::vector<Shown> TakeShown() {
  DialogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  std::vector<Shown> out;
  out.swap(s.shown);
  return out;
}

void CaptureDebugOutput(bool on) {
  DialogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.capture = on;
}

std::string TakeDebugOutput() {
  DialogState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  std::string out;
  out.swap(s.captured);
  return out;
}

}  // namespace testing_dialog

}  // namespace win
