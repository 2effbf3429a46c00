#include "game/data/records/diplomatic_upkeep.h"

#include "game/base/object_ref.h"
#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/log_data.h"
#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/clan_contact.h"
#include "game/data/records/clan_economy.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/court_titles.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/district_economy.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/live_corps.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/player_context.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_steps.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/trait_notices.h"
#include "game/data/records/relation_notices.h"
#include "game/data/records/relation_pacts.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_access.h"

namespace {

constexpr int32_t kReportSound = 224;
constexpr int32_t kYesSound = 225;
constexpr int32_t kNoSound = 228;
constexpr int32_t kEnvoyVoice = 75;
constexpr int32_t kLordYesVoice = 66;
constexpr int32_t kAdviserNoVoice = 54;
constexpr int32_t kGuardTraitEffect = 40;
constexpr int32_t kGuardTrait = 41;
constexpr int32_t kGuardCondition = 6;
constexpr int32_t kPetitionTargetParam = 628;
constexpr int32_t kLogPetitionUnpaid = 187;

// The corps' funds after this month: its treasury plus its monthly balance
// (0 for an invalid corps).
int64_t FundsAfterMonth(const gundan* corps) {
  if (corps == nullptr) return 0;
  const int64_t balance =
      IsValidPtr(corps) ? CalcMoneyBalance(corps, nullptr, 1, nullptr, nullptr, nullptr, nullptr, nullptr) : 0;
  return int64_t{corps->money} + balance;
}


// An army fighting for y stands at a castle of x.
bool ArmyStandsAt(const daimyou* y, const daimyou* x) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return false;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    const unit* army = vlib::ptr_list<unit*>::value(n);
    if (!IsValidPtr(army) || GetCommandClan(army) != y) continue;
    const castle* at = army->GetLocationCastle();
    if (IsValidPtr(at) && at->GetOwnerClan() == x) return true;
  }
  return false;
}

bool GuardBorders(daimyou* x, daimyou* y) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return false;
  bool playerGuards = false;
  const bushou* player = GetPlayerBushou();
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    daimyou* c = vlib::ptr_list<daimyou*>::value(n);
    if (!IsValidPtr(c) || c == x || !AreFriendlyClans(x, c)) continue;
    if (!IsInOwnerList(x, c)) continue;
    ObjectRef lord;
    lord.SetOfficer(c->lord);
    if (CountInRefRange(lord, kGuardTraitEffect, 0) <= 0 || !ArmyStandsAt(y, x)) continue;
    ForEachClanCastle(c, [&](castle* held) {
      if (!IsValidPtr(held->lord)) return;
      vlib::ptr_list<province*> provinces;
      GetOwnProvinces(held, provinces);
      for (auto* p = provinces.begin(); p != nullptr; p = p->next) {
        province* district = vlib::ptr_list<province*>::value(p);
        if (!IsValidPtr(district) || district->HasCondition(kGuardCondition) != 0) continue;
        if (!IsValidPtr(district->holder)) continue;
        RaiseAdjacentBattle(district);
      }
    });
    if (player != nullptr && c->lord == player) playerGuards = true;
  }
  return playerGuards;
}

}  // namespace

void CheckEmissaryRecall(gaikou_relation* r, daimyou* a, daimyou* b) {
  if (r == nullptr) return;
  const int32_t s = r->GetSideOf(a);
  RelationSide* side = s < 2 ? &r->sides[s] : nullptr;
  const bool active = IsValidDate(side != nullptr ? side->date_a : r->end_reference_date);
  const bool contact = AreClansInContact(a, b) != 0;
  const gundan* corps = IsValidPtr(a) ? a->GetFirstCorps() : nullptr;
  const bool lost = !contact && active;
  bushou* envoy = side != nullptr ? side->emissary : nullptr;
  const bool broke = side != nullptr && IsValidPtr(envoy) && side->trust < side->trust_target && active &&
                     FundsAfterMonth(corps) < 0;
  if (!lost && !broke) return;
  const daimyou* player = GetPlayerClan();
  if (player != nullptr && a == player) {
    WorldApp().PlaySound(kReportSound);
    PlayOfficerVoice(envoy, kEnvoyVoice);
    MsgArgs args;
    args.objects[0] = envoy;
    args.objects[1] = b;
    SpeakNotice(envoy, -1, false, lost ? 61518 : 61519, args);
    MsgArgs log;
    log.objects[0] = b;
    LogAtClanHome(lost ? 174 : 175, log, b, LordOf(b));
  }
  if (side != nullptr) {
    if (player != nullptr && a == player) WorldScreens().DropRelation(r);
    side->emissary = nullptr;
    side->date_a = r->end_reference_date;
  }
  if (IsValidPtr(envoy)) {
    envoy->duty.Clear();
    envoy->flags &= ~officer_flags::kOnAssignment;
  }
}

