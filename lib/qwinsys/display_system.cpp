#include "lib/qwinsys/display_system.h"

#include <atomic>

namespace {
std::atomic<DisplaySystem*> g_display{nullptr};
}  // namespace

DisplaySystem* GetDisplaySystem() { return g_display.load(); }
void SetDisplaySystem(DisplaySystem* system) { g_display.store(system); }
