#pragma once
// The daily pass over travelling parties: those that have arrived are
// dissolved at their castle, and the player hears who came back.

// Each day at hour 22: every travelling duty with members that need not
// travel any more is dissolved, castle by castle; for a party of the
// player's clan log 131 (one officer) or 132 (with the count) is written.
void DissolveArrivedDuties();
