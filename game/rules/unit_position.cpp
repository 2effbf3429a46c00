#include "game/rules/unit_position.h"

#include "platform/core/not_built_yet.h"

bool IsInDistrict(const unit*) {
  NOT_BUILT_YET("unit::IsInDistrict");
  return false;
}
