#pragma once
// The game's sound object and its facade, as the shell calls them: the
// manager made at start-up with the window, its per-frame steps, the active
// state, the music selection and the sound entries.

#include <cstdint>

#include "platform/win/messages.h"

class GameSoundManager {
 public:
  // Made by InitSoundManager; null before.
  static GameSoundManager* GetInstance();
  void WaitBanksReady();
  void Update(uint32_t elapsedMs);
  void SetActive(int32_t active);
  void SetVolumes(int32_t bgm, int32_t se, int32_t voice);
};

// Creates the game sound manager for the window; 0 or a negative result.
int32_t InitSoundManager(win::HWND window);
// The voice player's and the sound manager's updates.
void UpdateSound();
// The sound layer's per-turn step of the message loop.
void SoundTurnStep();
// The game's sound tables.
void SetupGameSoundTables();

void DisableMapMusic();
void EnableMapMusic();
void SetLoadingMusic(int32_t on);
void FadeOutMusic(int32_t ms);
void StopAllSounds();
// Plays sound entry 0..264; the channel handle, -1 when nothing plays (an
// entry outside the table plays nothing).
int32_t PlaySound(int32_t entry);
// Plays sound entry 0..264 at the world position (x, y, z): positional
// entries take the next ring channel, plain ones play as by PlaySound. The
// option has no effect. The channel, -1 when nothing plays.
int32_t PlaySoundAt(int32_t entry, float x, float y, float z, uint32_t option);
constexpr int32_t kSoundEntryCount = 265;
bool IsChannelPlaying(int32_t handle);
void StopSound(int32_t handle, int32_t fadeMs);
// The officer's voice cue (death cue 61).
class bushou;
void PlayOfficerVoiceCue(bushou* officer, int32_t cue);
// The officer's voice of the id.
void PlayOfficerVoiceId(bushou* officer, int32_t voice);

// Music and volumes of the title.
void SetMusicVolume(int32_t volume, int32_t fadeMs);
void SetEffectVolume(int32_t volume);
void SetVoiceVolume(int32_t volume);
int32_t GetCurrentMusic();
// Map music off (-1) or music n with map music on/off.
void SetMapMusic(int32_t music, int32_t mapMusic);
int32_t GetTitleDuck();
void SetTitleDuck(int32_t duck);
void StopPlainSounds();
void StopRingSounds();
void StopVoiceNow();

// Tests: called with every entry PlaySound accepts (null: none).
using PlaySoundObserver = void (*)(int32_t entry);
void SetPlaySoundObserverForTesting(PlaySoundObserver observer);
