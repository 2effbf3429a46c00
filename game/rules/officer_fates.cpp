#include "game/rules/officer_fates.h"

#include <algorithm>

#include "game/base/random.h"
#include "game/data/database/list_order.h"
#include "game/data/database/log_data.h"
#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/record_counts.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/game_date.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_affiliation.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/play_data.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/player_context.h"
#include "game/data/records/player_predicates.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/database/type_tables.h"
#include "game/data/records/unit.h"
#include "game/rules/engagements.h"
#include "game/rules/record_accessors.h"
#include "game/rules/unit_checks.h"
#include "game/rules/value_formulas.h"
#include "game/system/game_options.h"
#include "game/system/msg_tag_expander.h"

namespace {

constexpr int32_t kDeathChanceParam = 864;
constexpr int32_t kCaptureChanceParam = 810;
constexpr int32_t kOptionAges = 5;
constexpr int32_t kOptionParting = 16;
constexpr int32_t kSparedCaptiveEvent = 12;

int32_t Option(int32_t n) { return SystemData::GetInstance().GetCurrentOptions().Get(n); }

int32_t Today() {
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr && world->play_data != nullptr ? DateToDays(world->play_data->current_date) : 0;
}

const char16_t* Expand(int32_t message, const MsgArgs& args) {
  return MsgTagExpander::GetInstance().ExpandWithArgs(static_cast<uint32_t>(message), args, 0);
}

void Post(int32_t message, bushou* about, const MsgArgs& args) {
  WorldScreens().PostLogMessageAbout(about, Expand(message, args));
}

bushou* LordOf(const daimyou* clan) { return clan != nullptr ? clan->lord : nullptr; }

}  // namespace

int32_t RollOfficerFate(bushou* officer, unit* beaten, unit* winner) {
  if (!IsValidPtr(officer) || !IsValidUnit(beaten) || IsDead(officer)) return 0;
  daimyou* loser = GetCommandClan(beaten);
  daimyou* victor = IsValidUnit(winner) ? GetCommandClan(winner) : nullptr;
  const bool mortal = Option(kOptionAges) == 2 || GetAge(officer) > 15;
  const daimyou* player = GetPlayerLordClan();
  const bool atTribe = beaten->location.Kind() == ObjectRefKindId::Tribe && IsValidPtr(GetStationTribe(beaten));
  if (player != nullptr && (loser == player || victor == player) && GetCorpsClan(beaten) == loser && !atTribe &&
      mortal && !IsProtectedFromDeath(officer) && !IsFlag14Set(officer)) {
    const int32_t roll = RandomFromKeys(1000, 1, officer->GetIndex(), Today(), 0, 0);
    const int32_t limit = GetScriptParamOfficerInt(kDeathChanceParam, officer, SystemData::GetInstance().GetLifespanMode());
    if (roll < limit) {
      WorldApp().StopSoundChannel(0, 0);
      WorldScreens().ShowDeathScene(officer);
      MsgArgs args;
      args.objects[0] = officer;
      bushou* speaker = officer;
      int32_t message = 70097;
      if (loser != player) {
        message = 70098;
        speaker = IsValidUnit(winner) ? GetCommander(winner) : nullptr;
        if (const kind35* e = IsValidUnit(winner) ? winner->GetEngagement() : nullptr) {
          vlib::ptr_list<bushou*> commanders;
          for (unit* u : Engagement::CollectUnits(e)) {
            bushou* c = GetCommandClan(u) == victor ? GetCommander(u) : nullptr;
            if (c != nullptr) commanders.push_back(c);
          }
          if (bushou* best = PickBestCommander(commanders)) speaker = best;
        }
      }
      if (speaker != nullptr) {
        WorldApp().PlayVoice(speaker, 0);
        Post(message, speaker, args);
      }
      if (loser == player) HandleOfficerDeath(officer, loser);
      MsgArgs log;
      AddLogData(145, log, officer, officer->GetClan());
      LeaveClan(officer, nullptr, 1, IsClanLord(officer) ? 1 : 0, LordOf(victor), 0);
      return 2;
    }
  }
  if (SidesWithUnit(officer, winner)) return 0;
  return PassesDailyChance(officer, 0) ? 1 : 0;
}

