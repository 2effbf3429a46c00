#pragma once
// An officer taken off what he holds (ReleasePosts, record_stubs.h):
// his army unit, his duty, his envoy and petition posts, his groups of
// subtypes 1 and 2, his proposal and his lord's-order slot, each by its
// own switch.

#include <cstdint>

class bushou;
class kind21;
class ninmu;
class province;
class unit;

// The live army unit of a head officer's district; null when none.
unit* GetDistrictUnit(const province* district);
// The officer leaves the duty's member list and his location is cleared.
void RemoveDutyMember(ninmu* duty, bushou* officer);

// Not built yet (nothing): the retainer proposal withdrawn (flag set:
// cancelled outright), and the officer leaving his lord's-order slot.
void WithdrawProposal(kind21* proposal, int32_t flag);
void LeaveLordsOrder(bushou* officer);
