// The game's application object and its start-up: the order of the steps
// is a contract, later steps rely on what earlier ones made, and each
// failure ends start-up with its own effect.

#include "game/app/zora26app.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/system/qvgl_system.h"
#include "game/ai/ai_manager.h"
#include "game/ai/script_param/script_param_system.h"
#include "game/app/app_options.h"
#include "game/app/app_services.h"
#include "game/app/arena_save_memory.h"
#include "game/app/game_links.h"
#include "game/app/game_phase.h"
#include "game/app/game_sound.h"
#include "game/app/main_loop.h"
#include "game/app/ui_image_cache.h"
#include "game/base/buffered_text_log.h"
#include "game/base/code_page.h"
#include "game/base/game_arena.h"
#include "game/base/log_file.h"
#include "game/base/paths.h"
#include "game/base/task_thread.h"
#include "game/base/worker_thread.h"
#include "game/battle/battle_scene.h"
#include "game/data/database/log_data.h"
#include "game/data/database/world_view.h"
#include "game/events/event_manager.h"
#include "game/events/event_services.h"
#include "game/map/map_scene.h"
#include "game/render/d3d9_system.h"
#include "game/render/draw_thread.h"
#include "game/render/render_pipeline.h"
#include "game/rules/strategy_rules.h"
#include "game/screens/map_hud.h"
#include "game/screens/screen_services.h"
#include "game/system/message_tables.h"
#include "game/system/msg_tag_expander.h"
#include "game/system/resource_packages.h"
#include "game/system/system_messages.h"
#include "game/system/system_start_steps.h"
#include "game/system/text_format.h"
#include "game/ui/common_parts.h"
#include "game/ui/widget.h"
#include "game/ui/widget_toolkit.h"
#include "lib/qwinsys/display_settings.h"
#include "lib/qwinsys/graphics_error.h"
#include "lib/qwinsys/settings_store.h"
#include "lib/qwinsys/system_info_log.h"
#include "platform/gfx/display.h"
#include "platform/store/store_client.h"
#include "platform/win/codepage.h"
#include "platform/win/cursor.h"
#include "platform/win/dialog.h"
#include "platform/win/process.h"
#include "platform/win/thread.h"

namespace {

constexpr const char* kSource = "30_program\\10_code\\zora26app_init";
constexpr int32_t E_FAIL_CODE = static_cast<int32_t>(0x80004005u);
constexpr size_t kCommandLineBytes = 4096;

win::HINSTANCE g_instance = nullptr;
win::DWORD g_mainThreadId = 0;
int32_t g_injectedFault = 0;

// A start-up step made to fail by a test.
bool Fault(int32_t code) { return g_injectedFault != 0 && g_injectedFault == code; }

void ReadFaultFromEnvironment() {
  const char* v = std::getenv("ZORA26_TEST_FAULT");
  if (v == nullptr || v[0] == 0) return;
  char* end = nullptr;
  unsigned long code = std::strtoul(v, &end, 16);
  if (end != nullptr && *end == 0 && code <= 0xFFFF) g_injectedFault = static_cast<int32_t>(code);
}

void* CreateClientInterface(const char* version) { return store::SteamInternal_CreateInterface(version); }
void IgnoreWarning(int, const char*) {}

// The message shown for a failed scene creation on the boot thread.
int32_t SceneErrorMessage(int32_t r) {
  switch (r) {
    case -1: return 18;
    case -2: return 19;
    case -4: return 20;
    case -5: return 21;
    case -6: return 22;
    case -7: return 23;
    case -11: return 24;
    case -8: return 25;
    case -9: return 26;
    case -10: return 27;
    case -16: return 28;
    default: return 29;
  }
}

void LogRectBlock(LogHandle log, const char* title, const win::RECT& r) {
  WriteLog(log, "\t%s\n\t\tleft = %d\n\t\ttop = %d\n\t\tright = %d\n\t\tbottom = %d\n", title, r.left, r.top, r.right,
           r.bottom);
}

}  // namespace

// ---- construction ----

zora26app::zora26app() {
  // Every layer hands its links down before any of them runs.
  InstallGameLinks();
  limiter_.Init();
  // The pad cursor shows no pointer when the game pad is the active input.
  if (IsPadActive()) currentCursor_ = -1;
}

