#include "game/rules/engagement_clash.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include "game/data/database/log_data.h"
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
#include "game/data/records/officer_values.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/unit.h"
#include "game/rules/combat_values.h"
#include "game/rules/engagement_services.h"
#include "game/rules/engagements.h"
#include "game/rules/officer_fates.h"
#include "game/rules/record_accessors.h"
#include "game/rules/record_setters_rules.h"
#include "game/rules/road_geometry.h"
#include "game/rules/strategy_rules.h"
#include "game/rules/trait_effects.h"
#include "game/rules/unit_castle_rules.h"
#include "game/rules/unit_lifecycle.h"
#include "game/rules/unit_movement.h"
#include "game/system/msg_tag_expander.h"

namespace {

constexpr int32_t kAttackTermParam = 806;
constexpr int32_t kDefenceParam = 807;
constexpr int32_t kAttackLossParam = 808;
constexpr int32_t kSparedTroopsParam = 809;
constexpr int32_t kHorseChanceParam = 874;
constexpr int32_t kMusketChanceParam = 875;
constexpr int32_t kHorseTermParam = 876;
constexpr int32_t kMusketTermParam = 877;
constexpr int32_t kHorseLossParam = 878;
constexpr int32_t kMusketLossParam = 879;
constexpr int32_t kImmuneUsesParam = 982;
constexpr int32_t kSecondUsesParam = 983;
constexpr int32_t kWaverParam = 990;
constexpr int32_t kTroopCap = 500'000;

int32_t Troops(const unit* army) { return army->actor_value; }
daimyou* Owner(const unit* army) { return GetCommandClan(army); }

int32_t Today() {
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr && world->play_data != nullptr ? DateToDays(world->play_data->current_date) : 0;
}

ObjectRef UnitRef(unit* army) {
  ObjectRef ref;
  ref.SetUnit(army);
  return ref;
}

int32_t Clamp(int64_t v, int64_t lo, int64_t hi) { return static_cast<int32_t>(std::min(std::max(v, lo), hi)); }

// The officers of the unit that hold effect 51 give no losses.
bool IsImmune(unit* army) { return GetUnitTraitEffect(army, 51, 0) > 0; }

void SetUnitTroops(unit* army, int32_t troops) { army->actor_value = Clamp(troops, 0, kTroopCap); }

const char16_t* Expand(int32_t message, const MsgArgs& args) {
  return MsgTagExpander::GetInstance().ExpandWithArgs(static_cast<uint32_t>(message), args, 0);
}

}  // namespace

// ---- Sides of a clash ----

void SumClashSide(ClashSide& side, const std::vector<unit*>& units) {
  side = ClashSide();
  const int32_t today = Today();
  for (unit* army : units) {
    if (army == nullptr) continue;
    ClashEntry entry;
    entry.army = army;
    entry.conditionFlag = IsPincered(army) ? 1 : 0;
    side.entries.push_back(entry);
    const int32_t n = static_cast<int32_t>(side.entries.size());
    UnitCombatContext context(army);
    context.conditionFlag = entry.conditionFlag;
    const int32_t attack = static_cast<int32_t>(CalcUnitAttack(context) >> 32);
    const int32_t term = GetScriptParam2(kAttackTermParam, n, attack);
    side.attackTotal += term;
    const bool open = context.terrainFlag == 0;
    const int32_t horse = GetHorseRate(army);
    if (horse > 0 && open) {
      const int32_t h = GetScriptParam3(kHorseChanceParam, horse, army->GetIndex(), today);
      if (h != 0) side.horseTotal += GetScriptParam2(kHorseTermParam, term, h);
    }
    const int32_t musket = GetMusketRate(army);
    if (musket > 0 && open) {
      const int32_t m = GetScriptParam4(kMusketChanceParam, musket, army->GetIndex(), today,
                                        GetPolicyEffect(Owner(army), 57, nullptr));
      if (m != 0) side.musketTotal += GetScriptParam2(kMusketTermParam, term, m);
    }
    side.troopsTotal += Troops(army);
  }
}

