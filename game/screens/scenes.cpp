#include "game/screens/scenes.h"

#include "platform/core/not_built_yet.h"

widget* CreateTitleScene(int32_t) {
  NOT_BUILT_YET("screens/TitleScene");
  return nullptr;
}
widget* CreateStrategyMainScene(int32_t) {
  NOT_BUILT_YET("screens/StrategyMainScene");
  return nullptr;
}
widget* CreateCommandScene() {
  NOT_BUILT_YET("screens/CommandScene");
  return nullptr;
}
widget* CreateReturnToTitleScene() {
  NOT_BUILT_YET("screens/ReturnToTitleScene");
  return nullptr;
}
widget* CreateBlankScene() {
  NOT_BUILT_YET("screens/BlankScene");
  return nullptr;
}
widget* CreateEndingScene(int32_t, int32_t) {
  NOT_BUILT_YET("screens/EndingScene");
  return nullptr;
}
