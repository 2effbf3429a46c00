#include "platform/input/xinput.h"

#include <atomic>

namespace input {
namespace {
std::atomic<bool> g_enabled{true};
}
void XInputEnable(bool enable) { g_enabled.store(enable); }
bool XInputEnabled() { return g_enabled.load(); }
}  // namespace input