void ApplyClashLosses(ClashSide& side, const ClashSide& other) {
  const int32_t ownCount = static_cast<int32_t>(side.entries.size());
  const int32_t otherCount = static_cast<int32_t>(other.entries.size());
  for (ClashEntry& entry : side.entries) {
    entry.attackLoss = entry.horseLoss = entry.musketLoss = 0;
    unit* army = entry.army;
    if (IsImmune(army)) continue;
    UnitCombatContext context(army);
    context.conditionFlag = entry.conditionFlag;
    const int32_t defence = static_cast<int32_t>(CalcUnitDefence(context) >> 32);
    const int32_t power = GetScriptParamForObject(kDefenceParam, UnitRef(army), defence);
    const int32_t rest[5] = {ownCount, power, other.troopsTotal, side.troopsTotal, otherCount};
    auto loss = [&](int32_t param, int32_t total) {
      const int32_t args[6] = {total, rest[0], rest[1], rest[2], rest[3], rest[4]};
      return GetScriptParamN(param, args, 6);
    };
    entry.attackLoss = loss(kAttackLossParam, other.attackTotal);
    if (other.horseTotal > 0) entry.horseLoss = loss(kHorseLossParam, other.horseTotal);
    if (other.musketTotal > 0) entry.musketLoss = loss(kMusketLossParam, other.musketTotal);
    std::vector<int32_t> codes;
    if (entry.horseLoss > 0) codes.push_back(33);
    if (entry.musketLoss > 0) codes.push_back(34);
    if (entry.horseLoss > 0 && entry.musketLoss > 0) codes.push_back(35);
    if (!codes.empty() && IsValidUnit(army)) ShowUnitTraitNotices(army, codes);
  }
}

void ResolveClashAftermath(const std::vector<unit*>& defeated, const ClashSide& other) {
  if (defeated.empty()) return;
  std::vector<std::pair<daimyou*, int64_t>> sums;
  for (const ClashEntry& e : other.entries) {
    if (!IsValidUnit(e.army) || Troops(e.army) <= 0) continue;
    daimyou* clan = Owner(e.army);
    auto it = std::find_if(sums.begin(), sums.end(), [clan](const auto& s) { return s.first == clan; });
    if (it == sums.end()) {
      sums.emplace_back(clan, 0);
      it = sums.end() - 1;
    }
    it->second += Troops(e.army);
  }
  daimyou* leading = nullptr;
  int64_t best = 0;
  for (const auto& [clan, sum] : sums) {
    if (leading == nullptr || sum > best) {
      leading = clan;
      best = sum;
    }
  }
  if (!IsValidPtr(leading)) return;
  unit* leadingArmy = nullptr;
  for (const ClashEntry& e : other.entries) {
    if (IsValidUnit(e.army) && Troops(e.army) > 0 && Owner(e.army) == leading) {
      leadingArmy = e.army;
      break;
    }
  }
  if (leadingArmy == nullptr) return;
  bushou* chosen = nullptr;
  if (leading == GetPlayerLordClan()) {
    vlib::ptr_list<bushou*> officers;
    for (const ClashEntry& e : other.entries) {
      if (!IsValidUnit(e.army) || Troops(e.army) <= 0 || GetCommandClanOf(e.army) != leading) continue;
      for (auto* n = e.army->officers.begin(); n != nullptr; n = n->next) {
        bushou* o = vlib::ptr_list<bushou*>::value(n);
        if (IsValidPtr(o)) officers.push_back(o);
      }
    }
    chosen = PickBestCommander(officers);
  }
  for (unit* army : defeated) {
    if (army == nullptr || GetCommandClanOf(army) != Owner(army)) continue;
    if (army->location.Kind() == ObjectRefKindId::Tribe && IsValidPtr(GetStationTribe(army))) continue;
    HandleDefeat(army, leadingArmy, chosen);
  }
}

// ---- The daily outcome ----

