#include "game/rules/sortie_check.h"

#include <vector>

#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/command_checks.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_posts.h"
#include "game/data/records/record_stubs.h"
#include "game/rules/supply_route_helpers.h"

namespace {

constexpr int32_t kSortieSoldiers = 100;

bool Answer(int32_t* out, int32_t code, bool answer) {
  if (out != nullptr) *out = code;
  return answer;
}

}  // namespace

bool CheckSortie(castle* target, int32_t* out, int32_t mode) {
  if (target == nullptr) return Answer(out, 7, false);
  if (mode != 1 && target->soldiers < static_cast<uint32_t>(kSortieSoldiers)) return Answer(out, 0, false);
  std::vector<bushou*> staff;
  const int32_t count = CollectStaffWithSoldiers(target, &staff, 1);
  if (mode != 1) {
    if (count == 0) return Answer(out, 1, false);
    if (GetTroopFigure(target->corps.Get()) == 0) return Answer(out, 2, false);
  }
  CWorldDatabase* world = GetWorldDatabase();
  province* here = world != nullptr ? world->GetProvince(target->province_index) : nullptr;
  SupplyRoute route;
  if (FindSupplyTarget(target->GetOwnerClan(), here, &route) == 0 || route.path == nullptr) {
    return Answer(out, 3, false);
  }
  if (mode == 1 || mode == 2) return Answer(out, 8, true);
  int32_t soldiers = 0;
  for (bushou* officer : staff) {
    if (CheckMuster(officer, nullptr)) soldiers += SumFiefSoldiers(officer, 1, nullptr, nullptr);
  }
  return soldiers >= kSortieSoldiers ? Answer(out, 8, true) : Answer(out, 4, false);
}
