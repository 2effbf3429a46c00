#pragma once
// What the application base asks of the game it runs: the game's log and
// texts, its options, its input, text input and phases, and its map,
// battle, render and HUD layers. The base lies below the game, so the game
// hands one object of these virtuals down once at start-up, before the
// base runs; until then every call is the answer of a program without a
// game (nothing logged, empty texts, option 0, nothing done).

#include <cstdarg>
#include <cstdint>
#include <string>

#include "platform/win/messages.h"
#include "platform/win/types.h"

namespace engine {
class AllocatorInterface;
}
class GameSoundManager;
class widget;

// The options of the display the base reads.
enum class AppOption : int32_t { Adapter, Output, WindowMode };

// One argument of a formatted message: a number or a text.
struct AppTextArg {
  bool isText = false;
  int32_t number = 0;
  const char16_t* text = nullptr;
};

class AppGameServices {
 public:
  virtual ~AppGameServices() = default;

  // ---- The log file ----
  // Opens the log on its first call (later calls do nothing).
  virtual void OpenLog() {}
  virtual void LogV(const char* /*format*/, va_list /*args*/) {}
  virtual void LogText(const char* /*text*/) {}
  virtual void LogWide(const char16_t* /*text*/) {}
  // Writes the buffered log's queued lines.
  virtual void FlushLog() {}
  // The debugger output channel.
  virtual void DebugV(const char* /*format*/, va_list /*args*/) {}

  // ---- Texts and the running language ----
  virtual const char16_t* SystemMessage(int32_t /*id*/) { return u""; }
  virtual const char16_t* MessageText(int32_t /*id*/) { return u""; }
  // System message id formatted with the arguments into out (bytes long).
  virtual void FormatSystemMessage(char16_t* out, size_t bytes, int32_t /*id*/, const AppTextArg* /*args*/,
                                   int32_t /*count*/) {
    if (out != nullptr && bytes >= sizeof(char16_t)) out[0] = 0;
  }
  // The text in the running language's code page, in buffer (size bytes).
  virtual const char* Narrow(const char16_t* /*text*/, char* buffer, int32_t size) {
    if (buffer != nullptr && size > 0) buffer[0] = 0;
    return buffer;
  }
  // The running language's code page.
  virtual int32_t CodePage() { return 0; }
  // 'A'-'Z' become 'a'-'z'; double-byte characters of the code page stay.
  virtual void LowerAscii(std::string& /*text*/) {}
  // The folder of the running executable with its trailing '/'.
  virtual void ModuleDirectory(std::string& /*out*/) {}
  // The game's millisecond clock.
  virtual uint64_t TimeMs() { return 0; }

  // ---- Options ----
  virtual int32_t Option(AppOption /*which*/) { return 0; }
  // Sets the window mode (0 full screen, 1 window, 2 full-screen window) or
  // the screen size in both the current and the saved options.
  virtual void SetWindowModeOption(int32_t /*mode*/) {}
  virtual void SetScreenSizeOption(int32_t /*width*/, int32_t /*height*/) {}
  // Both copies of the options written back to where they are kept.
  virtual void WriteBackOptions() {}
  virtual bool DisableDeferredContexts() { return false; }

  // ---- Input and text input ----
  virtual void HandleWindowInput(win::UINT /*message*/, win::WPARAM /*wParam*/, win::LPARAM /*lParam*/) {}
  virtual void ClearKeyboardState() {}
  virtual void SetRelayoutRequest(int32_t /*on*/) {}
  virtual void PeekUiKeys() {}
  virtual void* CreateCursorImage(int32_t /*id*/, float /*x*/, float /*y*/, void* /*allocator*/) { return nullptr; }
  virtual void DestroyCursorImage(void* /*image*/) {}
  virtual widget* CreateOverlayPart(int32_t /*x*/, int32_t /*y*/, widget* previous) { return previous; }
  virtual void StartTextInput(win::HWND /*window*/, int32_t /*flags*/) {}
  virtual void StopTextInput() {}

  // ---- Phases and sound ----
  virtual void UpdatePhases() {}
  // The current phase's number, -1 without one.
  virtual int32_t CurrentPhaseNumber() { return -1; }
  virtual void ChangePhase(int32_t /*number*/) {}
  virtual void ClearPendingPauseRequest() {}
  virtual void ResumeRendering(int32_t /*restoreScene*/, int32_t /*clearMarks*/) {}
  virtual void SetSoundActive(GameSoundManager* /*manager*/, int32_t /*state*/) {}

  // ---- Map, battle, render and HUD ----
  virtual void MapScenePreInitialize() {}
  virtual void MapSceneSetActivation(int32_t /*state*/) {}
  virtual void RequestMapRedraw() {}
  virtual int32_t BattleFieldStateNumber() { return 0; }
  virtual int32_t BattleHoldFlag() { return 0; }
  virtual void SetBattleEffectsActive(int32_t /*active*/) {}
  virtual void WaitDrawIdle() {}
  virtual bool SceneRendererExists() { return false; }
  virtual bool SceneRendererReleaseDone() { return false; }
  virtual void ResetSceneRendererView() {}
  virtual void RefreshPostEffectTargets() {}
  virtual int32_t RegisterFader() { return 0; }
  virtual void SetMainHudClosing(int32_t /*closing*/) {}
};

// The game's services; the empty ones before the game handed its own down.
AppGameServices& AppGame();
// The game, once at start-up (null restores the empty ones).
void SetAppGameServices(AppGameServices* services);

// The log calls of the base, through the game's services.
void AppLogOpen();
void AppLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void AppLogText(const char* text);
void AppLogWide(const char16_t* text);
void AppLogFlush();
void AppDebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
