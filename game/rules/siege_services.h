#pragma once
// Services of the siege rules that the army orders call (their bodies are
// in rules_stubs.cpp until the siege rules are built).

class province;
class unit;

// One siege step of the unit against a castle-less district it claims.
void ResolveDistrictSiege(province* district, unit* army);
