#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/win/dialog.h"
#include "platform/win/folders.h"

namespace {

using namespace win;

class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    const char* v = std::getenv(name);
    had_ = v != nullptr;
    if (had_) old_ = v;
  }
  ~EnvGuard() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_;
  std::string old_;
};

TEST(Folders, DocumentsFolderFollowsTheSettings) {
  EnvGuard a("ZORA26_HOME"), b("XDG_DOCUMENTS_DIR"), c("HOME");
  struct Case {
    const char *zora, *xdg, *home, *expect;
    DWORD rc;
  } cases[] = {
      {"/z/home/", "/x", "/h", "/z/home", 0},
      {nullptr, "/x/docs", "/h", "/x/docs", 0},
      {nullptr, nullptr, "/h/", "/h/Documents", 0},
      {nullptr, nullptr, nullptr, "unchanged", ERROR_FILE_NOT_FOUND},
  };
  for (const Case& k : cases) {
    k.zora ? setenv("ZORA26_HOME", k.zora, 1) : unsetenv("ZORA26_HOME");
    k.xdg ? setenv("XDG_DOCUMENTS_DIR", k.xdg, 1) : unsetenv("XDG_DOCUMENTS_DIR");
    k.home ? setenv("HOME", k.home, 1) : unsetenv("HOME");
    std::string out = "unchanged";
    EXPECT_EQ(GetDocumentsFolder(out), k.rc);
    EXPECT_EQ(out, k.expect);
  }
  setenv("ZORA26_HOME", "/z", 1);
  EXPECT_EQ(GetConfigFolder(), "/z");
  EXPECT_EQ(GetDataHomeFolder(), "/z/remote");
  EXPECT_FALSE(GetModuleFileName().empty());
}

TEST(Dialog, ScriptedAnswersThenDefaultButtons) {
  testing_dialog::TakeShown();
  testing_dialog::ScriptAnswers({IDNO});
  EXPECT_EQ(MessageBox(nullptr, u"question", u"ZORA26", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBox(nullptr, u"question", u"ZORA26", MB_YESNO), IDYES);
  EXPECT_EQ(MessageBox(nullptr, u"question", u"ZORA26", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
  auto shown = testing_dialog::TakeShown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].caption, u"ZORA26");
  EXPECT_EQ(shown[0].answer, IDNO);
}

TEST(Dialog, DebugOutputCanBeCaptured) {
  testing_dialog::CaptureDebugOutput(true);
  OutputDebugStringA("one ");
  OutputDebugStringW(u"二");
  EXPECT_EQ(testing_dialog::TakeDebugOutput(), "one 二");
  testing_dialog::CaptureDebugOutput(false);
}

}  // namespace