void OrderClashSides(const province* district, const OrderedSide& p, const OrderedSide& q, std::vector<unit*>& first,
                     std::vector<unit*>& second) {
  auto owns = [](const castle* c, const daimyou* clan) {
    return IsValidPtr(c) && clan != nullptr && c->GetOwnerClan() == clan;
  };
  bool pFirst = false;
  if (owns(district->home_castle, p.clan)) {
    pFirst = true;
  } else if (owns(district->home_castle, q.clan)) {
    pFirst = false;
  } else if (owns(district->controlling_castle, p.clan)) {
    pFirst = true;
  } else if (owns(district->controlling_castle, q.clan)) {
    pFirst = false;
  } else if (p.troops != q.troops) {
    pFirst = p.troops > q.troops;
  } else {
    const int32_t pi = p.clan != nullptr ? p.clan->GetIndex() : 0;
    const int32_t qi = q.clan != nullptr ? q.clan->GetIndex() : 0;
    pFirst = pi <= qi;
  }
  first = pFirst ? *p.units : *q.units;
  second = pFirst ? *q.units : *p.units;
}

daimyou* CollectClashSides(const kind35* engagement, daimyou* clan, std::vector<unit*>* x, std::vector<unit*>* y) {
  if (x != nullptr) x->clear();
  if (y != nullptr) y->clear();
  if (!IsValidPtr(clan) || x == nullptr || y == nullptr) return nullptr;
  const std::vector<unit*> all = Engagement::CollectUnits(engagement);
  if (all.size() < 2) return nullptr;
  daimyou* opponent = nullptr;
  for (unit* u : all) {
    daimyou* c = Owner(u);
    if (IsValidPtr(c) && AreAtWar(c, clan)) {
      opponent = c;
      break;
    }
  }
  if (opponent == nullptr) return nullptr;
  std::vector<unit*> own;
  std::vector<unit*> theirs;
  int32_t sumOwn = 0;
  int32_t sumTheirs = 0;
  for (unit* u : all) {
    const daimyou* c = Owner(u);
    if (!IsValidPtr(c)) continue;
    if (!AreAtWar(c, clan) && AreAtWar(c, opponent)) {
      own.push_back(u);
      sumOwn += Troops(u);
    } else if (AreAtWar(c, clan) && !AreAtWar(c, opponent)) {
      theirs.push_back(u);
      sumTheirs += Troops(u);
    }
  }
  if (!IsValidPtr(engagement->district)) return nullptr;
  OrderClashSides(engagement->district, {&own, clan, sumOwn}, {&theirs, opponent, sumTheirs}, *x, *y);
  return opponent;
}

void ApplySideLosses(ClashSide& side, const SparedUnit& spared) {
  struct Group {
    unit* leader = nullptr;
    int64_t losses[3] = {0, 0, 0};
    int32_t flag = 0;
  };
  std::vector<Group> groups;
  for (const ClashEntry& entry : side.entries) {
    unit* army = entry.army;
    if (army == nullptr) continue;
    const int64_t t = Troops(army);
    const int64_t s = static_cast<int64_t>(entry.attackLoss) + entry.horseLoss + entry.musketLoss;
    const int64_t next = army == spared.army ? spared.troops : t - s;
    SetUnitTroops(army, Clamp(next, 0, kTroopCap));
    if (Troops(army) < 1) side.defeated.push_back(army);
    unit* leader = army->unit2 != nullptr ? army->unit2 : army;
    auto it = std::find_if(groups.begin(), groups.end(), [leader](const Group& g) { return g.leader == leader; });
    if (it == groups.end()) {
      groups.push_back(Group{leader, {0, 0, 0}, 0});
      it = groups.end() - 1;
    }
    const int64_t raw[3] = {entry.attackLoss, entry.horseLoss, entry.musketLoss};
    if (t < s) {
      int64_t left = std::max<int64_t>(0, t);
      for (int32_t k = 0; k < 3; ++k) {
        const int64_t taken = std::min(std::max<int64_t>(raw[k], 0), left);
        it->losses[k] += taken;
        left = std::max<int64_t>(0, left - taken);
      }
    } else {
      for (int32_t k = 0; k < 3; ++k) it->losses[k] += raw[k];
    }
    if (entry.conditionFlag != 0) it->flag = 1;
  }
  std::stable_sort(side.defeated.begin(), side.defeated.end(),
                   [](const unit* a, const unit* b) { return a->GetIndex() < b->GetIndex(); });
  for (const Group& g : groups) {
    WorldMap().ShowUnitLoss(g.leader, Clamp(g.losses[0], INT32_MIN, INT32_MAX), g.flag, 0);
    int32_t delay = 30;
    if (g.losses[1] >= 1) {
      WorldMap().ShowUnitLoss(g.leader, Clamp(g.losses[1], INT32_MIN, INT32_MAX), 2, 30);
      delay = 60;
    }
    if (g.losses[2] > 0 && IsValidUnit(g.leader)) {
      WorldMap().ShowUnitLoss(g.leader, Clamp(g.losses[2], INT32_MIN, INT32_MAX), 3, delay);
    }
  }
}

