#include "game/screens/proposal_screens.h"

#include "platform/core/not_built_yet.h"

void CheckProposalsAfterLoad() { NOT_BUILT_YET("CheckProposalsAfterLoad"); }

void RecordPlayerProposal303() { NOT_BUILT_YET("RecordPlayerProposal303"); }

int32_t GetSpecialActionName(const kind21*, const char16_t**) {
  NOT_BUILT_YET("GetSpecialActionName");
  return 0;
}
