#pragma once
// The helpers through which screens, input and rules stop and restart the
// game clock, change the game speed, switch the strategy map's display
// mode, move the map's focus castle and report a failed background save.
// Their state lives in the play data, the in-game map phase (phase 5), the
// options and the world database; sounds 240 when the clock stops, 234
// when it runs again. Game thread only, except PostSaveNotice (the save
// worker).

#include <cstdint>

class castle;
class CWorldDatabase;
struct MapNotice;

constexpr int32_t kClockStopSound = 240;
constexpr int32_t kClockRunSound = 234;
constexpr int32_t kMapModeCount = 48;

// With a game running on the map and the map phase current: the phase's
// paused flag, the clock indicators and the sound.
void SetGamePaused(int32_t paused, int32_t playSound);
// With the map phase current: the phase's hold flag, indicators, sound.
void SetMapPhaseHold(int32_t hold, int32_t playSound);
// Stops the clock (or, outside a running map game, opens the system
// menu): 0 when the clock was stopped here, else the state found (the
// paused flag, 4 on phase 4, 1 when a menu opened).
int32_t PauseGameTime(int32_t openMenu, int32_t playSound);
void ResumeGameTime(int32_t playSound);
// Option 4 (outside a field battle; persist: also the system file's copy)
// or the play data's battle speed (in a battle); refreshHud: indicators.
void SetGameSpeed(int32_t speed, int32_t persist, int32_t refreshHud);
// The map-mode controller's result; without a controller the mode.
int32_t SetMapMode(int32_t mode, int32_t refresh = 1);
// The play data's saved map mode, with refresh.
void RestoreMapMode();
// Switches (with refresh) and stores the mode as the saved one (0 for 48
// and above).
void SetAndRememberMapMode(int32_t mode);
// Before the title or a load replaces the map: leaves a field battle's
// display, then puts the map-mode controller back to mode 0.
void LeaveBattleDisplay();
// The play data's focus castle (may be none); a given castle's lord
// becomes the player entry while the player has no officer.
void SetFocusCastle(castle* target);
void ResetFocusValue(int32_t value);
// Save worker: the database's notice code, under its notice lock.
void PostSaveNotice(CWorldDatabase* database, int32_t code);
// Game thread (the HUD update): shows a posted notice's text in the
// message log and clears the code.
void ShowPendingSaveNotice(CWorldDatabase* database);
// The map phase's paused flag while a game runs on the map; else 0.
int32_t IsGamePaused();
// The officer who speaks a notice's line when it names none.
constexpr int32_t kNoticeDefaultOfficer = 2798;
// Notices of group 0-8 and sub-kind 0-5 have a sound and a voice line.
bool NoticeHasSound(const MapNotice& notice);
// The notice's officer, the default one when it names none.
int32_t NoticeVoiceOfficer(const MapNotice& notice);
void PlayNoticeSound(const MapNotice& notice);
void PlayNoticeVoice(const MapNotice& notice);