void ResolveEngagement(kind35* engagement) {
  if (engagement == nullptr) return;
  engagement->busy = 1;
  DropStaleUnitRefs(engagement->sides[0]);
  DropStaleUnitRefs(engagement->sides[1]);
  daimyou* leading = Engagement::DominantOwner(engagement->sides[0]);
  if (!IsValidPtr(leading)) {
    engagement->busy = 0;
    return;
  }
  std::vector<unit*> x;
  std::vector<unit*> y;
  CollectClashSides(engagement, leading, &x, &y);
  if (x.empty() || y.empty()) {
    engagement->busy = 0;
    return;
  }
  ShowClashEffect(engagement);
  ClashSide a;
  ClashSide b;
  SumClashSide(a, y);
  SumClashSide(b, x);
  ApplyClashLosses(a, b);
  ApplyClashLosses(b, a);
  auto remaining = [](const ClashEntry& e) {
    return static_cast<int64_t>(Troops(e.army)) - e.attackLoss - e.horseLoss - e.musketLoss;
  };
  // Nobody is spared while any unit keeps troops; when every unit would
  // fall, exactly one keeps the troops of parameter 809.
  SparedUnit spared;
  unit* d = nullptr;
  int64_t r = 0;
  int32_t sideFlag = 0;
  bool survivor = false;
  for (const ClashEntry& e : b.entries) {
    if (remaining(e) > 0) {
      survivor = true;
      break;
    }
  }
  if (!survivor && !b.entries.empty()) {
    d = b.entries.back().army;
    r = remaining(b.entries.back());
    sideFlag = 1;
  }
  if (!survivor) {
    for (const ClashEntry& g : a.entries) {
      const int64_t f = remaining(g);
      const bool keep = d != nullptr && sideFlag != 0 && r > f && d->GetIndex() > g.army->GetIndex();
      if (!keep) {
        d = g.army;
        r = f;
        sideFlag = 0;
      }
      if (f > 0) {
        survivor = true;
        break;
      }
    }
  }
  if (!survivor && d != nullptr && r <= 0) {
    spared.army = d;
    spared.sideFlag = sideFlag;
    spared.troops = std::max(0, GetScriptParamUnitInt(kSparedTroopsParam, d, Today()));
  }
  ApplySideLosses(a, spared);
  ApplySideLosses(b, spared);
  GrantClashTraitUses(a, b);
  GrantClashTraitUses(b, a);
  for (auto [side, other] : {std::pair<ClashSide*, ClashSide*>{&a, &b}, {&b, &a}}) {
    for (unit* u : side->defeated) LogUnitDefeat(u, 1);
    ResolveClashAftermath(side->defeated, *other);
    for (unit* u : side->defeated) DissolveUnit(u, 1, 0);
  }
  NoticeLowTroopUnits(a);
  NoticeLowTroopUnits(b);
  auto liveCount = [](const std::vector<unit*>& list) {
    return std::count_if(list.begin(), list.end(), [](const unit* u) { return IsValidUnit(u); });
  };
  engagement->busy = 0;
  if (liveCount(x) == 0 || liveCount(y) == 0) {
    DissolveEngagement(engagement);
  } else if (engagement->follow_up != 0) {
    Engagement::Refresh(engagement);
  }
}

// ---- Steps and notices ----

