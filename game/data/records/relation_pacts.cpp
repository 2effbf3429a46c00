#include "game/data/records/relation_pacts.h"

#include <algorithm>
#include <vector>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/log_data.h"
#include "game/base/object_ref.h"
#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/officer_affiliation.h"
#include "game/data/records/castle_preparation.h"
#include "game/data/records/clan_contact.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/diplomatic_checks.h"
#include "game/data/records/diplomatic_upkeep.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/live_corps.h"
#include "game/data/records/loyalty_factors.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/player_context.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/relation_notices.h"
#include "game/data/records/relation_reinforcement.h"
#include "game/data/records/relation_sides.h"
#include "game/data/records/relation_timing.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_access.h"
#include "game/data/records/world_rules.h"
#include "game/data/records/officer_memories.h"
#include "game/system/message_tables.h"
#include "game/system/text_format.h"

namespace {

constexpr int32_t kClans = DiplomacyMatrix::kClans;
constexpr int32_t kReportSound = 224;
constexpr int32_t kSpurnedSound = 227;
constexpr int32_t kBreachTraitEffect = 65;
constexpr int32_t kBreachLoyaltyFactor = 13;
constexpr int32_t kRetreatDecision = 4;
constexpr int32_t kMaxTermDays = 65535;
constexpr int32_t kTrustReachedText = 24996;


int32_t SideOf(const gaikou_relation* r, const daimyou* clan) { return r->GetSideOf(clan); }

void LowerTrust(gaikou_relation* r, int32_t side, int32_t cost) {
  if (static_cast<uint32_t>(side) >= 2) return;
  r->sides[side].trust = static_cast<uint8_t>(std::max(0, static_cast<int32_t>(r->sides[side].trust) - cost));
}

// The relation's end date from today plus days (clamped), or unset for a
// negative count.
void SetTerm(gaikou_relation* r, int32_t days) {
  if (days < 0) {
    r->state_end = r->end_reference_date;
    return;
  }
  r->SetDateFromDays(std::min(days, kMaxTermDays));
}

void ResetFurtherDates(gaikou_relation* r) {
  r->date_x = r->end_reference_date;
  r->impression_until = r->end_reference_date;
}

// How each clan regards the player's clan; -1 for his vassals and for his
// new partner, which are left out: a fresh relation is always capped by
// its young age, and the partner is not offended by its own alliance.
void RecordAttitudes(const daimyou* player, const daimyou* partner, int32_t (&out)[kClans]) {
  for (int32_t i = 0; i < kClans; ++i) {
    const daimyou* c = GetDaimyou(i);
    if (!IsValidPtr(c) || c == player || c == partner || IsOverlordOf(player, c)) {
      out[i] = -1;
      continue;
    }
    out[i] = GetRelationLevel(c, player, nullptr, nullptr, nullptr, nullptr);
  }
}

// The clan's camp: its castles and those of its vassals.
std::vector<castle*> CampCastles(const daimyou* clan) {
  std::vector<castle*> out;
  ForEachClanCastle(clan, [&](castle* c) { out.push_back(c); });
  vlib::ptr_list<daimyou*> vassals;
  CollectSubordinates(clan, vassals, 1);
  for (auto* n = vassals.begin(); n != nullptr; n = n->next) {
    ForEachClanCastle(vlib::ptr_list<daimyou*>::value(n), [&](castle* c) { out.push_back(c); });
  }
  return out;
}

void LiveCorps(const daimyou* clan, vlib::ptr_list<gundan*>& out) {
  out.clear();
  if (clan == nullptr) return;
  for (const WeakRef<gundan>& entry : clan->corps_list) {
    if (gundan* corps = entry.Get()) out.push_back(corps);
  }
}

// The corps of each clan drop their targets among the other clan's camp.
void CancelOrdersBetween(daimyou* a, daimyou* b) {
  vlib::ptr_list<gundan*> corps;
  LiveCorps(a, corps);
  for (castle* target : CampCastles(b)) ReleaseCorpsTarget(target, &corps, 0, 0, 1);
  LiveCorps(b, corps);
  for (castle* target : CampCastles(a)) ReleaseCorpsTarget(target, &corps, 0, 0, 1);
  WorldMap().RequestRedraw();
}

void RefreshAfterPact(daimyou* a, daimyou* b) {
  a->ValidateAttackTargets(0);
  b->ValidateAttackTargets(0);
  WorldRules().RefreshObjectSetsAfterDiplomacy();
  WorldMap().FlagHighlightRedraw();
}

void RefreshCaches(daimyou* a, daimyou* b) {
  ClanWarCache::Reset();
  RefreshRelationCache(a, b);
  RefreshRelationCache(b, a);
}

MsgArgs ClanArgs(CWorldObject* first, CWorldObject* second, int32_t number) {
  MsgArgs args;
  args.objects[0] = first;
  args.objects[1] = second;
  args.numbers[0] = number;
  return args;
}


// The clans the player's alliance offended lose trust toward the player
// and are named to him.
void TellOffendedClans(const daimyou* player, const int32_t (&before)[kClans], int32_t no_cost) {
  std::vector<daimyou*> offended;
  for (int32_t i = 0; i < kClans; ++i) {
    if (before[i] < 0) continue;
    daimyou* c = GetDaimyou(i);
    if (!IsValidPtr(c)) continue;
    if (GetRelationLevel(c, player, nullptr, nullptr, nullptr, nullptr) < before[i]) offended.push_back(c);
  }
  if (no_cost == 0) {
    for (daimyou* c : offended) {
      if (gaikou_relation* r = ValidPairRelation(c, player)) {
        LowerTrust(r, 0, kSpurnedTrustLoss);
        LowerTrust(r, 1, kSpurnedTrustLoss);
      }
    }
  }
  if (offended.empty()) return;
  // The most prestigious is named.
  std::stable_sort(offended.begin(), offended.end(),
                   [](const daimyou* x, const daimyou* y) { return x->prestige > y->prestige; });
  bushou* adviser = GetPlayerAdviser();
  MsgArgs args;
  args.objects[0] = adviser;
  args.objects[1] = offended.front();
  args.numbers[0] = static_cast<int32_t>(offended.size());
  const bool one = offended.size() == 1;
  const int32_t message = no_cost == 0 ? (one ? 64330 : 64331) : (one ? 64332 : 64333);
  SpeakNotice(adviser, kSpurnedSound, false, message, args);
}

}  // namespace

