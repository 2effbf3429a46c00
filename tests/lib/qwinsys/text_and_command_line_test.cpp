#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <string>

#include "lib/qwinsys/system_info_log.h"
#include "platform/win/process.h"
#include "platform/win/registry.h"
#include "qwinsys_test_support.h"

namespace {

using namespace qwinsys_test;

using CommandLineTest = TempHome;

TEST_F(CommandLineTest, OptionsAfterDashOrSlashInAnyCase) {
  struct Case {
    const char* line;
    int32_t adapter, output, logOff, m;
    const char* logged;
  } cases[] = {
      {"-Adapter 1", 1, -1, 0, 0, "adapter no = 1\n"},
      {"/OUTPUT 2 -adapter 3", 3, 2, 0, 0, "output no = 2\nadapter no = 3\n"},
      {"-m", -1, -1, 0, 1, ""},
      {"-mx - / m", -1, -1, 0, 0, ""},
      {"/LogOff", -1, -1, 1, 0, "Log off\n"},
      {"--frames 30", -1, -1, 0, 0, ""},
  };
  for (const Case& c : cases) {
    testing_log::Reset();
    TestApp app;
    app.WriteSystemInfoLog(c.line);
    EXPECT_EQ(app.AdapterNumber(), c.adapter) << c.line;
    EXPECT_EQ(app.OutputNumber(), c.output) << c.line;
    EXPECT_EQ(app.LogOff(), c.logOff) << c.line;
    EXPECT_EQ(app.OptionM(), c.m) << c.line;
    std::string log = Log();
    EXPECT_EQ(log.rfind(c.logged, 0), 0u) << c.line << " -> " << log;
    EXPECT_NE(log.find("boot_path:"), std::string::npos);
    EXPECT_NE(log.find("Steam BuildID 0\n\n"), std::string::npos);
    EXPECT_EQ(log.find("Revision"), std::string::npos);
  }
}

TEST_F(CommandLineTest, ALongCommandLineIsCut) {
  std::string line = "-adapter 2 " + std::string(6000, 'x');
  TestApp app;
  app.WriteSystemInfoLog(line.c_str());
  EXPECT_EQ(app.AdapterNumber(), 2);
}

using EnvironmentLogTest = TempHome;

// The environment report names the system the program runs on (the
// kernel's name and release), not a Windows version.
TEST_F(EnvironmentLogTest, TheSystemLineIsTheRunningKernel) {
  struct utsname name;
  ASSERT_EQ(uname(&name), 0);
  const std::string system = std::string(name.sysname) + " " + name.release;
  EXPECT_EQ(win::GetSystemName(), system);
  TestApp app;
  app.LogDllVersions();
  const std::string log = Log();
  EXPECT_NE(log.find("\n" + system + "\n"), std::string::npos) << log.substr(0, 2000);
  EXPECT_EQ(log.find("Windows"), std::string::npos) << log.substr(0, 2000);
  EXPECT_EQ(log.find("(Build"), std::string::npos);
}

using DriverWalkTest = TempHome;

TEST_F(DriverWalkTest, ServicesWithInstancesAreWalkedAndRead) {
  auto set = [](const std::string& path, const char* name, const char16_t* text) {
    win::HKEY k;
    ASSERT_EQ(win::RegCreateKeyEx(HKEY_LOCAL_MACHINE, path, win::KEY_ALL_ACCESS, &k, nullptr), 0);
    std::u16string t = text;
    win::RegSetValueEx(k, name, win::REG_SZ, t.c_str(), static_cast<win::DWORD>((t.size() + 1) * 2));
    win::RegCloseKey(k);
  };
  set("SYSTEM\\CurrentControlSet\\Services\\empty", "Start", u"3");
  set("SYSTEM\\CurrentControlSet\\Services\\disk\\Enum", "0", u"IDE\\Disk0");
  set("SYSTEM\\CurrentControlSet\\Services\\disk", "Group", u"SCSI miniport");
  {
    // The instance count of a grouped service.
    win::HKEY k;
    ASSERT_EQ(win::RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services\\disk\\Enum",
                                win::KEY_ALL_ACCESS, &k),
              0);
    win::DWORD one = 1;
    win::RegSetValueEx(k, "Count", win::REG_DWORD, &one, sizeof one);
    win::RegCloseKey(k);
  }
  set("SYSTEM\\CurrentControlSet\\Enum\\IDE\\Disk0", "DeviceDesc", u"Disk drive");
  set("SYSTEM\\CurrentControlSet\\Enum\\IDE\\Disk0", "ClassGUID", u"{cls}");
  set("SYSTEM\\CurrentControlSet\\Enum\\IDE\\Disk0", "Driver", u"{cls}\\0000");
  set("SYSTEM\\CurrentControlSet\\Control\\Class\\{cls}", "", u"DiskDrive");
  set("SYSTEM\\CurrentControlSet\\Control\\Class\\{cls}\\0000", "DriverVersion", u"10.0.1");
  set("SYSTEM\\CurrentControlSet\\Enum\\IDE\\Disk0", "Mfg", std::u16string(300, u'm').c_str());
  win::HKEY services = OpenServicesKey();
  ASSERT_NE(services, nullptr);
  DriverWalk walk;
  EXPECT_EQ(NextDriverService(walk, services), 1u);
  DeviceRecord r;
  ASSERT_TRUE(ReadDeviceRecord(r, walk.service, 0));
  EXPECT_STREQ(r.deviceDesc, "Disk drive");
  EXPECT_STREQ(r.className, "DiskDrive");
  EXPECT_STREQ(r.driverVersion, "10.0.1");
  EXPECT_STREQ(r.mfg, "") << "a value of 260 bytes or more stays empty";
  EXPECT_FALSE(ReadDeviceRecord(r, walk.service, 1));
  win::RegCloseKey(walk.service);
  EXPECT_EQ(NextDriverService(walk, services), 0u);
  EXPECT_TRUE(HasRegistryValue(services, "nothing") == false);
  win::RegCloseKey(services);
}

}  // namespace
