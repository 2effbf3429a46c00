#include "game/data/records/record_stubs.h"

#include <vector>

#include "game/data/database/refresh_services.h"
#include "game/data/records/bushou.h"
#include "platform/core/not_built_yet.h"

void ApplyMerit(bushou*, int32_t, int32_t) { NOT_BUILT_YET("bushou::ApplyMerit"); }

int32_t CalcPairScore(const bushou*, const bushou*) {
  NOT_BUILT_YET("bushou::CalcPairScore");
  return 0;
}

void MoveToCastle(bushou* officer, castle* target, int32_t) {
  if (officer == nullptr || !officer->IsValid()) return;
  MoveOfficersToCastle(std::vector<bushou*>{officer}, target);
}

void MoveTo(bushou*, const ObjectRef*) { NOT_BUILT_YET("bushou::MoveTo(location)"); }
void LeaveAssignments(bushou*, const AssignmentSwitches&) { NOT_BUILT_YET("bushou::LeaveAssignments"); }
void DropEnvoyRoles(bushou*, int32_t, int32_t) { NOT_BUILT_YET("bushou::DropEnvoyRoles"); }
void DropCourtRole(bushou*) { NOT_BUILT_YET("bushou::DropCourtRole"); }
void EndMarriageTie(bushou*, int32_t) { NOT_BUILT_YET("bushou::EndMarriageTie"); }
void DropProposals(bushou*) { NOT_BUILT_YET("bushou::DropProposals"); }
void RefreshLocation(const ObjectRef&) { NOT_BUILT_YET("RefreshLocation"); }
void StopActionsOf(const bushou*) { NOT_BUILT_YET("ActionEntry::SetState"); }

bool IsListedByPlayerProposal(const bushou*) {
  NOT_BUILT_YET("proposals/ProposalList::ListsOfficer");
  return false;
}

int32_t GetProvinceSoldiers(const province*) {
  NOT_BUILT_YET("province::GetSoldiers");
  return 0;
}

int32_t CalcProvinceSoldiers(const province*, int32_t, int32_t) {
  NOT_BUILT_YET("province::CalcSoldiers");
  return 0;
}

int32_t GetProvinceEffectTotal(const province*, int32_t, int32_t) {
  NOT_BUILT_YET("province::GetEffectTotal");
  return 0;
}

int32_t GetTribeBaseSoldiers(const tribe*) {
  NOT_BUILT_YET("tribe::GetBaseSoldiers");
  return 0;
}

void RecomputeTendency(castle*) { NOT_BUILT_YET("castle::RecomputeTendency"); }