namespace {

// One more capture in the officer's 4-bit count (flag bits 20-23), at
// most 10.
void MarkTaken(bushou* officer) {
  uint64_t count = (officer->flags >> 20) & 15u;
  if (count < 10) ++count;
  officer->flags = (officer->flags & ~(uint64_t{15} << 20)) | (count << 20);
}

// The captive is marked taken (with today's date when the player's clan
// holds him) and joins the captor clan's held officers, which are settled
// before the defeat or the fall is over.
void TakeCaptive(daimyou* captor, bushou* officer, vlib::ptr_list<bushou*>& held) {
  if (!IsValidPtr(captor)) return;
  if (captor == GetPlayerLordClan()) {
    MarkTaken(officer);
    const CWorldDatabase* world = GetWorldDatabase();
    if (world != nullptr && world->play_data != nullptr) officer->SetBattleDate(world->play_data->current_date);
  }
  held.push_back(officer);
}

// The captor clan's held officers settled for its first corps. The
// reporter is the leader of the capturing corps when that corps is the
// player clan's but not led by him, else the chosen one; a fallen
// castle's report falls back on the capturer's first officer of the
// captor's clan who is not a clan lord.
void SettleHeldOfficers(daimyou* captor, vlib::ptr_list<bushou*>& held, const unit* capturer, int32_t value,
                        bushou* chosen, bool fallBack) {
  if (!IsValidPtr(captor)) return;
  gundan* first = captor->GetFirstCorps();
  if (!IsValidPtr(first)) return;
  const gundan* owning = GetOwningCorps(capturer);
  const int32_t flag = IsValidPtr(owning) && owning->clan == GetPlayerLordClan() && !IsLedByPlayer(owning) ? 1 : 0;
  bushou* reporter = flag != 0 ? owning->leader : chosen;
  for (auto* n = capturer->officers.begin(); fallBack && !IsValidPtr(reporter) && n != nullptr; n = n->next) {
    bushou* o = vlib::ptr_list<bushou*>::value(n);
    if (IsValidPtr(o) && !IsClanLord(o) && o->GetClan() == captor) reporter = o;
  }
  DecideCaptiveFates(held, first, value, IsValidPtr(reporter) ? reporter : nullptr, flag);
  held.clear();
}

}  // namespace

void HandleDefeat(unit* beaten, unit* winner, bushou* chosen) {
  if (!IsValidUnit(beaten)) return;
  std::vector<bushou*> officers;
  for (auto* n = beaten->officers.begin(); n != nullptr; n = n->next) officers.push_back(vlib::ptr_list<bushou*>::value(n));
  daimyou* victor = IsValidUnit(winner) ? GetCommandClan(winner) : nullptr;
  vlib::ptr_list<bushou*> held;
  for (bushou* officer : officers) {
    if (!IsValidPtr(officer)) continue;
    const bool notice = IsPlayerClanMember(officer);
    const int32_t fate = RollOfficerFate(officer, beaten, winner);
    if (fate == 2 && notice) WorldScreens().AddOfficerResultNotice(officer, 4);
    if (fate == 1) TakeCaptive(victor, officer, held);
  }
  WorldScreens().ShowOfficerResultNotice(1, 4);
  if (!IsValidUnit(winner)) return;
  SettleHeldOfficers(victor, held, winner, 0, chosen, false);
}

void ResolveFallenCastleOfficers(castle* target, unit* capturer, int32_t value) {
  if (!IsValidUnit(capturer) || !IsValidPtr(target)) return;
  daimyou* captor = GetCommandClan(capturer);
  daimyou* owner = target->GetOwnerClan();
  const bool last = IsValidPtr(owner) && SumCorpsValue(owner) == 1;
  vlib::ptr_list<bushou*> held;
  std::vector<bushou*> officers;
  for (auto* n = target->staff[0].begin(); n != nullptr; n = n->next) officers.push_back(vlib::ptr_list<bushou*>::value(n));
  for (bushou* officer : officers) {
    if (!IsValidPtr(officer) || IsDead(officer)) continue;
    if (IsClanLord(officer) && last) {
      LeaveClan(officer, nullptr, 1, 1, nullptr, 0);
      continue;
    }
    const bool guarded = IsCastleGuard(officer, target) && IsValidPtr(target->lord);
    const bool away = !last && (!guarded || IsFlag14Set(officer)) &&
                      (SidesWithUnit(officer, capturer) || !PassesDailyChance(officer, 1));
    if (!away) TakeCaptive(captor, officer, held);
  }
  SettleHeldOfficers(captor, held, capturer, value, nullptr, true);
}

void PostOfficerNotice(bushou* officer, daimyou* clan) {
  if (!IsValidPtr(officer) || !IsValidPtr(clan)) return;
  WorldApp().PlayVoice(officer, 0);
  MsgArgs args;
  args.objects[0] = clan;
  args.objects[1] = officer;
  args.objects[2] = LordOf(GetPlayerLordClan());
  Post(70019, officer, args);
}