void ShowClashEffect(kind35* engagement) {
  if (engagement == nullptr) return;
  WorldMap().StartMapEffect(engagement, 70, 0.3f, 164, -1, 1, engagement->values);
}

void GrantClashTraitUses(const ClashSide& losing, const ClashSide& other) {
  if (losing.defeated.empty()) return;
  const std::pair<int32_t, int32_t> pairs[2] = {{51, GetScriptParam(kImmuneUsesParam)},
                                                {59, GetScriptParam(kSecondUsesParam)}};
  for (const ClashEntry& entry : other.entries) {
    unit* army = entry.army;
    if (army == nullptr) continue;
    std::vector<int32_t> used;
    for (const auto& [effect, value] : pairs) {
      bool any = false;
      for (auto* n = army->officers.begin(); n != nullptr; n = n->next) {
        bushou* officer = vlib::ptr_list<bushou*>::value(n);
        if (!IsValidPtr(officer)) continue;
        for (int32_t slot = 0; slot < 3; ++slot) {
          const tokusei* trait = officer->traits[slot];
          if (!IsValidPtr(trait) || TraitEffectId(trait) != effect) continue;
          ObjectRef ref;
          ref.SetOfficer(officer);
          if (GetRefTraitEffect(ref, effect, 0) > 0) {
            if (value >= 0 && value <= 255) officer->trait_value[slot] = static_cast<int16_t>(value);
            any = true;
          }
          break;
        }
      }
      if (any) used.push_back(effect);
    }
    if (!used.empty() && IsValidUnit(army)) ShowGroupTraitNotices(army->officers, used, UnitRef(army));
  }
}

void DecayClashTraitUses() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (auto* n = world->officerList.begin(); n != nullptr; n = n->next) {
    bushou* officer = vlib::ptr_list<bushou*>::value(n);
    if (officer == nullptr || officer->status != 7) continue;
    for (int32_t slot = 0; slot < 3; ++slot) {
      const tokusei* trait = officer->traits[slot];
      if (officer->trait_value[slot] > 0 && IsValidPtr(trait) &&
          (TraitEffectId(trait) == 51 || TraitEffectId(trait) == 59)) {
        --officer->trait_value[slot];
      }
    }
  }
}

void LogUnitDefeat(unit* army, int32_t reason) {
  if (army == nullptr) return;
  gundan* corps = GetCommandingCorps(army);
  bushou* commander = GetCommander(army);
  const bool atTribe = army->location.Kind() == ObjectRefKindId::Tribe;
  if (IsValidPtr(corps) && IsLedByPlayer(corps) && Troops(army) < 1 && !atTribe) {
    MsgArgs args;
    args.objects[0] = commander;
    WorldScreens().PostLogMessageAbout(commander, Expand(70036, args));
    MsgArgs log;
    AddLogData(49, log, army, commander);
    return;
  }
  if (reason != 1 || !IsValidPtr(corps) || IsLedByPlayer(corps) || Troops(army) >= 1) return;
  daimyou* playerClan = GetPlayerLordClan();
  if (!AreAtWar(corps->clan, playerClan)) return;
  const kind35* e = army->GetEngagement();
  if (!IsValidPtr(e)) return;
  vlib::ptr_list<bushou*> candidates;
  for (unit* u : Engagement::CollectUnits(e)) {
    const gundan* c = GetCommandingCorps(u);
    if (c == nullptr || !IsLedByPlayer(c)) continue;
    for (auto* n = u->officers.begin(); n != nullptr; n = n->next) {
      bushou* o = vlib::ptr_list<bushou*>::value(n);
      if (IsValidPtr(o)) candidates.push_back(o);
    }
  }
  bushou* reporter = PickBestCommander(candidates);
  if (reporter == nullptr) return;
  if (army->queued_targets.size() < 2) {
    MsgArgs args;
    args.objects[0] = reporter;
    args.objects[1] = playerClan != nullptr ? playerClan->lord : nullptr;
    args.objects[2] = army;
    WorldScreens().PostLogMessageAbout(reporter, Expand(70037, args));
  }
  MsgArgs log;
  AddLogData(50, log, army, commander);
}

