// Services of the strategy rules whose own rules come later; each gives
// its "none" answer until then.
#include "game/rules/object_ref.h"
#include "platform/core/not_built_yet.h"

int32_t CountInRefRange(const ObjectRef&, int32_t, int32_t) {
  NOT_BUILT_YET("rules/CountInRefRange");
  return 0;
}
