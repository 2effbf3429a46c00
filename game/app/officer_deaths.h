#pragma once
// The month end's officer deaths: who dies at the end of the month, the
// announcements the player sees, and the death cue.

#include <cstdint>
#include <vector>

class bushou;

// The officer-death step of the month end; always 1.
int32_t MonthEndDeaths();
bool OfficerDiesThisMonth(bushou* officer);
// The deaths of one group with their announcements; true when one was
// shown.
bool ProcessDeaths(const std::vector<bushou*>& officers);
// Nonzero when a death was shown.
int32_t AnnounceOfficerDeath(bushou* officer);
// Stops the previous death sound when it still plays.
void RunSuccession();
// The death cue: voice cue 61, sound 113 kept as the death sound.
void OfficerDeathCue(bushou* officer);
void LogRetainerAgeNotice(bushou* officer);
bool IsAlliedNotableOfficer(bushou* officer);
// Orders officers by their current leadership (ability 0), lowest first,
// keeping the order of equals: the first is the one a notice names.
void OrderByCurrentLeadership(std::vector<bushou*>& officers);

// Deaths are tested this month: not lifespan setting 2, and either more
// than 6 months of play or a month of season 3 (10..12).
bool DeathsTestedThisMonth(int32_t lifespanMode, int32_t monthsElapsed, int32_t month);

// What the month end asked the player's screens to show, for tests: kind
// 0 message, 1 talk, 2 sound; the id and the count tag.
struct ClockNotice {
  int32_t kind;
  int32_t id;
  int32_t number;
};
using ClockNoticeObserver = void (*)(const ClockNotice& notice);
void SetClockNoticeObserverForTesting(ClockNoticeObserver observer);
