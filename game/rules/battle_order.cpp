#include "game/rules/battle_order.h"

#include <algorithm>

#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/game_date.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_data.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/unit.h"
#include "game/rules/combat_values.h"
#include "game/rules/engagement_services.h"
#include "game/rules/record_accessors.h"
#include "game/rules/unit_castle_rules.h"
#include "game/rules/unit_place_queries.h"

namespace {

constexpr int32_t kRatingParam = 1305;
constexpr int32_t kGainParam = 819;
constexpr int32_t kLossParam = 820;
constexpr int32_t kGrade1Param = 907;
constexpr int32_t kGrade2Param = 908;
constexpr int32_t kGrade3Param = 909;
constexpr uint32_t kRequested = 0x1;
constexpr uint32_t kCleared16 = 0x10;
constexpr uint32_t kUnitFlag8 = 0x8;

bool IsPlayersClan(const daimyou* clan) { return clan != nullptr && clan == GetPlayerLordClan(); }

void Assign(std::list<WeakRef<unit>>& list, const std::vector<unit*>& objects) {
  list.clear();
  for (unit* u : objects) {
    WeakRef<unit> r;
    r.Set(u);
    list.push_back(r);
  }
}


}  // namespace

bushou* ChooseSideChief(const std::vector<bushou*>& commanders, const daimyou* clan) {
  bushou* best = nullptr;
  for (bushou* c : commanders) {
    if (c == nullptr || c->GetClan() != clan) continue;
    if (clan != nullptr && clan->lord == c) return c;
    if (best == nullptr || c->merit > best->merit) best = c;
  }
  if (best != nullptr) return best;
  for (bushou* c : commanders) {
    if (c != nullptr) return c;
  }
  return nullptr;
}

void SplitSidesForClan(const KassenInfo& info, std::vector<unit*>& own, std::vector<unit*>& enemy,
                       const daimyou* clan) {
  own.clear();
  enemy.clear();
  if (info.sideA.empty() || info.sideB.empty()) return;
  bool onB = false;
  if (clan != nullptr) {
    for (unit* u : LiveUnits(info.sideA)) onB = onB || (IsValidUnit(u) && AreAtWar(GetCommandClan(u), clan));
  }
  own = onB ? LiveUnits(info.sideB) : LiveUnits(info.sideA);
  enemy = onB ? LiveUnits(info.sideA) : LiveUnits(info.sideB);
}

void CollectAllUnits(const KassenInfo& info, std::vector<unit*>& out) {
  std::vector<unit*> a;
  std::vector<unit*> b;
  SplitSidesForClan(info, a, b, nullptr);
  out.clear();
  out.insert(out.end(), a.begin(), a.end());
  out.insert(out.end(), b.begin(), b.end());
}

daimyou* BattleForecastSideSummary(BattleForecast& forecast, int32_t side, const std::vector<unit*>& units) {
  BattleForecast::Side& s = forecast.sides[side];
  daimyou* clan = nullptr;
  for (const unit* u : units) {
    if (IsValidUnit(u)) {
      clan = GetCommandClan(u);
      break;
    }
  }
  s.clan = clan;
  std::vector<bushou*> commanders;
  s.officers = 0;
  s.troops = 0;
  for (unit* u : units) {
    if (u == nullptr) continue;
    if (bushou* c = GetCommander(u)) commanders.push_back(c);
    s.officers += static_cast<int32_t>(u->officers.size());
    s.troops += u->actor_value;
  }
  s.chief = ChooseSideChief(commanders, clan);
  s.prestige = IsValidPtr(clan) ? clan->prestige : 0;
  s.alliedDistricts = 0;
  const province* d = forecast.district;
  if (d != nullptr && clan != nullptr) {
    auto owned = [clan](const province* p) {
      return p != nullptr && IsValidPtr(p->controlling_castle) && p->controlling_castle->GetOwnerClan() == clan;
    };
    if (owned(d)) ++s.alliedDistricts;
    for (auto* n = d->edges.begin(); n != nullptr; n = n->next) {
      if (owned(d->GetEdge(n).neighbour)) ++s.alliedDistricts;
    }
  }
  return clan;
}

