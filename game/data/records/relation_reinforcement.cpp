#include "game/data/records/relation_reinforcement.h"

#include <algorithm>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/log_data.h"
#include "game/data/database/script_params.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/player_context.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/relation_notices.h"
#include "game/data/records/relation_sides.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_access.h"
#include "game/system/message_tables.h"

namespace {

constexpr int32_t kDefendText = 25942;
constexpr int32_t kAttackText = 26358;
constexpr int32_t kNoneKind = 255;
constexpr int32_t kSoundBad = 224;
constexpr int32_t kSoundGood = 225;
constexpr int32_t kLordVoice = 52;

bool SideIndex(int32_t side) { return static_cast<uint32_t>(side) < 2; }


void LogAtCastle(int32_t kind, const MsgArgs& args, const castle* at, CWorldObject* subject, CWorldObject* subject2) {
  const int32_t where[2] = {at->map_location.x, at->map_location.y};
  AddLogDataAt(kind, args, where, subject, subject2);
}

// A unit serving in one of the clan's corps, fighting for owner and
// marching on the castle; with base set, only one sent from a castle of
// base.
bool HasUnitAt(const daimyou* corps_clan, const daimyou* owner, const castle* target, const daimyou* base) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return false;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    const unit* army = vlib::ptr_list<unit*>::value(n);
    if (!IsValidPtr(army)) continue;
    const gundan* corps = army->GetOwnerCorps();
    if (corps == nullptr || corps->clan != corps_clan || GetCommandClan(army) != owner) continue;
    if (GetTargetCastle(army) != target) continue;
    if (base != nullptr) {
      const castle* from = army->GetLocationCastle();
      if (!IsValidPtr(from) || from->GetOwnerClan() != base) continue;
    }
    return true;
  }
  return false;
}

}  // namespace

int32_t RequestReinforcement(daimyou* r, daimyou* h, int32_t days, castle* c, int32_t size, int32_t silent) {
  const GameDate* today = Today();
  if (today == nullptr || !IsValidPtr(r) || !IsValidPtr(h) || !IsValidPtr(c) || days <= 0) return 0;
  gaikou_relation* rel = GetDiplomacyMatrix()->GetPair(r, h);
  if (rel == nullptr || !rel->IsValid()) return 0;
  const int32_t d = rel->GetSideOf(r);
  GameDate target;
  target.FromDays(DateToDays(*today) + days);

  const bool attack = AreAtWar(c->GetOwnerClan(), r);
  if (SideIndex(d)) {
    rel->sides[d].reinforce_target = c;
    rel->sides[d].reinforce_state = static_cast<int8_t>(attack ? 1 : 0);
  }
  const bool endValid = IsValidDate(rel->state_end);
  const bool extended = endValid && rel->state_end < target;
  if (extended) rel->state_end = target;
  if (endValid) rel->state_end.hour = 0;
  if (SideIndex(d)) {
    const int32_t cost = attack ? GetScriptParam(kAttackRequestTrustCostParam) : 0;
    const int32_t trust = std::max(static_cast<int32_t>(rel->sides[d].trust) - cost, 0);
    if (trust <= 100) rel->sides[d].trust = static_cast<uint8_t>(trust);
    rel->sides[d].reinforce_date = *today;
  }

  const int32_t text = attack ? kAttackText : kDefendText;
  if (silent == 0) {
    const daimyou* player = GetPlayerClan();
    MsgArgs args;
    args.objects[1] = c;
    args.texts[0] = GetMsgText(static_cast<uint32_t>(text));
    if (player == r) {
      args.objects[0] = h;
      LogAtCastle(189, args, c, LordOf(r), LordOf(h));
    } else if (player == h) {
      args.objects[0] = r;
      LogAtCastle(190, args, c, LordOf(r), LordOf(h));
    }
    if ((player == r || player == h) && extended) {
      daimyou* other = player == r ? h : r;
      MsgArgs term;
      term.objects[0] = other;
      term.texts[0] = args.texts[0];
      AddLogData(191, term, LordOf(player == r ? r : h), LordOf(other));
    }
  }
  if (size < 1) size = GetReinforcementSize(h, c);
  const int32_t defend = attack ? 0 : 1;
  if (h == GetPlayerClan()) {
    WorldScreens().QueueReinforcementRequest(r->GetFirstCorps(), c, size, defend);
  } else {
    WorldScreens().DispatchAllyReinforcement(h->GetFirstCorps(), r->GetFirstCorps(), c, size, defend);
  }
  return 1;
}

void ResetReinforcementSide(gaikou_relation* relation, int32_t side) {
  if (relation == nullptr || !SideIndex(side)) return;
  RelationSide& s = relation->sides[side];
  s.reinforce_date = relation->end_reference_date;
  s.reinforce_target = nullptr;
  s.reinforce_state = static_cast<int8_t>(kNoneKind);
}

