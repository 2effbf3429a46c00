#pragma once
// An officer joining a clan on behalf of the flow statements that make an
// officer change sides (700 and 701).

#include <cstdint>

class bushou;
class daimyou;

// Moves P into clan C: a family member (status 6) loses his old ties and
// enters C as a retainer at its lord's castle or as a family member, by
// his house and the year; anyone else changes corps. 1 when he was moved
// (or took the membership), 0 when nothing was done or he was only
// unlinked. Officers joining the player's clan go to the event manager's
// new retainers.
int32_t JoinClan(bushou* officer, daimyou* clan);
