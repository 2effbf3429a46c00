#pragma once
// What the rules ask of the retainer proposal screens.

#include <cstdint>

class kind21;

// The proposal refreshes after a saved game is read: the open proposals
// checked against the loaded world, and the player's proposal of kind 303
// recorded again.
void CheckProposalsAfterLoad();
void RecordPlayerProposal303();

// The special action name of a proposal record: 1 with the text in
// *outText, or 0 when the record has none (outText untouched).
int32_t GetSpecialActionName(const kind21* record, const char16_t** outText);
// The proposal manager's step at the start of play (with the tutorials on
// or off).
void ProposalStartStep(bool tutorials);
// Castles may open their own lord's orders: a play-data mark, enough days
// played or a play-data flag.
bool IsOwnOrderUnlocked();
// The proposal manager's markers of the player's duties (mode 1 of the
// drop: the duty's work is finished), and the proposal screens refreshed
// for a kind.
class ninmu;
void AddDutyMarker(ninmu* duty);
void RemoveDutyMarker(ninmu* duty, int32_t mode);
void RefreshProposalScreens(int32_t kind);
