#include <gtest/gtest.h>

#include "engine/graphics/qvgl_render_system.h"
#include "game/render/d3d9_system.h"
#include "game/system/game_options.h"
#include "game/app/app_options.h"
#include "lib/qwinsys/display_settings.h"
#include "lib/qwinsys/graphics_error.h"
#include "platform/gfx/device.h"
#include "platform/gfx/display.h"
#include "platform/win/named_mutex.h"
#include "qwinsys_test_support.h"

namespace {

using namespace qwinsys_test;

void UseMonitor(uint32_t width, uint32_t height) {
  gfx::AdapterConfig a;
  a.description = u"test";
  a.outputs.push_back(gfx::MakeOutput(0, 0, width, height));
  gfx::ConfigureDisplay({a});
}

// Start-up of the window and device as the application runs it, for a
// configured size and window mode on a monitor.
class BootTest : public TempHome {
 protected:
  void TearDown() override {
    delete app_;
    app_ = nullptr;
    CD3D9System::DestroyForTesting();
    gfx::ResetDisplay();
    GetDisplaySettings() = DisplaySettings();
    TempHome::TearDown();
  }
  bool Boot(int32_t width, int32_t height, int32_t mode) {
    for (GameOptions* o : {&CurrentOptions(), &SavedOptions()}) {
      SetOptionSize(*o, width, height);
      o->Set(kOptWindowMode, mode);
      o->Set(kOptAdapter, 0);
      o->Set(kOptOutput, 0);
    }
    DisplaySettings& ds = GetDisplaySettings();
    ds = DisplaySettings();
    ds.fullScreen = mode != 1 ? 1 : 0;
    ComputeDisplaySizes(ds, width, height);
    app_ = new TestApp;
    CD3D9System::Create();
    return app_->DetectBootMonitor(109, nullptr) && app_->InitDevice() >= 0;
  }
  TestApp* app_ = nullptr;
};

TEST(DisplaySizes, RenderSizeIsTheSixteenByNineBoxOfTheRequest) {
  struct Case {
    int32_t w, h, rw, rh;
  } cases[] = {{1920, 1080, 1920, 1080}, {1920, 1200, 1920, 1080}, {2560, 1080, 1920, 1080}, {1600, 900, 1600, 900}};
  for (const Case& c : cases) {
    DisplaySettings s;
    ComputeDisplaySizes(s, c.w, c.h);
    EXPECT_EQ(s.renderWidth, c.rw) << c.w << "x" << c.h;
    EXPECT_EQ(s.renderHeight, c.rh) << c.w << "x" << c.h;
    EXPECT_EQ(s.windowWidth, c.w);
    EXPECT_EQ(s.windowHeight, c.h);
  }
  // In full screen the window takes the monitor's shape around the box.
  UseMonitor(2560, 1080);
  DisplaySettings s;
  s.fullScreen = 1;
  ComputeDisplaySizes(s, 1920, 1080);
  EXPECT_EQ(s.windowWidth, 2560);
  EXPECT_EQ(s.windowHeight, 1080);
  gfx::ResetDisplay();
}

TEST(DisplaySizes, UsableSizesAndInterfaceScale) {
  EXPECT_TRUE(IsDisplaySizeUsable(1280, 720, false, nullptr));
  EXPECT_FALSE(IsDisplaySizeUsable(1279, 720, false, nullptr));
  EXPECT_FALSE(IsDisplaySizeUsable(1280, 719, false, nullptr));
  UseMonitor(1600, 900);
  EXPECT_FALSE(IsDisplaySizeUsable(1920, 1080, true, gfx::PrimaryMonitor()));
  EXPECT_TRUE(IsDisplaySizeUsable(1600, 900, true, gfx::PrimaryMonitor()));
  gfx::ResetDisplay();
  struct Case {
    int32_t renderWidth, size, large;
  } cases[] = {{1920, 32, 0}, {1921, 48, 1}, {2560, 48, 1}, {1600, 32, 0}};
  for (const Case& c : cases) {
    DisplaySettings s;
    s.renderWidth = c.renderWidth;
    EXPECT_EQ(SelectUiScale(s), c.size);
    EXPECT_EQ(s.largeInterface, c.large);
    EXPECT_EQ(s.referenceWidth, 1920.0f);
  }
  EXPECT_STREQ(GetFormatName(21), "A8R8G8B8");
  EXPECT_STREQ(GetFormatName(0x31545844), "DXT1");
  EXPECT_STREQ(GetFormatName(87), "");
}

TEST_F(BootTest, AnUnusableSizeResetsToA1600By900Window) {
  ASSERT_TRUE(Boot(1279, 720, 1));
  std::string log = Log();
  EXPECT_NE(log.find("\treset window size = (1600, 900).\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("\treset to window mode\n"), std::string::npos);
  EXPECT_EQ(OptionWidth(SavedOptions()), 1600);
  EXPECT_EQ(GetDisplaySettings().renderWidth, 1600);
  win::RECT client;
  win::GetClientRect(app_->GetWindow(), &client);
  EXPECT_EQ(client.right, 1600);
  EXPECT_EQ(client.bottom, 900);
  EXPECT_NE(log.find("qd3dapp::InitDevice..ok\n"), std::string::npos);
}

TEST_F(BootTest, AWindowLargerThanItsMonitorResetsAFullScreenModeItOffersStays) {
  UseMonitor(1600, 900);
  ASSERT_TRUE(Boot(1920, 1080, 1));
  EXPECT_EQ(GetDisplaySettings().windowWidth, 1600);
  delete app_;
  app_ = nullptr;
  CD3D9System::DestroyForTesting();
  testing_log::Reset();
  UseMonitor(1920, 1080);
  ASSERT_TRUE(Boot(1920, 1080, 0));
  EXPECT_EQ(GetDisplaySettings().windowWidth, 1920);
  EXPECT_EQ(Log().find("reset window size"), std::string::npos);
}

TEST_F(BootTest, ConfiguredOutputMissingFallsBackToTheFirst) {
  for (GameOptions* o : {&CurrentOptions(), &SavedOptions()}) o->Set(kOptOutput, 3);
  DisplaySettings& ds = GetDisplaySettings();
  ComputeDisplaySizes(ds, 1600, 900);
  app_ = new TestApp;
  CD3D9System::Create();
  CurrentOptions().Set(kOptWindowMode, 1);
  ASSERT_TRUE(app_->DetectBootMonitor(109, nullptr));
  std::string log = Log();
  EXPECT_NE(log.find("\tnot found [adapter 0, output 3].\n\trest adapter_no = 0.\n\trest output_no  = 0.\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(app_->OutputNumber(), 0);
}

TEST_F(BootTest, UiSizeFollowsTheRenderWidth) {
  UseMonitor(2560, 1440);
  ASSERT_TRUE(Boot(2560, 1440, 1));
  EXPECT_EQ(app_->UiSize(), 48);
  delete app_;
  app_ = nullptr;
  CD3D9System::DestroyForTesting();
  ASSERT_TRUE(Boot(1920, 1080, 1));
  EXPECT_EQ(app_->UiSize(), 32);
}

// What the boot made (render system, device, swap chain, adapter and the
// factory behind it) goes with the application.
TEST_F(BootTest, TheGraphicsOfTheBootAreReleasedWithTheApplication) {
  UseMonitor(1920, 1080);
  const int devices = gfx::testing_device::LiveObjects();
  const int interfaces = gfx::testing_display::LiveInterfaces();
  ASSERT_TRUE(Boot(1920, 1080, 1));
  ASSERT_TRUE(app_->CreateFrameBuffer());
  EXPECT_GT(gfx::testing_device::LiveObjects(), devices);
  EXPECT_GT(gfx::testing_display::LiveInterfaces(), interfaces);
  delete app_;
  app_ = nullptr;
  EXPECT_EQ(gfx::testing_device::LiveObjects(), devices);
  EXPECT_EQ(gfx::testing_display::LiveInterfaces(), interfaces);
}

TEST_F(BootTest, A1920By1200WindowPresentsTheFrameWith60PixelBars) {
  UseMonitor(1920, 1200);
  ASSERT_TRUE(Boot(1920, 1200, 1));
  ASSERT_TRUE(app_->CreateFrameBuffer());
  gfx::Device* device = app_->RenderSystem()->Device();
  device->ClearCommands();
  app_->PresentFrameBuffer(true);
  std::vector<double> rect;
  for (const gfx::DeviceCommand& c : device->Commands()) {
    if (c.name == "DrawRect") rect.assign(c.values.begin(), c.values.begin() + 4);
  }
  EXPECT_EQ(rect, (std::vector<double>{0, 60, 1920, 1140}));
}

TEST_F(BootTest, AnOldFeatureLevelFailsWithoutAMessage) {
  gfx::AdapterConfig a;
  a.featureLevel = 0xA100;
  a.outputs.push_back(gfx::MakeOutput(0, 0, 1920, 1080));
  gfx::ConfigureDisplay({a});
  EXPECT_FALSE(Boot(1600, 900, 1));
  EXPECT_TRUE(win::testing_dialog::TakeShown().empty());
  EXPECT_EQ(Log().find("qd3dapp::InitDevice..ok"), std::string::npos);
}

TEST_F(BootTest, NoFactoryEndsStartUp) {
  gfx::testing_display::FailFactoryCreation(true);
  EXPECT_FALSE(Boot(1600, 900, 1));
  gfx::testing_display::FailFactoryCreation(false);
  EXPECT_NE(Log().find("failed to CreateDXGIFactory.\n"), std::string::npos);
}

using ErrorReportTest = TempHome;

TEST_F(ErrorReportTest, OnlyFailuresAreReportedAndDisplayCodesAreNamed) {
  EXPECT_EQ(ReportGraphicsError("Nothing", 0, "src/a", 1), 0);
  EXPECT_EQ(ReportGraphicsError("Nothing", 7, "src/a", 2), 7);
  EXPECT_EQ(Log(), "");
  int32_t code = static_cast<int32_t>(0x82000004u);
  EXPECT_EQ(ReportGraphicsError("SearchMode Failed", code, "lib/qwinsys/d3dapp_win", 42), code);
  ReportGraphicsError(u"wide text", static_cast<int32_t>(0x80004005u), "x", 7);
  EXPECT_EQ(Log(),
            "DX_ERROR lib/qwinsys/d3dapp_win:(42) SearchMode Failed : D3D ERROR 0x82000004 "
            "CD3D9System::D3DAPPERR_NOWINDOWABLEDEVICES\n\n"
            "DX_ERROR x:(7) wide text : D3D ERROR 0x80004005 \n");
  for (uint32_t c = 0x82000001u; c <= 0x8200000Du; ++c) {
    EXPECT_NE(DisplaySystemErrorName(static_cast<int32_t>(c)), nullptr) << std::hex << c;
  }
  EXPECT_EQ(DisplaySystemErrorName(static_cast<int32_t>(0x8200000Eu)), nullptr);
}

using InstanceTest = TempHome;

TEST_F(InstanceTest, ASecondStartBringsTheFirstForward) {
  auto* first = new TestApp;
  ASSERT_EQ(first->IsAnotherInstanceRunning(), 0);
  win::WNDCLASSEXW wc{};
  wc.lpfnWndProc = win::DefWindowProc;
  wc.lpszClassName = first->GetWindowClassName();
  win::RegisterClassEx(wc);
  win::HWND w = win::CreateWindowEx(0, first->GetWindowClassName(), first->GetTitle(), win::WS_POPUP | win::WS_VISIBLE,
                                    0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  win::ShowWindow(w, win::SW_MINIMIZE);
  TestApp second;
  EXPECT_EQ(second.IsAnotherInstanceRunning(), 1);
  EXPECT_FALSE(win::IsIconic(w));
  EXPECT_EQ(win::GetForegroundWindow(), w);
  EXPECT_TRUE(win::testing_dialog::TakeShown().empty());
  // Without a window to find (another session), the user is told.
  win::DestroyWindow(w);
  EXPECT_EQ(second.IsAnotherInstanceRunning(), 1);
  auto shown = win::testing_dialog::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].flags, win::MB_OK);
  // The ready mutex keeps its own name.
  second.CreateReadyMutex();
  EXPECT_TRUE(win::NamedMutexExists("Global\\QV_ZORAVELA26_READY_MUTEX"));
  second.EndApp();
  EXPECT_FALSE(win::NamedMutexExists("Global\\QV_ZORAVELA26_READY_MUTEX"));
  first->EndApp();
  EXPECT_FALSE(win::NamedMutexExists("Global\\APP_MUTEX_NAME"));
  delete first;
}

}  // namespace
