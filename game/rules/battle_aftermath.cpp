#include "game/rules/battle_aftermath.h"

#include <algorithm>

#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_affiliation.h"
#include "game/data/records/officer_growth.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/player_context.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/unit.h"
#include "game/rules/engagements.h"
#include "game/rules/officer_fates.h"
#include "game/rules/record_accessors.h"
#include "game/rules/unit_lifecycle.h"
#include "game/rules/unit_place_queries.h"
#include "game/system/play_records.h"

namespace {

constexpr int32_t kMeritParam = 857;
constexpr int32_t kShareParam = 1306;
constexpr int32_t kMeritKind = 1;
constexpr int32_t kTroopCap = 500'000;
constexpr uint32_t kUnitFlag200 = 0x200;

bushou* Officer(int32_t index) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || index < 0 || index >= bushou::kCapacity) return nullptr;
  bushou* o = world->GetBushou(index);
  return IsValidPtr(o) ? o : nullptr;
}

bool Holds(const unit* army, const bushou* officer) {
  for (auto* n = army->officers.begin(); n != nullptr; n = n->next) {
    if (vlib::ptr_list<bushou*>::value(n) == officer) return true;
  }
  return false;
}


bool Contains(const std::list<WeakRef<unit>>& list, const unit* army) {
  return std::any_of(list.begin(), list.end(), [army](const WeakRef<unit>& r) { return r.Get() == army; });
}

std::vector<daimyou*> ClansOf(const std::list<WeakRef<unit>>& list) {
  std::vector<daimyou*> out;
  for (const WeakRef<unit>& r : list) {
    const unit* u = r.Get();
    daimyou* c = u != nullptr ? GetCommandClan(u) : nullptr;
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  }
  return out;
}

bushou* LordOf(const daimyou* clan) { return IsValidPtr(clan) ? clan->lord : nullptr; }

bool AtLiveTribe(const unit* army) {
  return army->location.Kind() == ObjectRefKindId::Tribe && IsValidPtr(GetStationTribe(army));
}

}  // namespace

unit* FindUnitWithOfficer(const int32_t (&officers)[10], const std::vector<unit*>& side) {
  for (int32_t index : officers) {
    const bushou* officer = Officer(index);
    if (officer == nullptr) continue;
    for (unit* u : side) {
      if (IsValidPtr(u) && Holds(u, officer)) return u;
    }
  }
  return nullptr;
}

void AwardBattleMerit(const FieldBattleUnits& winners, const FieldBattleUnits& losers) {
  for (const FieldBattleUnits* list : {&winners, &losers}) {
    for (const FieldBattleUnit* b : *list) {
      if (b == nullptr || b->merit <= 0) continue;
      const int32_t m = GetScriptParam1(kMeritParam, b->merit);
      if (bushou* commander = Officer(b->officers[0])) AwardCorpsMerit(commander, kMeritKind, m);
      for (int32_t k = 1; k < 10; ++k) {
        bushou* o = Officer(b->officers[k]);
        if (o == nullptr) continue;
        const int64_t share = static_cast<int64_t>(m) * GetScriptParam(kShareParam) / 100;
        AwardCorpsMerit(o, kMeritKind, static_cast<int32_t>(share));
      }
    }
  }
}

void SettleWinningSide(const FieldBattleUnits& winners, const std::vector<unit*>& side, daimyou* loserClan) {
  std::vector<bushou*> parted;
  std::vector<bushou*> returning;
  for (const FieldBattleUnit* b : winners) {
    if (b == nullptr) continue;
    for (int32_t k = 0; k < 10; ++k) {
      bushou* o = Officer(b->officers[k]);
      if (o == nullptr) continue;
      if ((b->fates[k] & FieldBattleUnit::kParts) != 0) {
        parted.push_back(o);
      } else if ((b->fates[k] & FieldBattleUnit::kTaken) != 0 || (b->stateFlags & FieldBattleUnit::kOutFlags) != 0) {
        returning.push_back(o);
      }
    }
    if (unit* u = FindUnitWithOfficer(b->officers, side)) {
      const int64_t loss = std::max<int64_t>(0, static_cast<int64_t>(b->troopsStart) - b->troopsEnd);
      u->actor_value = static_cast<int32_t>(std::clamp<int64_t>(u->actor_value - loss, 0, kTroopCap));
    }
  }
  auto listed = [&](const bushou* o) {
    return std::find(parted.begin(), parted.end(), o) != parted.end() ||
           std::find(returning.begin(), returning.end(), o) != returning.end();
  };
  for (unit* u : side) {
    if (!IsValidPtr(u)) continue;
    bool unharmed = false;
    for (auto* n = u->officers.begin(); n != nullptr; n = n->next) {
      const bushou* o = vlib::ptr_list<bushou*>::value(n);
      unharmed = unharmed || (o != nullptr && !listed(o));
    }
    if (u->actor_value > 0 && unharmed) {
      u->flags &= ~kUnitFlag200;
    } else {
      DissolveUnit(u, 0, 0);
    }
  }
  for (bushou* o : returning) {
    unit* u = o->location.GetUnit();
    if (!IsValidPtr(u) || u->location.Kind() == ObjectRefKindId::Tribe) continue;
    vlib::ptr_list<bushou*> home;
    home.push_back(o);
    ReturnOfficersHome(home, 0);
    RemoveUnitOfficer(u, o);
  }
  for (bushou* o : parted) {
    unit* u = o->location.GetUnit();
    LeaveClan(o, nullptr, 0, 0, LordOf(loserClan), 0);
    if (IsValidPtr(u)) RemoveUnitOfficer(u, o);
  }
}

