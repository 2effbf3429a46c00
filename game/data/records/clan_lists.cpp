// Relation lists, castle caches and small helpers.

#include "game/data/records/clan_lists.h"

#include <algorithm>

#include "game/base/object_ref.h"
#include "game/data/database/diplomacy_matrix.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/gundan.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/record_names.h"
#include "game/data/records/record_stubs.h"
#include "game/data/records/world_rules.h"

namespace {

constexpr uint64_t kFullNameFlag = 1ull << 33;
constexpr int32_t kNamelessOfficer = 567;

template <class Keep>
void ListClans(const daimyou* clan, vlib::ptr_list<daimyou*>& out, Keep keep) {
  out.clear();
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || clan == nullptr) return;
  for (auto* n = world->clanList.begin(); n != nullptr; n = n->next) {
    daimyou* other = vlib::ptr_list<daimyou*>::value(n);
    if (IsValidPtr(other) && other != clan && keep(other)) out.push_back(other);
  }
}

const gaikou_relation* Relation(const daimyou* a, const daimyou* b) {
  const DiplomacyMatrix* matrix = GetDiplomacyMatrix();
  const gaikou_relation* relation = matrix != nullptr ? matrix->GetPair(a, b) : nullptr;
  return relation != nullptr && relation->IsValid() ? relation : nullptr;
}

template <class F>
void ForEachCastle(F f) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr) return;
  for (auto* n = world->castleList.begin(); n != nullptr; n = n->next) {
    if (castle* c = vlib::ptr_list<castle*>::value(n)) f(*c);
  }
}

void ResetCacheA(castle& c) {
  c.group_cache_on = 1;
  std::fill(&c.group_cache[0][0], &c.group_cache[0][0] + 8, uint8_t{255});
}

void ResetCacheB(castle& c) {
  c.cache_on = 1;
  c.food_cache = c.cached_money_income = -1;
}

}  // namespace

void ListAlliedClans(const daimyou* clan, int32_t marriageOnly, vlib::ptr_list<daimyou*>& out) {
  ListClans(clan, out, [&](const daimyou* other) {
    if (!AreAllied(clan, other)) return false;
    return marriageOnly == 0 || IsMarriageAlliance(Relation(clan, other));
  });
}

void ListVassalClans(const daimyou* clan, vlib::ptr_list<daimyou*>& out) {
  ListClans(clan, out, [&](const daimyou* other) { return GetOverlord(other) == clan; });
}

void ListTruceClans(const daimyou* clan, vlib::ptr_list<daimyou*>& out) {
  ListClans(clan, out, [&](const daimyou* other) {
    const gaikou_relation* relation = Relation(clan, other);
    return relation != nullptr && relation->state == 3;
  });
}

void ListRelationsByState(const daimyou* clan, vlib::ptr_list<gaikou_relation*>& out, int32_t state) {
  out.clear();
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || !IsValidPtr(clan)) return;
  for (int32_t i = 0; i < daimyou::kCapacity; ++i) {
    const daimyou* other = world->GetDaimyou(i);
    if (other == clan || !IsValidPtr(other)) continue;
    const gaikou_relation* relation = Relation(clan, other);
    if (relation != nullptr && (state == -1 || relation->state == state)) {
      out.push_back(const_cast<gaikou_relation*>(relation));
    }
  }
}

void EnableCastleCacheA() { ForEachCastle(ResetCacheA); }
void EnableCastleCacheB() { ForEachCastle(ResetCacheB); }
void EnableOneCastleCacheB(castle* target) {
  if (target != nullptr) ResetCacheB(*target);
}
void DisableCastleCacheA() {
  ForEachCastle([](castle& c) { c.group_cache_on = 0; });
}
void DisableCastleCacheB() {
  ForEachCastle([](castle& c) { c.cache_on = 0; });
}

void TidyAfterReference(const ObjectRef& ref) {
  switch (ref.Kind()) {
    case ObjectRefKindId::Castle: {
      castle* target = ref.GetCastle();
      if (!IsValidPtr(target) || !IsValidPtr(target->lord)) return;
      if (target->lord->GetCastle() != target) SetBaseDeputy(target, nullptr);
      return;
    }
    case ObjectRefKindId::Unit:
      TidyUnitAfterReference(ref.GetUnit());
      return;
    case ObjectRefKindId::Duty: {
      ninmu* duty = ref.GetDuty();
      if (IsValidPtr(duty) && duty->members.empty()) duty->FinishNow();
      return;
    }
    default:
      return;
  }
}

gundan* NewCorps(daimyou* clan) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || !IsValidPtr(clan)) return nullptr;
  gundan* corps = world->AllocateCorps();
  if (corps == nullptr) return nullptr;
  corps->clan = clan;
  clan->AddCorps(corps);
  corps->RefreshLeaderCount();
  return corps;
}

void CopyOfficerListName(const bushou* officer, char16_t* buffer, int32_t length) {
  if (buffer == nullptr || length <= 0) return;
  buffer[0] = 0;
  if (officer == nullptr) return;
  const char16_t* text = nullptr;
  if ((officer->flags & kFullNameFlag) != 0) {
    text = officer->GetIndex() == kNamelessOfficer ? u"" : officer->GetName();
  } else {
    text = GetFamilyName(officer);
  }
  if (text == nullptr) return;
  int32_t i = 0;
  for (; i < length - 1 && text[i] != 0; ++i) buffer[i] = text[i];
  buffer[i] = 0;
}

bool IsOfficerFlag18(const bushou* officer) { return officer != nullptr && (officer->flags2 >> 18 & 1u) != 0; }