void FormAlliance(daimyou* a, daimyou* b, int32_t days, bushou* x, bushou* y, int32_t no_log, int32_t no_cost) {
  if (!IsValidPtr(a) || !IsValidPtr(b) || CurrentPlayData() == nullptr) return;
  const bool marriage = IsValidPtr(x) && IsValidPtr(y);
  gaikou_relation* r = a == b ? nullptr : ValidPairRelation(a, b);
  const int32_t oldState = r != nullptr ? r->state : 0;
  daimyou* formerVassal = nullptr;
  if (oldState == 2) formerVassal = r->sides[1].clan;
  if (oldState == 4) formerVassal = r->sides[0].clan;

  daimyou* player = GetPlayerClan();
  const bool playerInvolved = IsValidPtr(player) && (player == a || player == b);
  int32_t before[kClans];
  if (playerInvolved) RecordAttitudes(player, player == a ? b : a, before);

  const bool extension = r != nullptr && r->state == 1 && IsValidDate(r->state_end) && days > 0;
  if (marriage) {
    bushou* woman = IsFemale(x) ? x : y;
    bushou* man = woman == x ? y : x;
    MarryOfficers(man, woman, 0);
  }

  if (r != nullptr) {
    const int32_t left = extension ? std::max(0, r->GetDaysLeft()) : 0;
    r->state = 1;
    r->state_start = *Today();
    SetTerm(r, days < 0 ? -1 : days + left);
    for (RelationSide& side : r->sides) {
      side.marriage_officer = nullptr;
      if (!marriage) continue;
      if (x->GetClan() == side.clan) side.marriage_officer = x;
      else if (y->GetClan() == side.clan) side.marriage_officer = y;
    }
  } else {
    r = ResetRelation(a, b, 1, days, marriage ? x : nullptr, marriage ? y : nullptr, 0);
  }

  if (r != nullptr) {
    if (no_cost == 0) {
      LowerTrust(r, SideOf(r, a), GetScriptParam(marriage ? kMarriageTrustCostParam : kAllianceTrustCostParam));
    }
    ResetFurtherDates(r);
    if (playerInvolved) r->extra = marriage ? 5 : std::max<uint8_t>(r->extra, 3);
  }
  if (playerInvolved) TellOffendedClans(player, before, no_cost);

  RefreshAfterPact(a, b);

  if (no_log == 0) {
    const int32_t months = days / 30;
    if (!playerInvolved) {
      const int32_t kind = marriage ? 70 : (extension ? 84 : 83);
      LogAtClanHome(kind, ClanArgs(a, b, months), a, LordOf(a), LordOf(b));
    } else if (marriage) {
      MsgArgs args = ClanArgs(x, y, months);
      args.objects[2] = player == a ? b : a;
      WriteLogRecord(69, args, GetPlayerAdviser(), nullptr);
    } else {
      daimyou* other = player == a ? b : a;
      LogAtClanHome(extension ? 82 : 81, ClanArgs(other, nullptr, months), other, LordOf(other));
    }
  }

  CancelOrdersBetween(a, b);
  if (formerVassal != nullptr) SetOverlordEntry(GetDiplomacyMatrix(), nullptr, formerVassal);
  RefreshCaches(a, b);
}

