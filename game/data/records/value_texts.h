#pragma once
// Derived values as words: the message ids (and texts) of a loyalty band,
// a castle's standing toward the player, a relation's state and the time
// it has left, stances, diplomacy explanations and the diplomacy screens'
// texts, a recent log notice, a castle effect preview and a clan's name as
// of a date. Only the ids and their choice are fixed here; the wording is
// in the game's message tables. No text is null: a missing one is the
// empty text.

#include <cstdint>

class CWorldObject;
class bushou;
class castle;
class daimyou;
class gaikou_relation;
class logdata;

// ---- Officers and castles ----
// By loyalty band 0-3 (a negative loyalty: the officer's own): 71667,
// 71668, 71664, 71665; -1 for an invalid officer.
int32_t GetLoyaltyLevelMsgId(const bushou* officer, int32_t loyalty);
// The castle as the player's corps may command it: 28893 when it may, else
// by the check's code; -1 without a valid player corps.
int32_t GetPlayerStandingMsgId(const castle* target);
int32_t GetCommandKindMsgId(int32_t kind);
int32_t GetCommandReasonMsgId(int32_t reason);

// ---- Relations ----
// The state's message id for the side (-1 for none).
int32_t GetStateTextId(const gaikou_relation* relation, int32_t side);
const char16_t* GetStateText(const gaikou_relation* relation, int32_t side);
// Days until the state ends (counted month by month); -1 without a time
// left to show (a marriage alliance, or no end), -2 for an invalid
// relation.
int32_t GetCountdownDays(const gaikou_relation* relation);
// Message 26074 with the days below 30 days, else 25551 with the months;
// the id (-1 for no text) and its number.
int32_t GetTimeLeftMsgId(const gaikou_relation* relation, int32_t* number);
const char16_t* GetTimeLeftText(const gaikou_relation* relation);
// The state text and the time left; message 25561 without a state.
const char16_t* GetStateWithTimeText(const gaikou_relation* relation, int32_t side);

// ---- Stances ----
// 0-5: 26624, 25811, 26248, 25904, 25785, 25807; -1 otherwise.
int32_t GetStanceNameId(int32_t stance);
const char16_t* GetStanceName(int32_t stance);
// The side's stance word; 25904 outside 0-5.
const char16_t* GetSideStanceText(const gaikou_relation* relation, int32_t side);
int32_t GetStanceIconId(int32_t stance);
int32_t GetRelationStateMsgId(int32_t state);

// ---- Diplomacy explanations and screens ----
// Why clan a stands as it does toward clan b: the message id (-1 for none)
// and the officer its person tag names (null for none).
int32_t GetRelationExplanationId(const daimyou* a, const daimyou* b, const bushou** person);
// The choice itself, from what it reads: the stance and its two reasons,
// the closeness of the lords, whether b's lord is in a's lord's first or
// second personal list, and the days since the relation's date (-1
// without a valid date). person_tag is set when b's lord is named.
struct ExplanationFacts {
  int32_t stance = 0;
  int32_t reason1 = 0;
  int32_t reason2 = -1;
  int32_t closeness = 0;
  bool in_first_list = false;
  bool in_second_list = false;
  int32_t days_since = -1;
};
int32_t ChooseExplanationId(const ExplanationFacts& facts, bool* person_tag);
const char16_t* GetRelationExplanation(const daimyou* a, const daimyou* b);
int32_t GetDiplomacyResultId(int32_t k);
const char16_t* GetDiplomacyResultText(int32_t k);
// The offer texts (second: the offer form with the record); -1 for none.
int32_t GetDiplomacyOfferId(int32_t k, int32_t second);
const char16_t* GetDiplomacyOfferText(int32_t k);
const char16_t* GetDiplomacyOfferText2(int32_t k, const CWorldObject* record);
int32_t GetDiplomacyStepId(int32_t k);
const char16_t* GetDiplomacyStepText(int32_t k);
int32_t GetEnvoyId(int32_t k);
const char16_t* GetEnvoyText(int32_t k, const daimyou* clan);
int32_t GetDiplomacyReasonId(int32_t type, int32_t reason);
const char16_t* GetDiplomacyReasonText(int32_t type, int32_t reason, int32_t x, int32_t y);

// ---- Log notices, effects and names ----
// Of a log entry of the message kind stamped at stamp_ms (the game
// clock's milliseconds): 26741 / 26740 for kinds 71 / 72 while it is at
// most a second old; -1 otherwise (also for a kind of 500 or above).
int32_t GetRecentNoticeId(int32_t kind, int64_t stamp_ms);
const char16_t* GetRecentNoticeText(int32_t kind, int64_t stamp_ms);
// The effect's name and value; for the food and money effects with the
// castle's resulting income.
const char16_t* FormatEffectPreview(int32_t effect, int32_t value, const castle* target);
// The name of the clan's lord as its first corps' clan has it.
const char16_t* GetLordNameViaFirstCorps(daimyou* clan);
// The clan's name as of the entry's date, with the replacement name id
// (-1 none).
struct DatedClanName {
  const char16_t* text = nullptr;
  int32_t id = -1;
};
void GetNameAsOf(const daimyou* clan, const logdata* entry, DatedClanName* out);
