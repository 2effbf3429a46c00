#include "game/ai/proposal_points.h"

#include "platform/core/not_built_yet.h"

bool GetProposalPoint(const kind21*, float*) {
  NOT_BUILT_YET("ai/SubmitRecord::GetPosition");
  return false;
}
