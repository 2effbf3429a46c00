#include "game/base/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "lib/qwinsys/qd3dapp.h"
#include "platform/win/dialog.h"
#include "platform/win/folders.h"

namespace {

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override { qd3dapp::SetLanguageFlags(1); }  // Japanese: code page 932
  void TearDown() override { qd3dapp::SetLanguageFlags(1); }
};

// "ソ" in code page 932 is 0x83 0x5C: its second byte is the value of '\'.
const std::string kSo = "\x83\x5C";

TEST_F(PathsTest, ForwardSlashes) {
  std::string p = "C:\\game\\data/x.bin";
  EXPECT_TRUE(ToForwardSlashes(p));
  EXPECT_EQ(p, "C:/game/data/x.bin");
  std::string utf8 = "a\\\xE3\x81\x82\\b";  // a\あ\b
  EXPECT_TRUE(ToForwardSlashes(utf8));
  EXPECT_EQ(utf8, "a/\xE3\x81\x82/b");

  std::u16string w = u"a\\b\\c";
  EXPECT_TRUE(ToForwardSlashesW(w));
  EXPECT_EQ(w, u"a/b/c");
}

TEST_F(PathsTest, ForwardSlashesNeverCutALongPath) {
  std::string fits(kMaxPath - 1, 'a');
  fits[3] = '\\';
  EXPECT_TRUE(ToForwardSlashes(fits));
  EXPECT_EQ(fits[3], '/');
  std::string tooLong(kMaxPath, 'a');
  tooLong[3] = '\\';
  std::string before = tooLong;
  EXPECT_FALSE(ToForwardSlashes(tooLong));
  EXPECT_EQ(tooLong, before);
  EXPECT_TRUE(ToForwardSlashes(tooLong, 4096));  // a caller with room of its own
  std::u16string wideLong(kMaxPath, u'\\');
  EXPECT_FALSE(ToForwardSlashesW(wideLong));
  EXPECT_EQ(wideLong, std::u16string(kMaxPath, u'\\'));
  std::string notUtf8 = "a\\\xFF";
  EXPECT_FALSE(ToForwardSlashes(notUtf8));
  EXPECT_EQ(notUtf8, "a\\\xFF");
}

TEST_F(PathsTest, TrailingSeparatorsAreMultiByteAware) {
  EXPECT_FALSE(EndsWithSeparator(""));
  EXPECT_TRUE(EndsWithSeparator("a/"));
  EXPECT_TRUE(EndsWithSeparator("a\\"));
  EXPECT_FALSE(EndsWithSeparator("a"));
  EXPECT_FALSE(EndsWithSeparator("dir" + kSo));
  EXPECT_TRUE(EndsWithSeparator("dir" + kSo + "\\"));

  std::string p = "dir" + kSo;
  AddTrailingSlash(p);
  EXPECT_EQ(p, "dir" + kSo + "/");
  AddTrailingSlash(p);
  EXPECT_EQ(p, "dir" + kSo + "/");
  RemoveTrailingSeparator(p);
  EXPECT_EQ(p, "dir" + kSo);
  RemoveTrailingSeparator(p);  // the trail byte is not a separator
  EXPECT_EQ(p, "dir" + kSo);

  // In English (code page 1252) there are no double-byte characters.
  qd3dapp::SetLanguageFlags(8);
  EXPECT_TRUE(EndsWithSeparator("dir" + kSo));

  std::u16string w;
  AddTrailingSlashW(w);
  EXPECT_EQ(w, u"/");
  w = u"a\\";
  AddTrailingSlashW(w);
  EXPECT_EQ(w, u"a\\");
  w = u"a";
  AddTrailingSlashW(w);
  EXPECT_EQ(w, u"a/");
}

TEST_F(PathsTest, BackslashDirectoryAndLastDirectoryName) {
  std::string p = "a/b";
  ToBackslashDirectory(p);
  EXPECT_EQ(p, "a\\b\\");
  p = kSo + "/x/";
  ToBackslashDirectory(p);
  EXPECT_EQ(p, kSo + "\\x\\");

  struct Case {
    std::string path;
    std::string expected;
  } cases[] = {
      {"C:\\a\\b", "b\\"},
      {"C:/a/b/", "b\\"},
      {"a/b", "b\\"},
      {"a/" + kSo, kSo + "\\"},
      {"b", "unchanged"},
      {kSo, "unchanged"},  // the trail byte is no separator: one separator only
  };
  for (const Case& c : cases) {
    std::string out = "unchanged";
    GetLastDirectoryName(c.path, out);
    EXPECT_EQ(out, c.expected) << c.path;
  }
}

TEST_F(PathsTest, LowerAsciiKeepsDoubleByteCharacters) {
  std::string t = "ABC\x82" "Adef" + kSo + "Z";
  ToLowerAscii(t);
  EXPECT_EQ(t, "abc\x82" "Adef" + kSo + "z");  // 0x82 0x41 is one character
}

