#include "game/screens/proposal_screens.h"

#include "platform/core/not_built_yet.h"

void CheckProposalsAfterLoad() { NOT_BUILT_YET("screens/CheckProposalsAfterLoad"); }

void RecordPlayerProposal303() { NOT_BUILT_YET("screens/RecordPlayerProposal303"); }

int32_t GetSpecialActionName(const kind21*, const char16_t**) {
  NOT_BUILT_YET("screens/GetSpecialActionName");
  return 0;
}