zora26app::~zora26app() = default;

// ---- the entry ----

int32_t RunApplicationBody(win::HINSTANCE instance, const char* commandLine) {
  g_instance = instance;
  ReadFaultFromEnvironment();
  // The log file's folder exists before the first line is written, so that
  // a first start also gets its log.
  EnsureLogFolder();
  zora26app app;
  app.SetCommandLineForStartUp(commandLine);
  app.LoadHookLibrary();
  if (app.IsAnotherInstanceRunning() != 0) return -1;
  void* block = GameArena::GetInstance().Carve(kArenaStartupBlockBytes);
  CreateEngineSystem(block, block != nullptr ? kArenaStartupBlockBytes : 0);
  const bool started = app.StartUp(instance, zora26app::kIconId) != 0;
  if (started) app.Run();
  // Background work (a save being written) finishes before the process
  // ends.
  if (qd3dapp::IsQuitRequested()) WaitForQuit();
  app.EndApp();
  // A start-up that failed early leaves the content scan running; it must
  // end before the process tears its memory down under it.
  DlcScanShutdown();
  // Whoever started the program learns that it never ran.
  return started ? 0 : kStartUpFailedExitCode;
}

int32_t RunApplication(win::HINSTANCE instance, const char* commandLine) {
  int32_t result = RunApplicationBody(instance, commandLine);
  if (result == -1) return -1;
  std::exit(result);
}

// ---- start-up ----

void zora26app::SetCommandLineForStartUp(const char* commandLine) {
  commandLine_ = commandLine != nullptr ? commandLine : "";
}

int32_t zora26app::StartUp(win::HINSTANCE instance, int32_t iconId) {
  instance_ = instance;
  if (InitArena() == 0) return 0;
  // The save archive takes its memory from the arena from now on.
  InstallArenaSaveMemory();
  if (!ReadLanguage()) return 0;
  std::setlocale(LC_ALL, GetLocaleName());
  store::SteamAPI_Init();
  store::SteamInternal_ContextInit(&CreateClientInterface);
  store::SetWarningMessageHook(store::SteamInternal_CreateInterface("SteamClient020"), &IgnoreWarning);
  if (InitApp() == 0) return 0;
  CD3D9System::Create();
  if (!DetectBootMonitor(iconId, instance)) return 0;
  if (InitDevice() < 0) return 0;
  SetRenderFrameStartState();
  if (ApplyDisplayMode() < 0) return 0;
  ShowMainWindow();
  CreateFrameBuffer();
  GetDisplaySettings().uiScaleFlag = GetDisplaySettings().renderWidth > 1920 ? 1 : 0;
  started_ = 1;
  SetCursor(-2, 0, 0);

  int32_t code = 0;
  if (InitSubsystems(&code) == 0) {
    lastError_ = code;
    std::u16string text = FormatStartUpError(code);
    ShowMessage(text.c_str(), win::MB_ICONERROR);
    return 0;
  }
  CreateGameManagers();
  ReadInfoListLayouts();
  ReadTutorialListLayout("PARAM/TutorialListInfo.bin");
  SetCursor(kNormalCursor, 0, 0);
  frameSystemsReady_ = 1;
  updateDepth_ = 0;
  WriteStartUpReport(this);
  CreateReadyMutex();
  return 1;
}

std::u16string FormatStartUpError(int32_t code) {
  char16_t buffer[4096];
  FormatArg arg = FormatArg::Int(code);
  FormatTextChecked(buffer, sizeof buffer, GetSystemMessage(36), &arg, 1);
  return buffer;
}

int32_t zora26app::WriteSystemInfoLog(const char* commandLine) {
  // The application keeps no words of its own from the command line; the
  // base reads the options.
  return qd3dapp::WriteSystemInfoLog(commandLine);
}

