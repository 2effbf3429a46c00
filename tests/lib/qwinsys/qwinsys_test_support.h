#pragma once
// Shared pieces of the application-base tests: a private home folder for
// the log and the registry, an application object with the game's hooks
// left empty, and the log read back as UTF-8.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/base/log_file.h"
#include "lib/qwinsys/qd3dapp.h"
#include "platform/win/codepage.h"
#include "platform/win/dialog.h"
#include "platform/win/message_queue.h"
#include "platform/win/registry.h"
#include "platform/win/window.h"
#include "tests/support/temp_home.h"

namespace qwinsys_test {

// ZORA26_HOME in a fresh folder with the log folder made; the registry and
// the log start empty.
class TempHome : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(home_.empty());
    win::testing_registry::UseFile("");
    testing_log::Reset();
    win::testing_window::Reset();
    win::testing_queue::ResetThread();
    win::testing_dialog::TakeShown();
    qd3dapp::SetQuitRequested(false);
    qd3dapp::SetEnding(false);
  }
  void TearDown() override {
    testing_log::Reset();
    win::testing_window::Reset();
    win::testing_queue::ResetThread();
    win::testing_registry::UseFile("");
    qd3dapp::SetQuitRequested(false);
    qd3dapp::SetEnding(false);
  }

  // The log file as UTF-8 with "\n" line ends.
  std::string Log() const {
    std::ifstream in(home_ + "/Quorvane/ZORA26/ZORA26.txt", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::u16string wide;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
      wide += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                    (static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    if (!wide.empty() && wide[0] == 0xFEFF) wide.erase(0, 1);
    std::string text = win::Utf16ToUtf8(wide);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
      out += text[i];
    }
    return out;
  }

  // A home of the test's own, with its log folder.
  test_support::ScopedHome scopedHome_{"zora_qwinsys"};
  const std::string home_ = scopedHome_.path();
};

// The application base with the game's own operations left empty.
class TestApp : public qd3dapp {
 public:
  int32_t FrameStep() override {
    ++frames;
    return frameResult;
  }
  int32_t Render() override { return 0; }
  void IdleFrame() override { ++idles; }
  int32_t InitFrameBuffer() override { return 0; }
  HudLayoutCache* GetHudLayoutCache() override { return nullptr; }
  FrameLimiter* GetFrameLimiter() override { return nullptr; }

  void SetMinimised(int32_t on) { minimised_ = on; }
  void SetActive(int32_t on) { m_bActiveApp = on; }
  void SetWindow(win::HWND w) { window_ = w; }
  void SetLastTick(uint32_t t) { lastFrameTick_ = t; }
  int32_t RestoreAllowedFlag() const { return restoreAllowed_; }

  int frames = 0;
  int idles = 0;
  int32_t frameResult = 0;
};

}  // namespace qwinsys_test
