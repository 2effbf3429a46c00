// The fall of a castle to an attacking unit.

#include <algorithm>
#include <utility>
#include <vector>

#include "game/base/object_ref.h"
#include "game/data/database/log_data.h"
#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/castle_owner.h"
#include "game/data/records/castle_predicates.h"
#include "game/data/records/castle_siege.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/loyalty_factors.h"
#include "game/data/records/officer_growth.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/play_data.h"
#include "game/data/records/player_context.h"
#include "game/data/records/player_predicates.h"
#include "game/data/records/province.h"
#include "game/data/records/record_counts.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/unit.h"
#include "game/system/msg_tag_expander.h"

namespace {

constexpr uint8_t kAttackOrder = 9;
// The attackers' rewards: the valor growth of every officer of an
// attacking unit, and the merit of the ranking (script parameter 858).
constexpr int32_t kAttackGrowthAbility = 1;
constexpr int32_t kAttackGrowth = 80;
constexpr int32_t kRankMeritParam = 858;
constexpr int32_t kRankMeritCategory = 1;
// Messages of the player's fallen castle, of his capture and of the
// aftermath.
constexpr int32_t kMsgLostCastle = 70074;
constexpr int32_t kMsgLostSeat = 70075;
constexpr int32_t kMsgTookCastle = 70076;
constexpr int32_t kMsgTookSeat = 70077;
constexpr int32_t kMsgCorpsTookCastle = 70725;
constexpr int32_t kMsgCorpsTookSeat = 70790;
constexpr int32_t kMsgLostCorpsSeat = 70795;
constexpr int32_t kMsgClanFalls = 70746;
constexpr int32_t kClanFallsPicture = 66446;
constexpr int32_t kMsgLordLost = 70108;
constexpr int32_t kMsgAllyCastle = 70793;
constexpr int32_t kMsgClanCastle = 70807;
constexpr int32_t kMsgCorpsCastle = 70794;
constexpr int32_t kLogLost = 62;
constexpr int32_t kLogTaken = 63;
constexpr int32_t kLogChanged = 64;
constexpr int32_t kSoundLost = 104;
constexpr int32_t kSoundTaken = 103;
constexpr int32_t kFallEffect = 174;
// The proposal of taking the land around a taken castle.
constexpr int32_t kLandProposal = 203;
// The districts of the player's castle it asks about, by the rule of the
// castle's own area.
constexpr int32_t kLandMode = 1;
constexpr int32_t kCaptureTutorial = 40;
// The unit's trait effect that chooses who takes the districts.
constexpr int32_t kDistrictEffect = 49;
constexpr int32_t kTribeOrderMode = 5;
constexpr int32_t kAssignmentParam = 200;
constexpr int32_t kAttackerCountParam = 189;
constexpr int32_t kLoserCountParam = 190;
constexpr int32_t kFiefLoyaltyFactor = 11;
constexpr int32_t kMoveToClanCastle = 3;
constexpr int32_t kRonin = 3;
// A castle taken stands at least at this durability.
constexpr int32_t kDurabilityFloor = 500;
constexpr int32_t kSoldierFloor = 100;
constexpr uint16_t kLastCastleBit = 1;

CWorldDatabase* World() { return GetWorldDatabase(); }

bool AttacksOnTop(const unit& army, const castle* target) {
  const RoutePlan::Step& step = army.route_plan.steps[std::clamp(army.route_plan.count, 0, 7)];
  return step.flag == kAttackOrder && step.target.Kind() == ObjectRefKindId::Castle &&
         step.target.GetCastle() == target;
}

// Every active unit of the world whose current order attacks the castle.
std::vector<unit*> Attackers(const castle* target) {
  std::vector<unit*> out;
  CWorldDatabase* world = World();
  if (world == nullptr) return out;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    unit* army = vlib::ptr_list<unit*>::value(n);
    if (army != nullptr && army->IsValid() && AttacksOnTop(*army, target)) out.push_back(army);
  }
  return out;
}

std::vector<bushou*> OfficersOf(const unit* army) {
  std::vector<bushou*> out;
  for (auto* n = army->officers.begin(); n != nullptr; n = n->next) {
    bushou* officer = vlib::ptr_list<bushou*>::value(n);
    if (IsValidPtr(officer)) out.push_back(officer);
  }
  return out;
}

