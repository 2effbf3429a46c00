#pragma once
// A castle's soldiers as its districts see them, and the villages a
// district may build (castle_soldiers.cpp; the castle's own setters are in
// castle.h).

#include <cstdint>
#include <vector>

class province;
class settlement;

// When the castle that rules the district is owned and is its area castle:
// that castle's soldiers become max(0, soldiers + delta), stored only up
// to 500,000; nothing is spread.
void AddCastleSoldiers(province* district, int32_t delta);
// Appends the settlement types of state 2 the district may build: type 14
// only where its castle stands, 17 only in the home area of its clan
// without a castle of its own, 13 only while none of slots 13-15 holds it.
void GetBuildableSettlements(const province* district, std::vector<const settlement*>& out);