int32_t zora26app::InitApp() {
  // A longer command line is cut to 4,095 characters.
  char buffer[kCommandLineBytes] = {};
  std::strncpy(buffer, commandLine_.c_str(), kCommandLineBytes - 1);
  commandLine_ = buffer;
  if (WriteSystemInfoLog(buffer) == 0) return 0;
  if (SystemData::GetInstance().LoadSystemFile() == 0) {
    ShowMessage(GetSystemMessage(34), 0);
    return 0;
  }
  if (logOff_ == 0) {
    std::string path = EnsureProductDocumentsFolder(this);
    LogBuffer::GetInstance().CreateFile(path + "/ZORA26.txt");
  } else {
    LogBuffer::GetInstance().SetCapacity(0);
  }
  if (logOff_ == 0) LogDllVersions();
  WorkerThread::GetInstance().Init();
  if (qd3dapp::InitApp() == 0) return 0;
  SelectArenaAllocators(GetArenaHeap(5), GetArenaHeap(6));

  FixUpSystemOptions();
  SystemData::GetInstance().LogEnvironment();
  GameOptions& options = CurrentOptions();
  DisplaySettings& ds = GetDisplaySettings();
  ds.uiTextureSize = options.TestFlag(kFlagUiTexSize) ? 1 : 0;
  ds.configWidth = OptionWidth(options);
  ds.configHeight = OptionHeight(options);
  int32_t mode = options.Get(kOptWindowMode);
  ds.windowedFlag = mode == 1 ? 1 : 0;
  ds.borderlessFlag = mode == 2 ? 1 : 0;
  ds.captureFlag = options.TestFlag(kFlagCaptureEnable) ? 1 : 0;
  ds.fullScreen = mode != 1 ? 1 : 0;
  ComputeDisplaySizes(ds, ds.configWidth, ds.configHeight);

  std::string folder;
  GetModuleDirectory(folder);
  WriteSettingString(this, "Install", "InstallInfo", win::Utf8ToUtf16(folder).c_str());
  keyToMouseOff_ = static_cast<int32_t>((options.GetFlags() >> 13) & 1);

  static const int32_t kCursors[4][2] = {{72047, 140}, {72048, 144}, {72049, 145}, {72050, 146}};
  for (auto& c : kCursors) {
    CursorEntry e;
    e.resource = static_cast<uintptr_t>(c[1]);
    cursorTable_[c[0]] = e;
  }
  SetCursor(-2, 0, 0);
  return 1;
}

int32_t zora26app::InitSubsystems(int32_t* errorCode) {
  auto fail = [&](int32_t code, bool stopScan) {
    if (stopScan) DlcScanStop();
    if (errorCode != nullptr) *errorCode = code;
    return 0;
  };
  g_mainThreadId = win::GetCurrentThreadId();
  EnsureTaskLock();
  PrepareMoviePlayerState();
  if (DlcScanPrepare() != 0) DlcScanStart(1);

  if (Fault(kErrorResourcePackages) || ResourcePackages::Open() == 0) return fail(kErrorResourcePackages, true);

  ScriptParamSystem* params = GetScriptParamSystem();
  if (Fault(kErrorScriptParams) || ScriptParamSystem::Init(params, 3389, 32768, GetArenaHeap(25)) == 0) {
    return fail(kErrorScriptParams, false);
  }
  ScriptParamSystem::LoadScriptParams(params);

  HudStartUpOnFocusState();
  CreateHudObjects();
  LoadFixedTable1550();

  if (Fault(kErrorHudLayoutCache) || hudLayoutCache_.Init(GetArenaHeap(20)) == 0) {
    return fail(kErrorHudLayoutCache, true);
  }

  int32_t r = Fault(kErrorFrameBuffer) ? E_FAIL_CODE : InitFrameBuffer();
  if (r < 0) {
    ReportGraphicsError("InitFrameBuffer", r, kSource, __LINE__);
    return fail(kErrorFrameBuffer, true);
  }
  r = Fault(kErrorSoundManager) ? E_FAIL_CODE : InitSoundManager(window_);
  if (r < 0) {
    ReportGraphicsError("InitSoundManager", r, kSource, __LINE__);
    return fail(kErrorSoundManager, true);
  }
  m_p_sound_manager = GameSoundManager::GetInstance();

  MapInputStartUp();
  CreateHudListHolder();
  InitGamePhases();
  ReserveCommonPartCache();
  CreatePartPool();
  LoadStrData();
  LoadEvStrData();
  RefreshMessageTables();
  HudStartUp();
  PrepareClickEffectState();

  if (RunBootScreen() == 0) return fail(kErrorBootScreen, false);

  MapRenderSceneStartUp();
  CreateOverlayWidget(0, 0);
  CDrawThread::GetInstance().Start();
  return 1;
}

