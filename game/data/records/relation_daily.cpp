#include "game/data/records/relation_daily.h"

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/castle_economy.h"
#include "game/data/records/clan_contact.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/diplomatic_checks.h"
#include "game/data/records/diplomatic_upkeep.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/player_context.h"
#include "game/data/records/record_counts.h"
#include "game/data/records/relation_notices.h"
#include "game/data/records/relation_pacts.h"
#include "game/data/records/relation_reinforcement.h"
#include "game/data/records/world_access.h"

namespace {

constexpr int32_t kClans = DiplomacyMatrix::kClans;
constexpr int32_t kReportSound = 224;


struct Pair {
  daimyou* player_side = nullptr;  // P: the player's side, else side 1's clan
  daimyou* other_side = nullptr;   // O: the other side, else side 0's clan
  bool involves_player = false;
};

Pair SidesOf(const gaikou_relation* r) {
  Pair p;
  const daimyou* player = GetPlayerClan();
  daimyou* first = r->sides[0].clan;
  daimyou* second = r->sides[1].clan;
  p.involves_player = player != nullptr && (first == player || second == player);
  if (p.involves_player && first == player) {
    p.player_side = first;
    p.other_side = second;
  } else {
    p.player_side = second;
    p.other_side = first;
  }
  return p;
}

// The entry naming O for O's lord, and the adviser's spoken notice.
void TellPlayer(const Pair& p, int32_t log_kind, int32_t message) {
  MsgArgs log;
  log.objects[0] = p.other_side;
  LogAtClanHome(log_kind, log, p.other_side, LordOf(p.other_side));
  bushou* adviser = ClanAdviser(p.player_side);
  MsgArgs args;
  args.objects[0] = adviser;
  args.objects[1] = LordOf(p.player_side);
  args.objects[2] = p.other_side;
  SpeakNotice(adviser, kReportSound, true, message, args);
}

void RecheckReinforcements(gaikou_relation* r) {
  for (int32_t side = 0; side < 2; ++side) {
    const castle* target = r->sides[side].reinforce_target;
    if (target == nullptr || static_cast<uint32_t>(target->GetIndex()) >= 350 || !target->IsValid()) continue;
    EndReinforcement(r, r->sides[side].clan, kRecheckReason, 0, 0);
  }
}

void RunTimedState(gaikou_relation* r, int32_t now) {
  if (DateToHours(r->state_end) == DateToHours(r->end_reference_date)) return;
  if (r->state != 1 && r->state != 3) return;
  const bool alliance = r->state == 1;
  const Pair p = SidesOf(r);
  if (p.involves_player && DaysFromToday(r->state_end) == kPactWarningDays) {
    TellPlayer(p, alliance ? 98 : 102, alliance ? 63700 : 60183);
  }
  bool asked = false;
  if (alliance && DateToHours(r->state_end) < now && p.involves_player &&
      CheckAllianceOffer(p.player_side, p.other_side, nullptr) != 0) {
    AskExtendAlliance(p.player_side, p.other_side, 0);
    asked = true;
  }
  if (DateToHours(r->state_end) >= now) return;
  if (p.involves_player) {
    if (!asked) TellPlayer(p, alliance ? 99 : 103, alliance ? 60182 : 60184);
  } else {
    MsgArgs log;
    log.objects[0] = r->sides[0].clan;
    log.objects[1] = r->sides[1].clan;
    LogAtClanHome(alliance ? 177 : 178, log, r->sides[0].clan, LordOf(r->sides[0].clan), LordOf(r->sides[1].clan));
  }
  EndPact(GetDiplomacyMatrix()->GetPair(r->sides[0].clan, r->sides[1].clan), 1, 0, 0, 0, 0);
  MarkRelationMapDirty();
}

void RunBreakAway(gaikou_relation* r) {
  if (!r->IsValid() || (r->state != 2 && r->state != 4)) return;
  daimyou* overlord = r->state == 2 ? r->sides[0].clan : r->sides[1].clan;
  daimyou* vassal = r->state == 2 ? r->sides[1].clan : r->sides[0].clan;
  if (SumCorpsValue(vassal) < GetScriptParam(kBreakAwayCastlesParam)) return;
  if (CanDemandSubmission(overlord, vassal)) return;
  if (GetScriptParam1(kBreakAwayTroopsParam, CalcTotalTroops(vassal)) < CalcTotalTroops(overlord)) return;

  const Pair p = SidesOf(r);
  if (p.involves_player) {
    const bool playerIsOverlord = p.player_side == overlord;
    bushou* adviser = ClanAdviser(p.player_side);
    MsgArgs log;
    log.objects[0] = p.other_side;
    LogAtClanHome(playerIsOverlord ? 282 : 283, log, p.other_side, adviser);
    MsgArgs args;
    args.objects[0] = adviser;
    args.objects[1] = LordOf(p.player_side);
    args.objects[2] = p.other_side;
    args.numbers[0] = 12;
    SpeakNotice(adviser, kReportSound, true, playerIsOverlord ? 64347 : 64348, args);
  } else {
    play_data* data = CurrentPlayData();
    daimyou* player = data != nullptr ? GetPlayerRelated(*data) : nullptr;
    if (IsValidPtr(player) &&
        (AreClansInContact(r->sides[0].clan, player) != 0 || AreClansInContact(r->sides[1].clan, player) != 0)) {
      MsgArgs log;
      log.objects[0] = r->sides[0].clan;
      log.objects[1] = r->sides[1].clan;
      LogAtClanHome(284, log, r->sides[0].clan, ClanAdviser(player));
    }
  }
  FormAlliance(r->sides[0].clan, r->sides[1].clan, kBreakAwayAllianceDays, nullptr, nullptr, 1, 1);
}

void ClearPassedMarks(gaikou_relation* r, int32_t now) {
  if (r->extra != 0 && (!IsValidDate(r->date_x) || DateToHours(r->date_x) < now)) {
    r->date_x = r->end_reference_date;
    r->extra = 0;
  }
  if (r->impression > 0 && (!IsValidDate(r->impression_until) || DateToHours(r->impression_until) < now)) {
    r->impression_until = r->end_reference_date;
    r->impression = 0;
  }
}

}  // namespace

int32_t RunDailyRelationUpdate() {
  const GameDate* today = Today();
  if (today == nullptr) return 1;
  for (int32_t a = 0; a < kClans; ++a) {
    for (int32_t b = a + 1; b < kClans; ++b) {
      gaikou_relation* r = GetRelationByClanIndex(a, b, 0);
      if (r == nullptr || !r->IsValid()) continue;
      const int32_t now = DateToHours(*today);
      RecheckReinforcements(r);
      RunTimedState(r, now);
      RunBreakAway(r);
      ClearPassedMarks(r, now);
    }
  }
  return 1;
}
