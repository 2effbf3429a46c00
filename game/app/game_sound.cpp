#include "game/app/game_sound.h"

#include "platform/core/not_built_yet.h"

GameSoundManager* GameSoundManager::GetInstance() { return nullptr; }
void GameSoundManager::WaitBanksReady() { NOT_BUILT_YET("app/GameSoundManager::WaitBanksReady"); }
void GameSoundManager::Update(uint32_t) { NOT_BUILT_YET("app/GameSoundManager::Update"); }
void GameSoundManager::SetActive(int32_t) { NOT_BUILT_YET("app/GameSoundManager::SetActive"); }
void GameSoundManager::SetVolumes(int32_t, int32_t, int32_t) { NOT_BUILT_YET("app/GameSoundManager::SetVolumes"); }

int32_t InitSoundManager(win::HWND) {
  NOT_BUILT_YET("app/InitSoundManager");
  return 0;
}
void UpdateSound() { NOT_BUILT_YET("app/UpdateSound"); }
void SoundTurnStep() { NOT_BUILT_YET("app/SoundTurnStep"); }
void SetupGameSoundTables() { NOT_BUILT_YET("app/SetupGameSoundTables"); }
void DisableMapMusic() { NOT_BUILT_YET("app/DisableMapMusic"); }
void EnableMapMusic() { NOT_BUILT_YET("app/EnableMapMusic"); }
void SetLoadingMusic(int32_t) { NOT_BUILT_YET("app/SetLoadingMusic"); }
void FadeOutMusic(int32_t) { NOT_BUILT_YET("app/FadeOutMusic"); }
void StopAllSounds() { NOT_BUILT_YET("app/StopAllSounds"); }

namespace {
PlaySoundObserver g_playSoundObserver = nullptr;
}  // namespace

void SetPlaySoundObserverForTesting(PlaySoundObserver observer) { g_playSoundObserver = observer; }

int32_t PlaySound(int32_t entry) {
  // The sound table has 265 entries: anything else is refused before it
  // can index the table.
  if (entry < 0 || entry >= kSoundEntryCount) return -1;
  if (g_playSoundObserver != nullptr) g_playSoundObserver(entry);
  NOT_BUILT_YET("app/PlaySound");
  return -1;
}
int32_t PlaySoundAt(int32_t entry, float, float, float, uint32_t) {
  if (entry < 0 || entry >= kSoundEntryCount) return -1;
  if (g_playSoundObserver != nullptr) g_playSoundObserver(entry);
  NOT_BUILT_YET("app/PlaySoundAt");
  return -1;
}
bool IsChannelPlaying(int32_t) {
  NOT_BUILT_YET("app/IsChannelPlaying");
  return false;
}
void StopSound(int32_t, int32_t) { NOT_BUILT_YET("app/StopSound"); }
void PlayOfficerVoiceCue(bushou*, int32_t) { NOT_BUILT_YET("app/PlayOfficerVoiceCue"); }
void PlayOfficerVoiceId(bushou*, int32_t) { NOT_BUILT_YET("app/PlayOfficerVoice"); }
void SetMusicVolume(int32_t, int32_t) { NOT_BUILT_YET("app/SetMusicVolume"); }
void SetEffectVolume(int32_t) { NOT_BUILT_YET("app/SetEffectVolume"); }
void SetVoiceVolume(int32_t) { NOT_BUILT_YET("app/SetVoiceVolume"); }
int32_t GetCurrentMusic() {
  NOT_BUILT_YET("app/GetCurrentMusic");
  return -1;
}
void SetMapMusic(int32_t, int32_t) { NOT_BUILT_YET("app/SetMapMusic"); }
int32_t GetTitleDuck() {
  NOT_BUILT_YET("app/GetTitleDuck");
  return 0;
}
void SetTitleDuck(int32_t) { NOT_BUILT_YET("app/SetTitleDuck"); }
void StopPlainSounds() { NOT_BUILT_YET("app/StopPlainSounds"); }
void StopRingSounds() { NOT_BUILT_YET("app/StopRingSounds"); }
void StopVoiceNow() { NOT_BUILT_YET("app/StopVoiceNow"); }
