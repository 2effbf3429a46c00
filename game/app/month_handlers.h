#pragma once
// The month-change window and the 39 monthly handlers: after a tick moved
// the clock into a new month, a small modal window runs for a fixed number
// of frames and each frame performs one slice of the monthly table.

#include <cstdint>

#include "game/ui/modal_window.h"

class InGamePhase;
class bushou;

struct MonthHandlerRow {
  void (*action)(InGamePhase* phase);
  // Called with the new month.
  bool (*condition)(InGamePhase* phase, int32_t month);
  // 1: skipped once the game has ended.
  int32_t afterEnd;
};

constexpr int32_t kMonthHandlerRows = 39;
// The number of frames the tick gives the window.
constexpr int32_t kMonthChangeFrames = 5;

const MonthHandlerRow* GetMonthHandlerTable();

// Rows first..end-1 of the table for the month.
void RunMonthHandlerSlice(InGamePhase* phase, int32_t month, int32_t first, int32_t end);
// The same over any table (tests give a copy with recording actions), with
// the game-ended flag given.
void RunMonthHandlerRows(const MonthHandlerRow* rows, InGamePhase* phase, int32_t month, int32_t first,
                         int32_t end, bool gameEnded);
// The slice of frame f of frames: first = f*39/frames, end = (f*39+39)/
// frames, and 39 on the last frame.
void MonthSlice(int32_t frame, int32_t frames, int32_t* first, int32_t* end);

class MonthChangeWidget : public modalwnd {
 public:
  static constexpr int32_t kType = 48;
  MonthChangeWidget(int32_t month, int32_t frames) : modalwnd(kType), month(month), frames(frames) {}
  ~MonthChangeWidget() override = default;
  // One slice per frame while phase 5 is current; then ends the modal loop.
  void Update() override;

  int32_t month;
  int32_t frames;
  int32_t frame = 0;
  // The table the window walks (the monthly table unless a test sets one).
  const MonthHandlerRow* rows = nullptr;
};

// Month conditions.
bool InMonth7(InGamePhase* phase, int32_t month);
bool InMonth8(InGamePhase* phase, int32_t month);
bool InMonths5To7(InGamePhase* phase, int32_t month);
bool InMonths6And12(InGamePhase* phase, int32_t month);
bool InSeasonFirstMonth(InGamePhase* phase, int32_t month);

// Row 22: officers near their death year may fall ill (formula 1037 with
// the month), ill ones may get well; the player's corps is told.
void OfficersIllness();
// False unless the officer is valid and ill; else formula 1022, 1023 or
// 1024 by the lifespan setting over (keyed draw, death year, birth year,
// age, year, clan policy effect 123, holds a kind-63 reference).
bool OfficerGetsWell(bushou* officer);
// Clears the argument slots of the calling thread's context, stores a1..a4
// in the first four and year, policy and flag in the next three, and
// evaluates the formula.
int32_t EvalFormulaWithArgs(int32_t formula, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t year,
                            int32_t policy, int32_t flag);

// Row 8's threshold test of one corps: k = max(1, draw + 1).
int32_t CorpsRollK(int32_t draw);
// Row 29: whether a dated term has started / ended at (year, month).
bool TermStarted(int32_t year, int32_t month, int32_t startYear, int32_t startMonth);
bool TermEnded(int32_t year, int32_t month, int32_t endYear, int32_t endMonth);
// Row 29's two steps for one dated term: set, when the mode value is 0, the
// flag is clear, the term's clan is the officer's valid clan and the start
// has come; then clear, when the flag (after the first step) is set and the
// clan is not the officer's valid clan or the end has passed.
struct TermFlagSteps {
  bool set = false;
  bool clear = false;
};
TermFlagSteps DecideTermFlag(bool flag, bool modeIsZero, bool clanIsOfficers, int32_t year, int32_t month,
                             int32_t startYear, int32_t startMonth, int32_t endYear, int32_t endMonth);
// Row 29: the dated officer terms of the world's kind-47 table (officer,
// clan, start year and month, end year and month) start and end by the play
// data's year and month.
void OfficerTermsMonthly();

// Tests: told of every slice a month-change window runs (null: none).
using MonthSliceObserver = void (*)(int32_t month, int32_t frame, int32_t first, int32_t end);
void SetMonthSliceObserverForTesting(MonthSliceObserver observer);
