#include "game/ui/ui_input.h"

#include <atomic>

#include "platform/core/not_built_yet.h"

namespace {
std::atomic<int32_t> g_relayout{0};
}  // namespace

void ClearKeyboardState() { NOT_BUILT_YET("ui/ClearKeyboardState"); }
void SetRelayoutRequest(int32_t on) { g_relayout.store(on); }
int32_t GetRelayoutRequest() { return g_relayout.load(); }
void HandleWindowInput(win::UINT, win::WPARAM, win::LPARAM) { NOT_BUILT_YET("ui/HandleWindowInput"); }
void SetFocusWidget(widget*, int32_t) { NOT_BUILT_YET("ui/SetFocusWidget"); }

void* CreateCursorImage(int32_t, float, float, void*) {
  NOT_BUILT_YET("ui/imagepart::imagepart");
  return nullptr;
}
void DestroyCursorImage(void*) {}

void PeekUiKeys() { NOT_BUILT_YET("ui/PeekUiKeys"); }