bushou* Commander(const unit* army) {
  if (army == nullptr || army->officers.empty()) return nullptr;
  return vlib::ptr_list<bushou*>::value(army->officers.begin());
}

// The attackers grow, are ranked by their assault figures and gain the
// merit of their rank.
void RewardAttackers(const castle* target, const bushou* commander) {
  std::vector<std::pair<unit*, int64_t>> ranking;
  for (unit* army : Attackers(target)) {
    for (bushou* officer : OfficersOf(army)) GrowCorpsAbilities(officer, kAttackGrowthAbility, kAttackGrowth);
    int32_t first[2] = {0, 0};
    int32_t second[2] = {0, 0};
    CalcCastleParam927(army, target, first);
    CalcCastleParam928(army, target, second);
    ranking.emplace_back(army, static_cast<int64_t>(first[1]) + second[1]);
  }
  std::stable_sort(ranking.begin(), ranking.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  int32_t rank = 0;
  for (const auto& [army, key] : ranking) {
    ++rank;
    for (bushou* officer : OfficersOf(army)) {
      const int32_t merit = GetScriptParam3(kRankMeritParam, rank, officer->GetIndex(), officer == commander ? 1 : 0);
      AwardCorpsMerit(officer, kRankMeritCategory, merit);
    }
  }
}

const char16_t* Expand(int32_t message, const MsgArgs& args) {
  return MsgTagExpander::GetInstance().ExpandWithArgs(static_cast<uint32_t>(message), args, 0);
}

void Post(int32_t message, bushou* about, const MsgArgs& args) {
  WorldScreens().PostLogMessageAbout(about, Expand(message, args));
}

void Log(int32_t kind, const castle* target, CWorldObject* a, CWorldObject* b) {
  MsgArgs args;
  args.objects[0] = const_cast<castle*>(target);
  args.objects[1] = a;
  args.objects[2] = b;
  const int32_t at[2] = {target->map_location.x, target->map_location.y};
  AddLogDataAt(kind, args, at, a, b);
}

struct Capture {
  castle* target = nullptr;
  unit* attacker = nullptr;
  daimyou* attackers = nullptr;  // the attacker's clan
  gundan* receiving = nullptr;
  bool ally = false;
  bool clanOutcome = false;
  daimyou* oldOwner = nullptr;
  gundan* oldCorps = nullptr;
  bushou* oldLord = nullptr;
  bushou* commander = nullptr;
  bool lordLost = false;
  bool playersCastle = false;
  bool destroyed = false;
};

bool IsSeat(const castle* target) { return IsOwnerLordSeat(target); }

// The castle of the player's clan fell.
void AnnounceLoss(const Capture& c) {
  castle* target = c.target;
  MoveCameraToCastle(target);
  MsgArgs args;
  args.objects[0] = GetPlayerBushou();
  args.objects[1] = target;
  args.objects[2] = c.attackers;
  if (IsSeat(target)) {
    Post(kMsgLostSeat, GetPlayerBushou(), args);
  } else {
    bushou* speaker = c.lordLost ? GetPlayerBushou() : GetPlayerAdviser();
    args.objects[0] = speaker;
    Post(kMsgLostCastle, speaker, args);
  }
  gundan* corps = target->corps.Get();
  if (IsCorpsLeaderSeat(target) && corps != nullptr && corps != GetPlayerCorps() && CountCastles(corps) == 1) {
    MsgArgs seat;
    seat.objects[0] = corps->leader;
    seat.objects[1] = corps;
    seat.objects[2] = target;
    Post(kMsgLostCorpsSeat, corps->leader, seat);
  }
  Log(kLogLost, target, IsValidPtr(c.attackers) ? c.attackers->lord : nullptr, c.commander);
  WorldApp().PlaySound(kSoundLost);
  PlayMapEffect(target, kFallEffect);
  if (target->map_object != nullptr) OpenCastleFallWindow(target, c.attackers, 0);
}

// The player's clan took the castle.
void AnnounceGain(const Capture& c) {
  castle* target = c.target;
  MoveCameraToCastle(target);
  gundan* unitCorps = c.attacker->GetOwnerCorps();
  daimyou* player = GetPlayerClan();
  const bool corpsSpeaks = unitCorps != nullptr && unitCorps->clan == player && unitCorps != GetPlayerLedCorps();
  bushou* speaker = nullptr;
  if (corpsSpeaks) {
    speaker = unitCorps->leader;
  } else if (GetCommandClan(c.attacker) == c.attackers) {
    speaker = c.commander;
  }
  if (!IsValidPtr(speaker)) {
    for (unit* army : Attackers(target)) {
      if (GetCommandClan(army) == player && IsValidPtr(Commander(army))) {
        speaker = Commander(army);
        break;
      }
    }
  }
  MsgArgs args;
  args.objects[0] = speaker;
  args.objects[1] = target;
  if (corpsSpeaks) args.objects[2] = unitCorps;
  const bool seat = IsSeat(target);
  const int32_t message = corpsSpeaks ? (seat ? kMsgCorpsTookSeat : kMsgCorpsTookCastle) : (seat ? kMsgTookSeat : kMsgTookCastle);
  Post(message, speaker, args);
  RestoreCamera();
  Log(kLogTaken, target, c.attackers->lord, c.commander);
  WorldApp().PlaySound(kSoundTaken);
  PlayMapEffect(target, kFallEffect);
  if (target->map_object != nullptr) OpenCastleFallWindow(target, c.attackers, 1);
  if (IsValidPtr(c.oldOwner) && (c.oldOwner->clan_flags & kLastCastleBit) != 0) {
    MsgArgs fall;
    fall.objects[0] = c.oldOwner;
    WorldUi().ShowModalMessage(Expand(kMsgClanFalls, fall), kClanFallsPicture);
  }
  CWorldDatabase* world = World();
  play_data* play = world != nullptr ? world->play_data : nullptr;
  if (play == nullptr || (play->announced_categories & (1u << (kLandProposal % 32))) != 0) return;
  castle* own = GetPlayerCastle();
  if (own == nullptr) return;
  for (auto* n = own->controlled_provinces.begin(); n != nullptr; n = n->next) {
    const province* district = vlib::ptr_list<province*>::value(n);
    if (CanBeTakenBy(GetPlayerCorps(), district, 0, kLandMode, 0, 0)) {
      WorldAi().CreateSubmit(kLandProposal, nullptr, nullptr);
      return;
    }
  }
}

// A clan losing its last castle: its tribe units turn away and the
// castle's units are disbanded.
void EndLastCastle(Capture& c) {
  CWorldDatabase* world = World();
  if (world == nullptr) return;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    unit* army = vlib::ptr_list<unit*>::value(n);
    if (army == nullptr || !army->IsValid() || GetCommandClan(army) != c.oldOwner) continue;
    if (army->location.Kind() == ObjectRefKindId::Tribe && army->location.IsValid()) {
      SetUnitOrder(army, kTribeOrderMode, 0);
    }
  }
  std::vector<unit*> placed;
  for (const WeakRef<unit>& entry : c.target->unit_list) {
    if (unit* army = entry.Get()) placed.push_back(army);
  }
  for (unit* army : placed) DeleteUnit(army);
  c.oldOwner->clan_flags |= kLastCastleBit;
  c.destroyed = true;
}

