#include "lib/qwinsys/qd3dapp.h"

#include <atomic>

namespace {
std::atomic<uint32_t> g_language_flags{1};
// Set by the application object's constructor once it exists.
std::atomic<qd3dapp*> g_instance{nullptr};
std::atomic<bool> g_quit_requested{false};
}  // namespace

int qd3dapp::GetLanguage() {
  uint32_t f = g_language_flags.load();
  if (f & 1) return 0;
  if (f & 2) return 1;
  if (f & 4) return 2;
  if (f & 8) return 3;
  return 0;
}

bool qd3dapp::HasFlag(uint32_t mask) { return (g_language_flags.load() & mask) != 0; }
uint32_t qd3dapp::GetLanguageFlags() { return g_language_flags.load(); }
void qd3dapp::SetLanguageFlags(uint32_t flags) { g_language_flags.store(flags); }

qd3dapp* qd3dapp::GetInstance() { return g_instance.load(); }
bool qd3dapp::IsQuitRequested() { return g_quit_requested.load(); }
void qd3dapp::SetQuitRequested(bool requested) { g_quit_requested.store(requested); }