void MakeTruce(daimyou* a, daimyou* m, daimyou* b, int32_t days, int32_t no_log) {
  if (!IsValidPtr(a) || !IsValidPtr(b)) return;
  if (IsValidPtr(m) && m != a) {
    if (gaikou_relation* mediated = ValidPairRelation(a, m)) {
      LowerTrust(mediated, SideOf(mediated, a), GetScriptParam(kMediatorTrustCostParam));
    }
  }
  gaikou_relation* r = a == b ? nullptr : ValidPairRelation(a, b);
  bool renewal = false;
  if (r == nullptr) {
    ResetRelation(a, b, 3, days, nullptr, nullptr, 0);
  } else {
    renewal = r->state == 3;
    r->state = 3;
    if (const GameDate* today = Today()) r->state_start = *today;
    SetTerm(r, days);
    ResetFurtherDates(r);
  }
  RefreshAfterPact(a, b);

  if (no_log == 0) {
    daimyou* player = GetPlayerClan();
    const bool playerInvolved = IsValidPtr(player) && (player == a || player == b);
    if (!playerInvolved) {
      LogAtClanHome(renewal ? 78 : 77, ClanArgs(a, b, days < 0 ? -1 : days / 30), a, LordOf(a), LordOf(b));
    } else {
      daimyou* other = player == a ? b : a;
      const int32_t kind = days < 0 ? 185 : (renewal ? 76 : 75);
      LogAtClanHome(kind, ClanArgs(other, nullptr, days < 0 ? -1 : days / 30), other, LordOf(other));
    }
  }
  CancelOrdersBetween(a, b);
  RefreshCaches(a, b);
}

void BreakRelation(daimyou* a, daimyou* b, int32_t keep_standing) {
  if (!IsValidPtr(a) || !IsValidPtr(b) || a == b) return;
  gaikou_relation* r = ValidPairRelation(a, b);
  if (r == nullptr || r->state < 1 || r->state > 7 || r->state == 3) return;

  ObjectRef lordRef;
  lordRef.SetOfficer(a->lord);
  const bool unexcused = CountInRefRange(lordRef, kBreachTraitEffect, 0) <= 0;
  if (unexcused) RecordOfficerMemoryToday(LordOf(b), LordOf(a), nullptr, 0);

  for (daimyou* side : {r->sides[0].clan == a ? a : b, r->sides[0].clan == a ? b : a}) {
    const int32_t s = SideOf(r, side);
    if (s < 2 && IsValidPtr(r->sides[s].reinforce_target)) EndReinforcement(r, side, 8, 0, 0);
  }

  if (keep_standing == 0) UpdateStandingAfterBreach(a, b);
  const bool wasMarriage = HasMarriageTies(r);
  const int32_t oldState = r->state;
  EndPact(r, 0, 0, 1, 0, 1);
  for (RelationSide& side : r->sides) {
    side.trust = 0;
    side.trust_target = 0;
  }
  const int32_t sideA = SideOf(r, a);
  const int32_t sideB = SideOf(r, b);
  if (const GameDate* today = Today()) r->SetSideDate3(sideA, *today);
  int32_t grudge = kGrudgeOther;
  if (wasMarriage) grudge = kGrudgeMarriage;
  else if (oldState == 1) grudge = kGrudgeAlliance;
  else if (oldState == 2) grudge = kGrudgeVassalage;
  if (sideB < 2) r->sides[sideB].side_date.FromDays(TodayDays() + grudge);
  r->state_end.hour = 0;
  ResetFurtherDates(r);

  if (unexcused) {
    r->extra = 1;
    if (CWorldDatabase* world = GetWorldDatabase()) {
      for (auto* n = world->officerList.begin(); n != nullptr; n = n->next) {
        bushou* officer = vlib::ptr_list<bushou*>::value(n);
        if (!IsValidPtr(officer) || officer == a->lord || officer->status != 7 || officer->GetClan() != a) continue;
        RefreshLoyaltyFactor(officer, kBreachLoyaltyFactor, 0, 0, nullptr);
      }
    }
  }
  WorldMap().FlagHighlightRedraw();
  WorldMap().RequestRedraw();
}

