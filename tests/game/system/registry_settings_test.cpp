#include "game/system/registry_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/system/game_options.h"
#include "platform/win/registry.h"
#include "tests/support/system_test_env.h"

namespace {

class RegistrySettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::GameHome();
    win::testing_registry::Clear();
    SystemData::GetInstance().GetSavedOptions() = GameOptions();
  }

  static std::vector<std::string> ValueNames(const char* subkey) {
    RegistryKey key;
    OpenProductSubkey(key, subkey);
    std::vector<std::string> names;
    std::string name;
    for (win::DWORD i = 0; win::RegEnumValue(key.Handle(), i, name, nullptr) == win::ERROR_SUCCESS; ++i) {
      names.push_back(name);
    }
    return names;
  }
};

TEST_F(RegistrySettingsTest, EmptyRegistryGivesTheDefaults) {
  SystemData& s = SystemData::GetInstance();
  GameOptions& o = s.GetSavedOptions();
  o.Set(39, 1);
  o.Set(70, 0);
  s.ReadRegistrySettings();
  EXPECT_EQ(o.Get(0), (900 << 16) | 1600);
  EXPECT_EQ(o.Get(39), 0);
  EXPECT_EQ(o.Get(22), 1);
  for (int32_t id : {33, 34, 35, 37, 70}) EXPECT_EQ(o.Get(id), 1) << id;
  EXPECT_EQ(o.Get(27), 0);
  EXPECT_EQ(o.Get(32), 2);
  EXPECT_EQ(s.GetDisableDeferredContexts(), 0);
}

TEST_F(RegistrySettingsTest, WritesTheValuesInOrder) {
  SystemData& s = SystemData::GetInstance();
  s.WriteRegistrySettings();
  EXPECT_EQ(ReadRegistryDword("Configs", "REG_VER", 0), 1u);
  const std::vector<std::string> configs = {
      "REG_VER",    "ADAPTER_NO",       "OUTPUT_NO",      "WIDTH",           "HEIGHT",          "CG_QUALITY",
      "HW_CURSOR",  "SWAPEFFECT",       "WINDOW_MODE",    "CPU_CHECK",       "SYSTEMINFO",      "INTERVALIMMEDIATE",
      "CAPTURE_ENABLE", "AUTOSAVE_DISABLE", "FIRST_BOOT", "INITIALIZE_BGM",  "INITIALIZE_VOICE", "INITIALIZE_SE",
      "MOVIE_PLAY", "UITEXSIZE"};
  EXPECT_EQ(ValueNames("Configs"), configs);
  EXPECT_EQ(ValueNames("GameOption"), (std::vector<std::string>{"CameraFar", "Shadow", "OtherGraph", "3Dzouhyou"}));
  EXPECT_EQ(ReadRegistryDword("Configs", "WIDTH", 0), 1600u);
  EXPECT_EQ(ReadRegistryDword("Configs", "HEIGHT", 0), 900u);
}

TEST_F(RegistrySettingsTest, ValuesOfOtherKindsOrRangesAreNotTakenAsTheyAre) {
  RegistryKey configs;
  OpenProductSubkey(configs, "Configs");
  configs.SetStringValue("WIDTH", u"1280");
  configs.SetDWORDValue("CPU_CHECK", 5);
  configs.SetDWORDValue("CG_QUALITY", 7);
  configs.SetDWORDValue("HEIGHT", 100000);
  configs.SetDWORDValue("WINDOW_MODE", 0xFFFFFFFFu);
  configs.SetDWORDValue("DISABLE_DEFERREDC", 3);
  configs.Close();
  SystemData& s = SystemData::GetInstance();
  GameOptions& o = s.GetSavedOptions();
  o.Set(56, 0);
  s.ReadRegistrySettings();
  EXPECT_EQ(o.Get(0) & 0xFFFF, 1600);
  EXPECT_EQ(o.Get(0) >> 16, 16384);
  EXPECT_EQ(o.Get(56), 1);
  EXPECT_EQ(o.Get(22), 2);
  EXPECT_EQ(o.Get(39), 0);
  EXPECT_EQ(s.GetDisableDeferredContexts(), 1);
  s.WriteRegistrySettings();
  EXPECT_EQ(ReadRegistryDword("Configs", "CPU_CHECK", 0), 1u);
  EXPECT_EQ(ReadRegistryDword("Configs", "DISABLE_DEFERREDC", 0), 3u);  // never written
  EXPECT_EQ(ReadRegistryDword("Configs", "WIDTH", 0), 1600u);
}

TEST_F(RegistrySettingsTest, BlobsAreReadWhole) {
  RegistryKey key;
  OpenProductSubkey(key, "GameOption");
  const uint8_t speed[4] = {1, 2, 3, 4};
  win::RegSetValueEx(key.Handle(), "ScrollSpeed", win::REG_BINARY, speed, 4);
  key.Close();
  std::unique_ptr<uint8_t[]> data;
  uint32_t size = 0;
  ASSERT_EQ(ReadRegistryBlob("GameOption", "ScrollSpeed", &data, &size), 1);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(data[3], 4);
  EXPECT_EQ(ReadRegistryBlob("GameOption", "Missing", &data, &size), 0);
  EXPECT_EQ(ReadRegistryDword("GameOption", "UseInstansing", 1), 1u);
}

}  // namespace