// The besiegers of the attacker's clan choose who takes the castle's
// districts: the strongest of trait effect 49.
void ReassignDistricts(const Capture& c) {
  CWorldDatabase* world = World();
  province* here = world != nullptr ? world->GetProvince(c.target->province_index) : nullptr;
  std::vector<unit*> besiegers;
  CollectBesiegers(here, besiegers);
  int32_t best = 0;
  for (unit* army : besiegers) {
    if (GetCommandClan(army) != c.attackers || !AttacksOnTop(*army, c.target)) continue;
    ObjectRef ref;
    ref.SetUnit(army);
    const int32_t score = CountInRefRange(ref, kDistrictEffect, 0);
    if (score > best) {
      best = score;
      MarkBesieger(army);
    }
  }
  for (auto* n = c.target->controlled_provinces.begin(); n != nullptr; n = n->next) {
    province* district = vlib::ptr_list<province*>::value(n);
    if (!IsValidPtr(district) || district->home_castle != c.target) continue;
    SetProvinceCaptureValues(district, c.attackers, best);
  }
}

void Repair(castle* target) {
  CWorldDatabase* world = World();
  if (world != nullptr && world->play_data != nullptr && world->play_data->IsStopped()) return;
  if (target->durability < kDurabilityFloor) {
    const int32_t maximum = target->CalcMaxDurability();
    // A castle without a maximum (-1) has no cap.
    target->durability = static_cast<uint16_t>(maximum < 0 ? kDurabilityFloor : std::min(maximum, kDurabilityFloor));
  }
  // A taken castle keeps a small garrison: at least its floor, or all the
  // troops its districts hold when they hold fewer; the districts take
  // their share of the change.
  if (target->soldiers < static_cast<uint32_t>(kSoldierFloor)) {
    const int32_t troops = std::max(0, TotalTroopsOfBase(target));
    target->SetSoldiers(static_cast<uint32_t>(std::min(troops, kSoldierFloor)));
  }
}

}  // namespace

