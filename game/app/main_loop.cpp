#include "game/app/main_loop.h"

#include "platform/core/not_built_yet.h"

void ResumeRendering(int32_t, int32_t) { NOT_BUILT_YET("ResumeRendering"); }