void SettleLosingSide(const FieldBattleUnits& losers, const std::vector<unit*>& side, const FieldBattleUnits& winners,
                      daimyou* winnerClan, int32_t handOverCaptives) {
  std::vector<bushou*> parted;
  vlib::ptr_list<bushou*> captives;
  const bool playerWon = IsValidPtr(winnerClan) && winnerClan->lord == GetPlayerBushou();
  for (const FieldBattleUnit* b : losers) {
    if (b == nullptr) continue;
    bushou* noted = nullptr;
    for (int32_t k = 0; k < 10; ++k) {
      bushou* o = Officer(b->officers[k]);
      if (o == nullptr) continue;
      if ((b->fates[k] & FieldBattleUnit::kParts) != 0) {
        parted.push_back(o);
      } else if ((b->fates[k] & FieldBattleUnit::kTaken) != 0) {
        captives.push_back(o);
      } else if (noted == nullptr) {
        noted = o;
      }
    }
    if (!playerWon && noted != nullptr && (b->stateFlags & FieldBattleUnit::kOutFlags) == 0) {
      unit* u = FindUnitWithOfficer(b->officers, side);
      if (u != nullptr && AtLiveTribe(u)) PostOfficerNotice(GetCommander(u), GetLeaderOverrideClan(u));
    }
  }
  for (unit* u : side) {
    if (IsValidPtr(u)) DissolveUnit(u, 0, 0);
  }
  if (handOverCaptives != 0 && IsValidPtr(winnerClan) && winnerClan->GetFirstCorps() != nullptr) {
    DecideCaptiveFates(captives, winnerClan->GetFirstCorps(), 0, PickBestClanOfficer(winners, winnerClan), 0);
  }
  for (bushou* o : parted) LeaveClan(o, nullptr, 0, 0, LordOf(winnerClan), 0);
}

bushou* PickBestClanOfficer(const FieldBattleUnits& units, const daimyou* clan) {
  std::vector<bushou*> officers;
  for (const FieldBattleUnit* b : units) {
    if (b == nullptr) continue;
    for (int32_t index : b->officers) {
      bushou* o = Officer(index);
      if (o != nullptr && o->GetClan() == clan && (clan == nullptr || clan->lord != o)) officers.push_back(o);
    }
  }
  std::stable_sort(officers.begin(), officers.end(),
                   [](const bushou* a, const bushou* b) { return a->GetIndex() < b->GetIndex(); });
  std::stable_sort(officers.begin(), officers.end(), [](const bushou* a, const bushou* b) { return a->merit > b->merit; });
  std::stable_sort(officers.begin(), officers.end(),
                   [](const bushou* a, const bushou* b) { return GetAbility(a, 2, 0) > GetAbility(b, 2, 0); });
  return officers.empty() ? nullptr : officers.front();
}

void ApplyFieldBattleResult(const FieldBattleUnits& winners, const FieldBattleUnits& losers, daimyou* winnerClan,
                            daimyou* loserClan, int32_t handOverCaptives) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || world->play_data == nullptr) return;
  KassenInfo& info = world->play_data->kassen;
  if (!IsValidPtr(info.district)) return;
  const std::list<WeakRef<unit>>* winnersSide = nullptr;
  const std::list<WeakRef<unit>>* losersSide = nullptr;
  for (const FieldBattleUnit* b : winners) {
    const unit* u = b != nullptr ? b->strategyUnit : nullptr;
    if (!IsValidPtr(u)) continue;
    if (Contains(info.sideB, u)) {
      winnersSide = &info.sideB;
      losersSide = &info.sideA;
      break;
    }
    if (Contains(info.sideA, u)) {
      winnersSide = &info.sideA;
      losersSide = &info.sideB;
      break;
    }
  }
  if (winnersSide == nullptr || winnersSide->empty() || losersSide->empty()) return;
  const std::vector<daimyou*> winnerClans = ClansOf(*winnersSide);
  const std::vector<daimyou*> loserClans = ClansOf(*losersSide);
  const int32_t loserCount = static_cast<int32_t>(losersSide->size());
  const std::vector<unit*> winnersUnits = LiveUnits(*winnersSide);
  const std::vector<unit*> losersUnits = LiveUnits(*losersSide);
  AwardBattleMerit(winners, losers);
  SettleWinningSide(winners, winnersUnits, loserClan);
  SettleLosingSide(losers, losersUnits, winners, winnerClan, handOverCaptives);
  WorldScreens().RecordBattleContest(info.district, winnerClan, loserClan, winnerClans, loserClans, loserCount);
  PurgeEngagements();
  info.Reset();
  if (IsValidPtr(winnerClan) && winnerClan->lord == GetPlayerBushou() && winnerClan->lord != nullptr) {
    WorldScreens().AdvanceCorpsProposalProgress(winnerClan->GetFirstCorps(), 10, 1);
    UnlockAchievementN(8, 1, 1, 0);
  }
}
