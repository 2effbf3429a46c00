#include "game/rules/army_screen_link.h"

namespace {
ArmyScreenLink g_none;
ArmyScreenLink* g_link = &g_none;
}  // namespace

void SetArmyScreenLink(ArmyScreenLink* link) { g_link = link != nullptr ? link : &g_none; }

ArmyScreenLink& ArmyScreens() { return *g_link; }
