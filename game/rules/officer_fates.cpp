#include "game/rules/officer_fates.h"

#include <algorithm>

#include "game/base/random.h"
#include "game/data/database/log_data.h"
#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_lookups.h"
#include "game/data/records/bushou.h"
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
  if (!IsValidPtr(officer) || !IsValidUnit(beaten)) return 0;
  daimyou* loser = GetCommandClan(beaten);
  daimyou* victor = IsValidUnit(winner) ? GetCommandClan(winner) : nullptr;
  const bool mortal = Option(kOptionAges) == 2 || GetAge(officer) > 15;
  const daimyou* player = GetPlayerLordClan();
  const bool atTribe = beaten->location.Kind() == ObjectRefKindId::Tribe && IsValidPtr(GetStationTribe(beaten));
  if (player != nullptr && (loser == player || victor == player) && GetCorpsClan(beaten) == loser && !atTribe &&
      mortal) {
    const int32_t roll = RandomFromKeys(1000, 1, officer->GetIndex(), Today(), 0, 0);
    const int32_t limit = GetScriptParamOfficerInt(kDeathChanceParam, officer, SystemData::GetInstance().GetLifespanMode());
    if (roll < limit) {
      WorldApp().StopSoundChannel(0, 0);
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
      if (speaker != nullptr) Post(message, speaker, args);
      MsgArgs log;
      AddLogData(145, log, officer, officer->GetClan());
      LeaveClan(officer, nullptr, 1, officer->status == 8 ? 1 : 0, LordOf(victor), 0);
      return 2;
    }
  }
  if (SidesWithUnit(officer, winner)) return 0;
  return PassesDailyChance(officer, kCaptureChanceParam) ? 1 : 0;
}

void HandleDefeat(unit* beaten, unit* winner, bushou* chosen) {
  if (!IsValidUnit(beaten)) return;
  std::vector<bushou*> officers;
  for (auto* n = beaten->officers.begin(); n != nullptr; n = n->next) officers.push_back(vlib::ptr_list<bushou*>::value(n));
  daimyou* victor = IsValidUnit(winner) ? GetCommandClan(winner) : nullptr;
  vlib::ptr_list<bushou*> captives;
  for (bushou* officer : officers) {
    if (!IsValidPtr(officer)) continue;
    if (RollOfficerFate(officer, beaten, winner) == 1 && victor != nullptr) captives.push_back(officer);
  }
  if (!IsValidUnit(winner) || !IsValidPtr(victor)) return;
  gundan* first = victor->GetFirstCorps();
  if (!IsValidPtr(first)) return;
  const gundan* owning = GetOwningCorps(winner);
  const int32_t flag = IsValidPtr(owning) && owning->clan == GetPlayerLordClan() && !IsLedByPlayer(owning) ? 1 : 0;
  bushou* reporter = flag != 0 ? owning->leader : chosen;
  DecideCaptiveFates(captives, first, 0, reporter, flag);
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

void DecideCaptiveFates(const vlib::ptr_list<bushou*>& captives, gundan* captorCorps, int32_t forced, bushou*,
                        int32_t) {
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
    // The player decides in the prisoner treatment window; until it
    // exists every captive is spared.
    for (auto* n = captives.begin(); n != nullptr; n = n->next) spared.push_back(vlib::ptr_list<bushou*>::value(n));
    WorldScreens().DecidePrisoners(captives, captorCorps, forced, spared);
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
  bushou* leader = GetLinkedLeader(captorCorps);
  daimyou* captor = captorCorps != nullptr ? captorCorps->clan : nullptr;
  if (leader == nullptr || captor == nullptr) return;
  CWorldDatabase* world = GetWorldDatabase();
  bushou* narrator = world != nullptr ? world->GetBushou(2798) : nullptr;
  auto announce = [&](vlib::ptr_list<bushou*>& list, int32_t one, int32_t many, int32_t kindOne, int32_t kindMany) {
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
    MsgArgs log;
    AddLogData(list.size() == 1 ? kindOne : kindMany, log, o, captor);
  };
  if (!IsLedByPlayer(captorCorps)) announce(serving, 70277, 70279, 39, 40);
  for (auto* n = serving.begin(); n != nullptr; n = n->next) {
    bushou* q = vlib::ptr_list<bushou*>::value(n);
    if (forced != 0 || !IsValidPtr(q->corps.Get())) q->flags |= 1ull << 30;
    EnterService(q, captorCorps, 0);
  }
  if (captor != GetPlayerClan()) announce(parted, 70379, 70381, 41, 42);
  for (auto* n = parted.begin(); n != nullptr; n = n->next) {
    bushou* e = vlib::ptr_list<bushou*>::value(n);
    HandOverTreasures(e, e->treasures, leader, 0, 0);
    LeaveClan(e, nullptr, 0, 0, leader, 0);
  }
  (void)spared;
  (void)copy;
}
