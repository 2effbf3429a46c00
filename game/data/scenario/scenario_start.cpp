#include "game/data/scenario/scenario_start.h"

#include "game/data/database/log_data.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/database/world_refresh.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/play_data.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/record_services.h"
#include "game/data/save/post_load_fixup.h"
#include "game/data/save/world_load.h"
#include "game/data/scenario/play_start.h"
#include "game/data/scenario/setup_data_steps.h"
#include "game/system/game_options.h"

namespace {

constexpr int32_t kMaxCastleValue = 500'000;
constexpr int32_t kMaxCorpsValue = 1'000;
constexpr int32_t kMaxTribeValue = 49'999;
constexpr int32_t kExcludedClanId = 46;

template <class T, class F>
void ForEachListed(const vlib::ptr_list<T*>& list, F&& step) {
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    if (T* record = vlib::ptr_list<T*>::value(n)) step(record);
  }
}

play_data* PlayData() {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->play_data : nullptr;
}

int32_t Option(int32_t id) { return SystemData::GetInstance().GetCurrentOptions().Get(id); }

// The player's clan when the player's officer leads it, else null.
daimyou* PlayerLedClan() {
  play_data* p = PlayData();
  if (p == nullptr || !IsValidPtr(p->player) || !IsValidPtr(p->player_clan)) return nullptr;
  return p->player_clan->lord == p->player ? p->player_clan : nullptr;
}

void RefreshStaffSummaries(CWorldDatabase& world) {
  ForEachListed(world.castleList, [](castle* c) { RefreshStaffSummary(c); });
}

}  // namespace

void StoreCastleValues() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (castle* c : world->castle_table) {
    if (!IsValidPtr(c)) continue;
    const int32_t value = CalcCastleValue(c);
    if (value <= kMaxCastleValue) SetCastleValue(c, value);
  }
}

void StoreTribeValues() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (tribe* t : world->tribe_table) {
    if (!IsValidPtr(t)) continue;
    if (!t->Exists()) {
      t->value1 = 0;
      continue;
    }
    int32_t effect = 0;
    province* home = t->home;
    castle* ruler = home != nullptr ? home->controlling_castle : nullptr;
    if (IsValidPtr(ruler)) effect = GetPolicyEffect(ruler->GetOwnerClan(), 107, nullptr);
    const int64_t value = static_cast<int64_t>(t->value3) + effect;
    if (value <= kMaxTribeValue) t->value1 = static_cast<int32_t>(value);
  }
}

void PrepareScenarioState() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  ComputeProvinceSoldiers();
  StoreCastleValues();
  StoreTribeValues();
  RefreshLeaderBonuses();
  RefreshStaffSummaries(*world);
  WorldEvents().SettlePast();
}

bool IsDueToAppear(const bushou* officer, int32_t year) {
  return officer != nullptr && officer->IsValid() && officer->status == 6 && officer->debut_year <= year;
}

bool IsKind13Past(const kind13* record, int32_t year, int32_t month) {
  if (record == nullptr) return false;
  return record->date.year < year || (record->date.year == year && record->date.month < month);
}

void ApplyRelations(int32_t skipPlayerClan) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  const bool keepCache = Option(101) != 0;
  ForEachListed(world->relationList, [keepCache](gaikou_relation* relation) {
    if (!relation->IsValid()) return;
    ReapplyRelation(relation);
    if (!keepCache) {
      ClearRelationCache(relation->sides[0].clan);
      ClearRelationCache(relation->sides[1].clan);
    }
  });
  if (skipPlayerClan != 0) return;
  play_data* p = PlayData();
  if (p == nullptr || !IsValidPtr(p->player_clan)) return;
  ForEachListed(world->clanList, [p](daimyou* clan) {
    if (clan->IsValid() && clan->lord != p->player && clan != p->player_clan) GetRelation(p->player_clan, clan, 1);
  });
}

