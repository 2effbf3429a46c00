#include "game/data/database/rebuild_passes.h"

#include <algorithm>

#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_kinship.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/record_services.h"
#include "game/data/records/unit.h"
#include "game/system/game_options.h"

namespace {

// An ability's growth from its experience.
constexpr int32_t kGrowthParam = 71;
// A clan's standing from its lord's title rank and its standing so far.
constexpr int32_t kStandingParam = 737;
constexpr int32_t kMinMeritRank = 5;
// The guide entry a load clears.
constexpr int32_t kLoadGuideFlag = 2;

CWorldDatabase* World() { return GetWorldDatabase(); }

void SetGrowth(bushou* officer) {
  for (int32_t i = 0; i < 4; ++i) {
    officer->ability_growth[i] = static_cast<int16_t>(GetScriptParam1(kGrowthParam, officer->ability_experience[i]));
  }
}

bool HoldsRecord(const bushou* officer, const kahou* record) {
  for (auto* n = officer->treasures.begin(); n != nullptr; n = n->next) {
    if (vlib::ptr_list<kahou*>::value(n) == record) return true;
  }
  return false;
}

// The lord of his clan counts him as family: kin, the lord's wife or one
// of his concubines.
bool IsFamilyOfLord(const bushou* officer, const bushou* lord) {
  if (lord == nullptr) return false;
  if (IsKin(officer, lord, 0, 0) || officer->spouse == lord) return true;
  return std::find(officer->concubines.begin(), officer->concubines.end(), lord) != officer->concubines.end();
}

void SetMerit(bushou* officer, int32_t merit) {
  if (merit >= 0 && merit <= 65535) officer->merit = merit;
}

}  // namespace

void RebuildOfficerValues() {
  CWorldDatabase* world = World();
  if (world == nullptr) return;
  for (bushou* officer : world->bushou_table) {
    if (officer == nullptr) continue;
    if (!officer->IsValid()) {
      std::fill(std::begin(officer->ability_growth), std::end(officer->ability_growth), int16_t{0});
      continue;
    }
    if (IsClanLord(officer)) continue;
    RefreshRankMarker(officer, 1);
    RecomputeAttachedBonus(officer);
    SetGrowth(officer);
  }
  // Records held by an officer whose own list misses them.
  for (auto* n = world->kahouList.begin(); n != nullptr; n = n->next) {
    kahou* record = vlib::ptr_list<kahou*>::value(n);
    if (!IsValidPtr(record) || !IsValidPtr(record->holder) || HoldsRecord(record->holder, record)) continue;
    bushou* owner = record->holder;
    owner->treasures.push_back(record);
    RecomputeAttachedBonus(owner);
    const province* fief = owner->GetMainFief();
    if (fief != nullptr && fief->castle_here != nullptr) fief->castle_here->MarkChanged();
  }
  for (bushou* officer : world->bushou_table) {
    if (!IsValidPtr(officer)) continue;
    SetGrowth(officer);
    RecomputeAttachedBonus(officer);
  }
  const int32_t rank5 = GetMibunThreshold(kMinMeritRank);
  const int32_t kinMinimum = world->play_data != nullptr ? world->play_data->kin_min_merit : 0;
  const int32_t option71 = SystemData::GetInstance().GetOption71();
  for (bushou* officer : world->bushou_table) {
    if (!IsValidPtr(officer)) continue;
    const bool lordOrRetired = IsClanLord(officer) || (officer->flags & 1u) != 0;
    if (lordOrRetired && officer->merit < rank5) {
      SetMerit(officer, rank5);
      continue;
    }
    const daimyou* clan = officer->GetClan();
    if (clan == nullptr || !IsFamilyOfLord(officer, clan->lord)) continue;
    if (officer->status == 6 && option71 == 0) continue;
    if (officer->merit < kinMinimum) SetMerit(officer, kinMinimum);
  }
  for (castle* c : world->castle_table) {
    if (c != nullptr) RefreshCastleAfterMove(c);
  }
  for (auto* n = world->corpsList.begin(); n != nullptr; n = n->next) {
    if (gundan* corps = vlib::ptr_list<gundan*>::value(n)) RefreshCorps(corps);
  }
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    if (daimyou* clan = vlib::ptr_list<daimyou*>::value(n)) clan->Refresh();
  }
}

void RebuildClanValues() {
  CWorldDatabase* world = World();
  if (world == nullptr) return;
  const GameDate today = world->play_data != nullptr ? world->play_data->current_date : GameDate();
  for (daimyou* clan : world->daimyou_table) {
    if (!IsValidPtr(clan)) continue;
    if (const title* held = GetTitleHeldBy(clan->lord)) {
      const int32_t standing = GetScriptParam2(kStandingParam, GetTitleRank(held), clan->value_byte);
      if (standing >= 0 && standing <= 100) clan->value_byte = static_cast<uint8_t>(standing);
    }
    ResetClanState(clan, 0, 0, u"", 0);
    ResetClanSchedule(clan, 0);
    clan->last_update = today;
    const auto count = static_cast<int32_t>(clan->corps_list.size());
    if (count >= 0 && count <= 350) clan->corps_count = count;
  }
  play_data* play = world->play_data;
  daimyou* player = play != nullptr && play->player != nullptr ? play->player->GetClan() : nullptr;
  if (!IsValidPtr(player) || player->lord != play->player) return;
  for (seisaku* policy : world->seisaku_table) {
    if (IsValidPtr(policy) && CanTakePolicy(player, policy, -1, 0, 0, 0)) play->AnnouncePolicy(policy);
  }
  play->SetGuideFlag(kLoadGuideFlag, 0);
}

void RebuildUnitValues() {
  CWorldDatabase* world = World();
  if (world == nullptr) return;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    unit* u = vlib::ptr_list<unit*>::value(n);
    if (!IsValidPtr(u)) continue;
    const int32_t morale = CalcMorale(u);
    if (morale >= 0 && morale <= 1000) u->counters[0] = u->counters[1] = static_cast<int16_t>(morale);
  }
  WorldMap().RefreshMapCaches();
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    unit* u = vlib::ptr_list<unit*>::value(n);
    if (IsValidPtr(u)) RefreshUnit(u);
  }
}

void ResetKeepingProvince(castle* target) {
  if (target == nullptr) return;
  const int16_t district = target->province_index;
  target->Reset();
  target->province_index = district;
}
