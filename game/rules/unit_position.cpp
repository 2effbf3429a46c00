#include "game/rules/unit_position.h"

#include "platform/core/not_built_yet.h"

bool IsInDistrict(const unit*) {
  NOT_BUILT_YET("rules/unit::IsInDistrict");
  return false;
}
