#include "game/app/game_links.h"

#include "game/ai/ai_links.h"
#include "game/ai/strategic_ai.h"
#include "game/app/app_game_services.h"
#include "game/app/app_services.h"
#include "game/app/clock_glue.h"
#include "game/app/clock_pause.h"
#include "game/app/game_phase.h"
#include "game/app/game_sound.h"
#include "game/app/loading_phase.h"
#include "game/app/main_loop.h"
#include "game/app/user_data_folder.h"
#include "game/base/task_thread.h"
#include "game/battle/battle_links.h"
#include "game/data/database/data_links.h"
#include "game/data/database/siege_links.h"
#include "game/data/database/world_links.h"
#include "game/events/event_host.h"
#include "game/events/events_links.h"
#include "game/map/map_links.h"
#include "game/rules/rules_links.h"
#include "game/screens/map_hud.h"
#include "game/screens/screens_links.h"
#include "game/system/system_links.h"
#include "game/ui/save_thread.h"
#include "game/ui/ui_links.h"
#include "game/screens/screen_services.h"
#include "lib/qwinsys/game_services.h"

namespace {

class AppLink : public WorldAppLink {
 public:
  void SerializePhases(SaveArchive& archive) override { GamePhaseManager::GetInstance().Serialize(archive); }
  void GoToPhase(int32_t number) override { ::GoToPhase(number); }
  int32_t PlaySound(int32_t entry) override { return ::PlaySound(entry); }
  void ResumeClock(int32_t playSound) override { ResumeGameTime(playSound); }
  int32_t PlaySoundAt(int32_t entry, float x, float y, float z) override { return ::PlaySoundAt(entry, x, y, z, 0); }
  void PlayVoice(bushou* officer, int32_t type) override { PlayOfficerVoiceCue(officer, type); }
  void PlayVoiceId(bushou* officer, int32_t voice) override { PlayOfficerVoiceId(officer, voice); }
  bool UserDataFolder(std::string& out) override { return GetUserFolderPath(out); }
  void TimedMapEffectStep() override { TimedMapEffectTick(); }
  void PostStart() override { RunApplicationPostStart(); }
  void StopSoundChannel(int32_t channel, int32_t fadeMs) override { StopSound(channel, fadeMs); }
  void StopAllSounds() override {
    ::StopAllSounds();
    DisableMapMusic();
  }
  void FadeSoundsAndResumeMusic(int32_t fadeMs) override {
    FadeOutMusic(fadeMs);
    EnableMapMusic();
  }
  int32_t CurrentPhaseKind() override {
    const GamePhase* phase = GamePhaseManager::GetInstance().GetCurrentPhase();
    return phase != nullptr ? phase->Number() : -1;
  }
};

// What the event engine asks of the application and the screens. The map
// camera, the HUD's pointing and the proposal manager answer as a game
// without them until they are built.
class AppEventHost : public EventHostLink {
 public:
  bool IsAppClosing() override { return MainHudClosing() != 0; }
  void PauseGameTime() override { ::PauseGameTime(1, 0); }
  int32_t GatherTaskCandidates(gundan* corps, vlib::ptr_list<const void*>& out, int32_t flagA, int32_t family,
                               int32_t otherCorps, int32_t strict, int32_t excluded, int32_t type) override {
    return ::GatherTaskCandidates(corps, out, flagA, family, otherCorps, strict, excluded, type);
  }
  bushou* PickCandidateBushou(gundan* corps, int32_t order, int32_t c1, int32_t c2, int32_t c3, int32_t lordsOrder,
                              int32_t a, int32_t b, int32_t c, int32_t d) override {
    return ::PickCandidateBushou(corps, order, c1, c2, c3, lordsOrder, a, b, c, d);
  }
  int32_t CheckCorpsCommand() override { return ::CheckCorpsCommand(); }
  int32_t ForecastCastleBattle(castle* target, const std::vector<unit*>& units) override {
    return ::ForecastCastleBattle(target, units);
  }
};

void ResumeRenderingForQuit() { ResumeRendering(1, 1); }

// What the siege rules ask of the application: a queued change of phase
// (a field battle starting) spares a stormed castle's garrison that day.
class AppSiegeLink : public WorldSiegeLink {
 public:
  bool IsPhaseChangePending() override { return GamePhaseManager::GetInstance().HasPendingRequests(); }
};

}  // namespace

void InstallGameLinks() {
  static AppLink app;
  static AppEventHost eventHost;
  static AppSiegeLink siege;
  InstallSystemLinks();
  InstallDataLinks();
  InstallRulesLinks();
  InstallAiLinks();
  InstallBattleLinks();
  InstallEventsLinks();
  SetEventHostLink(&eventHost);
  InstallMapLinks();
  InstallUiLinks();
  InstallScreensLinks();
  SetWorldAppLink(&app);
  SetWorldSiegeLink(&siege);
  SetAppGameServices(&GameServicesForTheBase());
  QuitWaitHooks quit;
  quit.isSaving = &IsSaveThreadSaving;
  quit.isLoading = &IsLoadingInProgress;
  quit.reapLoader = &ReapLoaderThread;
  quit.resumeRendering = &ResumeRenderingForQuit;
  SetQuitWaitHooks(quit);
}
