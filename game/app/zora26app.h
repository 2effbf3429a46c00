#pragma once
// The game's application object: start-up in its fixed order, the main
// loop and frame step, the game's names, and shutdown.

#include <cstdint>
#include <map>
#include <string>

#include "game/base/game_timing.h"
#include "game/screens/map_hud.h"
#include "lib/qwinsys/qd3dapp.h"

class zora26app : public qd3dapp {
 public:
  struct CursorEntry {
    uintptr_t resource = 0;  // resource id (or file name when fromFile)
    std::string fileName;
    int32_t fromFile = 0;
    void* handle = nullptr;  // loaded cursor, null until first use
  };

  // Start-up error codes (shown in hexadecimal in system message 36).
  static constexpr int32_t kErrorResourcePackages = 0x1000;
  static constexpr int32_t kErrorScriptParams = 0x2000;
  static constexpr int32_t kErrorHudLayoutCache = 0x2001;
  static constexpr int32_t kErrorFrameBuffer = 0x2002;
  static constexpr int32_t kErrorSoundManager = 0x2003;
  static constexpr int32_t kErrorBootScreen = 0x3000;
  static constexpr int32_t kIconId = 109;
  static constexpr int32_t kNormalCursor = 72047;

  zora26app();
  ~zora26app() override;

  // ---- start-up ----
  // The command line start-up reads (the process's, without the program).
  void SetCommandLineForStartUp(const char* commandLine);
  // 1 when the game is ready, 0 on any failure.
  int32_t StartUp(win::HINSTANCE instance, int32_t iconId);
  int32_t InitApp() override;
  int32_t WriteSystemInfoLog(const char* commandLine) override;
  // 1 or 0 with the error code set.
  int32_t InitSubsystems(int32_t* errorCode);
  int32_t CreateGameManagers();
  // Runs on the boot screen's task thread.
  int32_t InitFaderAndScenes();
  int32_t InitFrameBuffer() override;
  void EndApp() override;

  // ---- main loop and frame step ----
  win::WPARAM Run() override;
  static void MessageHook(qd3dapp* app, const win::MSG* msg);
  void IdleFrame() override;
  int32_t FrameStep() override;
  // The timed update with its statistics; 0 when re-entered.
  int32_t TimedUpdate();
  void UpdateSystems();
  void SyncRender();
  int32_t Render() override;
  void GetFrameInterval(int32_t* interval, int32_t* second) override;

  // ---- names ----
  const char* GetProductName() override;
  const char16_t* GetWindowClassName() override;
  const char* GetMutexName() override;
  const char16_t* GetTitle() override;
  const char* GetConfigKeyName() override;
  const char16_t* GetProductFolderName();

  HudLayoutCache* GetHudLayoutCache() override { return &hudLayoutCache_; }
  FrameLimiter* GetFrameLimiter() override { return &limiter_; }

  // ---- state read by tests and other parts ----
  int32_t NotInGame() const { return notInGame_; }
  int32_t FrameSystemsReady() const { return frameSystemsReady_; }
  int32_t UpdateDepth() const { return updateDepth_; }
  uint32_t KeepAwake() const { return keepAwake_; }
  int32_t SyncRenderRequest() const { return syncRenderRequest_; }
  void SetSyncRenderRequestValue(int32_t v) { syncRenderRequest_ = v; }
  int32_t MovieFlag() const { return movieFlag_; }
  int32_t LastStartUpError() const { return lastError_; }
  uint64_t FrameCounter() const { return frameCounter_; }
  const std::map<int32_t, CursorEntry>& CursorTable() const { return cursorTable_; }
  const std::string& CommandLineCopy() const { return commandLine_; }

 private:
  std::map<int32_t, CursorEntry> cursorTable_;
  int32_t currentCursor_ = kNormalCursor;
  HudLayoutCache hudLayoutCache_;
  int32_t notInGame_ = 1;
  int32_t faderColour_ = 37;
  int32_t skipUiRefresh_ = 0;
  int32_t syncRenderRequest_ = 0;
  uint32_t keepAwake_ = 100000;
  FrameLimiter limiter_{};
  int32_t frameSystemsReady_ = 0;
  int32_t updateDepth_ = 0;

  int32_t movieFlag_ = 0;
  int32_t lastError_ = 0;
  uint64_t frameCounter_ = 0;
  win::HINSTANCE instance_ = nullptr;
  std::string commandLine_;
};

// The entry: -1 when another instance runs; otherwise the process ends
// after the loop with exit code 0, or kStartUpFailedExitCode when the
// start-up failed (RunApplicationBody returns that code instead of ending
// the process).
constexpr int32_t kStartUpFailedExitCode = 1;
int32_t RunApplication(win::HINSTANCE instance, const char* commandLine);
int32_t RunApplicationBody(win::HINSTANCE instance, const char* commandLine);

// Writes the start-up report to the log file.
void WriteStartUpReport(zora26app* app);
// The text of system message 36 with the code, in hexadecimal.
std::u16string FormatStartUpError(int32_t code);

namespace testing_startup {
// Makes the start-up step with this code fail (0 clears). Also read from
// $ZORA26_TEST_FAULT at start-up (a hexadecimal code).
void InjectFault(int32_t code);
int32_t InjectedFault();
}  // namespace testing_startup