void BuildBattleForecast(BattleForecast& forecast, province* district, int32_t playerIsSideA,
                         const std::vector<unit*>& sideA, const std::vector<unit*>& sideB) {
  forecast = BattleForecast();
  forecast.district = district;
  forecast.first = playerIsSideA != 0 ? sideA : sideB;
  forecast.second = playerIsSideA != 0 ? sideB : sideA;
  forecast.sides[0].objects = static_cast<int32_t>(forecast.first.size());
  forecast.sides[1].objects = static_cast<int32_t>(forecast.second.size());
  BattleForecastSideSummary(forecast, 0, forecast.first);
  BattleForecastSideSummary(forecast, 1, forecast.second);
  auto grade = [&](int32_t count) {
    if (forecast.sides[0].clan == nullptr || forecast.sides[1].clan == nullptr) return -1;
    if (count >= GetScriptParam(kGrade3Param)) return 3;
    if (count >= GetScriptParam(kGrade2Param)) return 2;
    if (count >= GetScriptParam(kGrade1Param)) return 1;
    return 0;
  };
  const CWorldDatabase* world = GetWorldDatabase();
  const int32_t days = world != nullptr && world->play_data != nullptr ? DateToDays(world->play_data->current_date) : 0;
  BattleForecast::Side& f = forecast.sides[0];
  BattleForecast::Side& s = forecast.sides[1];
  const int32_t rf = std::max(0, f.prestige - f.deduction);
  const int32_t rs = std::max(0, s.prestige - s.deduction);
  const int32_t gradeSecond = grade(s.objects);
  const int32_t gradeFirst = grade(f.objects);
  auto clamp = [](int32_t v, int32_t r) { return std::min(std::max(v, -r), 40'000 - r); };
  f.gain = clamp(GetScriptParam2(kGainParam, gradeSecond, days), rf);
  s.loss = clamp(-GetScriptParam2(kLossParam, gradeSecond, days), rs);
  s.gain = clamp(GetScriptParam2(kGainParam, gradeFirst, days), rs);
  f.loss = clamp(-GetScriptParam2(kLossParam, gradeFirst, days), rf);
  f.grade = gradeSecond;
  s.grade = gradeFirst;
  forecast.participants = 1 + (district != nullptr ? static_cast<int32_t>(district->armies_here.size()) : 0);
  forecast.adviser = GetPlayerAdviser();
}

int32_t BuildBattleUnitEntries(KassenInfo&, province*, BattleSide& side) {
  for (unit* u : side.objects) {
    if (u == nullptr) continue;
    auto* entry = new BattleUnitEntry();
    int32_t k = 0;
    for (auto* n = u->officers.begin(); n != nullptr && k < 10; n = n->next) {
      if (const bushou* o = vlib::ptr_list<bushou*>::value(n)) entry->officers[k++] = o->GetIndex();
    }
    entry->army = u;
    entry->strength = u->actor_value;
    entry->horseRate = GetHorseRate(u);
    entry->musketRate = GetMusketRate(u);
    entry->attack = static_cast<int32_t>(CalcUnitAttack(UnitCombatContext(u)) >> 32);
    entry->defence = static_cast<int32_t>(CalcUnitDefence(UnitCombatContext(u)) >> 32);
    const int32_t args[5] = {entry->strength, entry->attack, entry->defence, entry->horseRate, entry->musketRate};
    entry->rating = GetScriptParamN(kRatingParam, args, 5);
    const bushou* commander = GetCommander(u);
    entry->ledByLord = commander != nullptr && IsClanLord(commander) && commander->GetClan() == side.clan ? 1 : 0;
    side.entries.push_back(entry);
  }
  std::stable_sort(side.entries.begin(), side.entries.end(), [](const BattleUnitEntry* a, const BattleUnitEntry* b) {
    if (a->ledByLord != b->ledByLord) return a->ledByLord > b->ledByLord;
    return a->rating > b->rating;
  });
  return 0;
}

void FreeBattleUnitEntries(std::vector<BattleUnitEntry*>& entries) {
  for (BattleUnitEntry* e : entries) delete e;
  entries.clear();
}

int32_t RequestBattle(KassenInfo& info, province* district, BattleSide& sideA, BattleSide& sideB) {
  info.Reset();
  info.district = district;
  info.flags &= ~kCleared16;
  info.flags |= kRequested;
  Assign(info.sideA, sideA.objects);
  Assign(info.sideB, sideB.objects);
  std::vector<unit*> all;
  CollectAllUnits(info, all);
  for (unit* u : all) u->flags &= ~kUnitFlag8;
  return WorldBattle().RequestFieldBattle(info, sideA.entries, sideB.entries, sideA.clan, sideB.clan, sideA.chief,
                                          sideB.chief);
}

int32_t IssueAttackOrder(KassenInfo& info, kind35* engagement, daimyou* clan, AttackRefusal& onRefused) {
  AttackRefusal callback = std::move(onRefused);
  onRefused = nullptr;
  const AttackCheck check = CheckAttack(engagement, clan);
  if (check.ok == 0) {
    if (callback) callback(check.message);
    return 0;
  }
  EngagementSides sides;
  CollectSides(engagement, clan, sides);
  daimyou* foe = sides.opponent;
  if (!IsValidPtr(foe) || sides.first.empty() || sides.second.empty()) return 0;
  province* district = engagement->district;
  if (!IsPlayersClan(clan) && !IsPlayersClan(foe)) return 0;
  daimyou* playerClan = IsPlayersClan(clan) ? clan : foe;
  daimyou* otherClan = playerClan == clan ? foe : clan;
  const unit* firstB = sides.second.front();
  const bool playerIsSideA = firstB != nullptr && AreAtWar(playerClan, GetCommandClan(firstB));
  WorldMap().FocusCameraOnDistrict(district);
  const std::vector<unit*>& objectsA = sides.first;
  const std::vector<unit*>& objectsB = sides.second;
  const std::vector<unit*>& playerObjects = playerIsSideA ? objectsA : objectsB;
  const std::vector<unit*>& enemyObjects = playerIsSideA ? objectsB : objectsA;
  BattleForecast forecast;
  BuildBattleForecast(forecast, district, playerIsSideA ? 1 : 0, objectsA, objectsB);
  const bool confirmed = WorldScreens().ConfirmBattle(forecast);
  auto chiefOf = [](const std::vector<unit*>& objects, daimyou* side) {
    std::vector<bushou*> commanders;
    for (unit* u : objects) {
      if (bushou* c = u != nullptr ? GetCommander(u) : nullptr) commanders.push_back(c);
    }
    bushou* chief = ChooseSideChief(commanders, side);
    return chief != nullptr ? chief : (side != nullptr ? side->lord : nullptr);
  };
  bushou* playerChief = chiefOf(playerObjects, playerClan);
  bushou* enemyChief = chiefOf(enemyObjects, otherClan);
  BattleSide sideA{playerIsSideA ? playerClan : otherClan, objectsA, {}, playerIsSideA ? playerChief : enemyChief};
  BattleSide sideB{playerIsSideA ? otherClan : playerClan, objectsB, {}, playerIsSideA ? enemyChief : playerChief};
  BuildBattleUnitEntries(info, district, sideA);
  BuildBattleUnitEntries(info, district, sideB);
  int32_t result = 0;
  if (confirmed) {
    WorldScreens().AnnounceBattleStart(district, playerChief, enemyChief);
    WorldMap().StopMapEffects(200);
    // When the field battle cannot be set up the request is taken back:
    // the engagement stays on the map and the clock keeps standing.
    if (RequestBattle(info, district, sideA, sideB) != 0) {
      WorldApp().ResumeClock(0);
      result = 1;
    } else {
      info.Reset();
    }
  }
  FreeBattleUnitEntries(sideA.entries);
  FreeBattleUnitEntries(sideB.entries);
  return result;
}
