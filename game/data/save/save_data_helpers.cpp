#include "game/data/save/save_data_helpers.h"

#include "game/base/game_phase_ids.h"
#include "game/data/database/world_links.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/play_data.h"
#include "game/data/save/save_files.h"
#include "game/data/scenario/scenario_data.h"
#include "game/system/game_options.h"
#include "platform/core/not_built_yet.h"

namespace {

constexpr int32_t kRegionGroups[6][3] = {{0, 1, 2}, {3, -1, -1}, {4, 5, 6}, {7, -1, -1}, {8, 9, 10}, {11, -1, -1}};

}  // namespace

int32_t CeilDivByScriptParam14(int32_t a, const daimyou* clan) {
  const int32_t b = IsValidPtr(clan) ? GetPolicyEffect(clan, 20, nullptr) : 0;
  const int32_t c = GetScriptParam1(14, b);
  return c > 0 ? (a + c - 1) / c : 0;
}

int32_t GetRegionGroup(const region* record) {
  CWorldDatabase* world = GetWorldDatabase();
  if (record == nullptr || world == nullptr) return -1;
  for (int32_t g = 0; g < 6; ++g) {
    for (int32_t index : kRegionGroups[g]) {
      if (index >= 0 && index <= 11 && world->region_table[index] == record) return g;
    }
  }
  return -1;
}

int32_t FillKuniList(vlib::ptr_list<kuni*>& list) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return static_cast<int32_t>(list.size());
  for (auto* n = world->kuniList.begin(); n != nullptr; n = n->next) {
    kuni* k = vlib::obj_list<kuni*>::value(n);
    if (k == nullptr) continue;
    castle* first = nullptr;
    for (auto* c = k->castles.begin(); c != nullptr; c = c->next) {
      castle* candidate = vlib::ptr_list<castle*>::value(c);
      if (candidate != nullptr && candidate->corps.IsAlive()) {
        first = candidate;
        break;
      }
    }
    if (IsValidCastle(first)) list.push_back(k);
  }
  return static_cast<int32_t>(list.size());
}

int32_t CountEligibleOfficers() {
  CWorldDatabase* world = GetWorldDatabase();
  const play_data* play = world != nullptr ? world->play_data : nullptr;
  if (play == nullptr) return 0;
  int32_t count = 0;
  for (auto* n = world->historicalFemaleList.begin(); n != nullptr; n = n->next) {
    const bushou* b = vlib::ptr_list<bushou*>::value(n);
    if (!IsValidPtr(b) || (b->flags & 1u) == 0 || b->status != 6) continue;
    if (b->debut_year > play->current_date.year) continue;
    const int32_t tie = b->GetPlayerTie();
    if (tie >= 1 && tie <= 3) ++count;
  }
  return count;
}

int32_t GetScenarioNumberByte(const z26archive::ScenarioDataHeader& header) { return header.scenario_number; }

void SetOfficerLocationCastle(bushou* officer, castle* target) {
  if (officer != nullptr) officer->location.SetCastle(target);
}

void ApplyGameOptions(const GameOptions& options) { SystemData::GetInstance().SetCurrentOptions(options); }

void EnterPhase10(int32_t flag) {
  ReleaseAutosaveContext(GetWorldDatabase());
  WorldApp().GoToPhase(phase_id::kReturnToTitle);
  // The start-up menus' flag, the world camera's flag, the game sound's
  // state, the play data's ending flag and the dialog list set belong to
  // subsystems that do not exist yet.
  (void)flag;
  NOT_BUILT_YET("data/EnterPhase10 (menu, camera, sound and dialog steps)");
}

void EnterPhase10Resumed() {
  ReleaseAutosaveContext(GetWorldDatabase());
  WorldApp().GoToPhase(phase_id::kReturnToTitle);
}
