#include "game/ai/script_param/battle_views.h"

#include <atomic>

namespace {
BattleViewResolver g_none;
std::atomic<BattleViewResolver*> g_resolver{nullptr};
}  // namespace

BattleViewResolver& BattleViews() {
  BattleViewResolver* resolver = g_resolver.load();
  return resolver != nullptr ? *resolver : g_none;
}

void SetBattleViewResolver(BattleViewResolver* resolver) { g_resolver.store(resolver); }
