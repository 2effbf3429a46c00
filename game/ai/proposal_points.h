#pragma once
// The map point of a retainer proposal record.

class kind21;

// Writes the proposal's point; false (out untouched) when it has none.
bool GetProposalPoint(const kind21* proposal, float out[4]);
