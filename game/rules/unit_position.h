#pragma once
// Where an army unit stands relative to its district, its road and the
// places it is bound for.

#include "game/base/object_ref.h"

class castle;
class province;
class unit;

// The unit's current district is valid and it stands at that district's
// map cell, or its road state is incomplete.
bool IsInDistrict(const unit* u);
// The district a castle stands in; null for none.
province* CastleDistrict(const castle* target);
// The unit has reached the reference's object: standing in it, or on a
// road ending there no farther than script parameter 867 (map cells) away.
bool IsAtRef(const unit* army, const ObjectRef& ref);
// The castle's district is an end of the unit's road and the rest of the
// way to it is at most script parameter 852 (map cells) plus 2.
bool IsNearCastle(const unit* army, const castle* target);
// The nearest other unit on the unit's road toward the district (standing
// in it or on that road ahead) within script parameter 851 (map cells)
// plus 2; null when none.
const unit* FindNearestUnitToward(const unit* army, const province* district);