void DecideCaptiveFates(const vlib::ptr_list<bushou*>& captives, gundan* captorCorps, int32_t forced, bushou* reporter,
                        int32_t windowFlag) {
  if (captives.empty() || captorCorps == nullptr) return;
  daimyou* captor = captorCorps->clan;
  if (captor == nullptr) return;
  const int32_t parting = Option(kOptionParting);
  const int32_t minor = Option(kOptionAges);
  bushou* player = GetPlayerBushou();
  const gundan* playerCorps = IsValidPtr(player) && IsCorpsLeader(player) ? player->corps.Get() : nullptr;
  vlib::ptr_list<bushou*> serving;
  vlib::ptr_list<bushou*> spared;
  vlib::ptr_list<bushou*> parted;
  vlib::ptr_list<bushou*> copy;
  if (playerCorps == captorCorps) {
    // The player decides in the prisoner treatment window.
    WorldScreens().DecidePrisoners(captives, captorCorps, forced, reporter, windowFlag, spared);
    WorldScreens().ShowFirstOfficerResultNotice();
    if (forced != 0) {
      bushou* leader = GetLinkedLeader(captorCorps);
      for (auto* n = spared.begin(); n != nullptr; n = n->next) {
        bushou* o = vlib::ptr_list<bushou*>::value(n);
        if (IsValidPtr(o)) RegisterClanPairEvent(o, leader, nullptr, kSparedCaptiveEvent);
      }
    }
    return;
  }
  const daimyou* playerClan = GetPlayerClan();
  for (auto* n = captives.begin(); n != nullptr; n = n->next) {
    bushou* p = vlib::ptr_list<bushou*>::value(n);
    if (p == nullptr) continue;
    if (WillServe(p, captor, forced, 0)) {
      serving.push_back(p);
      continue;
    }
    const bool keep = (p->flags & (1ull << 19)) != 0 || (p->flags & (1ull << 21)) != 0 ||
                      (GetAge(p) < 16 && minor == 2) || p->GetClan() != playerClan ||
                      RandomFromKeys(100, 1, p->GetIndex(), 0, 0, 0) >= parting * 15;
    if (keep) {
      spared.push_back(p);
      copy.push_back(p);
    } else {
      parted.push_back(p);
    }
  }
  ApplyCaptiveFates(serving, spared, parted, copy, captorCorps, forced);
}

void ApplyCaptiveFates(vlib::ptr_list<bushou*>& serving, vlib::ptr_list<bushou*>& spared,
                       vlib::ptr_list<bushou*>& parted, vlib::ptr_list<bushou*>& copy, gundan* captorCorps,
                       int32_t forced) {
  OrderOfficerList(serving);
  OrderOfficerList(parted);
  OrderOfficerList(copy);
  bushou* leader = GetLinkedLeader(captorCorps);
  daimyou* captor = captorCorps != nullptr ? captorCorps->clan : nullptr;
  if (leader == nullptr || captor == nullptr) return;
  CWorldDatabase* world = GetWorldDatabase();
  bushou* narrator = world != nullptr ? world->GetBushou(2798) : nullptr;
  bushou* playerOfficer = GetPlayerBushou();
  // The record of several parted officers names the first of them.
  auto announce = [&](vlib::ptr_list<bushou*>& list, int32_t one, int32_t many, int32_t kindOne, int32_t kindMany,
                      bool nameFirst) {
    bushou* o = nullptr;
    for (auto* n = list.begin(); n != nullptr && o == nullptr; n = n->next) {
      bushou* b = vlib::ptr_list<bushou*>::value(n);
      if (IsPlayerClanMember(b)) o = b;
    }
    if (o == nullptr) return;
    MsgArgs args;
    args.objects[0] = narrator;
    args.objects[1] = leader;
    args.objects[2] = o;
    args.objects[3] = captor;
    args.numbers[0] = static_cast<int32_t>(list.size());
    Post(list.size() == 1 ? one : many, narrator, args);
    bushou* named = nameFirst && list.size() > 1 ? vlib::ptr_list<bushou*>::value(list.begin()) : o;
    MsgArgs log;
    log.objects[0] = narrator;
    log.objects[1] = playerOfficer;
    log.objects[2] = named;
    log.objects[3] = captor;
    log.numbers[0] = static_cast<int32_t>(list.size());
    AddLogData(list.size() == 1 ? kindOne : kindMany, log, named, captor);
  };
  if (!IsLedByPlayer(captorCorps)) announce(serving, 70277, 70279, 39, 40, false);
  for (auto* n = serving.begin(); n != nullptr; n = n->next) {
    bushou* q = vlib::ptr_list<bushou*>::value(n);
    if (forced != 0 || !IsValidPtr(q->corps.Get())) q->flags |= 1ull << 30;
    EnterService(q, captorCorps, 0);
    q->PostLoadForward();
  }
  if (captor != GetPlayerClan()) {
    announce(parted, 70379, 70381, 41, 42, true);
    bool noted = false;
    for (auto* n = parted.begin(); n != nullptr; n = n->next) {
      bushou* e = vlib::ptr_list<bushou*>::value(n);
      if (IsValidPtr(e) && IsPlayerClanMember(e) && !IsClanLord(e)) {
        WorldScreens().AddOfficerResultNotice(e, 2);
        noted = true;
      }
    }
    if (noted) WorldScreens().ShowOfficerResultNotice(0, 2);
  }
  for (auto* n = parted.begin(); n != nullptr; n = n->next) {
    bushou* e = vlib::ptr_list<bushou*>::value(n);
    HandOverTreasures(e, e->treasures, leader, 0, 0);
    LeaveClan(e, nullptr, 0, 0, leader, 0);
  }
  if (forced != 0) {
    for (auto* n = spared.begin(); n != nullptr; n = n->next) {
      bushou* o = vlib::ptr_list<bushou*>::value(n);
      if (IsValidPtr(o)) RegisterClanPairEvent(o, leader, nullptr, kSparedCaptiveEvent);
    }
  }
}
