#pragma once
// The names and readings the lists, dialogs and message tags show for
// officers, castles, clans and corps, and the small id-to-text helpers of
// the strategy screens. Names are built from name ids into scratch buffers
// of the text ring (valid until 80 more are handed out); a missing text is
// the shared empty text. (The records' own GetName: bushou, castle,
// daimyou, gundan, the kind-8 and kind-9 records and the duties, whose
// name is their first member's.)

#include <cstdint>

class bushou;
class castle;
class daimyou;
class gundan;

// ---- Officers ----
// The alternate id under name setting 1 when usable (0-8923), else the
// plain id when usable, else -1.
int32_t GetFamilyNameId(const bushou* officer);
int32_t GetGivenNameId(const bushou* officer);
const char16_t* GetFamilyName(const bushou* officer);
// An officer with one undivided name answers his whole name.
const char16_t* GetGivenName(const bushou* officer);
const char16_t* GetFamilyNameOrFull(const bushou* officer);
const char16_t* GetFamilyNameReading(const bushou* officer);
const char16_t* GetGivenNameReading(const bushou* officer);
const char16_t* GetFamilyNameReadingOrFull(const bushou* officer);
const char16_t* GetGivenNameReadingOrFull(const bushou* officer);
// By index group: the biography table for officers 0-2304, the play
// data's texts for officers 2350-2399 and 5133-6132, messages 28046 and
// 28047 for groups 7 and 8; else empty.
const char16_t* GetBiography(const bushou* officer);

// ---- Castles ----
// The castle name and type readings ("%s%s"); empty outside 0-349.
const char16_t* GetNameReading(const castle* target);
const char16_t* GetBareName(const castle* target);
// The index 0-349, else -1.
int32_t GetId(const castle* target);
// The name of the old province of the castle's district.
const char16_t* GetKuniName(const castle* target);

// ---- Clans and corps ----
// The clan name id 0-253, else -1.
int32_t GetNameId(const daimyou* clan);
const char16_t* GetNameReading(const daimyou* clan);
const char16_t* GetNameReading(const gundan* corps);

// ---- Duties, states and notices ----
class CWorldObject;
// The proposal screens hand down, at start-up, the special name some
// actions are shown with (null: the action's own name).
using SpecialActionNameSource = const char16_t* (*)(const CWorldObject* action);
void SetSpecialActionNameSource(SpecialActionNameSource source);
// What the officer is busy with ("MISSION"); empty for nothing.
const char16_t* GetDutyText(const bushou* officer);
const char16_t* GetKumigashiraActionName(const bushou* officer);
// One tendency's name, the mixed name for several, message 25561 for none.
const char16_t* GetTendencyText(castle* target);
const char16_t* GetTendencyTextOf(const castle* target, const int32_t values[4]);
const char16_t* GetStatusText(int32_t n);
const char16_t* GetReportText(int32_t n);
const char16_t* GetLabelText(int32_t n);
const char16_t* GetTitleText(int32_t n);
// Message 61770 + n (0-8) through the message tag expander, its first
// number set from parameter 608 / 30 for n 0 and 610 / 30 for n 2.
const char16_t* GetExpandedNoticeText(int32_t n);
// 2 while game option 16 is on, else 0.
int32_t GetNoticeMode();

// Hands the officer, adviser and castle names down to the bracketed name
// codes of the message texts; the world database does it when it is made.
void ConnectRecordNamesToTexts();