int32_t EvaluateReinforcement(const gaikou_relation* relation, const daimyou* x) {
  if (relation == nullptr || !relation->IsValid() || !IsValidPtr(x)) return -2;
  const int32_t i = relation->GetSideOf(x);
  if (!SideIndex(i)) return -2;
  const daimyou* p = relation->sides[1 - i].clan;
  const int32_t kind = static_cast<uint8_t>(relation->sides[i].reinforce_state);
  const castle* s = relation->sides[i].reinforce_target;
  if (kind == kNoneKind || !IsValidPtr(s)) return -2;
  const daimyou* q = s->GetOwnerClan();
  if (kind == 1) {
    if (q == x) return 0;
    if (!HasUnitAt(p, x, s, nullptr)) return 1;
    return AreAtWar(q, x) ? -1 : 2;
  }
  if (x != q && x != GetOverlord(q)) return 5;
  if ((s->flags & 1u) != 0) return HasUnitAt(p, x, s, nullptr) ? -1 : 6;
  return HasUnitAt(p, x, s, p) ? 4 : 3;
}

void EndReinforcement(gaikou_relation* relation, daimyou* x, int32_t reason, int32_t quiet, int32_t silent) {
  if (relation == nullptr || !relation->IsValid() || !IsValidPtr(x)) return;
  const int32_t i = relation->GetSideOf(x);
  if (!SideIndex(i)) return;
  daimyou* p = relation->sides[1 - i].clan;
  const int32_t kind = static_cast<uint8_t>(relation->sides[i].reinforce_state);
  castle* s = relation->sides[i].reinforce_target;
  if (kind == kNoneKind || !IsValidPtr(s)) {
    ResetReinforcementSide(relation, i);
    return;
  }
  if (reason == 7) return;
  int32_t o = reason;
  if (reason < 0 || reason > 8) {
    o = EvaluateReinforcement(relation, x);
    if (o < 0) return;
  }

  const daimyou* player = GetPlayerClan();
  if (silent == 0 && player != nullptr && (x == player || p == player)) {
    const bool playerIsP = p == player;
    bushou* adviser = GetPlayerAdviser();
    MsgArgs args;
    args.objects[0] = LordOf(x);
    args.objects[1] = LordOf(p);
    args.objects[2] = s;
    args.objects[3] = p;
    int32_t logKind = -1;
    CWorldObject* logClan = playerIsP ? static_cast<CWorldObject*>(x) : p;
    CWorldObject* logSubject = LordOf(static_cast<daimyou*>(logClan));
    switch (o) {
      case 0:
        if (quiet == 0 && playerIsP) {
          MsgArgs report;
          report.objects[0] = adviser;
          report.objects[1] = GetPlayerBushou();
          report.objects[2] = s;
          report.objects[3] = x;
          SpeakNotice(adviser, kSoundGood, true, 60067, report);
        }
        if (quiet == 0) {
          WorldApp().PlaySound(kSoundGood);
          PlayOfficerVoice(LordOf(x), kLordVoice);
          SpeakNotice(LordOf(x), -1, false, 60066, args);
        }
        logKind = playerIsP ? 88 : 89;
        break;
      case 1:
        if (quiet == 0) {
          MsgArgs a1;
          a1.objects[0] = LordOf(p);
          a1.objects[1] = LordOf(x);
          a1.objects[2] = s;
          a1.objects[3] = s->GetOwnerClan();
          SpeakNotice(LordOf(p), kSoundBad, false, 62166, a1);
        }
        logKind = playerIsP ? 297 : 298;
        break;
      case 2:
      case 4:
      case 5:
        if (quiet == 0) {
          WorldApp().PlaySound(o == 4 ? kSoundGood : kSoundBad);
          PlayOfficerVoice(LordOf(x), kLordVoice);
          SpeakNotice(LordOf(x), -1, false, o == 2 ? 60070 : (o == 4 ? 60080 : 60072), args);
        }
        logKind = o == 2 ? (playerIsP ? 90 : 91) : (o == 4 ? (playerIsP ? 96 : 97) : (playerIsP ? 92 : 93));
        break;
      case 3:
        if (quiet == 0) {
          MsgArgs a3;
          if (x == player) {
            a3.objects[0] = LordOf(p);
            a3.objects[1] = LordOf(x);
            SpeakNotice(LordOf(p), kSoundBad, false, 64444, a3);
          } else {
            a3.objects[0] = LordOf(x);
            a3.objects[1] = LordOf(p);
            a3.objects[3] = p;
            WorldApp().PlaySound(kSoundBad);
            PlayOfficerVoice(LordOf(x), kLordVoice);
            SpeakNotice(LordOf(x), -1, false, 64445, a3);
          }
        }
        logKind = x == player ? 288 : 289;
        logClan = x == player ? static_cast<CWorldObject*>(p) : x;
        logSubject = adviser;
        break;
      case 6:
      case 8: {
        if (quiet == 0) {
          MsgArgs a6;
          a6.objects[0] = LordOf(p);
          a6.objects[1] = LordOf(x);
          a6.objects[2] = s;
          a6.objects[3] = o == 6 ? x : p;
          SpeakNotice(LordOf(p), kSoundBad, false, o == 6 ? 62167 : 62168, a6);
        }
        logKind = o == 6 ? (playerIsP ? 299 : 300) : (playerIsP ? 180 : 181);
        break;
      }
      default:
        break;
    }
    if (logKind >= 0) {
      MsgArgs logArgs;
      logArgs.objects[0] = logClan;
      logArgs.objects[1] = s;
      LogAtCastle(logKind, logArgs, s, logSubject, nullptr);
    }
  }
  ClearReinforcement(relation, x);
}
