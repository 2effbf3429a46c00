#pragma once
// Where an army unit stands relative to its district and its road.

class unit;

// The unit stands at the position of its current district (or its road
// block is incomplete).
bool IsInDistrict(const unit* u);
