#pragma once
// Questions about how two clans stand to each other.

class daimyou;

// True when the two clans are at war, their overlords taken into account;
// false for a missing or invalid clan.
bool AreAtWar(const daimyou* a, const daimyou* b);