gundan* GetReceivingCorpsOfCapture(const castle* target, const unit* attacker, bool* ally, bool* clan) {
  if (ally != nullptr) *ally = false;
  if (clan != nullptr) *clan = false;
  const daimyou* attackers = attacker != nullptr ? GetCommandClan(attacker) : nullptr;
  CWorldDatabase* world = World();
  if (!IsValidPtr(attackers) || world == nullptr) return nullptr;
  for (auto* n = world->relationList.begin(); n != nullptr; n = n->next) {
    gaikou_relation* relation = vlib::ptr_list<gaikou_relation*>::value(n);
    if (relation == nullptr) continue;
    for (int32_t side = 0; side < 2; ++side) {
      const RelationSide& mine = relation->sides[side];
      const RelationSide& theirs = relation->sides[1 - side];
      if (theirs.clan != attackers || mine.clan == attackers || mine.reinforce_target != target) continue;
      if (!IsValidPtr(mine.clan) || !AreAllied(mine.clan, attackers)) continue;
      if (gundan* first = mine.clan->GetFirstCorps()) {
        if (ally != nullptr) *ally = true;
        return first;
      }
    }
  }
  gundan* own = attacker->GetOwnerCorps();
  if (own != nullptr && own->leader != attackers->lord && !MayKeepCastle(own, target)) {
    if (gundan* first = attackers->GetFirstCorps()) {
      if (clan != nullptr) *clan = true;
      return first;
    }
  }
  return own;
}

