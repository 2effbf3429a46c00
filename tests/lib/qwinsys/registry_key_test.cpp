#include "lib/qwinsys/registry_key.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include "tests/support/temp_home.h"

namespace {

class RegistryKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.empty());
    win::testing_registry::UseFile(folder_ + "/registry.txt");
    win::testing_registry::Clear();
  }
  void TearDown() override {
    win::testing_registry::Clear();
    win::testing_registry::UseFile("");
  }
  test_support::TempFolder temp_{"zora_reg"};
  const std::string folder_ = temp_.path();
};

TEST_F(RegistryKeyTest, CreateOpenAndClose) {
  RegistryKey key;
  EXPECT_TRUE(key.IsClosed());
  EXPECT_EQ(key.Close(), 0);
  EXPECT_EQ(key.Open(HKEY_CURRENT_USER, "Software\\Quorvane\\Missing"), 2);
  EXPECT_TRUE(key.IsClosed());

  win::DWORD disposition = 99;
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Quorvane\\ZORA26", nullptr, 0, win::KEY_ALL_ACCESS,
                       nullptr, &disposition),
            0);
  EXPECT_EQ(disposition, win::REG_CREATED_NEW_KEY);
  EXPECT_FALSE(key.IsClosed());
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Quorvane\\ZORA26", nullptr, 0, win::KEY_ALL_ACCESS,
                       nullptr, &disposition),
            0);
  EXPECT_EQ(disposition, win::REG_OPENED_EXISTING_KEY);

  // A failed open keeps the key that was open.
  win::HKEY before = key.Handle();
  EXPECT_EQ(key.Open(HKEY_CURRENT_USER, "Software\\Nothing"), 2);
  EXPECT_EQ(key.Handle(), before);
  disposition = 99;
  EXPECT_NE(key.Create(nullptr, "x", nullptr, 0, 0, nullptr, &disposition), 0);
  EXPECT_EQ(disposition, 0u);  // written even on failure
  EXPECT_EQ(key.Handle(), before);

  EXPECT_EQ(key.Close(), 0);
  EXPECT_TRUE(key.IsClosed());
  RegistryKey reopened;
  EXPECT_EQ(reopened.Open(HKEY_CURRENT_USER, "Software\\Quorvane\\ZORA26"), 0);
}

TEST_F(RegistryKeyTest, ValuesAndTheirKinds) {
  RegistryKey key;
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Quorvane\\ZORA26\\Configs"), 0);
  EXPECT_EQ(key.SetDWORDValue("WIDTH", 1920), 0);
  EXPECT_EQ(key.SetStringValue("NAME", u"\u65E5\u672C"), 0);
  EXPECT_EQ(key.SetStringValue("PATH", u"%HOME%", win::REG_EXPAND_SZ), 0);
  const unsigned char blob[3] = {1, 2, 3};
  ASSERT_EQ(win::RegSetValueEx(key.Handle(), "BLOB", win::REG_BINARY, blob, sizeof blob), 0);

  win::DWORD number = 0;
  EXPECT_EQ(key.QueryDWORDValue("WIDTH", &number), 0);
  EXPECT_EQ(number, 1920u);
  EXPECT_EQ(key.QueryDWORDValue("NAME", &number), 13);  // a string
  EXPECT_EQ(key.QueryDWORDValue("BLOB", &number), 13);
  EXPECT_EQ(key.QueryDWORDValue("MISSING", &number), 2);

  char16_t text[16];
  win::DWORD size = sizeof text;
  EXPECT_EQ(key.QueryStringValue("NAME", text, &size), 0);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(std::u16string(text), u"\u65E5\u672C");
  size = sizeof text;
  EXPECT_EQ(key.QueryStringValue("PATH", text, &size), 0);
  EXPECT_EQ(std::u16string(text), u"%HOME%");
  size = 0;
  EXPECT_EQ(key.QueryStringValue("PATH", nullptr, &size), 0);
  EXPECT_EQ(size, 14u);
  size = sizeof text;
  EXPECT_EQ(key.QueryStringValue("WIDTH", text, &size), 13);
  EXPECT_EQ(size, 0u);
  size = 2;  // too small for the value
  EXPECT_EQ(key.QueryStringValue("NAME", text, &size), static_cast<win::LSTATUS>(win::ERROR_MORE_DATA));
  EXPECT_EQ(size, 0u);

  unsigned char got[8];
  size = sizeof got;
  EXPECT_EQ(key.QueryBinaryValue("BLOB", got, &size), 0);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(got[2], 3);
  size = sizeof got;
  EXPECT_EQ(key.QueryBinaryValue("NAME", got, &size), 13);

  size = 0;
  EXPECT_EQ(key.QueryValueSize("NAME", &size), 0);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(key.QueryValueSize("MISSING", &size), 2);

  EXPECT_EQ(key.DeleteValue("WIDTH"), 0);
  EXPECT_EQ(key.QueryDWORDValue("WIDTH", &number), 2);
  EXPECT_EQ(key.DeleteValue("WIDTH"), 2);
}

TEST_F(RegistryKeyTest, UnterminatedStringsAreRefused) {
  RegistryKey key;
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, "Software\\Quorvane"), 0);
  const char16_t raw[2] = {u'a', u'b'};  // no terminator
  ASSERT_EQ(win::RegSetValueEx(key.Handle(), "RAW", win::REG_SZ, raw, sizeof raw), 0);
  char16_t text[8];
  win::DWORD size = sizeof text;
  EXPECT_EQ(key.QueryStringValue("RAW", text, &size), 13);
  EXPECT_EQ(size, 0u);
}

TEST_F(RegistryKeyTest, SubKeys) {
  RegistryKey parent;
  ASSERT_EQ(parent.Create(HKEY_CURRENT_USER, "Software\\Quorvane"), 0);
  RegistryKey child;
  ASSERT_EQ(child.Create(parent.Handle(), "Child"), 0);
  child.Close();
  EXPECT_EQ(parent.DeleteSubKey("Child"), 0);
  EXPECT_EQ(child.Open(parent.Handle(), "Child"), 2);
  RegistryKey closed;
  win::DWORD number = 0;
  EXPECT_NE(closed.QueryDWORDValue("x", &number), 0);  // no handle
}

}  // namespace