int32_t zora26app::InitFaderAndScenes() {
  if (GameSoundManager* sound = GameSoundManager::GetInstance()) {
    sound->WaitBanksReady();
    SetupGameSoundTables();
  }
  int32_t r = InitFader();
  if (r < 0) {
    ReportGraphicsError("InitFader", r, kSource, __LINE__);
    DlcScanStop();
    return 0;
  }
  r = CreateRenderPipelineScene();
  if (r < 0) {
    const char16_t* text = GetSystemMessage(SceneErrorMessage(r));
    std::string narrow = win::Utf16ToUtf8(text);
    LogHandle log = OpenLogFile();
    WriteLogText(log, "DX_ERROR ");
    WriteLogText(log, kSource);
    WriteLog(log, ":(%d) ", __LINE__);
    WriteLogText(log, narrow.c_str());
    WriteLogText(log, " : ");
    LogGraphicsErrorCode(r);
    WriteLogText(log, "\n");
    LogBuffer::GetInstance().Flush();
    std::u16string box = text;
    box += GetSystemMessage(39);
    box += GetSystemMessage(40);
    box += u"Quorvane\\ZORA26\\ZORA26_ERR.TXT\n";
    box += GetSystemMessage(41);
    if (box.size() > 4095) box.resize(4095);
    win::MessageBox(window_, box, GetTitle(), win::MB_OK);
    DlcScanStop();
    return 0;
  }
  CreateWorldDatabase();
  MapSceneWorkInit();
  if (Fault(kErrorBootScreen) || CBtlSceneManager::Init(&CBtlSceneManager::GetInstance()) == 0) {
    ReportGraphicsError("CBtlSceneManager::Init", E_FAIL_CODE, kSource, __LINE__);
    DlcScanStop();
    return 0;
  }
  return 1;
}

int32_t zora26app::InitFrameBuffer() {
  if (!CheckFrameBufferFormat()) {
    const char* name = GetFormatName(static_cast<uint32_t>(GetDisplaySettings().frameFormat));
    std::u16string wideName = win::Utf8ToUtf16(name);
    char16_t text[4096];
    FormatArg arg = FormatArg::Text(wideName.c_str());
    FormatTextChecked(text, sizeof text, GetSystemMessage(33), &arg, 1);
    ShowMessage(text, win::MB_ICONERROR);
    return E_FAIL_CODE;
  }
  if (!UiImageCache::Create()) {
    ShowMessage(GetSystemMessage(12), win::MB_ICONERROR);
    return E_FAIL_CODE;
  }
  return 0;
}

int32_t zora26app::CreateGameManagers() {
  CreateOfficerEditStore();
  CreateSmallHudObject();
  InitAchievements();
  PlayRecordsStartUp();

  SystemData& data = SystemData::GetInstance();
  GameOptions saved = data.GetSavedOptions();
  GameOptions work = data.GetCurrentOptions();
  work.Set(61, 0);
  const float zeroPoint[3] = {0, 0, 0};
  const int32_t zeroInts[4] = {0, 0, 0, 0};
  work.SetCameraState(zeroPoint, zeroInts, 0);
  data.SetCurrentOptions(work);
  data.CommitOptions(saved);
  if (m_p_sound_manager != nullptr) {
    m_p_sound_manager->SetVolumes(work.GetMusicVolume(), work.GetEffectVolume(), work.GetVoiceVolume());
  }
  int32_t cursorOption = work.Get(kOptHwCursor);
  if (cursorOption == 0 || cursorOption == 1) SetCursorMode(cursorOption);
  movieFlag_ = work.TestFlag(kFlagMovie) ? 1 : 0;

  ChangePhase(phase_id::kBoot);
  SetDispatchCallback(&zora26app::MessageHook);
  notInGame_ = 0;

  RenderPipelineStartUp();
  WidgetToolkitStartUp();
  CommandScreensStartUp();
  DetailsDialogsStartUp();
  EventPlayerStartUp();
  CommandScreensAndHudStartUp();
  CreateEventManager();
  CreateSubmitManager();
  StrategyRulesStartUp();
  CreateMapHudObjectAndStart();
  TitleMenusStartUp();
  PortraitTablesStartUp();
  MapHudStartUpStep();
  MapHudStartUpStep();
  if (IsPadActive()) PadCursorStartUp();
  SetupGameSoundTables();
  CreateAIManager("AI/0.bin", "AI/1.bin");
  // The compiled messages (the texts of the log among them) and the table
  // of log kinds that names them.
  MsgTagExpander::GetInstance().Load();
  LoadLogKindTable();
  FinishMessageTables();
  PortraitsStartUp();
  ProposalScreensStartUp();
  return 1;
}

