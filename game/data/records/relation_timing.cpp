#include "game/data/records/relation_timing.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "game/base/object_ref.h"
#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/script_params.h"
#include "game/data/database/log_data.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/clan_contact.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/diplomatic_checks.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/group_abilities.h"
#include "game/data/records/gundan.h"
#include "game/data/records/player_context.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/relation_notices.h"
#include "game/data/records/relation_reinforcement.h"
#include "game/data/records/target_evaluation.h"
#include "game/data/records/world_access.h"
#include "game/system/inline_text.h"
#include "game/system/msg_tag_expander.h"

namespace {

constexpr int32_t kSkilledEnvoyCount = 54;
constexpr int32_t kEnvoyBonusCount = 28;


int32_t EnvoyCount(const bushou* envoy, int32_t index) {
  ObjectRef ref;
  ref.SetOfficer(const_cast<bushou*>(envoy));
  return CountInRefRange(ref, index, 0);
}

}  // namespace

int32_t GetPrestigeStanding(const daimyou* a, const daimyou* b) {
  if (a == nullptr || b == nullptr) return 3;
  const int32_t d = std::abs(static_cast<int32_t>(a->prestige) - b->prestige);
  const bool higher = a->prestige > b->prestige;
  if (d >= 500) return higher ? 6 : 0;
  if (d >= 200) return higher ? 5 : 1;
  if (d >= 50) return higher ? 4 : 2;
  return 3;
}

int32_t CalcEnvoyRelationRate(daimyou* a, daimyou* b, bushou* envoy) {
  if (!IsValidPtr(a) || !IsValidPtr(b) || a == b || ValidPairRelation(a, b) == nullptr) return 0;
  const int32_t level = GetRelationLevel(b, a, nullptr, nullptr, nullptr, nullptr);
  if (level < 1 || level > 5 || !IsValidPtr(envoy)) return 0;
  const int32_t base = EnvoyCount(envoy, kSkilledEnvoyCount) > 0 ? GetScriptParam(kEnvoySkilledBaseParam)
                                                                 : GetScriptParam(kEnvoyBaseParam + level);
  const int32_t politics = CalcGroupPolitics(envoy) & 0xFF;
  const int32_t standing = GetScriptParam(kEnvoyPrestigeParam + GetPrestigeStanding(a, b));
  const int32_t overlord = GetOverlord(b) == a ? GetScriptParam(kEnvoyOverlordBonusParam) : 0;
  const int32_t values[7] = {base, politics, 0, 0, standing, overlord, EnvoyCount(envoy, kEnvoyBonusCount)};
  return GetScriptParamN(kEnvoyRateParam, values, 7);
}

int32_t CalcPeriodsToRelationValue(daimyou* a, daimyou* b, bushou* envoy, int32_t target) {
  if (!IsValidPtr(a) || !IsValidPtr(b) || a == b) return -1;
  const gaikou_relation* r = ValidPairRelation(a, b);
  if (r == nullptr) return -1;
  const int32_t side = r->sides[0].clan == b ? 1 : 0;
  const int32_t value = static_cast<int8_t>(r->sides[side].trust);
  const int32_t rate = std::abs(CalcEnvoyRelationRate(a, b, envoy));
  if (rate == 0) return -1;
  return (rate + std::abs(target - value) - 1) / rate;
}

