#include "game/render/scene_effect.h"

#include "platform/core/not_built_yet.h"

void SceneEffect::Stop(SceneEffect*, int32_t, int32_t) { NOT_BUILT_YET("render/SceneEffect::Stop"); }
