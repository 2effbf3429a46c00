#include "game/ai/ai_manager.h"

#include "platform/core/not_built_yet.h"

void CreateAIManager(const char*, const char*) { NOT_BUILT_YET("ai/AIManager"); }