void EndMarriageBond(daimyou* a, daimyou* b) {
  if (!IsValidPtr(a) || !IsValidPtr(b) || a == b || CurrentPlayData() == nullptr) return;
  gaikou_relation* r = ValidPairRelation(a, b);
  if (r == nullptr) return;
  bushou* first = r->sides[0].marriage_officer;
  bushou* second = r->sides[1].marriage_officer;
  if (first != nullptr && second != nullptr) {
    bushou* woman = IsFemale(first) ? first : second;
    if (first->status != 13 && second->status != 13 && woman->status == 6) {
      woman->location.Clear();
      RefreshLocation(woman->location);
    }
  }
  daimyou* player = GetPlayerClan();
  const int32_t days = GetScriptParam(kMarriageEndDaysParam);
  if (IsValidPtr(player) && (player == a || player == b) && r->state == 1 && first != nullptr && second != nullptr) {
    daimyou* other = player == a ? b : a;
    MsgArgs args = ClanArgs(other, nullptr, days / 30);
    const bool dead = first->status == 13 || second->status == 13;
    const bool away = first->status < 6 || first->status > 7 || second->status < 6 || second->status > 7;
    if (dead) {
      WriteLogRecord(128, args, GetPlayerAdviser(), nullptr);
    } else if (away) {
      WriteLogRecord(129, args, GetPlayerAdviser(), nullptr);
    }
  }
  r->state = 1;
  r->sides[0].marriage_officer = nullptr;
  r->sides[1].marriage_officer = nullptr;
  SetTerm(r, days);
  ClanWarCache::Reset();
}

void AdvanceEnvoyTrust(gaikou_relation* r, daimyou* a, daimyou* b) {
  if (r == nullptr || !r->IsValid()) return;
  const int32_t side = SideOf(r, a);
  if (side >= 2) return;
  RelationSide& own = r->sides[side];
  if (own.trust >= own.trust_target) return;
  const int32_t gain = CalcEnvoyRelationRate(a, b, own.emissary);
  own.trust = static_cast<uint8_t>(std::clamp(static_cast<int32_t>(own.trust) + gain, 0, 100));

  daimyou* player = GetPlayerClan();
  bool renewed = false;
  if (r->state == 1 && IsValidDate(r->state_end) && DateToHours(r->state_end) <= DateToHours(*Today()) &&
      a == player && CheckAllianceOffer(a, b, nullptr) != 0) {
    AskExtendAlliance(a, b, 0);
    renewed = true;
  }
  if (own.trust < own.trust_target) return;
  bushou* envoy = own.emissary;
  if (a == player && !renewed) {
    MsgArgs args = ClanArgs(b, nullptr, own.trust_target);
    char16_t text[64] = {};
    const FormatArg value = FormatArg::Int(own.trust_target);
    FormatTextChecked(text, static_cast<int32_t>(sizeof(text)), GetMsgText(kTrustReachedText), &value, 1);
    args.texts[0] = text;
    LogAtClanHome(176, args, b, LordOf(b));
    WorldScreens().DropRelation(r);
  }
  WithdrawEnvoy(envoy, 0, 0);
}

