#pragma once
// The membership tests over units, unit groups (kind 35) and district links
// (kind 34).

#include <cstdint>

class daimyou;
class kind34;
class kind35;
class province;
class unit;

namespace Kind35 {
// 1 when the unit is valid and an alive element of either unit list of the
// group (kept serial non-zero and equal to the unit's); else 0.
int32_t HasUnit(const kind35* group, const unit* army);
// 1 when an alive, valid unit of the group's first unit list belongs to
// the clan (UnitClan); else 0.
int32_t HasUnitOfClan(const kind35* group, const daimyou* clan);
}  // namespace Kind35
namespace Engagement {
// True when a live, valid unit on either side of the engagement fights for
// the clan (GetCommandClan).
bool HasClan(const kind35* engagement, const daimyou* clan);
// The clan of the first live, valid unit (first side, then second) whose
// clan is valid and differs from the given one; null when there is none.
daimyou* FirstOtherClan(const kind35* engagement, const daimyou* clan);
}  // namespace Engagement
// The clan of the battle group's corps when it is set and valid, else the
// clan of the owner corps while that reference is alive; else null.
daimyou* UnitClan(const unit* army);
// (BattleGroup::Contains: unit.h.)
namespace DistrictLink {
// 1 when the district is valid and one of the link's two ends.
int32_t IsEnd(const kind34* link, const province* district);
}  // namespace DistrictLink
namespace UnitProgress {
// 1 when the district is the start or the end of the link the unit moves
// along (no validity test); 0 without a link.
int32_t IsEnd(const unit* army, const province* district);
}  // namespace UnitProgress
