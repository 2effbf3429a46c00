#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gfx/device.h"
#include "platform/gfx/display.h"
#include "platform/gfx/headless_run.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace {

using namespace gfx;

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AdapterConfig a;
    a.description = u"first";
    a.outputs.push_back(MakeOutput(0, 0, 1920, 1080));
    a.outputs.push_back(MakeOutput(1, 1920, 2560, 1080));
    AdapterConfig b;
    b.description = u"second";
    b.featureLevel = FEATURE_LEVEL_10_1;
    b.outputs.push_back(MakeOutput(2, 4480, 1279, 720));
    ConfigureDisplay({a, b});
  }
  void TearDown() override { ResetDisplay(); }
};

TEST_F(DisplayTest, AdaptersAndOutputsEnumerateUntilNotFound) {
  Factory* f = nullptr;
  ASSERT_EQ(CreateDXGIFactory(&f), S_OK);
  int outputs[3] = {0, 0, 0};
  uint32_t ai = 0;
  for (Adapter* a = nullptr; f->EnumAdapters(ai, &a) == S_OK; ++ai) {
    Output* o = nullptr;
    for (uint32_t oi = 0; a->EnumOutputs(oi, &o) == S_OK; ++oi) {
      OutputDesc d;
      ASSERT_EQ(o->GetDesc(&d), S_OK);
      MONITORINFOEX mi;
      ASSERT_TRUE(GetMonitorInfo(d.monitor, &mi));
      EXPECT_EQ(mi.rcMonitor, d.desktopCoordinates);
      outputs[ai]++;
      o->Release();
    }
    EXPECT_EQ(a->EnumOutputs(99, &o), DXGI_ERROR_NOT_FOUND);
    a->Release();
  }
  Adapter* none = nullptr;
  EXPECT_EQ(f->EnumAdapters(2, &none), DXGI_ERROR_NOT_FOUND);
  f->Release();
  EXPECT_EQ(outputs[0], 2);
  EXPECT_EQ(outputs[1], 1);
  EXPECT_EQ(testing_display::LiveInterfaces(), 0);
}

TEST_F(DisplayTest, MonitorsModesAndMetrics) {
  HMONITOR right = MonitorFromPoint(win::POINT{2000, 10}, MONITOR_DEFAULTTONULL);
  MONITORINFOEX mi;
  ASSERT_TRUE(GetMonitorInfo(right, &mi));
  EXPECT_STREQ(mi.szDevice, "\\\\.\\DISPLAY2");
  EXPECT_EQ(mi.dwFlags, 0u);
  EXPECT_EQ(mi.rcWork.bottom, 1040);
  EXPECT_EQ(MonitorFromPoint(win::POINT{-50, -50}, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_EQ(MonitorFromPoint(win::POINT{-50, -50}, MONITOR_DEFAULTTONEAREST), PrimaryMonitor());
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);

  DEVMODE m;
  ASSERT_TRUE(EnumDisplaySettings("\\\\.\\DISPLAY3", ENUM_CURRENT_SETTINGS, &m));
  EXPECT_EQ(m.dmPelsWidth, 1279u);
  int n = 0;
  while (EnumDisplaySettings("\\\\.\\DISPLAY3", static_cast<DWORD>(n), &m)) ++n;
  EXPECT_EQ(n, 3) << "640x480, 800x600 and its own size";
  // A reconfiguration makes the old monitors stale.
  ResetDisplay();
  EXPECT_FALSE(GetMonitorInfo(right, &mi));
}

TEST(DisplayEnv, SizesComeFromTheEnvironment) {
  setenv("ZORA26_DISPLAY", "1920x1200,2560x1080", 1);
  ResetDisplay();
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1200);
  std::string name;
  EXPECT_TRUE(EnumDisplayDevice(1, &name));
  EXPECT_FALSE(EnumDisplayDevice(2, &name));
  setenv("ZORA26_DISPLAY", "garbage", 1);
  ResetDisplay();
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  unsetenv("ZORA26_DISPLAY");
  ResetDisplay();
}