namespace {

// The clan the unit fights for and the owner of the castle it marches on.
bool MarchesOnCamp(const unit* army, const daimyou* own, const daimyou* other) {
  const daimyou* owner = GetCommandClan(army);
  if (!IsValidPtr(owner) || owner != own) return false;
  const castle* target = GetTargetCastle(army);
  const daimyou* holder = IsValidPtr(target) ? target->GetOwnerClan() : nullptr;
  if (!IsValidPtr(holder)) return false;
  return other == holder || other == GetOverlord(holder);
}

void TurnBackArmies(const gaikou_relation* r) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  std::vector<unit*> turning;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    unit* army = vlib::ptr_list<unit*>::value(n);
    if (!IsValidPtr(army)) continue;
    if (MarchesOnCamp(army, r->sides[0].clan, r->sides[1].clan) ||
        MarchesOnCamp(army, r->sides[1].clan, r->sides[0].clan)) {
      turning.push_back(army);
    }
  }
  for (unit* army : turning) army->Decide(kRetreatDecision, 0);
}

void ReleaseEnvoys(gaikou_relation* r) {
  const daimyou* player = GetPlayerClan();
  bool playerSide = false;
  for (RelationSide& side : r->sides) {
    if (IsValidPtr(side.emissary)) {
      side.emissary->duty.Clear();
      side.emissary->flags &= ~officer_flags::kOnAssignment;
    }
    side.side_flag = 0;
    playerSide = playerSide || (player != nullptr && side.clan == player);
  }
  if (playerSide) WorldScreens().DropRelation(r);
  for (RelationSide& side : r->sides) {
    side.emissary = nullptr;
    side.date_a = r->end_reference_date;
  }
  r->b3 = 0;
  r->b4 = 255;
}

// The notice to a player whose overlord's pact ended.
void TellVassalPlayer(const gaikou_relation* r, int32_t log_kind, int32_t message, bool truce_text) {
  const daimyou* player = GetPlayerClan();
  daimyou* lord = IsValidPtr(player) ? GetOverlord(player) : nullptr;
  if (!IsValidPtr(lord)) return;
  const int32_t side = r->GetSideOf(lord);
  if (side >= 2) return;
  daimyou* other = r->sides[1 - side].clan;
  bushou* adviser = ClanAdviser(player);
  MsgArgs args = ClanArgs(lord, other, 0);
  if (truce_text) args.texts[0] = GetMsgText(25577);
  WriteLogRecord(log_kind, args, adviser, nullptr);
  SpeakNotice(adviser, kReportSound, true, message, args);
}

}  // namespace

void EndPact(gaikou_relation* r, int32_t keep_envoys, int32_t clear_trust, int32_t forced, int32_t truce_flag,
             int32_t silent) {
  if (r == nullptr || !r->IsValid()) return;
  const int32_t old = r->state;
  r->state = 0;
  r->state_start = r->end_reference_date;
  r->state_end = r->end_reference_date;
  r->sides[0].marriage_officer = nullptr;
  r->sides[1].marriage_officer = nullptr;
  bushou* envoys[2] = {r->sides[0].emissary, r->sides[1].emissary};
  if (keep_envoys == 0) ReleaseEnvoys(r);
  if (clear_trust != 0) r->sides[0].trust = r->sides[1].trust = 0;
  for (int32_t side = 0; side < 2; ++side) {
    if (IsValidPtr(r->sides[side].reinforce_target)) EndReinforcement(r, r->sides[side].clan, 2, 1, 0);
  }
  daimyou* first = r->sides[0].clan;
  daimyou* second = r->sides[1].clan;
  if (forced == 0 && (old == 1 || old == 2)) MakeTruce(first, nullptr, second, kTruceAfterPactDays, truce_flag);
  if (silent == 0) {
    if (old == 1 && forced == 0) TellVassalPlayer(r, 292, 64446, false);
    else if (old == 3 || forced != 0) TellVassalPlayer(r, 293, 64447, true);
  }
  if (forced != 0 || old == 3) TurnBackArmies(r);
  const bushou* player = GetPlayerBushou();
  for (bushou* envoy : envoys) {
    if (!IsValidPtr(envoy)) continue;
    const daimyou* clan = envoy->GetClan();
    const bool playersOwn = player != nullptr && clan != nullptr && clan->lord == player && clan == GetPlayerClan();
    if (!playersOwn) WithdrawEnvoy(envoy, 0, 0);
  }
  WorldMap().FlagHighlightRedraw();
  DiplomacyMatrix* matrix = GetDiplomacyMatrix();
  if (IsValidPtr(first) && IsValidPtr(second)) {
    if (matrix->GetOverlord(first) == second) SetOverlordEntry(matrix, nullptr, first);
    if (matrix->GetOverlord(second) == first) SetOverlordEntry(matrix, nullptr, second);
  }
  ClanWarCache::Reset();
}