void NoticeLowTroopUnits(const ClashSide& side) {
  for (const ClashEntry& e : side.entries) {
    if (IsValidUnit(e.army) && Troops(e.army) <= 1000) ShowUnitTraitNotices(e.army, {57});
  }
}

void ShowGroupTraitNotices(const vlib::ptr_list<bushou*>& officers, const std::vector<int32_t>& filter,
                           const ObjectRef& subject) {
  if (filter.empty()) return;
  TraitGroupEntry table[kTraitTableSize];
  GroupListElements(officers, table, &filter, 0, 0, nullptr, nullptr, nullptr);
  const TraitGroupEntry* last = nullptr;
  for (const TraitGroupEntry& entry : table) {
    if (entry.trait < 0 || entry.trait > 254 || entry.level < 0 || entry.level > 4) continue;
    if (entry.trait == 37) {
      last = &entry;
      continue;
    }
    WorldMap().ShowTraitNotice(entry.trait, entry.officers.empty() ? nullptr : OfficerList::value(entry.officers.begin()), subject);
  }
  if (last != nullptr) {
    WorldMap().ShowTraitNotice(last->trait, last->officers.empty() ? nullptr : OfficerList::value(last->officers.begin()), subject);
  }
}

void ShowUnitTraitNotices(unit* army, const std::vector<int32_t>& filter) {
  if (!IsValidUnit(army)) return;
  ShowGroupTraitNotices(army->officers, filter, UnitRef(army));
}

// ---- Refresh ----

bool Engagement::Refresh(kind35* engagement) {
  if (engagement == nullptr) return false;
  engagement->follow_up = engagement->busy;
  if (engagement->busy != 0) return true;
  if (!IsEngagementLive(engagement)) {
    DissolveEngagement(engagement);
    return false;
  }
  DropStaleUnitRefs(engagement->sides[0]);
  DropStaleUnitRefs(engagement->sides[1]);
  std::vector<unit*> paired;
  std::vector<unit*> lone;
  std::vector<std::pair<unit*, unit*>> pairs;
  auto insertGroup = [](std::vector<unit*>& set, unit* u) {
    std::vector<unit*> group{u};
    for (const WeakRef<unit>& r : u->visited) {
      if (unit* m = r.Get()) group.push_back(m);
    }
    for (unit* m : group) {
      if (std::find(set.begin(), set.end(), m) == set.end()) set.push_back(m);
    }
  };
  auto in = [](const std::vector<unit*>& set, const unit* u) { return std::find(set.begin(), set.end(), u) != set.end(); };
  for (unit* u : CollectUnits(engagement)) {
    if (in(paired, u) || in(lone, u)) continue;
    unit* opponent = FindEnemyOf(engagement, u);
    if (IsValidUnit(opponent)) {
      insertGroup(paired, u);
      if (IsOnFirstSide(engagement, u)) {
        insertGroup(paired, opponent);
        pairs.emplace_back(u, opponent);
      }
    } else {
      insertGroup(lone, u);
    }
  }
  if (pairs.empty()) {
    DissolveEngagement(engagement);
    return false;
  }
  MeetingPlace best;
  int64_t bestSquare = INT64_MAX;
  for (const auto& [u, o] : pairs) {
    const MeetingPlace place = MeetingMapPosition(u, o);
    if (!IsValidPtr(place.district)) continue;
    const int64_t dx = static_cast<int64_t>(place.cell.x) - engagement->values[0];
    const int64_t dy = static_cast<int64_t>(place.cell.y) - engagement->values[1];
    const int64_t square = dx * dx + dy * dy;
    if (square < bestSquare) {
      bestSquare = square;
      best = place;
    }
    if (square == 0) break;
  }
  if (best.district == nullptr) {
    DissolveEngagement(engagement);
    return false;
  }
  for (unit* u : lone) RemoveUnit(engagement, u);
  if (best.cell.x != engagement->values[0] || best.cell.y != engagement->values[1]) {
    engagement->values[0] = best.cell.x;
    engagement->values[1] = best.cell.y;
    engagement->district = best.district;
    for (unit* u : CollectUnits(engagement)) {
      const int64_t dx = static_cast<int64_t>(u->cell[0]) - best.cell.x;
      const int64_t dy = static_cast<int64_t>(u->cell[1]) - best.cell.y;
      if (dx * dx + dy * dy > 1024) {
        const double len = std::sqrt(static_cast<double>(dx * dx + dy * dy));
        u->direction[0] = static_cast<int32_t>(-dx / len * 32768.0);
        u->direction[1] = static_cast<int32_t>(-dy / len * 32768.0);
      }
    }
    WorldMap().ForgetMapObject(engagement);
    ShowClashEffect(engagement);
  }
  return true;
}

