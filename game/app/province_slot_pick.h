#pragma once
// The monthly handlers' slot pick of a district: one of its most developed
// village slots runs the district's slot action, then the district's
// assignments of the released kinds end and the district is recomputed.

#include <cstdint>
#include <vector>

class province;

// The slots (0..19, in slot order) whose record is valid and whose type
// byte is 0 or 5, narrowed to those of the highest slot level; empty for a
// null or invalid district.
std::vector<int32_t> ProvinceSlotCandidates(const province* district);
// The assignment kinds released after the slot action.
bool IsReleasedAssignmentKind(int32_t kind);
// For a valid district: a keyed draw over the candidates (their count, 1,
// the district index) picks the slot whose action runs with argument; each
// of the first three assignments of a released kind is released; the
// district is recomputed. Nothing without candidates is picked, but the
// releases and the recomputation still run.
void PickProvinceSlot(province* district, int32_t argument);