void EndPactBetween(daimyou* a, daimyou* b, int32_t keep_envoys, int32_t clear_trust, int32_t forced,
                    int32_t truce_flag, int32_t silent) {
  if (a == b) return;
  if (gaikou_relation* r = GetDiplomacyMatrix()->GetPair(a, b)) {
    EndPact(r, keep_envoys, clear_trust, forced, truce_flag, silent);
  }
}

namespace {

constexpr int32_t kLogVassalOfUs = 66;
constexpr int32_t kLogWeAreVassals = 67;
constexpr int32_t kLogVassalage = 74;
// A vassalage has no end: its end date is this placeholder.
const GameDate kVassalageEnd(0, 1, 1, 0);

// The pair's relation made a vassalage with a as the overlord (found, or
// made with no end), its further dates unset and its overlord entry
// rebuilt; null when no relation record can be had.
gaikou_relation* SetVassalage(daimyou* a, daimyou* v) {
  gaikou_relation* r = ValidPairRelation(a, v);
  if (r != nullptr) {
    r->state = SideOf(r, a) == 0 ? 2 : 4;
    r->state_start = *Today();
    r->state_end = kVassalageEnd;
    for (RelationSide& side : r->sides) side.marriage_officer = nullptr;
  } else {
    r = ResetRelation(a, v, 2, -1, nullptr, nullptr, 0);
  }
  if (r == nullptr) return nullptr;
  ResetFurtherDates(r);
  SetOverlordEntry(GetDiplomacyMatrix(), a, v);
  return r;
}

}  // namespace

void MakeVassal(daimyou* a, daimyou* b, int32_t no_log) {
  // A clan cannot be its own overlord: there is no relation of a clan with
  // itself to hold the vassalage.
  if (!IsValidPtr(a) || !IsValidPtr(b) || a == b || CurrentPlayData() == nullptr) return;
  gaikou_relation* r = SetVassalage(a, b);
  if (r == nullptr) return;
  daimyou* player = GetPlayerClan();
  if ((IsValidPtr(a->lord) && a->lord == GetPlayerBushou()) || (player != nullptr && b == player)) {
    r->extra = std::max<uint8_t>(r->extra, 3);
  }
  WorldRules().RefreshObjectSetsAfterDiplomacy();

  if (no_log == 0) {
    if (player != nullptr && a == player) {
      WriteLogRecord(kLogVassalOfUs, ClanArgs(a, b, 0), GetPlayerAdviser(), LordOf(a));
    } else if (player != nullptr && b == player) {
      WriteLogRecord(kLogWeAreVassals, ClanArgs(b, a, 0), GetPlayerAdviser(), LordOf(b));
    } else {
      LogAtClanHome(kLogVassalage, ClanArgs(a, b, 0), a, LordOf(a), LordOf(b));
    }
  }
  RefreshAfterPact(a, b);

  // The vassal's own vassals pass to the new overlord.
  std::vector<daimyou*> subVassals;
  std::vector<gaikou_relation*> others;
  CWorldDatabase* world = GetWorldDatabase();
  for (auto* n = world != nullptr ? world->relationList.begin() : nullptr; n != nullptr; n = n->next) {
    gaikou_relation* other = vlib::ptr_list<gaikou_relation*>::value(n);
    if (other == nullptr || other == r || !other->IsValid() || SideOf(other, b) >= 2) continue;
    others.push_back(other);
    daimyou* v = other->GetOtherClan(b);
    const bool overlord = (other->state == 2 && other->sides[0].clan == b) || (other->state == 4 && other->sides[1].clan == b);
    if (overlord && IsValidPtr(v) && v != a) subVassals.push_back(v);
  }
  for (daimyou* v : subVassals) SetVassalage(a, v);
  // Every other tie of the vassal ends.
  for (gaikou_relation* other : others) EndPact(other, 1, 1, 0, 0, 1);

  CancelOrdersBetween(a, b);
  WorldMap().FlagHighlightRedraw();
  WorldMap().RequestRedraw();
  RefreshCaches(a, b);
}
