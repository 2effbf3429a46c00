#pragma once
// The texts of the play-data record that the player or an edit-data file
// may change: names with their readings, per-officer long texts, and the
// names, readings and comments of editable entries. Each slot table has
// its id range and text length (terminator included); reading tables are
// used only in Japanese and Chinese and answer the empty text otherwise.
//
// A slot read from a save may lack its terminator: every getter puts one
// at the slot's last place before handing the slot out, and
// TerminateEditedTexts does the same for every slot at once.

#include <cstdint>

class bushou;
class play_data;

// Getters: the slot's text; the empty text for an id outside the table,
// an officer of another group, or a reading outside the three languages.
const char16_t* GetEditedShortNameA(play_data& p, int32_t id);    // 0-199, 5
const char16_t* GetEditedReadingA(play_data& p, int32_t id);      // 0-199, 9
const char16_t* GetEditedShortNameB(play_data& p, int32_t id);    // 0-1999, 5
const char16_t* GetEditedReadingB(play_data& p, int32_t id);      // 0-1999, 9
const char16_t* GetOfficerText1(play_data& p, const bushou* officer);  // officers 2350-2399, 77
const char16_t* GetOfficerText9(play_data& p, const bushou* officer);  // officers 5133-6132, 77
const char16_t* GetEditedName8(play_data& p, int32_t id);         // 180-199, 8
const char16_t* GetEditedLongText180(play_data& p, int32_t id);   // 180-199, 77
const char16_t* GetEditedReading180(play_data& p, int32_t id);    // 180-199, 17
const char16_t* GetEditedName190(play_data& p, int32_t id);       // 190-239, 21
const char16_t* GetEditedLongName190(play_data& p, int32_t id);   // 190-239, 41
const char16_t* GetEditedShortName190(play_data& p, int32_t id);  // 190-239, 6
const char16_t* GetEditedReading190(play_data& p, int32_t id);    // 190-239, 12
const char16_t* GetEditedMark190(play_data& p, int32_t id);       // 190-239, 3
const char16_t* GetEditedTraitComment(play_data& p, int32_t id);  // 180-254, 41
const char16_t* GetEditedTraitName(play_data& p, int32_t id);     // 180-254, 5
const char16_t* GetEditedTraitReading(play_data& p, int32_t id);  // 180-254, 11

// Setters: copy the text into the slot, cut to the slot's length and
// always terminated; out-of-range ids, officers of another group and
// readings outside the three languages are ignored. A null text stores
// the empty text.
void SetEditedShortNameA(play_data& p, int32_t id, const char16_t* text);
void SetEditedReadingA(play_data& p, int32_t id, const char16_t* text);
void SetEditedShortNameB(play_data& p, int32_t id, const char16_t* text);
void SetEditedReadingB(play_data& p, int32_t id, const char16_t* text);
void SetOfficerText1(play_data& p, const bushou* officer, const char16_t* text);
void SetOfficerText9(play_data& p, const bushou* officer, const char16_t* text);
void SetEditedName8(play_data& p, int32_t id, const char16_t* text);
void SetEditedLongText180(play_data& p, int32_t id, const char16_t* text);
void SetEditedReading180(play_data& p, int32_t id, const char16_t* text);
void SetEditedName190(play_data& p, int32_t id, const char16_t* text);
void SetEditedLongName190(play_data& p, int32_t id, const char16_t* text);
void SetEditedShortName190(play_data& p, int32_t id, const char16_t* text);
void SetEditedReading190(play_data& p, int32_t id, const char16_t* text);
void SetEditedMark190(play_data& p, int32_t id, const char16_t* text);

// The title of a downloadable scenario: for a selector number of 40-99
// whose title table can be loaded, its first text (at most 11 characters
// and the terminator); otherwise nothing changes.
void RefreshTitle(play_data& p);

// Puts a terminator at the last place of every edited-text slot and of
// the title (run after the record is read from a save).
void TerminateEditedTexts(play_data& p);