void EndConflictingAgreements(daimyou* a, daimyou* b) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || !IsValidPtr(a) || !IsValidPtr(b)) return;
  std::vector<gaikou_relation*> relations;
  for (auto* n = world->relationList.begin(); n != nullptr; n = n->next) {
    relations.push_back(vlib::ptr_list<gaikou_relation*>::value(n));
  }
  const daimyou* player = GetPlayerClan();
  for (gaikou_relation* r : relations) {
    if (r == nullptr) continue;
    for (daimyou* s : {a, b}) {
      daimyou* p = s == a ? b : a;
      int32_t k = -2;
      if (!FindThirdPartyConflict(r, s, p, &k)) continue;
      const int32_t quiet = s != player ? 1 : 0;
      if (k >= 1 && k <= 3) EndReinforcement(r, s, 8, quiet, 0);
      if (k >= 4 && k <= 6) EndReinforcement(r, s, 2, quiet, 0);
      daimyou* q = r->sides[0].clan == s ? r->sides[1].clan : r->sides[0].clan;
      if (k == 0 || k == 2 || k == 4) EndReinforcement(r, q, 8, quiet, 0);
      if (k == 3 || k == 5 || k == 7) EndReinforcement(r, q, 2, quiet, 0);
    }
  }
}

// ---- The clan's attack targets (its clan link 1 and castle link 1) ----

namespace {

bool IsOwnedCastle(const castle* c) { return c != nullptr && c->corps.Get() != nullptr; }

}  // namespace

void daimyou::ValidateAttackTargets(int32_t silent) {
  daimyou* const self = this;
  if (!IsValid()) return;
  daimyou* targetClan = link1;
  castle* targetCastle = castle_link1;
  const bool clanSet = targetClan != nullptr && IsValidPtr(targetClan->lord);
  if (!clanSet && !IsOwnedCastle(targetCastle)) return;

  const bool player = IsValidPtr(lord) && lord == GetPlayerBushou();
  std::vector<TargetEvaluation> reach;
  vlib::ptr_list<daimyou*> clans;
  CollectCastlesInRange(reach, &clans, GetFirstCorps(), player ? 0 : 2, 0, 0);
  const bool clanReached = IsValidPtr(targetClan) && clans.contains(targetClan);
  bool castleReached = false;
  for (const TargetEvaluation& record : reach) {
    if (record.target == targetCastle && IsOwnedCastle(targetCastle)) castleReached = true;
  }
  if ((clanReached || !clanSet) && (castleReached || !IsOwnedCastle(targetCastle))) return;

  int32_t m = -1;
  if (IsOwnedCastle(targetCastle) && !castleReached) {
    const daimyou* owner = targetCastle->GetOwnerClan();
    const gaikou_relation* r = ValidPairRelation(self, owner);
    if (owner == self) m = 0;
    else if (AreFriendlyClans(self, owner)) m = 1;
    else if (r != nullptr && r->state == 3) m = 2;
    else m = 3;
  }
  int32_t u = -1;
  if (clanSet && !clanReached) {
    const gaikou_relation* r = ValidPairRelation(self, targetClan);
    if (IsValidDate(targetClan->end_date)) u = m != 0 ? 1 : 0;
    else if (AreFriendlyClans(self, targetClan)) u = 2;
    else if (r != nullptr && r->state == 3) u = 3;
    else u = 4;
  }
  if (u < 0 && m < 0) return;

  if (player && silent == 0) {
    if (u >= 0) {
      static constexpr char16_t kOpen[] = {kTextEscape, u'C', u'F', 0};
      static constexpr char16_t kClose[] = {kTextEscape, u'C', u'Z', 0};
      std::u16string text = kOpen;
      if (const char16_t* name = targetClan->GetName()) text += name;
      text += kClose;
      MsgArgs args;
      args.texts[0] = text.c_str();
      const int32_t kind = u == 1 ? 157 : u == 2 ? 158 : u == 3 ? 164 : u == 4 ? 162 : 156;
      AddLogData(kind, args, lord, nullptr);
    } else {
      MsgArgs args;
      args.objects[0] = targetCastle;
      const int32_t kind = m == 1 ? 161 : m == 2 ? 165 : m == 3 ? 163 : 159;
      AddLogData(kind, args, lord, nullptr);
    }
  }
  if (u >= 0) {
    link1 = nullptr;
    castle_link1 = nullptr;
  } else {
    castle_link1 = nullptr;
  }
}
