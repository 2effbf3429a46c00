#pragma once
// The scene widgets the phases request as screen roots, each made from the
// UI heap; null when it cannot be made.

#include <cstdint>

class widget;

widget* CreateTitleScene(int32_t mode);
widget* CreateStrategyMainScene(int32_t argument);
widget* CreateCommandScene();
widget* CreateReturnToTitleScene();
widget* CreateBlankScene();
widget* CreateEndingScene(int32_t a, int32_t b);
