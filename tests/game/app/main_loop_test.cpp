#include <gtest/gtest.h>

#include "engine/system/qvgl_system.h"
#include "game/app/game_phase.h"
#include "game/app/main_loop.h"
#include "game/app/zora26app.h"
#include "game/render/draw_thread.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace {

class EngineEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    alignas(64) static unsigned char block[2 * 1024 * 1024];
    engine::QvglSystem::Create(block, sizeof block, nullptr);
  }
};
const auto* g_engine = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

class MainLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win::testing_clock::UseManualClock(true);
    testing_main_loop::Reset();
    GamePhaseManager::GetInstance().ResetForTesting();
    win::testing_window::Reset();
    app_ = new zora26app;
    app_->GetFrameLimiter()->SetFps(1000);  // no waiting between test frames
    app_->SetStarted(1);
  }
  void TearDown() override {
    delete app_;
    CDrawThread::GetInstance().SetThreadForTesting(false);
    testing_main_loop::Reset();
    win::testing_clock::UseManualClock(false);
  }
  zora26app* app_ = nullptr;
};

TEST_F(MainLoopTest, SuspensionIsAskedTwiceAndCarriedOutOnce) {
  EXPECT_EQ(RequestRenderSuspend(), 1);
  EXPECT_EQ(RequestRenderSuspend(), 1);
  EXPECT_EQ(RequestRenderResume(0), 0) << "a resume while a suspension is pending changes nothing";
  EXPECT_EQ(GetRenderSuspendRequest(), 0);
  app_->FrameStep();
  EXPECT_EQ(GetRenderSuspendRequest(), -1);
  EXPECT_TRUE(IsRenderingSuspended());
  EXPECT_EQ(CDrawThread::GetInstance().Paused(), 1);
  EXPECT_EQ(RequestRenderResume(1), 1);
  EXPECT_EQ(RequestRenderResume(1), 1) << "the same request pending";
  EXPECT_EQ(RequestRenderResume(0), 0);
  EXPECT_EQ(RequestRenderSuspend(), 0);
  app_->FrameStep();
  EXPECT_EQ(GetRenderSuspendRequest(), -1);
  EXPECT_EQ(CDrawThread::GetInstance().Paused(), 0);
}

TEST_F(MainLoopTest, ANestedTimedUpdateReturnsAtOnceWithoutASample) {
  app_->TimedUpdate();
  int32_t samples = GetUpdateTimeSampleCount();
  EXPECT_EQ(app_->TimedUpdate(), 0);
  EXPECT_EQ(GetUpdateTimeSampleCount(), samples);
  // The depth stays raised until the frame step ends: its own update is
  // skipped too.
  app_->FrameStep();
  EXPECT_EQ(app_->UpdateDepth(), 0);
  EXPECT_EQ(GetUpdateTimeSampleCount(), samples);
  app_->FrameStep();
  EXPECT_EQ(GetUpdateTimeSampleCount(), samples + 1);
}

TEST_F(MainLoopTest, UpdateTimeRingKeepsTheLast29Samples) {
  for (int i = 0; i < 29; ++i) app_->FrameStep();
  EXPECT_FALSE(IsUpdateTimeRingFull());
  app_->FrameStep();
  EXPECT_TRUE(IsUpdateTimeRingFull());
  EXPECT_GE(GetUpdateTimeSum(), 0.0f);
}

TEST_F(MainLoopTest, KeepAwakeOnTheFirstTurnAndAfterTenSeconds) {
  int system = win::testing_window::KeepAwakeRequests(win::ES_SYSTEM_REQUIRED);
  int display = win::testing_window::KeepAwakeRequests(win::ES_DISPLAY_REQUIRED);
  app_->IdleFrame();
  EXPECT_EQ(win::testing_window::KeepAwakeRequests(win::ES_SYSTEM_REQUIRED), system + 1);
  EXPECT_EQ(win::testing_window::KeepAwakeRequests(win::ES_DISPLAY_REQUIRED), display + 1);
  EXPECT_EQ(app_->KeepAwake(), 0u);
  win::testing_clock::AdvanceMs(6000);
  app_->IdleFrame();
  EXPECT_EQ(win::testing_window::KeepAwakeRequests(win::ES_SYSTEM_REQUIRED), system + 1);
  win::testing_clock::AdvanceMs(5000);
  app_->IdleFrame();
  EXPECT_EQ(win::testing_window::KeepAwakeRequests(win::ES_SYSTEM_REQUIRED), system + 2);
  EXPECT_EQ(app_->FrameCounter(), 3u);
}

TEST_F(MainLoopTest, NothingIsUpdatedWhileTheLastFrameIsNotTaken) {
  CDrawThread& draw = CDrawThread::GetInstance();
  draw.SetThreadForTesting(true);
  draw.frameReady = 1;
  int32_t samples = GetUpdateTimeSampleCount();
  app_->FrameStep();
  EXPECT_EQ(GetUpdateTimeSampleCount(), samples);
  draw.frameReady = 0;
  app_->FrameStep();
  EXPECT_EQ(GetUpdateTimeSampleCount(), samples + 1);
  EXPECT_EQ(draw.frameReady, 1) << "the frame is handed over";
}

TEST_F(MainLoopTest, AStartedApplicationIdlesOnlyAfterStartUp) {
  app_->SetStarted(0);
  app_->IdleFrame();
  EXPECT_EQ(app_->FrameCounter(), 0u);
}

}  // namespace
