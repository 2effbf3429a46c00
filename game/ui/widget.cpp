#include "game/ui/widget.h"

#include <algorithm>
#include <vector>

#include "platform/core/not_built_yet.h"

namespace {
widget* g_screenRoot = nullptr;
std::vector<widget*>& ModalWindows() {
  static std::vector<widget*> list;
  return list;
}
}  // namespace

widget* GetScreenRoot() { return g_screenRoot; }

widget* SetScreenRootWidget(widget* root) {
  g_screenRoot = root;
  return root;
}

widget* GetTopModalWindow() { return ModalWindows().empty() ? nullptr : ModalWindows().back(); }

widget* GetActiveTopWindow() {
  widget* modal = GetTopModalWindow();
  if (modal != nullptr && (modal->Flags() & widget::kHidden) == 0) return modal;
  return g_screenRoot;
}

widget* GetActiveWidget() {
  NOT_BUILT_YET("ui/GetActiveWidget");
  return nullptr;
}

bool IsModalWindowOpen() { return !ModalWindows().empty(); }

void PushModalWindow(widget* window) {
  if (window != nullptr) ModalWindows().push_back(window);
}

void RemoveModalWindow(widget* window) {
  auto& list = ModalWindows();
  list.erase(std::remove(list.begin(), list.end(), window), list.end());
}

void RunWidgetTimers() { NOT_BUILT_YET("ui/RunWidgetTimers"); }
void InitWindowLists() { NOT_BUILT_YET("ui/InitWindowLists"); }
void InitFocusList() { NOT_BUILT_YET("ui/InitFocusList"); }
