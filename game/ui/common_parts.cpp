#include "game/ui/common_parts.h"

#include "platform/core/not_built_yet.h"

void ResetFieldPartStatic() { NOT_BUILT_YET("ui/FieldPartStatic::Reset"); }
void ReserveCommonPartCache() { NOT_BUILT_YET("ui/CmnPartCache::Reserve"); }