TEST_F(DisplayTest, DeviceTakesTheAdapterLevelAndRecords) {
  Factory* f = nullptr;
  ASSERT_EQ(CreateDXGIFactory(&f), S_OK);
  Adapter* second = nullptr;
  ASSERT_EQ(f->EnumAdapters(1, &second), S_OK);
  SwapChainDesc desc{nullptr, 1280, 720, FORMAT_B8G8R8A8_UNORM, 2, true, 0};
  Device* d = nullptr;
  SwapChain* s = nullptr;
  ASSERT_EQ(CreateDeviceAndSwapChain(second, true, desc, &d, &s), S_OK);
  EXPECT_EQ(d->GetFeatureLevel(), FEATURE_LEVEL_10_1);
  EXPECT_TRUE(d->ThreadSafe());
  uint64_t rt = d->CreateRenderTarget(1280, 720, 1, FORMAT_B8G8R8A8_UNORM);
  EXPECT_NE(rt, 0u);
  EXPECT_EQ(d->CreateRenderTarget(0, 720, 1, FORMAT_B8G8R8A8_UNORM), 0u);
  EXPECT_EQ(d->CreateRenderTarget(10, 10, 1, 12345), 0u);
  d->Record("DrawRect", {0, 60, 1920, 1140});
  EXPECT_EQ(d->Count("DrawRect"), 1);
  Factory* parent = nullptr;
  ASSERT_EQ(s->GetParent(&parent), S_OK);
  EXPECT_EQ(parent->MakeWindowAssociation(nullptr, DXGI_MWA_NO_ALT_ENTER), S_OK);
  parent->Release();
  testing_device::FailParent(true, 0);
  EXPECT_EQ(s->GetParent(&parent), 0);
  EXPECT_EQ(parent, nullptr);
  testing_device::FailParent(false);
  bool fs = true;
  s->GetFullscreenState(&fs, nullptr);
  EXPECT_FALSE(fs);
  s->Release();
  d->Release();
  second->Release();
  f->Release();
  EXPECT_EQ(testing_device::LiveObjects(), 0);
}

win::LRESULT Proc(win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) { return win::DefWindowProc(h, m, w, l); }

TEST(HeadlessRunTest, ScriptAndFrameLimitFeedTheWindow) {
  win::testing_window::Reset();
  win::testing_queue::ResetThread();
  HeadlessRun::Reset();
  win::WNDCLASSEXW wc{};
  wc.lpfnWndProc = Proc;
  wc.lpszClassName = u"RUN_CLASS";
  ASSERT_NE(win::RegisterClassEx(wc), 0);
  win::HWND h = win::CreateWindowEx(0, u"RUN_CLASS", u"", win::WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                    nullptr);
  std::string err;
  EXPECT_FALSE(HeadlessRun::LoadScriptText("3 key 999 down\n", &err));
  EXPECT_EQ(err, "bad input script line 1");
  EXPECT_FALSE(HeadlessRun::LoadScriptText("# ok\n0 close\n", &err)) << "frames count from 1";
  EXPECT_FALSE(HeadlessRun::LoadScriptText("2 click 1 2 left extra\n", &err));
  ASSERT_TRUE(HeadlessRun::LoadScriptText("# input\n2 key enter down\n2 key enter up\n3 click 10 20 right\n", &err))
      << err;
  HeadlessRun::SetFrameLimit(4);
  SwapChainDesc desc{h, 100, 100, FORMAT_B8G8R8A8_UNORM, 2, true, 0};
  Device* d = nullptr;
  SwapChain* s = nullptr;
  ASSERT_EQ(CreateDeviceAndSwapChain(nullptr, false, desc, &d, &s), S_OK);
  std::vector<win::UINT> got;
  for (int frame = 1; frame <= 5; ++frame) {
    s->Present(1, 0);
    win::MSG m;
    while (win::PeekMessage(&m, nullptr, 0, 0, win::PM_REMOVE)) got.push_back(m.message);
  }
  EXPECT_EQ(got, (std::vector<win::UINT>{win::WM_KEYDOWN, win::WM_KEYUP, win::WM_RBUTTONDOWN, win::WM_RBUTTONUP,
                                         win::WM_CLOSE}))
      << "the close comes once, at frame 4";
  s->Release();
  d->Release();
  HeadlessRun::Reset();
  win::testing_window::Reset();
}

}  // namespace
