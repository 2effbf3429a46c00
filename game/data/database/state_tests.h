#pragma once
// One-line tests and accessors the whole game asks: the field battle's
// scene state, the running phase, the play data's flags and guide state,
// the texts of treasures, old provinces, districts, regions and kind-13
// records, and a few small record values. None changes state except
// WaitForWorkerJobs, which blocks.

#include <cstdint>

class kahou;

// ---- The field battle's scene state m ----
// States 0, 1, 2, 3, 10 and 11 count as outside a battle scene (bit mask
// 0xC0F over the state number).
bool IsOutsideBattleState(int32_t state);
int32_t IsFieldBattleIdle();      // m is 0
int32_t IsOutsideBattleScene();   // m is one of 0, 1, 2, 3, 10, 11
int32_t IsBattleModeZero();       // m modulo 32 is 0
int32_t IsBattleScenePending();   // a battle scene was asked for, not yet taken up
// A battle scene is active and the current camera's zoom level, rounded to
// the nearest integer, is at most 2.
int32_t IsBattleZoomedIn();
bool IsZoomedInLevel(float zoomLevel);

// ---- Phases and the worker ----
int32_t IsStaticStateFive();  // the current phase exists and is number 5
int32_t IsPhase4();           // the current phase exists and is number 4
// The map phase's update count towards its next clock tick while it is the
// current phase, else 0.
int32_t GetMainPhaseValue();
// Phase 4 is current and either the map HUD root's step counter is at most
// 8 or the event system's progress flag 0 is clear.
int32_t IsPhase4PromptDue();
// What the map's input test reads.
struct MapInputState {
  bool requestPending = false;  // the phase manager has a request queued
  bool appReady = false;        // the application exists, its state flag 0
  int32_t phase = -1;           // the current phase's number, -1 for none
  bool hudReady = false;        // the map HUD exists with its flag bit 1
  bool phaseBusy = false;       // the map phase's busy flag
  int32_t battleState = 0;      // the field battle's scene state
};
bool IsMapInputReadyFor(const MapInputState& state);
// The map takes input: no phase request pending, the application ready,
// phase 4 or 5 (and then not busy), the map HUD ready and no battle scene.
int32_t IsMapInputReady();
// The toolkit's active widget exists and is of type 474.
int32_t IsActiveWidgetType474();
// With the map HUD's camera: flag 0 and flag2 0 the top view; flag 0 and
// flag2 1 a zoom level above 4 for the current distance; flag 1 either.
// 0 without the map HUD.
int32_t IsMapFarView(int32_t flag, int32_t flag2);
int32_t FarViewAnswer(int32_t flag, int32_t flag2, bool topView, int32_t distanceZoom);
// Option 10 is on, the event system exists and its progress flag 0 or 1 is
// clear.
int32_t IsTutorialPromptDue();
// Waits until the worker thread has no job of key 0, then none of key 1;
// 1.
int32_t WaitForWorkerJobs();

// ---- Play data ----
// A play-data record exists and its flag bit 2 is set.
int32_t IsPlayFlagBit2Set();
// The play-record counters ask it before they count.
namespace PlayRecords {
// 0 while the game-running flag is set; else 1 when flag is set; else 1
// when the play data's scenario number is not 0 and its first value C is
// 0 (0 without a play data).
int32_t CanCount(int32_t flag);
}  // namespace PlayRecords
// A play data exists, n is 0-19, v is 0-2 and guide flag n is v.
int32_t IsGuideFlag(int32_t n, int32_t v);
// n is 6-15 or 17 (the guide list shows these in its second style).
int32_t IsGuideEntry6To15Or17(int32_t n);

// The record texts and small record values are members of their records:
// kahou::GetDescriptionText, GetSecondText, GetStateValue, IsStateBit5 and
// GetKindValue; kuni, province and region::GetSecondNameText;
// kind13::GetFirstNamePart, GetFirstNamePartText and IsFlagBit0;
// kind17::DaysUntilDate and DaysLeft; the ScenarioDataHeader's
// GetDescriptionText, GetInfoText, GetClan, GetFlag and
// IsCategory2OrFlagged; play_data::GetLookupCache. Their bodies are in
// state_tests.cpp.

// ---- Small accessors ----
// a is 2 or flag is non-zero.
int32_t IsTwoOrFlag(int32_t a, int32_t flag);
// Village slot number to slot group and offset: 0-4 group 0, 5-9 group 1,
// 10-12 group 2, 13-15 group 3; above 15 group 0 offset 0.
void SplitSlotNumber(int32_t n, int32_t* group, int32_t* offset);
// The treasure's pooled list (the first list of its fields) has an element.
bool HasListEntries(const kahou* treasure);