void CaptureCastle(castle* target, unit* attacker) {
  Capture c;
  c.target = target;
  c.attacker = attacker;
  if (!IsValidPtr(target) || attacker == nullptr || !attacker->IsValid()) return;
  c.attackers = GetCommandClan(attacker);
  if (!IsValidPtr(c.attackers)) return;
  c.receiving = GetReceivingCorpsOfCapture(target, attacker, &c.ally, &c.clanOutcome);
  if (!IsValidPtr(c.receiving)) return;

  c.lordLost = target->surrender != 0;
  c.oldCorps = target->corps.Get();
  c.oldLord = target->lord;
  c.commander = Commander(attacker);
  c.oldOwner = target->GetOwnerClan();
  const bool lastCastle = IsValidPtr(c.oldOwner) && SumCorpsValue(c.oldOwner) == 1;
  if (lastCastle) c.oldOwner->clan_flags |= kLastCastleBit;
  RewardAttackers(target, c.commander);

  c.playersCastle = IsPlayerCastle(target);
  if (c.playersCastle) {
    AnnounceLoss(c);
  } else if (IsValidPtr(c.attackers->lord) && c.attackers->lord == GetPlayerBushou()) {
    AnnounceGain(c);
  } else {
    AddAttackLogRecord(c.attackers, target);
    Log(kLogChanged, target, c.attackers, nullptr);
  }

  if (lastCastle) EndLastCastle(c);
  ReassignDistricts(c);

  daimyou* player = GetPlayerClan();
  const int32_t proposal = c.receiving->clan == player ? OpenCaptureProposal(c.receiving) : -1;
  if (c.attackers == player) WorldScreens().ShowTutorialPopUp(kCaptureTutorial);
  TransferOccupationAfterCapture(target, attacker);
  target->surrender = 0;
  // The officers of a destroyed clan, as its corps hold them now.
  std::vector<bushou*> oldMembers;
  CWorldDatabase* world = World();
  if (c.destroyed && world != nullptr) {
    for (auto* n = world->officerList.begin(); n != nullptr; n = n->next) {
      bushou* officer = vlib::ptr_list<bushou*>::value(n);
      if (IsValidPtr(officer) && officer->GetClan() == c.oldOwner) oldMembers.push_back(officer);
    }
  }

  for (auto* n = target->staff[0].begin(); n != nullptr; n = n->next) {
    bushou* officer = vlib::ptr_list<bushou*>::value(n);
    if (IsValidPtr(officer) && !officer->fief_list.empty()) {
      RefreshLoyaltyFactor(officer, kFiefLoyaltyFactor, 0, 0, nullptr);
    }
  }

  int32_t naming = 0;
  int32_t valid = 0;
  CountCastleAssignments(target, &naming, &valid);
  const int32_t adjust = GetScriptParam2(kAssignmentParam, naming, valid);

  ChangeOwner(target, c.receiving, 0, 0, 0, 0, 0);
  RefreshCastle(target);

  if (!c.lordLost && c.oldCorps != nullptr && IsValidPtr(c.oldLord) && c.oldCorps->leader == GetPlayerBushou() &&
      IsValidPtr(c.oldOwner) && c.oldOwner->lord == GetPlayerBushou() && c.oldLord->GetClan() == c.oldOwner &&
      c.oldLord != c.oldOwner->lord) {
    MsgArgs args;
    args.objects[0] = c.oldLord;
    args.objects[1] = target;
    Post(kMsgLordLost, c.oldLord, args);
  }

  daimyou* receivingClan = c.receiving->clan;
  if (c.destroyed) {
    for (bushou* officer : oldMembers) {
      if (!IsValidPtr(officer) || officer->status != kRonin) continue;
      castle* at = officer->GetCastle();
      if (IsValidPtr(at) && at->GetOwnerClan() == receivingClan) MoveOfficerToClanCastle(officer, receivingClan, kMoveToClanCastle);
    }
  }

  bushou* playerOfficer = GetPlayerBushou();
  if (playerOfficer != nullptr &&
      (c.receiving->leader == playerOfficer || (c.oldCorps != nullptr && c.oldCorps->leader == playerOfficer))) {
    PauseGameClock();
  }

  Repair(target);

  if (c.attackers == player) {
    if (c.ally) {
      castle* origin = attacker->GetLocationCastle();
      if (origin != nullptr && (origin->castle_class & 6) == 0) {
        MsgArgs args;
        args.objects[0] = GetPlayerAdviser();
        args.objects[1] = origin;
        Post(kMsgAllyCastle, GetPlayerAdviser(), args);
      }
    } else if (c.clanOutcome) {
      MsgArgs args;
      args.objects[0] = GetPlayerAdviser();
      args.objects[1] = target;
      args.objects[2] = c.attackers;
      args.objects[3] = c.receiving->clan;
      Post(kMsgClanCastle, GetPlayerAdviser(), args);
    }
  }
  if (!c.clanOutcome && receivingClan == player && player != nullptr && !IsCorpsCastleFit(c.receiving, target)) {
    bushou* adviser = PickAdviser(c.receiving, nullptr, nullptr);
    MsgArgs args;
    args.objects[0] = adviser;
    args.objects[1] = c.receiving;
    args.objects[2] = target;
    Post(kMsgCorpsCastle, adviser, args);
  }

  TellProposalsOfNewCastle(c.receiving, target);
  if (c.receiving->leader == playerOfficer && playerOfficer != nullptr) RunCorpsStrategy(c.receiving);

  const int32_t attackerCount = SumCorpsValue(c.attackers);
  const int32_t loserCount = c.destroyed || !IsValidPtr(c.oldOwner) ? 0 : SumCorpsValue(c.oldOwner);
  if (GetScriptParam1(kAttackerCountParam, attackerCount) == 1 || GetScriptParam1(kLoserCountParam, loserCount) == 1) {
    ReplanCorps(c.attackers->GetFirstCorps());
  }

  if (IsValidPtr(c.oldOwner)) SettleDefeatedClan(c.oldOwner, c.attackers);
  if (adjust > 0) AdjustCapturedCastle(target, adjust);
  if (c.oldCorps == nullptr || !IsValidPtr(c.oldCorps)) WorldEvents().RequestRecheck();
  if (proposal >= 0) CompleteCaptureProposal(c.receiving, proposal);

  FinishCastleHandOver(target, c.receiving);
  if (c.playersCastle) RestoreCamera();

  if (c.playersCastle || (receivingClan == player && player != nullptr && c.receiving != GetPlayerCorps())) {
    CountCastleFall(c.playersCastle ? 0 : 1);
  }
  RefreshMapHud();
}
