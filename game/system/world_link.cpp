#include "game/system/world_link.h"

#include <atomic>

namespace {

SystemWorldLink g_noWorld;
OptionPagesLink g_noPages;
std::atomic<SystemWorldLink*> g_world{nullptr};
std::atomic<OptionPagesLink*> g_pages{nullptr};

}  // namespace

SystemWorldLink& SystemWorld() {
  SystemWorldLink* link = g_world.load();
  return link != nullptr ? *link : g_noWorld;
}

void SetSystemWorldLink(SystemWorldLink* link) { g_world.store(link); }

OptionPagesLink& OptionPages() {
  OptionPagesLink* link = g_pages.load();
  return link != nullptr ? *link : g_noPages;
}

void SetOptionPagesLink(OptionPagesLink* link) { g_pages.store(link); }
