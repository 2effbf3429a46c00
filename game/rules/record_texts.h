#pragma once
// Record names, descriptions and fixed lookups of the strategy layer: the
// second text and the name index of the small record kinds, the names the
// play data keeps for edited entries, group names, and small fixed tables
// of script parameters, grades, officers and texts. Every text lookup
// answers the empty text outside its bound.

#include <cstdint>

#include "game/base/shared_linked_list.h"

class bushou;
class castle;
class facility;
class title;
class kind20;
class kind32;
class battlefield;
class play_data;
class seisaku;
class settlement;
class tokusei;
class tribe;

// ---- Descriptions (the second text of a record kind) ----

const char16_t* GetDescriptionText(const title* record);      // 16568 + id, 0-270
const char16_t* GetDescriptionText(const kind20* record);      // 16939 + id, 0-99
const char16_t* GetDescriptionText(const tribe* record);       // 17383 + id, 0-299
const char16_t* GetDescriptionText(const kind32* record);      // event table 14000 + id, 0-798
const char16_t* GetDescriptionText(const seisaku* record);     // 21154 + index, 0-49
const char16_t* GetDescriptionText(const settlement* record);  // 23164 + type, 0-19
const char16_t* GetDescriptionText(const facility* record);    // 23324 + id, 0-49
// A trait's reading (23869 + id, 0-254; the play data's for 180-254),
// shown only in Japanese and Chinese.
const char16_t* GetReadingText(const tokusei* record);

// ---- Name indexes: the index, or -1 outside the kind's bound ----

int32_t GetNameIndex(const kind20* record);      // 0-99
int32_t GetNameIndex(const tribe* record);       // 0-299
int32_t GetNameIndex(const battlefield* record); // 0-29
int32_t GetNameIndex(const settlement* record);  // type 0-19

// Message 18532 + type for the types 0-13 of the information lists.
const char16_t* GetTypeText14(int32_t type);

// ---- Names kept in the play data ----

// Castle name n (0-199, 40 characters).
const char16_t* GetStoredCastleName(play_data& p, int32_t n);
// Short name n (0-269) and its reading (only where readings exist).
const char16_t* GetShortName(play_data& p, int32_t n);
const char16_t* GetReading(play_data& p, int32_t n);

// Message 25315 formatted with the display name of the castle's first
// listed officer; the empty text when the list is empty.
const char16_t* GetGroupName(const castle* c);

// ---- Fixed lookups ----

// Script parameter 884, 885 or 886 for road type 0, 1 or 2; else 0.
int32_t GetRoadTypeParam(int32_t roadType);
// 4 at 100 or more; else 3, 2, 1 at the thresholds of script parameters
// 2224, 2225, 2226 (GradeByParams2: 2227, 2228, 2229); else 0; -1 for a
// negative value.
int32_t GradeByParams(int32_t v);
int32_t GradeByParams2(int32_t v);
// Script parameter 918, 919, 920 for tier 1, 2, 3; else 0.
int32_t GetTierParam(int32_t tier);
// By facility index: 0, 1, 5, 8, 14, 17, 18, 19, 37, 38 give script
// parameters 715-724 (A, else 100) and 705-714 (B, else 0).
int32_t GetParamA(const facility* record);
int32_t GetParamB(const facility* record);
// The settlement record of special type 7-16 (indexes 2, 3, 4, 7, 8, 9,
// 11, 12, 5, 6); null for another type.
settlement* GetSettlementForSpecial(int32_t specialType);
// The settlement index of a record's kind 1-10 (the same ten indexes); -1
// for another kind. GetSettlementOfKind: its record (null for -1).
int32_t GetSettlementIndexOfKind(int32_t kind);
settlement* GetSettlementOfKind(int32_t kind);
// Officers 298, 1448, 558 for n = 0, 1, 2; null for another n.
bushou* GetFixedSpeaker(int32_t n);
// Empties the list, then set 0 adds officers 300, 1871; set 1 1454, 321;
// set 2 562, 754, 47, 1047; any other set nothing.
void CollectFixedOfficers(int32_t set, vlib::ptr_list<bushou*>& list);
// Notice title n (0-6): 27916, 27919, 27920, 27913, 28250, 28300, 27807.
const char16_t* GetNoticeTitle(int32_t n);
// Support level 1-3: messages 26465-26467.
const char16_t* GetSupportLevelText(int32_t n);
// Message 28370 formatted with the number 2; any other id its message.
const char16_t* GetTextOrCount(int32_t id);
