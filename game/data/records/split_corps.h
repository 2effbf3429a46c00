#pragma once
// Historical events split a clan into camps: the scenario marks castles
// and historical officers with the side (1-3, 0 none) they take in each of
// thirteen split slots, and these rules regroup the clan so that each camp
// is one corps under its leader, based at its own castle. Only the event
// effects call them; a later effect may make the camp a clan of its own.

#include <cstdint>

class castle;

// The castle's side 0-3 for the slot (0 for a slot above 12 or a null
// castle).
int32_t GetSplitSide(const castle* target, int32_t slot);

// One camp: side b of slot a, led by officer c from castle e. 1 when the
// camp's corps was formed; 0 when a check fails (nothing changed) or a
// later step fails (the regrouping done so far stays).
int32_t FormSplitCorps(int32_t a, int32_t b, int32_t c, int32_t e);
// Up to three camps at once: camp i (1-n) is side i, led by officers[i-1]
// from castles[i-1]. 1 when every camp was formed.
int32_t FormSplitCorpsMulti(int32_t a, int32_t n, const int32_t* officers, const int32_t* castles);
