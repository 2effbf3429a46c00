#pragma once
// One-line tests and accessors the whole game asks: the field battle's
// scene states, the play data's flags and guide state, the texts of
// treasures, old provinces, districts, regions and kind-13 records, and a
// few small record values. None changes state.

#include <cstdint>

class kahou;

// ---- The field battle's scene state m ----
// States 0, 1, 2, 3, 10 and 11 count as outside a battle scene (bit mask
// 0xC0F over the state number).
bool IsOutsideBattleState(int32_t state);
bool IsZoomedInLevel(float zoomLevel);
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
int32_t FarViewAnswer(int32_t flag, int32_t flag2, bool topView, int32_t distanceZoom);
// (The tests that ask the running application, the field battle, the map
// HUD, the camera, the events and the toolkit: game/app/app_state_tests.h.)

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

// ---- Settings, images and texts ----
// The game speed the rules read: outside a battle scene game option 4,
// during one the play data's battle speed (a signed byte); 0 then without
// a play data.
int32_t GetRuleSetting4();
// Script parameter 887; the argument is not read.
int32_t GetScriptParam887(int32_t unused);
// The image of settlement type 0-99: 68,786 + type; -1 otherwise.
int32_t GetSettlementImageId(int32_t type);
// The id of the main UI's current mode record; 0 without a manager or a
// record.
int32_t GetCurrentModeId();
// A castle's name in a scenario's castle-name table (350 name indexes,
// then 350 type indexes, one each per castle): "%s%s" of the castle name
// (list 9151) and its type's name (list 9851; a type outside 0-5 counts as
// 0), in a scratch buffer; the empty text for a castle outside 0-349 or a
// name index of 350 or more. The reading does the same over the reading
// lists 9501 and 9857.
const char16_t* FormatCastleName(const int16_t* names, const int16_t* types, int32_t castle);
const char16_t* FormatCastleNameReading(const int16_t* names, const int16_t* types, int32_t castle);
