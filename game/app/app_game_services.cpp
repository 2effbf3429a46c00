// The game's answers to the application base (lib/qwinsys): its log and
// texts, options, input, phases and the map, battle, render and HUD layers.

#include "game/app/app_game_services.h"

#include "game/app/app_options.h"
#include "game/app/game_phase.h"
#include "game/app/game_sound.h"
#include "game/app/main_loop.h"
#include "game/base/buffered_text_log.h"
#include "game/base/code_page.h"
#include "game/base/game_timing.h"
#include "game/base/log_file.h"
#include "game/base/paths.h"
#include "game/battle/battle_scene.h"
#include "game/map/map_scene.h"
#include "game/render/draw_thread.h"
#include "game/render/fader.h"
#include "game/render/render_pipeline.h"
#include "game/screens/map_hud.h"
#include "game/system/message_tables.h"
#include "game/system/system_messages.h"
#include "game/system/text_format.h"
#include "game/system/text_input.h"
#include "game/ui/ui_input.h"
#include "game/ui/widget_toolkit.h"

namespace {

class GameServices : public AppGameServices {
 public:
  void OpenLog() override { OpenLogFile(); }
  void LogV(const char* format, va_list args) override { WriteLogV(OpenLogFile(), format, args); }
  void LogText(const char* text) override { WriteLogText(OpenLogFile(), text); }
  void LogWide(const char16_t* text) override { WriteLogWide(OpenLogFile(), text); }
  void FlushLog() override { LogBuffer::GetInstance().Flush(); }
  void DebugV(const char* format, va_list args) override { DebugPrintV(format, args); }

  const char16_t* SystemMessage(int32_t id) override { return GetSystemMessage(id); }
  const char16_t* MessageText(int32_t id) override { return GetMsgText(static_cast<uint32_t>(id)); }
  void FormatSystemMessage(char16_t* out, size_t bytes, int32_t id, const AppTextArg* args,
                           int32_t count) override {
    FormatArg typed[8];
    const int32_t n = count < 8 ? count : 8;
    for (int32_t i = 0; i < n; ++i) {
      typed[i] = args[i].isText ? FormatArg::Text(args[i].text) : FormatArg::Int(args[i].number);
    }
    FormatTextChecked(out, static_cast<int32_t>(bytes), GetSystemMessage(id), typed, n);
  }
  const char* Narrow(const char16_t* text, char* buffer, int32_t size) override {
    return ToNarrow(text, -1, buffer, size);
  }
  int32_t CodePage() override { return GetLanguageCodePage(); }
  void LowerAscii(std::string& text) override { ToLowerAscii(text); }
  void ModuleDirectory(std::string& out) override { GetModuleDirectory(out); }
  uint64_t TimeMs() override { return GetTimeMs(); }

  int32_t Option(AppOption which) override {
    switch (which) {
      case AppOption::Adapter: return CurrentOptions().Get(kOptAdapter);
      case AppOption::Output: return CurrentOptions().Get(kOptOutput);
      case AppOption::WindowMode: return WindowModeOption();
    }
    return 0;
  }
  void SetWindowModeOption(int32_t mode) override {
    CurrentOptions().Set(kOptWindowMode, mode);
    SavedOptions().Set(kOptWindowMode, mode);
  }
  void SetScreenSizeOption(int32_t width, int32_t height) override {
    SetOptionSize(CurrentOptions(), width, height);
    SetOptionSize(SavedOptions(), width, height);
  }
  void WriteBackOptions() override { ::WriteBackOptions(); }
  bool DisableDeferredContexts() override { return SystemData::GetInstance().GetDisableDeferredContexts() != 0; }

  void HandleWindowInput(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override {
    ::HandleWindowInput(message, wParam, lParam);
  }
  void ClearKeyboardState() override { ::ClearKeyboardState(); }
  void SetRelayoutRequest(int32_t on) override { ::SetRelayoutRequest(on); }
  void PeekUiKeys() override { ::PeekUiKeys(); }
  void* CreateCursorImage(int32_t id, float x, float y, void* allocator) override {
    return ::CreateCursorImage(id, x, y, allocator);
  }
  void DestroyCursorImage(void* image) override { ::DestroyCursorImage(image); }
  widget* CreateOverlayPart(int32_t x, int32_t y, widget* previous) override {
    return ::CreateOverlayPart(x, y, previous);
  }
  void StartTextInput(win::HWND window, int32_t flags) override { TextInput::Start(window, flags); }
  void StopTextInput() override { TextInput::Stop(); }

  void UpdatePhases() override { GamePhaseManager::GetInstance().Update(); }
  int32_t CurrentPhaseNumber() override {
    GamePhase* phase = GamePhaseManager::GetInstance().GetCurrentPhase();
    return phase != nullptr ? phase->Number() : -1;
  }
  void ChangePhase(int32_t number) override { ::ChangePhase(number); }
  void ClearPendingPauseRequest() override { ::ClearPendingPauseRequest(); }
  void ResumeRendering(int32_t restoreScene, int32_t clearMarks) override {
    ::ResumeRendering(restoreScene, clearMarks);
  }
  void SetSoundActive(GameSoundManager* manager, int32_t state) override { manager->SetActive(state); }

  void MapScenePreInitialize() override { ::MapScenePreInitialize(); }
  void MapSceneSetActivation(int32_t state) override { ::MapSceneSetActivation(state); }
  void RequestMapRedraw() override { ::RequestMapRedraw(); }
  int32_t BattleFieldStateNumber() override { return GetBattleFieldStateNumber(); }
  int32_t BattleHoldFlag() override { return GetBattleHoldFlag(); }
  void SetBattleEffectsActive(int32_t active) override { ::SetBattleEffectsActive(active); }
  void WaitDrawIdle() override { CDrawThread::GetInstance().WaitIdle(); }
  bool SceneRendererExists() override { return ::SceneRendererExists(); }
  bool SceneRendererReleaseDone() override { return ::SceneRendererReleaseDone(); }
  void ResetSceneRendererView() override { ::ResetSceneRendererView(); }
  void RefreshPostEffectTargets() override { ::RefreshPostEffectTargets(); }
  int32_t RegisterFader() override { return GetAppFader().Register(); }
  void SetMainHudClosing(int32_t closing) override { ::SetMainHudClosing(closing); }
};

}  // namespace

AppGameServices& GameServicesForTheBase() {
  static GameServices services;
  return services;
}
