#pragma once
// Dialog windows' services the shell calls.

#include <cstdint>

class bushou;

// Clears the five monthly report lists of the world view.
void ClearWorldViewLists();
// 1 yes, 0 no.
int32_t RunYesNoDialog(const char16_t* text);
// Posts an information entry to the strategy message log.
void PostLogMessageKind22(const char16_t* text);
// The monthly report: a list of officers to show (the start of play
// reports the officers who appeared).
void AddToMonthlyReport(int32_t list, bushou* const* officers, int32_t count);

// ---- Monthly report lists and the message log (the clock's month end) ----
// Adds the officer to monthly report list n (0..4) with his rank index.
void AddToMonthlyReportList(int32_t list, bushou* officer, int32_t rank);
// Shows the monthly report of list n.
void ShowMonthlyReportList(int32_t flag, int32_t list);
// Posts message id to the message log with the speaker; number: the count
// tag (0 none); text: a text tag (null none).
void PostMessageToLog(int32_t messageId, bushou* speaker, int32_t number, const char16_t* text);
// Shows a talk with the speaker and an optional second line (message id,
// 0 none) with its text.
void ShowTalk(int32_t talkId, bushou* speaker, int32_t secondLine, const char16_t* secondText);
// A message window with the text and the options {0, 1}.
void ShowMessageWindow(const char16_t* text);
// A notice window of message id.
void ShowNoticeWindow(int32_t messageId);

// The modal message window over the map with an image; returns when the
// player has closed it.
void ShowModalMessage(const char16_t* text, int32_t image);
// The pad cursor forced on; its former state, -1 without a pad cursor.
int32_t ForcePadCursorOn();
void RestorePadCursor(int32_t state);
