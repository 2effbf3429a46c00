#include "game/ui/modal_window.h"

#include "platform/core/not_built_yet.h"

int32_t modalwnd::RunModal() {
  // Drawing, input and the application frame of each pass belong to the
  // toolkit; the loop itself and the window's updates are what callers
  // depend on.
  NOT_BUILT_YET("ui/modalwnd::RunModal");
  ended_ = 0;
  PushModalWindow(this);
  while (ended_ == 0) Update();
  RemoveModalWindow(this);
  return answer_;
}

void modalwnd::EndModal(int32_t answer) {
  answer_ = answer;
  ended_ = 1;
}

void modalwnd::PostUpdate() { NOT_BUILT_YET("ui/modalwnd::PostUpdate"); }