// ---- Battle start ----

void FocusCameraOnMeeting(BattleStartContext& context) {
  if (context.focused != 0 || context.engagement == nullptr) return;
  context.focused = 1;
  WorldMap().FocusCameraOnCell(context.engagement->values);
}

void PostBattleStartNotice(bushou* commander, unit* stronger, int32_t strongerTroops) {
  MsgArgs args;
  args.objects[0] = commander;
  args.objects[1] = stronger;
  const std::u16string number = [strongerTroops] {
    std::u16string s;
    const std::string a = std::to_string(strongerTroops);
    s.assign(a.begin(), a.end());
    return s;
  }();
  args.texts[0] = number.c_str();
  WorldScreens().PostLogMessageAbout(commander, Expand(72764, args));
}

bushou* PickWithdrawalSpokesman(const BattleStartContext& context, const std::vector<unit*>& units) {
  bushou* choice = nullptr;
  int32_t reference = 0;
  auto ofClan = [&](const bushou* o) { return o != nullptr && o->GetClan() == context.weakerClan; };
  for (unit* u : units) {
    bushou* candidate = u != nullptr ? GetCommander(u) : nullptr;
    if (candidate == nullptr) continue;
    const int32_t troops = Troops(u);
    if (choice == nullptr) {
      choice = candidate;
      reference = troops;
      continue;
    }
    bushou* before = choice;
    if (ofClan(choice) != ofClan(candidate)) {
      if (ofClan(candidate)) choice = candidate;
    } else if (troops > reference || (troops == reference && candidate->GetIndex() < choice->GetIndex())) {
      choice = candidate;
    }
    if (choice != before || candidate == choice) reference = troops;
  }
  return choice;
}

void WithdrawWaveringUnits(BattleStartContext& context) {
  const CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || world->play_data == nullptr) return;
  const GameDate& date = world->play_data->current_date;
  const int32_t monthStamp = date.year * 360 + date.month * 30 - 30;
  std::vector<unit*> leaving;
  for (unit* u : context.weakerUnits) {
    bushou* commander = GetCommander(u);
    if (!IsValidPtr(commander)) continue;
    if (GetScriptParam3(kWaverParam, GetLoyalty(commander), commander->GetIndex(), monthStamp) == 1) {
      leaving.push_back(u);
    }
  }
  if (leaving.empty()) return;
  if (context.show != 0) {
    FocusCameraOnMeeting(context);
    bushou* spokesman = PickWithdrawalSpokesman(context, leaving);
    MsgArgs args;
    args.objects[0] = spokesman;
    const daimyou* clan = context.weakerClan;
    int32_t message = 70106;
    if (clan != nullptr && clan->lord == GetPlayerBushou()) {
      args.objects[1] = clan->lord;
      message = 70105;
    } else {
      args.objects[2] = clan != nullptr ? clan->lord : nullptr;
    }
    WorldScreens().PostLogMessageAbout(spokesman, Expand(message, args));
    WorldScreens().ShowTutorialPopUp(45);
  }
  for (unit* u : leaving) u->flags |= 4u;
  for (unit* u : leaving) {
    province* here = u->current_province;
    ObjectRef target;
    if (here != nullptr) target.SetProvince(here);
    if (here != nullptr && IsFriendlyTargetDistrict(u, target, true)) {
      ArriveAndDisband(u, here);
    } else {
      WorldAi().OrderWithdrawal(u, here, GetCommandingCorps(u));
      u->flags |= 1u;
    }
  }
}
