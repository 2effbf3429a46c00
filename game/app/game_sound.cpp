#include "game/app/game_sound.h"

#include "platform/core/not_built_yet.h"

GameSoundManager* GameSoundManager::GetInstance() { return nullptr; }
void GameSoundManager::WaitBanksReady() { NOT_BUILT_YET("GameSoundManager::WaitBanksReady"); }
void GameSoundManager::Update(uint32_t) { NOT_BUILT_YET("GameSoundManager::Update"); }
void GameSoundManager::SetActive(int32_t) { NOT_BUILT_YET("GameSoundManager::SetActive"); }
void GameSoundManager::SetVolumes(int32_t, int32_t, int32_t) { NOT_BUILT_YET("GameSoundManager::SetVolumes"); }

int32_t InitSoundManager(win::HWND) {
  NOT_BUILT_YET("InitSoundManager");
  return 0;
}
void UpdateSound() { NOT_BUILT_YET("UpdateSound"); }
void SoundTurnStep() { NOT_BUILT_YET("SoundTurnStep"); }
void SetupGameSoundTables() { NOT_BUILT_YET("SetupGameSoundTables"); }
void DisableMapMusic() { NOT_BUILT_YET("DisableMapMusic"); }
void EnableMapMusic() { NOT_BUILT_YET("EnableMapMusic"); }
void SetLoadingMusic(int32_t) { NOT_BUILT_YET("SetLoadingMusic"); }
void FadeOutMusic(int32_t) { NOT_BUILT_YET("FadeOutMusic"); }
void StopAllSounds() { NOT_BUILT_YET("StopAllSounds"); }

namespace {
PlaySoundObserver g_playSoundObserver = nullptr;
}  // namespace

void SetPlaySoundObserverForTesting(PlaySoundObserver observer) { g_playSoundObserver = observer; }

int32_t PlaySound(int32_t entry) {
  // The sound table has 265 entries: anything else is refused before it
  // can index the table.
  if (entry < 0 || entry >= kSoundEntryCount) return -1;
  if (g_playSoundObserver != nullptr) g_playSoundObserver(entry);
  NOT_BUILT_YET("PlaySound");
  return -1;
}
bool IsChannelPlaying(int32_t) {
  NOT_BUILT_YET("IsChannelPlaying");
  return false;
}
void StopSound(int32_t, int32_t) { NOT_BUILT_YET("StopSound"); }
void PlayOfficerVoiceCue(bushou*, int32_t) { NOT_BUILT_YET("PlayOfficerVoiceCue"); }
void SetMusicVolume(int32_t, int32_t) { NOT_BUILT_YET("SetMusicVolume"); }
void SetEffectVolume(int32_t) { NOT_BUILT_YET("SetEffectVolume"); }
void SetVoiceVolume(int32_t) { NOT_BUILT_YET("SetVoiceVolume"); }
int32_t GetCurrentMusic() {
  NOT_BUILT_YET("GetCurrentMusic");
  return -1;
}
void SetMapMusic(int32_t, int32_t) { NOT_BUILT_YET("SetMapMusic"); }
int32_t GetTitleDuck() {
  NOT_BUILT_YET("GetTitleDuck");
  return 0;
}
void SetTitleDuck(int32_t) { NOT_BUILT_YET("SetTitleDuck"); }
void StopPlainSounds() { NOT_BUILT_YET("StopPlainSounds"); }
void StopRingSounds() { NOT_BUILT_YET("StopRingSounds"); }
void StopVoiceNow() { NOT_BUILT_YET("StopVoiceNow"); }