void PrepareCampaignState() {
  CWorldDatabase* world = GetWorldDatabase();
  play_data* p = PlayData();
  if (world == nullptr || p == nullptr) return;
  StoreCastleValues();
  ComputeProvinceSoldiers();
  ForEachListed(world->corpsList, [](gundan* g) {
    if (!g->IsValid()) return;
    const int32_t value = CalcCorpsValue(g);
    if (value <= kMaxCorpsValue) SetCorpsValues(g, value);
  });
  WorldMap().RequestRedraw();
  WorldRules().MonthlyCorpsUpkeep(1);
  WorldRules().MonthlyCastleFood(1);
  StoreTribeValues();
  ForEachListed(world->corpsList, [](gundan* g) {
    WorldAi().EvaluateCorps(g, 0);
    WorldAi().PreStartPlanning(g);
  });
  PlayerRelatedClanStep();
  ApplyKind17Records();
  ApplyRelations(0);
  ForEachListed(world->corpsList, [](gundan* g) {
    if (g->IsValid()) CorpsStartStep(g);
  });
  const GameDate today = p->current_date;
  for (kind13* record : world->kind13_table) {
    if (IsValidPtr(record) && IsKind13Past(record, today.year, today.month)) SetKind13Flag0(record);
  }
  ForEachListed(world->officerList, [](bushou* o) {
    if (!o->IsValid() || o->status != 7 || o->GetTribe() != nullptr || !HasTargetReference(o)) return;
    if (HoldsFirstListedDuty(o)) RegroupOfficer(o, 0, 1);
  });
  OfficersStartValues();
  ClansStartValues();
  RechooseAllFiefTasks();
  if (daimyou* clan = PlayerLedClan()) StoreProposalPrestige(clan->prestige);
  StoreProposalSecondValue(0);
}

void BeginPlay() {
  CWorldDatabase* world = GetWorldDatabase();
  play_data* p = PlayData();
  if (world == nullptr || p == nullptr) return;
  const GameDate today = p->current_date;
  p->castle_b = IsValidPtr(p->player) ? p->player->GetCastle() : nullptr;
  SeedPlayStart();
  ForEachListed(world->clanList, [](daimyou* d) { d->MarkListsStale(); });
  OrderClanTurns();
  if (IsValidPtr(p->player)) p->clan_c = p->player->GetClan();
  if (daimyou* clan = PlayerLedClan()) SetClanLordCastle(clan, clan->lord->GetCastle());
  SetStartDateValues();
  const bool eraOne = IsOnOrAfter(today, 1543, 9, 1);
  ForEachListed(world->clanList, [p, eraOne](daimyou* d) {
    CacheClanLeader(d);
    d->SetDate2(p->date2);
    if (eraOne) ClanEraStep(d, 1);
  });
  if (p->scenario_number == 12 && !IsRegionalPlay()) {
    ForEachListed(world->clanList, [](daimyou* d) {
      if (GetClanIdentifier(d) == kExcludedClanId) return;
      ForEachListed(d->GetRelatedClans(), [d](daimyou* other) {
        if (other == d || GetClanIdentifier(other) == kExcludedClanId || HasRelation(d, other)) return;
        CreateRelation(d, other, 60);
      });
    });
  }
  for (bushou* o : world->bushou_table) {
    if (o != nullptr) OfficerStartStep(o, 0);
  }
  if (SystemData::GetInstance().GetOption71() != 0) {
    ForEachListed(world->historicalFemaleList, [&today](bushou* o) {
      if (IsDueToAppear(o, today.year)) MakeOfficerAppear(o, 0, 0);
    });
  }
  WorldEvents().ReadFlowScriptsAndStart();
  WorldEvents().RebuildLinks();
  const GameOptions options = SystemData::GetInstance().GetCurrentOptions();
  if (options.Get(9) == 0) WorldEvents().ClearSelectedStartMarks();
  WorldScreens().ProposalStartStep(options.Get(10) != 0);
  WorldScreens().HudStartStep();
  RebuildCastleProvinceLists();
  PrepareCampaignState();
  WorldMap().PlaceUnitPieces(1);
  WorldRules().RefreshCorpsState(1);
  WorldApp().PostStart();
}