void CheckPetitionMission(gundan* corps) {
  daimyou* clan = IsValidPtr(corps) ? corps->clan : nullptr;
  if (!IsValidPtr(clan)) return;
  bushou* agent = GetPetitionAgent(clan);
  if (GetPetitionProgress(clan) >= GetScriptParam(kPetitionTargetParam) || !IsValidDate(clan->planning_date) ||
      !IsValidPtr(agent)) {
    return;
  }
  if (FundsAfterMonth(corps) < 0) {
    if (clan == GetPlayerClan()) {
      MsgArgs log;
      log.objects[0] = agent;
      LogAtClanHome(kLogPetitionUnpaid, log, clan, agent);
    }
  } else if (agent->GetClan() == clan) {
    return;
  }
  EndPetitionMission(clan);
}

void CheckAllEmissaries(daimyou* clan) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || !IsValidPtr(clan)) return;
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    daimyou* other = vlib::ptr_list<daimyou*>::value(n);
    if (!IsValidPtr(other) || other == clan) continue;
    gaikou_relation* r = GetDiplomacyMatrix()->GetPair(clan, other);
    if (r == nullptr || !r->IsValid()) continue;
    CheckEmissaryRecall(r, clan, other);
    CheckEmissaryRecall(r, other, clan);
  }
}

void AskExtendAlliance(daimyou* a, daimyou* b, int32_t log_refusal) {
  if (!IsValidPtr(a) || !IsValidPtr(b)) return;
  bushou* adviser = ClanAdviser(a);
  MsgArgs args;
  args.objects[0] = LordOf(a);
  args.objects[1] = b;
  MsgTagExpander& expander = MsgTagExpander::GetInstance();
  expander.Reset();
  if (WorldScreens().AskLogQuestionAbout(adviser, expander.ExpandWithArgs(64319, args, 0))) {
    PlayOfficerVoice(LordOf(a), kLordYesVoice);
    SpeakNotice(adviser, kYesSound, false, 64320, args);
    const int32_t days = GetScriptParam(kAllianceDaysParam);
    FormAlliance(a, b, days, nullptr, nullptr, 1, 0);
    MsgArgs log;
    log.objects[0] = b;
    log.numbers[0] = days / 30;
    LogAtClanHome(182, log, b, LordOf(b));
    return;
  }
  PlayOfficerVoice(adviser, kAdviserNoVoice);
  SpeakNotice(adviser, kNoSound, false, 63846, args);
  if (log_refusal == 0) return;
  MsgArgs log;
  log.objects[0] = b;
  LogAtClanHome(99, log, b, LordOf(b));
  EndPactBetween(a, b, 1, 0, 0, 0, 0);
}

void SecureAlliedProvinces(daimyou* a, daimyou* b) {
  if (!IsValidPtr(a) || !IsValidPtr(b)) return;
  bool playerGuards = GuardBorders(a, b);
  playerGuards = GuardBorders(b, a) || playerGuards;
  if (!playerGuards) return;
  // The guarding lord is the player's officer: his trait is announced.
  AnnounceTraitFor(GetPlayerBushou(), kGuardTrait, 0);
  WorldUi().RebuildListRows();
}

void ClearDiplomacyMatrix(DiplomacyMatrix* matrix) {
  if (matrix != nullptr) matrix->Clear();
}
