#include "platform/win/file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win/codepage.h"
#include "tests/support/temp_home.h"

namespace {

using namespace win;
namespace fs = std::filesystem;

std::u16string U(const std::string& s) { return Utf8ToUtf16(s); }

class TempFolder : public test_support::TempFolder {
 public:
  TempFolder() : test_support::TempFolder("zora_file") {}
};

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FilePaths, DriveLettersAndBackslashesMapOntoThePosixTree) {
  struct Case {
    const char* in;
    const char* out;  // nullptr: refused
    DWORD error;
  } cases[] = {
      {"C:\\games\\a.bin", "/games/a.bin", 0},
      {"c:/games/a.bin", "/games/a.bin", 0},
      {"C:a.bin", "a.bin", 0},
      {"C:", ".", 0},
      {"data\\a.bin", "data/a.bin", 0},
      {"/tmp/x", "/tmp/x", 0},
      {"D:\\x", nullptr, ERROR_PATH_NOT_FOUND},
      {"\\\\server\\share\\x", nullptr, ERROR_BAD_NETPATH},
      {"//server/share", nullptr, ERROR_BAD_NETPATH},
      {"", nullptr, ERROR_PATH_NOT_FOUND},
      {"a\nb", nullptr, ERROR_INVALID_NAME},
  };
  for (const Case& k : cases) {
    std::string out = "unchanged";
    SetLastError(0);
    bool ok = ToPosixPath(U(k.in), &out);
    EXPECT_EQ(ok, k.out != nullptr) << k.in;
    EXPECT_EQ(out, k.out ? k.out : "unchanged") << k.in;
    if (!ok) {
      EXPECT_EQ(GetLastError(), k.error) << k.in;
    }
  }
}

TEST(FilePaths, FullPathsAreAbsoluteAndTextuallyNormalised) {
  char16_t cwd[4096];
  DWORD n = GetCurrentDirectory(4096, cwd);
  ASSERT_GT(n, 0u);
  std::u16string here(cwd, n);
  ASSERT_EQ(here[0], u'/');
  struct Case {
    const char* in;
    std::u16string out;
  } cases[] = {
      {"/a/./b/../c", u"/a/c"},
      {"/../x", u"/x"},
      {"C:\\a\\..\\..\\b", u"/b"},
      {"C:\\dir\\", u"/dir/"},
      {"/a//b\\*.bin", u"/a/b/*.bin"},
      {"sub\\file", (here == u"/" ? u"" : here) + u"/sub/file"},
  };
  for (const Case& k : cases) {
    char16_t buf[4096];
    DWORD len = GetFullPathName(U(k.in).c_str(), 4096, buf);
    EXPECT_EQ(std::u16string(buf, len), k.out) << k.in;
  }
  char16_t tiny[3];
  EXPECT_EQ(GetFullPathName(u"/abc", 3, tiny), 5u);  // the room needed
  EXPECT_EQ(GetFullPathName(u"Q:\\abc", 3, tiny), 0u);
}

TEST(FileSearch, NamesMatchAsThePlatformMatchesThem) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "abc", true},       {"*.*", "a.b.c", true},     {"*", "x", true},
      {"*.txt", "A.TXT", true},   {"*.txt", "a.b.txt", true}, {"*.txt", "a.txt.bak", false},
      {"a?", "a", true},          {"a?", "ab", true},         {"a?", "abc", false},
      {"???", "ab", true},        {"a?.txt", "a.txt", true},  {"a?.txt", "ab.txt", true},
      {"*.", "abc", true},        {"*.", "a.b", false},       {"a.*", "a", true},
      {"a.*", "a.b", true},       {"a.*", "ab", false},       {"ab*", "AB", true},
      {"*b", "aab", true},        {"x", "y", false},          {"?", "", false},
      {"save*.dat", "SAVE01.DAT", true}, {"save*.dat", "save01.dat.tmp", false},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(FileNameMatches(U(k.pattern), U(k.name)), k.match) << k.pattern << " / " << k.name;
  }
}