int32_t AppearanceLogKind(int32_t tie, bool lordKnows, bool option71) {
  if (tie == 2 || tie == 3) return option71 ? (lordKnows ? 44 : 45) : (lordKnows ? 46 : 47);
  if (tie == 1 && !lordKnows) return 48;
  return -1;
}

void AnnounceAppearance(bushou* const* officers, int32_t count, int32_t withHeader) {
  if (officers == nullptr || count <= 0 || !IsValidPtr(officers[0])) return;
  if (withHeader != 0) {
    WorldApp().PlaySound(226);
    bushou* adviser = GetPlayerAdviser();
    int32_t message = -1;
    if (adviser != nullptr) {
      const daimyou* clan = officers[0]->GetClan();
      const bool lord = clan != nullptr && clan->lord == adviser;
      message = 20062 + (lord ? 0 : 2) + (adviser->IsFemale() ? 1 : 0);
    }
    WorldScreens().ShowAdviserNotice(adviser, 66454, message);
  }
  for (int32_t i = 0; i < count; ++i) {
    int32_t flag = 0;
    if (i == 0) {
      flag = count > 1 ? 1 : 0;
    } else if (i == count - 1) {
      flag = 2;
    }
    WorldScreens().OpenAppearanceWindow(officers[i], flag);
  }
  WorldUi().AddToMonthlyReport(0, officers, count);
}

int32_t ComeOfAge(bushou* officer, int32_t flag, int32_t notice) { return MakeOfficerAppear(officer, flag, notice); }

int32_t MakeOfficerAppear(bushou* officer, int32_t announce, int32_t announceArg) {
  int32_t result = 0;
  const bool option71 = SystemData::GetInstance().GetOption71() != 0;
  if (officer == nullptr) return 0;
  const int32_t tie = officer->GetPlayerTie();
  if (announce != 0 && tie >= 1 && tie <= 3) {
    bushou* list[1] = {officer};
    AnnounceAppearance(list, 1, announceArg);
    play_data* p = PlayData();
    daimyou* led = PlayerLedClan();
    daimyou* clan = p != nullptr ? p->player_clan : nullptr;
    const bool knows = clan != nullptr && LordKnowsOfficer(clan->lord, officer);
    const int32_t kind = AppearanceLogKind(tie, knows, option71);
    if (kind >= 0 && (led != nullptr || (kind == 48 && option71))) AddLogDataPlain(kind, officer, clan);
    if (!option71) return 0;
  }
  if (!option71) return 0;
  bool moveOnly = false;
  castle* target = FindAppearanceCastle(officer, &moveOnly);
  if (!IsValidPtr(target)) {
    MakeFreeOfficer(officer);
  } else if (moveOnly) {
    castle* former = officer->GetCastle();
    MoveOfficerTo(officer, target);
    if (former != nullptr) RefreshCastleAfterMove(former);
  } else {
    JoinCastleAsRetainer(officer, target);
    play_data* p = PlayData();
    if (p != nullptr) officer->service_date = p->current_date;
    RefreshLocationAndDuty(officer);
    if (ServesClanLord(officer)) {
      if (officer->merit < GetMinimumMerit()) officer->merit = GetMinimumMerit();
    } else {
      officer->merit = 0;
    }
    daimyou* owner = target->GetOwnerClan();
    if (IsValidPtr(owner)) ReviewUnlinkedFemaleOfficers(owner->lord);
    result = 1;
  }
  if (officer->location.IsValid()) {
    RefreshLocationAndDuty(officer);
    if (play_data* p = PlayData()) officer->service_date = p->current_date;
  }
  return result;
}
