#include "game/screens/scenes.h"

#include "platform/core/not_built_yet.h"

widget* CreateTitleScene(int32_t) {
  NOT_BUILT_YET("TitleScene");
  return nullptr;
}
widget* CreateStrategyMainScene(int32_t) {
  NOT_BUILT_YET("StrategyMainScene");
  return nullptr;
}
widget* CreateCommandScene() {
  NOT_BUILT_YET("CommandScene");
  return nullptr;
}
widget* CreateReturnToTitleScene() {
  NOT_BUILT_YET("ReturnToTitleScene");
  return nullptr;
}
widget* CreateBlankScene() {
  NOT_BUILT_YET("BlankScene");
  return nullptr;
}
widget* CreateEndingScene(int32_t, int32_t) {
  NOT_BUILT_YET("EndingScene");
  return nullptr;
}
