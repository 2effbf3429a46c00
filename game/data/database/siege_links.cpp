#include "game/data/database/siege_links.h"

#include <atomic>

namespace {

WorldSiegeLink g_none;
std::atomic<WorldSiegeLink*> g_link{nullptr};

}  // namespace

WorldSiegeLink& WorldSiege() {
  WorldSiegeLink* link = g_link.load();
  return link != nullptr ? *link : g_none;
}

void SetWorldSiegeLink(WorldSiegeLink* link) { g_link.store(link); }