void zora26app::EndApp() {
  for (auto& [id, entry] : cursorTable_) {
    if (entry.handle != nullptr) win::DestroyCursor(static_cast<win::HCURSOR>(entry.handle));
  }
  cursorTable_.clear();
  ClearArenaAllocators();
  qd3dapp::EndApp();
  WorkerThread::GetInstance().Shutdown();
  LogBuffer::GetInstance().EndLog();
}

// ---- the start-up report ----

void WriteStartUpReport(zora26app* app) {
  static const char kDashes[] = "---------------------------------------------------------------\n";
  static_assert(sizeof(kDashes) == 65, "63 dashes, the line end and the terminator");
  LogHandle log = OpenLogFile();
  WriteLogText(log, "\n");
  WriteLogText(log, kDashes);
  WriteLogText(log, "All initialization is complete..\n");
  WriteLogText(log, "\n");
  CD3D9System* system = CD3D9System::GetInstance();
  if (system != nullptr) {
    WriteLog(log, "\twindow mode : %d\n", system->Windowed());
    WriteLogText(log, "\n");
  }
  gfx::MONITORINFOEX info;
  if (system != nullptr && gfx::GetMonitorInfo(system->CurrentMonitor(), &info)) {
    WriteLog(log, "\tCurrent Monitor [%s]\n", info.szDevice);
    LogRectBlock(log, "rcMonitor", info.rcMonitor);
    LogRectBlock(log, "rcWork", info.rcWork);
  } else {
    WriteLogText(log, "failed to GetMonitorInfo.\n");
    std::string text = win::ErrorMessageText(win::GetLastError());
    text += "\n";
    WriteLogText(log, text.c_str());
  }
  WriteLogText(log, "\n");
  win::RECT windowRect{}, clientRect{};
  if (app != nullptr && app->GetWindow() != nullptr) {
    win::GetWindowRect(app->GetWindow(), &windowRect);
    win::GetClientRect(app->GetWindow(), &clientRect);
  }
  LogRectBlock(log, "Window rect", windowRect);
  LogRectBlock(log, "Client rect", clientRect);
  WriteLogText(log, "\n");
  const DisplaySettings& ds = GetDisplaySettings();
  WriteLog(log, "\tSCREEN_WIDTH = %d\n", ds.windowWidth);
  WriteLog(log, "\tSCREEN_HEIGHT = %d\n", ds.windowHeight);
  WriteLog(log, "\tVIEW_WIDTH = %d\n", ds.renderWidth);
  WriteLog(log, "\tVIEW_HEIGHT = %d\n", ds.renderHeight);
  auto wider = [](int32_t w, int32_t h) {
    return static_cast<uint32_t>(w) / 16 > static_cast<uint32_t>(h) / 9;
  };
  double scale = 0;
  if (wider(ds.windowWidth, ds.windowHeight)) {
    scale = ds.windowHeight != 0 ? 1080.0 / ds.windowHeight : 0.0;
  } else {
    scale = ds.windowWidth != 0 ? 1920.0 / ds.windowWidth : 0.0;
  }
  WriteLog(log, "\tlayout scale = %f\n", scale);
  WriteLogText(log, "\t[config]\n");
  WriteLog(log, "\tWIDTH = %d\n", ds.configWidth);
  WriteLog(log, "\tHEIGHT = %d\n", ds.configHeight);
  WriteLog(log, "\taspect ratio wider than 16:9 : %s\n", wider(ds.configWidth, ds.configHeight) ? "true" : "false");
  WriteLogText(log, "\n");
  WriteLogText(log, kDashes);
}

namespace testing_startup {
void InjectFault(int32_t code) { g_injectedFault = code; }
int32_t InjectedFault() { return g_injectedFault; }
}  // namespace testing_startup