TEST_F(PathsTest, BaseName) {
  struct Case {
    const char* path;
    std::string expected;
  } cases[] = {
      {"dir\\sub/name.txt", "name.txt"}, {"C:name", "name"}, {"plain", "plain"}, {"dir/", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetBaseName(c.path, nullptr, 0), static_cast<int>(c.expected.size() + 1)) << c.path;
    char buffer[32];
    EXPECT_EQ(GetBaseName(c.path, buffer, sizeof buffer), 0);
    EXPECT_EQ(std::string(buffer), c.expected);
  }
  std::string withTrail = "a/" + kSo + "b";
  char buffer[8];
  EXPECT_EQ(GetBaseName(withTrail.c_str(), buffer, sizeof buffer), 0);
  EXPECT_EQ(std::string(buffer), kSo + "b");
  // Too small: nothing cut into a wrong name.
  char small[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(GetBaseName("dir/name.txt", small, sizeof small), -1);
  EXPECT_EQ(small[0], '\0');
}

TEST_F(PathsTest, StripSuffixAndAppendTail) {
  struct Strip {
    std::string text, suffix, expected;
  } strips[] = {
      {"C:/game/data/file.bin", "data/file.bin", "C:/game/"},
      {"C:/game/data/file.bin", "save/file.bin", "C:/game/dat"},  // the last "a" differs and goes too
      {"abc", "", "abc"},
      {"bin", "file.bin", ""},
      {"abc", "x", "ab"},
  };
  for (const Strip& s : strips) {
    std::string out = "old";
    StripSuffix(s.text, s.suffix, out);
    EXPECT_EQ(out, s.expected) << s.text << " - " << s.suffix;
  }
  struct Tail {
    std::string text, prefix, expected;
  } tails[] = {
      {"C:/game/data/file.bin", "C:/game/", "data/file.bin"},
      {"C:/ga", "C:/game/", ""},
      {"abc", "", "abc"},
      {"C:/other", "C:/game/", "other"},
  };
  for (const Tail& t : tails) {
    std::string out = ">";
    AppendTail(t.text, t.prefix, out);
    EXPECT_EQ(out, ">" + t.expected) << t.text;
  }
}

TEST_F(PathsTest, ModuleFolder) {
  std::string folder = "unchanged";
  GetModuleDirectory(folder);
  std::string exe = win::GetModuleFileName();
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(folder + exe.substr(exe.find_last_of('/') + 1), exe);
  EXPECT_EQ(folder.back(), '/');

  std::string path = "DATA\\x.bin";
  ASSERT_TRUE(MakeModulePath(path));
  EXPECT_EQ(path, folder + "DATA/x.bin");
  path = "/abs";
  ASSERT_TRUE(MakeModulePath(path));
  EXPECT_EQ(path, folder + "/abs");
  std::string huge(kMaxPath, 'a');
  EXPECT_FALSE(MakeModulePath(huge));
  EXPECT_EQ(huge, std::string(kMaxPath, 'a'));
}

class DocumentsFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"ZORA26_HOME", "XDG_DOCUMENTS_DIR", "HOME"}) {
      const char* v = getenv(name);
      saved_.push_back({name, v != nullptr, v != nullptr ? v : ""});
    }
  }
  void TearDown() override {
    for (const Saved& s : saved_) {
      if (s.had) setenv(s.name, s.value.c_str(), 1);
      else unsetenv(s.name);
    }
  }
  struct Saved {
    const char* name;
    bool had;
    std::string value;
  };
  std::vector<Saved> saved_;
};

TEST_F(DocumentsFolderTest, AppendsTheFolder) {
  setenv("ZORA26_HOME", "/tmp/zora_docs_home/", 1);
  std::string out = "[";
  EXPECT_TRUE(GetDocumentsFolder(out));
  EXPECT_EQ(out, "[/tmp/zora_docs_home");
  std::u16string w = u"old";
  EXPECT_TRUE(GetDocumentsFolderW(w));
  EXPECT_EQ(w, u"/tmp/zora_docs_home");
}

TEST_F(DocumentsFolderTest, FailureShowsAWarning) {
  unsetenv("ZORA26_HOME");
  unsetenv("XDG_DOCUMENTS_DIR");
  unsetenv("HOME");
  win::testing_dialog::TakeShown();
  std::string out = "keep";
  EXPECT_FALSE(GetDocumentsFolder(out));
  EXPECT_EQ(out, "keep");
  std::u16string w = u"keep";
  EXPECT_FALSE(GetDocumentsFolderW(w));
  EXPECT_EQ(w, u"keep");
  auto shown = win::testing_dialog::TakeShown();
  ASSERT_EQ(shown.size(), 1u);  // only the narrow form warns
  EXPECT_EQ(shown[0].text.substr(0, 21), u"ERROR_FILE_NOT_FOUND\n");
  EXPECT_EQ(shown[0].flags & 0xF0, win::MB_ICONWARNING);
}

}  // namespace
