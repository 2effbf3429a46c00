#include "game/rules/daily_unit_pass.h"

#include "game/data/database/world_database.h"
#include "game/data/records/unit.h"
#include "game/rules/unit_lifecycle.h"

void DailyUnitPass() { RunDailyUnitPass(&DailySupply); }

void RunDailyUnitPass(void (*step)(unit*)) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || step == nullptr) return;
  vlib::ptr_list<unit*> copy;
  copy.Assign(world->unitList.begin(), nullptr);
  for (auto* n = copy.begin(); n != nullptr; n = n->next) step(vlib::ptr_list<unit*>::value(n));
}
