#pragma once
// The daily pass over every clan pair's relation: reinforcement
// agreements re-checked, timed alliances and truces warned about and run
// out (the player may extend an alliance), a vassal grown strong breaking
// away into an alliance, and the relation's two timed marks cleared once
// their dates have passed.

#include <cstdint>

// The break-away tests' parameters: the castles a vassal needs, and its
// troops weighed against its overlord's.
inline constexpr int32_t kBreakAwayCastlesParam = 603;
inline constexpr int32_t kBreakAwayTroopsParam = 602;
// Days left on a timed pact when the player is warned.
inline constexpr int32_t kPactWarningDays = 59;
// The alliance a vassal's break-away becomes.
inline constexpr int32_t kBreakAwayAllianceDays = 360;

// The clock's daily handler (hour 0); always 1.
int32_t RunDailyRelationUpdate();
