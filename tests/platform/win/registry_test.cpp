#include "platform/win/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/temp_home.h"

namespace {

using namespace win;

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    file_ = folder_.Path("registry.txt");
    testing_registry::UseFile(file_);
    testing_registry::Clear();
  }
  void TearDown() override { testing_registry::UseFile(""); }
  HKEY Create(const std::string& path) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS, &key, &disposition), 0);
    return key;
  }
  test_support::TempFolder folder_{"zora_reg"};
  std::string file_;
};

TEST_F(RegistryTest, ValuesRoundTripByKind) {
  HKEY key = Create("Software\\Quorvane\\ZORA26\\Configs");
  DWORD width = 1600;
  ASSERT_EQ(RegSetValueEx(key, "WIDTH", REG_DWORD, &width, 4), 0);
  const char16_t text[] = u"テスト";
  ASSERT_EQ(RegSetValueEx(key, "NAME", REG_SZ, text, sizeof text), 0);
  const uint8_t blob[] = {0, 1, 2, 255};
  ASSERT_EQ(RegSetValueEx(key, "BLOB", REG_BINARY, blob, 4), 0);

  DWORD type = 0, value = 0, size = 4;
  EXPECT_EQ(RegQueryValueEx(key, "width", &type, &value, &size), 0) << "names ignore case";
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(value, 1600u);

  size = 0;
  EXPECT_EQ(RegQueryValueEx(key, "NAME", &type, nullptr, &size), 0);
  EXPECT_EQ(size, sizeof text);
  char16_t small[2];
  size = sizeof small;
  EXPECT_EQ(RegQueryValueEx(key, "NAME", &type, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, sizeof text);
  char16_t back[8] = {};
  size = sizeof back;
  EXPECT_EQ(RegQueryValueEx(key, "NAME", &type, back, &size), 0);
  EXPECT_EQ(std::u16string(back), u"テスト");

  EXPECT_EQ(RegQueryValueEx(key, "MISSING", &type, &value, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(RegistryTest, KeysPersistInTheFileAndReloadWhenItChanges) {
  HKEY key = Create("Software\\A\\B");
  DWORD v = 7;
  RegSetValueEx(key, "X", REG_DWORD, &v, 4);
  RegCloseKey(key);

  // Another process (here: a fresh load) sees the same keys and values.
  testing_registry::UseFile(file_);
  HKEY again = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\A\\B", KEY_READ, &again), 0);
  DWORD type = 0, value = 0, size = 4;
  EXPECT_EQ(RegQueryValueEx(again, "X", &type, &value, &size), 0);
  EXPECT_EQ(value, 7u);
  // Intermediate keys were made too.
  HKEY mid = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\A", KEY_READ, &mid), 0);
  std::string name;
  EXPECT_EQ(RegEnumKey(mid, 0, name), 0);
  EXPECT_EQ(name, "B");
  EXPECT_EQ(RegEnumKey(mid, 1, name), ERROR_NO_MORE_ITEMS);
  RegCloseKey(mid);
  RegCloseKey(again);
}

TEST_F(RegistryTest, DeleteAndEnumerate) {
  HKEY key = Create("Software\\Del");
  DWORD v = 1;
  RegSetValueEx(key, "B", REG_DWORD, &v, 4);
  RegSetValueEx(key, "A", REG_DWORD, &v, 4);
  std::string name;
  DWORD type;
  EXPECT_EQ(RegEnumValue(key, 0, name, &type), 0);
  EXPECT_EQ(name, "B") << "values enumerate in the order they were written";
  EXPECT_EQ(RegDeleteValue(key, "b"), 0);
  EXPECT_EQ(RegEnumValue(key, 0, name, &type), 0);
  EXPECT_EQ(name, "A");
  EXPECT_EQ(RegDeleteValue(key, "B"), ERROR_FILE_NOT_FOUND);
  Create("Software\\Del\\Child");
  EXPECT_NE(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Del"), 0) << "a key with sub-keys stays";
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Del\\Child"), 0);
  RegCloseKey(key);
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Del"), 0);
  HKEY gone = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Del", KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, BadHandlesAndArguments) {
  HKEY key = Create("Software\\Bad");
  RegCloseKey(key);
  DWORD v = 0, size = 4;
  EXPECT_EQ(RegQueryValueEx(key, "X", nullptr, &v, &size), ERROR_INVALID_HANDLE);
  HKEY real = Create("Software\\Bad");
  EXPECT_EQ(RegSetValueEx(real, "D", REG_DWORD, &v, 2), ERROR_INVALID_PARAMETER);
  RegCloseKey(real);
}

TEST_F(RegistryTest, DamagedFileLinesAreSkipped) {
  {
    std::ofstream f(file_);
    f << "[HKEY_CURRENT_USER\\Software\\Z]\n"
      << "\"GOOD\"=dword:05,00,00,00\n"
      << "\"BAD\"=dword:zz\n"
      << "garbage line\n"
      << "\"UNTERMINATED=sz:00\n";
  }
  testing_registry::UseFile(file_);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Z", KEY_READ, &key), 0);
  DWORD v = 0, size = 4, type = 0;
  EXPECT_EQ(RegQueryValueEx(key, "GOOD", &type, &v, &size), 0);
  EXPECT_EQ(v, 5u);
  EXPECT_EQ(RegQueryValueEx(key, "BAD", &type, &v, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

}  // namespace
