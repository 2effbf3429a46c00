#include "game/ui/hud_log_state.h"

#include "platform/core/not_built_yet.h"

HudLogState& HudLogState::GetInstance() {
  static HudLogState state;
  return state;
}

void HudLogState::Clear() {}

bool HudLogState::Serialize(SaveArchive&) {
  NOT_BUILT_YET("ui/HudLogState::Serialize");
  return true;  // no state yet: nothing moves in either direction
}
