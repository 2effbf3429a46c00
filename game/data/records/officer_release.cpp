#include "game/data/records/officer_release.h"

#include "game/base/object_ref.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/province.h"
#include "game/data/records/officer_affiliation.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/unit.h"

namespace {

constexpr uint64_t kOnMission = uint64_t{1} << 28;
// The unit's decision when its last officer is called away.
constexpr int32_t kDecisionOfficerLeaves = 7;

bool Refers(const ObjectRef& ref, ObjectRefKindId kind) { return ref.Kind() == kind; }

// The unit he leaves: a head officer's is his district's army, anyone
// else's the unit his location names.
unit* UnitToLeave(const bushou* officer) {
  const int32_t index = officer->GetIndex();
  if (index >= bushou::kHeadOfficerFirst && index < bushou::kHeadOfficerEnd) {
    CWorldDatabase* world = GetWorldDatabase();
    province* district = world != nullptr ? world->GetProvince(index - bushou::kHeadOfficerFirst) : nullptr;
    if (IsValidPtr(district)) return GetDistrictUnit(district);
  }
  return officer->location.GetUnit();
}

void LeaveUnit(bushou* officer, int32_t mode) {
  unit* army = UnitToLeave(officer);
  if (!IsValidPtr(army)) return;
  if (army->officers.size() > 1) {
    if (mode != 1) RemoveFromGroup(officer, 0, mode == 2 ? 1 : 0);
    return;
  }
  army->Decide(kDecisionOfficerLeaves, mode);
}

void LeaveLocationDuty(bushou* officer, int32_t mode) {
  if (!Refers(officer->location, ObjectRefKindId::Duty)) return;
  ninmu* duty = officer->location.GetDuty();
  if (!IsValidPtr(duty) || duty->GetSubtype() != 0) return;
  if (mode != 1) {
    RemoveFromGroup(officer, 0, mode == 2 ? 1 : 0);
    return;
  }
  if (duty->CountMembers() > 1) {
    RemoveDutyMember(duty, officer);
  } else {
    WorldRules().EndDuty(duty, 0, 0, 0, 1);
  }
  officer->location.Clear();
}

// His group of the subtype named by his post: he leaves a shared one, a
// group of his own ends.
void LeavePostGroup(bushou* officer, int32_t subtype) {
  if (!Refers(officer->duty, ObjectRefKindId::Duty)) return;
  ninmu* duty = officer->duty.GetDuty();
  if (!IsValidPtr(duty) || duty->GetSubtype() != subtype) return;
  if (duty->CountMembers() > 1) {
    duty->members.remove(officer);
    officer->duty.Clear();
    officer->flags &= ~kOnMission;
    return;
  }
  WorldRules().EndDuty(duty, subtype, 0, 0, 1);
}

kind21* ProposalOf(const bushou* officer) {
  if (officer->submission != nullptr && officer->submission->IsValid()) return officer->submission;
  if (Refers(officer->duty, ObjectRefKindId::Proposal)) return static_cast<kind21*>(officer->duty.GetPointer());
  return nullptr;
}

bool HoldsLordsOrder(const bushou* officer) {
  if (!Refers(officer->duty, ObjectRefKindId::LordsOrderSlot)) return false;
  const auto* slot = static_cast<const LordsOrderSlot*>(officer->duty.GetPointer());
  return slot != nullptr && slot->order_type < 50 && slot->officer == officer;
}

}  // namespace

unit* GetDistrictUnit(const province* district) {
  if (district == nullptr || !IsValidPtr(district->assigned_unit)) return nullptr;
  return district->assigned_unit;
}

void RemoveDutyMember(ninmu* duty, bushou* officer) {
  if (duty == nullptr || officer == nullptr) return;
  duty->members.remove(officer);
  officer->location.Clear();
}

void ReleasePosts(bushou* officer, const ReleaseOptions& options) {
  if (officer == nullptr) return;
  const int32_t mode = options.mode;
  const uint8_t* leave = options.leave;
  if (leave[0] != 0) LeaveUnit(officer, mode);
  if (leave[1] != 0) LeaveLocationDuty(officer, mode);
  if (leave[2] != 0 && Refers(officer->duty, ObjectRefKindId::Relation) && officer->duty.IsValid()) {
    WithdrawEnvoy(officer, 0, 0);
  }
  if (leave[3] != 0 && Refers(officer->duty, ObjectRefKindId::Clan) && officer->duty.IsValid()) {
    DropCourtRole(officer);
  }
  if (leave[4] != 0) LeavePostGroup(officer, 2);
  if (leave[5] != 0) LeavePostGroup(officer, 1);
  if (leave[6] != 0) {
    if (kind21* proposal = ProposalOf(officer)) WithdrawProposal(proposal, 1);
  }
  if (leave[7] != 0 && HoldsLordsOrder(officer)) LeaveLordsOrder(officer);
}