TEST(Files, OpenModesCreateKeepOrReplace) {
  TempFolder dir;
  std::u16string path = U(dir.Path("a.bin"));
  EXPECT_EQ(CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(CreateFile(U(dir.Path("none/a.bin")).c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0),
            nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  FileHandle f = CreateFile(path.c_str(), GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  DWORD done = 0;
  EXPECT_TRUE(WriteFile(f, "hello world", 11, &done, 0));
  EXPECT_EQ(done, 11u);
  EXPECT_TRUE(FlushFileBuffers(f));
  EXPECT_TRUE(CloseHandle(f));

  f = CreateFile(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, OPEN_ALWAYS, 0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  int64_t size = 0;
  EXPECT_TRUE(GetFileSizeEx(f, &size));
  EXPECT_EQ(size, 11);
  CloseHandle(f);

  EXPECT_EQ(CreateFile(path.c_str(), GENERIC_WRITE, 0, CREATE_NEW, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);

  f = CreateFile(path.c_str(), GENERIC_WRITE, 0, CREATE_ALWAYS, 0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_TRUE(GetFileSizeEx(f, &size));
  EXPECT_EQ(size, 0);
  CloseHandle(f);

  EXPECT_EQ(CreateFile(U(dir.path()).c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(Files, PositionedReadsAndWritesAndTimes) {
  TempFolder dir;
  std::string p = dir.Path("data.bin");
  WriteText(p, "0123456789");
  FileHandle f = CreateFile(U(p).c_str(), GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING, 0);
  ASSERT_NE(f, nullptr);
  DWORD done = 0;
  EXPECT_TRUE(WriteFile(f, "AB", 2, &done, 4));
  EXPECT_TRUE(WriteFile(f, "Z", 1, &done, 12));  // beyond the end: the gap reads as zeros
  char buf[32] = {};
  EXPECT_TRUE(ReadFile(f, buf, 32, &done, 2));
  EXPECT_EQ(done, 11u);
  EXPECT_EQ(std::string(buf, 11), std::string("23AB6789\0\0Z", 11));
  EXPECT_TRUE(ReadFile(f, buf, 4, &done, 100));  // past the end: nothing, no failure
  EXPECT_EQ(done, 0u);

  FileTime created = 0, accessed = 0, written = 0;
  EXPECT_TRUE(GetFileTime(f, &created, &accessed, &written));
  SystemTime st{};
  ASSERT_TRUE(FileTimeToSystemTime(written, &st));
  EXPECT_GE(st.year, 2024);
  EXPECT_LE(created, written);
  CloseHandle(f);

  FileHandle r = CreateFile(U(p).c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0);
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(WriteFile(r, "x", 1, &done, 0));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(FlushFileBuffers(r));
  CloseHandle(r);
  EXPECT_EQ(ReadText(p), std::string("0123AB6789\0\0Z", 13));
}

TEST(Files, SharingFollowsThePlatformRules) {
  TempFolder dir;
  std::u16string path = U(dir.Path("shared.bin"));
  WriteText(dir.Path("shared.bin"), "x");
  constexpr DWORD R = GENERIC_READ, W = GENERIC_WRITE, SR = FILE_SHARE_READ, SW = FILE_SHARE_WRITE;
  struct Case {
    DWORD access1, share1, access2, share2;
    bool second;
  } cases[] = {
      {R, SR, R, SR, true},           {R, SR, W, 0, false},      {W, 0, R, SR, false},
      {W, 0, W, 0, false},            {R | W, 0, R, SR, false},  {R, SR | SW, W, SR | SW, true},
      {R, SR | SW, W, SR, true},      {W, SR | SW, R, SR, false}, {R, SR, R, 0, false},
  };
  for (const Case& k : cases) {
    FileHandle a = CreateFile(path.c_str(), k.access1, k.share1, OPEN_EXISTING, 0);
    ASSERT_NE(a, nullptr);
    FileHandle b = CreateFile(path.c_str(), k.access2, k.share2, OPEN_EXISTING, 0);
    EXPECT_EQ(b != nullptr, k.second) << k.access1 << "/" << k.share1 << " then " << k.access2 << "/" << k.share2;
    if (b == nullptr) {
      EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    } else {
      CloseHandle(b);
    }
    CloseHandle(a);
    // Once the first is closed the second always gets in.
    b = CreateFile(path.c_str(), k.access2, k.share2, OPEN_EXISTING, 0);
    EXPECT_NE(b, nullptr);
    CloseHandle(b);
  }
  // A refused replacement leaves the file's contents alone.
  FileHandle reader = CreateFile(path.c_str(), R, SR, OPEN_EXISTING, 0);
  EXPECT_EQ(CreateFile(path.c_str(), W, 0, CREATE_ALWAYS, 0), nullptr);
  CloseHandle(reader);
  EXPECT_EQ(ReadText(dir.Path("shared.bin")), "x");
}

TEST(Files, AWriterRefusesOpenersInOtherProcesses) {
  TempFolder dir;
  std::string p = dir.Path("locked.bin");
  WriteText(p, "x");
  int toParent[2], toChild[2];
  ASSERT_EQ(::pipe(toParent), 0);
  ASSERT_EQ(::pipe(toChild), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileHandle w = CreateFile(U(p).c_str(), GENERIC_WRITE, 0, OPEN_EXISTING, 0);
    char c = w != nullptr ? 'y' : 'n';
    (void)!::write(toParent[1], &c, 1);
    (void)!::read(toChild[0], &c, 1);  // hold the file until told
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(toParent[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  EXPECT_EQ(CreateFile(U(p).c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  (void)!::write(toChild[1], &c, 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  FileHandle r = CreateFile(U(p).c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0);
  EXPECT_NE(r, nullptr);
  CloseHandle(r);
  for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) ::close(fd);
}

TEST(FileSearch, ListsMatchesInNameOrder) {
  TempFolder dir;
  for (const char* name : {"b.txt", "A.txt", "c.bin"}) WriteText(dir.Path(name), "12345");
  fs::create_directory(dir.Path("sub"));
  auto list = [&](const std::string& pattern, DWORD* error) {
    std::vector<std::string> names;
    FindData d{};
    FindHandle h = FindFirstFile(U(pattern).c_str(), &d);
    *error = GetLastError();
    if (h == nullptr) return names;
    do {
      names.push_back(Utf16ToUtf8(d.fileName));
    } while (FindNextFile(h, &d));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    FindClose(h);
    return names;
  };
  DWORD error = 0;
  EXPECT_EQ(list(dir.Path("*.txt"), &error), (std::vector<std::string>{"A.txt", "b.txt"}));
  EXPECT_EQ(list(dir.path() + "\\*", &error), (std::vector<std::string>{".", "..", "A.txt", "b.txt", "c.bin", "sub"}));
  EXPECT_TRUE(list(dir.Path("*.png"), &error).empty());
  EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(list(dir.Path("none/*"), &error).empty());
  EXPECT_EQ(error, ERROR_PATH_NOT_FOUND);

  FindData d{};
  FindHandle h = FindFirstFile(U(dir.Path("C.BIN")).c_str(), &d);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(std::u16string(d.fileName), u"c.bin");
  EXPECT_EQ(d.fileSizeLow, 5u);
  EXPECT_EQ(d.attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
  FindClose(h);
  h = FindFirstFile(U(dir.Path("sub")).c_str(), &d);
  ASSERT_NE(h, nullptr);
  EXPECT_NE(d.attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
  FindClose(h);
}

TEST(FileTimes, CalendarFieldsOfAFileTime) {
  // 2020-01-02 03:04:05.678 UTC
  FileTime t = (1577934245ull + 11644473600ull) * 10'000'000ull + 6'780'000ull;
  SystemTime st{};
  ASSERT_TRUE(FileTimeToSystemTime(t, &st));
  EXPECT_EQ(st.year, 2020);
  EXPECT_EQ(st.month, 1);
  EXPECT_EQ(st.day, 2);
  EXPECT_EQ(st.dayOfWeek, 4);  // Thursday
  EXPECT_EQ(st.hour, 3);
  EXPECT_EQ(st.minute, 4);
  EXPECT_EQ(st.second, 5);
  EXPECT_EQ(st.milliseconds, 678);
  ASSERT_TRUE(FileTimeToSystemTime(0, &st));
  EXPECT_EQ(st.year, 1601);
  EXPECT_FALSE(FileTimeToSystemTime(0x8000000000000000ull, &st));

  setenv("TZ", "JST-9", 1);
  tzset();
  FileTime local = 0;
  ASSERT_TRUE(FileTimeToLocalFileTime(t, &local));
  EXPECT_EQ(local - t, 9ull * 3600 * 10'000'000);
}

TEST(Drives, DriveTypesFollowTheFileSystemsAndTestSettings) {
  TempFolder dir;
  EXPECT_EQ(GetDriveType(u"D:\\"), DRIVE_NO_ROOT_DIR);
  DWORD root = GetDriveType(u"C:\\");
  EXPECT_TRUE(root == DRIVE_FIXED || root == DRIVE_RAMDISK) << root;
  testing_file::SetDriveType(dir.path(), DRIVE_CDROM);
  EXPECT_EQ(GetDriveType(U(dir.Path("missing/x.bin")).c_str()), DRIVE_CDROM);
  EXPECT_EQ(GetDriveType(U(dir.path() + "x").c_str()),  // a sibling, not below
            GetDriveType(U(fs::temp_directory_path().string()).c_str()));
  testing_file::ClearDriveTypes();
  EXPECT_NE(GetDriveType(U(dir.Path("x")).c_str()), DRIVE_CDROM);
}

}  // namespace
