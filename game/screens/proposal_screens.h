#pragma once
// What the rules ask of the retainer proposal screens.

#include <cstdint>
#include <string>
#include <vector>

#include "game/base/shared_linked_list.h"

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

// ---- Lord's orders and castle markers ----
class bushou;
class province;
struct LordsOrderSlot;
// The lord's-order result window: its lines, the officer and the picture.
void LordsOrderResultWindow(const std::vector<std::u16string>& lines, bushou* officer, int32_t picture);
// The lord's-order screen and the castle markers told about a changed
// slot; the castle markers about a changed district.
void LordsOrderScreenOnSlotChanged(const LordsOrderSlot* slot);
void CastleMarkersOnSlotChanged(const LordsOrderSlot* slot);
void CastleMarkersOnProvinceChanged(const province* district);
// The proposal markers of a category refreshed.
void RefreshProposalMarkers(int32_t category);
// The districts of the list are the map's first highlighted region list,
// and the proposal context notes whether it holds any.
void HighlightProvinces(const vlib::ptr_list<province*>& districts);
