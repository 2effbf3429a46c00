#include "engine/sound/sound_manager.h"

#include "platform/core/not_built_yet.h"

void SoundManager::ResetOutput() { NOT_BUILT_YET("engine/sound/SoundManager::ResetOutput"); }
