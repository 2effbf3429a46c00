#include "game/data/records/relation_sides.h"

#include <algorithm>
#include <vector>

#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/log_data.h"
#include "game/data/database/script_params.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/officer_affiliation.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/diplomatic_upkeep.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/officer_growth.h"
#include "game/data/records/play_queries.h"
#include "game/data/records/record_links.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/relation_notices.h"
#include "game/data/records/relation_pacts.h"
#include "game/data/records/unit.h"
#include "game/data/records/world_access.h"

namespace {

constexpr int32_t kClans = DiplomacyMatrix::kClans;
constexpr int32_t kEnvoyAbility = 3;
constexpr int32_t kEnvoyGrowth = 10;
constexpr int32_t kTurnBackDecision = 4;


// The side's record is set, valid and has not ended (an unset end counts
// as ended here: such a record is never re-picked).
bool RecordRuns(const kind17* record) {
  if (!IsValidPtr(record)) return false;
  const GameDate* today = Today();
  return today != nullptr && DateToHours(record->dates[1]) >= DateToHours(*today);
}

daimyou* PlayerRelated() {
  play_data* p = CurrentPlayData();
  return p != nullptr ? GetPlayerRelated(*p) : nullptr;
}

// Log entry naming the other side's clan, for its lord, at its home castle.
void LogAboutOther(int32_t kind, daimyou* other) {
  MsgArgs args;
  args.objects[0] = other;
  LogAtClanHome(kind, args, other, other != nullptr ? other->lord : nullptr);
}

}  // namespace

void SetOverlordEntry(DiplomacyMatrix* matrix, daimyou* overlord, daimyou* vassal) {
  if (matrix == nullptr || !IsValidPtr(vassal)) return;
  const int32_t index = vassal->GetIndex();
  if (static_cast<uint32_t>(index) < static_cast<uint32_t>(kClans)) matrix->overlord[index] = overlord;
}

void EnvoyMonth(gaikou_relation* r, daimyou* clan, daimyou* other) {
  if (r == nullptr) return;
  int32_t side = r->GetSideOf(clan);
  if (side >= 2 || !IsValidDate(r->sides[side].date_a)) return;
  AdvanceEnvoyTrust(r, clan, other);
  side = r->GetSideOf(clan);
  if (side >= 2) return;
  bushou* envoy = r->sides[side].emissary;
  if (!IsValidPtr(envoy)) return;
  AwardCorpsMerit(envoy, 0, GetScriptParam(kEnvoyMeritParam));
  GrowCorpsAbilities(envoy, kEnvoyAbility, kEnvoyGrowth);
}

void RunMonthlyEnvoySteps() {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  std::vector<gaikou_relation*> relations;
  for (auto* n = world->relationList.begin(); n != nullptr; n = n->next) {
    relations.push_back(vlib::ptr_list<gaikou_relation*>::value(n));
  }
  for (gaikou_relation* r : relations) {
    if (r == nullptr || !r->IsValid()) continue;
    daimyou* first = r->sides[0].clan;
    daimyou* second = r->sides[1].clan;
    EnvoyMonth(r, first, second);
    EnvoyMonth(r, second, first);
  }
}

void PickLordRecord(daimyou* a, daimyou* b) {
  if (!IsValidPtr(a) || !IsValidPtr(a->lord) || !IsValidPtr(b) || !IsValidPtr(b->lord)) return;
  gaikou_relation* r = ValidPairRelation(a, b);
  CWorldDatabase* world = GetWorldDatabase();
  const GameDate* today = Today();
  if (r == nullptr || world == nullptr || today == nullptr) return;
  std::vector<kind17*> running;
  for (kind17* record : world->kind17_table) {
    if (!IsValidPtr(record) || record->officer != a->lord || record->lord != b->lord) continue;
    const int32_t end = DateToHours(record->dates[1]);
    if (end != 0 && end < DateToHours(*today)) continue;
    running.push_back(record);
  }
  // The lord-record order: by agreement type, table order within a type.
  std::stable_sort(running.begin(), running.end(),
                   [](const kind17* x, const kind17* y) { return x->type < y->type; });
  kind17* first = running.empty() ? nullptr : running.front();
  const int32_t side = r->GetSideOf(a);
  if (side < 2 && r->sides[side].link != first) r->SetSideObject(side, first);
}

void RunDailyLordRecordPick() {
  for (int32_t i = 0; i < kClans; ++i) {
    daimyou* a = GetDaimyou(i);
    if (!IsValidPtr(a)) continue;
    for (int32_t j = i + 1; j < kClans; ++j) {
      daimyou* b = GetDaimyou(j);
      if (!IsValidPtr(b)) continue;
      gaikou_relation* r = ValidPairRelation(a, b);
      if (r == nullptr) continue;
      const int32_t sideA = r->GetSideOf(a);
      if (sideA < 2 && RecordRuns(r->sides[sideA].link)) PickLordRecord(a, b);
      const int32_t sideB = r->GetSideOf(b);
      if (sideB < 2 && RecordRuns(r->sides[sideB].link)) PickLordRecord(b, a);
    }
  }
}

void OnHostileContact(daimyou* a, daimyou* b) {
  if (!IsValidPtr(a) || !IsValidPtr(b)) return;
  const GameDate* today = Today();
  if (today == nullptr) return;
  if (a != b) {
    const gaikou_relation* known = GetDiplomacyMatrix()->GetPair(a, b);
    if (known != nullptr && DateToDays(known->last_contact) == DateToDays(*today)) return;
  }
  SecureAlliedProvinces(a, b);
  gaikou_relation* r = FindOrCreateRelation(a, b);
  if (r == nullptr) return;
  const daimyou* player = PlayerRelated();
  for (int32_t side = 0; side < 2; ++side) {
    if (r->sides[side].trust == 0) continue;
    r->sides[side].trust = 0;
    if (player != nullptr && r->sides[side].clan == player) LogAboutOther(277, r->sides[1 - side].clan);
  }
  r->last_contact = *today;
  for (int32_t side = 0; side < 2; ++side) {
    bushou* envoy = r->sides[side].emissary;
    if (!IsValidPtr(envoy)) continue;
    WithdrawEnvoy(envoy, 1, 0);
    if (player != nullptr && r->sides[side].clan == player) LogAboutOther(276, r->sides[1 - side].clan);
  }
}

void ClearReinforcement(gaikou_relation* r, daimyou* p) {
  if (r == nullptr || !r->IsValid() || !IsValidPtr(p)) return;
  const int32_t side = r->GetSideOf(p);
  if (side >= 2) return;
  RelationSide& s = r->sides[side];
  s.reinforce_date.Clear();
  s.reinforce_target = nullptr;
  s.reinforce_state = -1;
  const daimyou* other = r->sides[1 - side].clan;
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || other == nullptr) return;
  std::vector<unit*> recalled;
  for (auto* n = world->unitList.begin(); n != nullptr; n = n->next) {
    unit* army = vlib::ptr_list<unit*>::value(n);
    if (!IsValidPtr(army)) continue;
    const gundan* corps = army->GetOwnerCorps();
    if (corps == nullptr || corps->clan != other || !army->IsDeployed()) continue;
    const castle* target = GetTargetCastle(army);
    if (IsValidPtr(target) && target->GetOwnerClan() == p) recalled.push_back(army);
  }
  for (unit* army : recalled) army->Decide(kTurnBackDecision, 0);
}
