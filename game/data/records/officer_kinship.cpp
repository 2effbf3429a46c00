#include "game/data/records/officer_kinship.h"

#include <algorithm>
#include <vector>

#include "game/data/database/clan_officer_iterator.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/officer_values.h"
#include "game/data/records/player_context.h"
#include "game/data/database/type_tables.h"

namespace {

bool Valid(const bushou* officer) { return officer != nullptr && officer->IsValid(); }

// x is set and equals y.
bool SetAndIs(const bushou* x, const bushou* y) { return x != nullptr && x == y; }

bool Lists(const vlib::ptr_list<bushou*>& list, const bushou* officer) {
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    if (vlib::ptr_list<bushou*>::value(n) == officer) return true;
  }
  return false;
}

// The parent-child tie either way: b is a's father, mother or adoptive
// father, or a is b's.
bool ParentChild(const bushou* a, const bushou* b) {
  return a->father == b || a->mother == b || a->adoptive_father == b || b->father == a || b->mother == a ||
         b->adoptive_father == a;
}

// Different officers who share a father (the real or the adoptive one).
bool Siblings(const bushou* a, const bushou* b) {
  if (a == b) return false;
  return (a->father != nullptr && (a->father == b->father || a->father == b->adoptive_father)) ||
         (a->adoptive_father != nullptr &&
          (a->adoptive_father == b->adoptive_father || a->adoptive_father == b->father));
}

// Two parents' fathers match: F(x) set and equals F(y) or A(y), or A(x)
// set and equals A(y) or F(y).
bool FathersMatch(const bushou* x, const bushou* y) {
  return (x->father != nullptr && (x->father == y->father || x->father == y->adoptive_father)) ||
         (x->adoptive_father != nullptr && (x->adoptive_father == y->adoptive_father || x->adoptive_father == y->father));
}

const bushou* ClanLordOf(const bushou* officer) {
  const daimyou* clan = officer != nullptr ? officer->GetClan() : nullptr;
  return clan != nullptr ? clan->lord : nullptr;
}

// Either house number of one equals either of the other's (-1 never
// matches).
bool AnyHouseNumberShared(const bushou* a, const bushou* b) {
  for (int16_t x : {a->family_group, a->family_group2}) {
    if (x != -1 && (x == b->family_group || x == b->family_group2)) return true;
  }
  return false;
}

int32_t AbilitySum(const bushou* officer) {
  int32_t sum = 0;
  for (int32_t i = 0; i < 4; ++i) sum += GetAbility(officer, i, 0);
  return sum;
}

}  // namespace

const int16_t kSuccessorTable[kSuccessorPairs][2] = {
    {1448, 1454}, {123, 128},   {946, 949},   {553, 558},   {299, 298},  {1140, 1145}, {1564, 1567},
    {49, 50},     {976, 975},   {2025, 2023}, {1056, 1057}, {1273, 1266}, {1266, 1272},
};

// ---- Pair tests ----

bool SharesBloodline(const bushou* a, const bushou* b) {
  if (a == nullptr || b == nullptr || a->family_group == -1 || b->family_group == -1) return false;
  const int16_t ga[2] = {a->family_group, a->family_group2};
  const int16_t gb[2] = {b->family_group, b->family_group2};
  for (int16_t x : ga) {
    for (int16_t y : gb) {
      if (x != -1 && x == y) return true;
    }
  }
  return false;
}

bool SharesFamilyGroupWith(const bushou* a, const bushou* b) { return SharesBloodline(a, b); }

bool SharesAFather(const bushou* a, const bushou* b) {
  if (a == nullptr || b == nullptr) return false;
  return SetAndIs(a->father, b->father) || SetAndIs(a->adoptive_father, b->adoptive_father) ||
         SetAndIs(a->adoptive_father, b->father) || SetAndIs(b->adoptive_father, a->father);
}

bool IsSibling(const bushou* a, const bushou* b) {
  if (a == nullptr || b == nullptr || a == b) return false;
  return Siblings(a, b);
}

bool IsUncleOrNephew(const bushou* a, const bushou* b) {
  if (a == nullptr || b == nullptr) return false;
  for (const bushou* p : {a->father, a->adoptive_father, a->mother}) {
    if (p != nullptr && p != b && FathersMatch(b, p)) return true;
  }
  for (const bushou* q : {b->father, b->adoptive_father}) {
    if (q != nullptr && q != a && FathersMatch(a, q)) return true;
  }
  return b->mother != nullptr && IsSibling(a, b->mother);
}

bool IsGrandparentOrGrandchild(const bushou* a, const bushou* b) {
  if (a == nullptr || b == nullptr) return false;
  for (const bushou* p : {a->father, a->adoptive_father, a->mother}) {
    if (p != nullptr && (p->father == b || p->adoptive_father == b || p->mother == b)) return true;
  }
  // The other way only fathers are followed.
  for (const bushou* p : {b->father, b->adoptive_father}) {
    if (p != nullptr && (p->father == a || p->adoptive_father == a)) return true;
  }
  return false;
}

bool IsKin(const bushou* a, const bushou* b, int32_t close_only, int32_t no_recursion) {
  if (a == nullptr || b == nullptr) return false;
  // Close ties.
  if (a == b || SharesBloodline(a, b)) return true;
  if (b->mother == a || a->mother == b || b->father == a || a->father == b) return true;
  if (b->father != nullptr && (b->father->father == a || b->father->mother == a)) return true;
  if (a->father != nullptr && (a->father->father == b || a->father->mother == b)) return true;
  if (SetAndIs(a->father, b->father)) return true;
  if (close_only != 0) return false;
  // Wide ties.
  if (a->spouse == b) return true;
  if (a->adoptive_father != nullptr && (a->adoptive_father == b || SharesBloodline(a->adoptive_father, b))) {
    return true;
  }
  if (b->adoptive_father != nullptr && (b->adoptive_father == a || SharesBloodline(b->adoptive_father, a))) {
    return true;
  }
  // Through a spouse: the other is the spouse's (adoptive) father, shares
  // the spouse's house, or is kin of the spouse one level deep.
  if (const bushou* s = a->spouse; s != nullptr) {
    if (s->father == b || s->adoptive_father == b || SharesBloodline(s, b) ||
        SharesBloodline(s, b->adoptive_father) || (no_recursion == 0 && IsKin(s, b, 0, 1))) {
      return true;
    }
  }
  if (const bushou* t = b->spouse; t != nullptr) {
    if (t->father == a || t->adoptive_father == a || SharesBloodline(t, a) ||
        SharesBloodline(t, a->adoptive_father) || (no_recursion == 0 && IsKin(t, a, 0, 1))) {
      return true;
    }
  }
  return false;
}

bool IsOtherKin(const bushou* a, const bushou* b) { return a != b && IsKin(a, b, 0, 0); }

bool IsMothersSibling(const bushou* officer, const bushou* other) {
  return Valid(officer) && Valid(other) && Valid(officer->mother) && SharesAFather(officer->mother, other);
}

bool IsFathersSibling(const bushou* officer, const bushou* other) {
  if (!Valid(officer) || !Valid(other)) return false;
  if (Valid(officer->father)) return SharesAFather(officer->father, other);
  if (Valid(officer->adoptive_father)) return SharesAFather(officer->adoptive_father, other);
  return false;
}

bool IsGrandparentOf(const bushou* grandparent, const bushou* grandchild) {
  if (!Valid(grandparent) || !Valid(grandchild)) return false;
  for (const bushou* p : {grandchild->father, grandchild->adoptive_father, grandchild->mother}) {
    if (!Valid(p)) continue;
    if (p->father == grandparent || p->adoptive_father == grandparent || p->mother == grandparent) return true;
  }
  return false;
}

bool IsActingFather(const bushou* officer, const bushou* other) {
  if (officer == nullptr || other == nullptr) return false;
  if (officer->adoptive_father == other) return true;
  return officer->father == other &&
         (officer->adoptive_father == nullptr || officer->adoptive_father->status == kStatusDead);
}

bool IsConcubineOf(const bushou* a, const bushou* b) {
  if (!Valid(a) || !Valid(b)) return false;
  return std::find(b->concubines.begin(), b->concubines.end(), a) != b->concubines.end();
}

bool IsSpouseOrConcubine(const bushou* a, const bushou* b) {
  if (a == nullptr) return false;
  return a->spouse == b || std::find(a->concubines.begin(), a->concubines.end(), b) != a->concubines.end();
}

bool IsValidSpouseOrConcubine(const bushou* a, const bushou* b) {
  return Valid(a) && Valid(b) && IsSpouseOrConcubine(a, b);
}

bool IsSameOfficer(const bushou* a, const bushou* b) { return a == b; }

bool IsSeniorKin(const bushou* a, const bushou* b, int32_t direct_only) {
  if (!Valid(a) || !Valid(b)) return false;
  const int32_t ageA = GetAgeUnchecked(a);
  const int32_t ageB = GetAgeUnchecked(b);
  if (ParentChild(a, b) || Siblings(a, b)) return ageB >= ageA;
  if ((IsUncleOrNephew(a, b) || IsUncleOrNephew(b, a)) && ageB >= ageA) return true;
  if ((IsGrandparentOrGrandchild(a, b) || IsGrandparentOrGrandchild(b, a)) && ageB >= ageA) return true;
  if (a == b) return true;
  if (direct_only != 0 || !IsKin(a, b, 0, 0) || IsJuniorKin(a, b, 1)) return false;
  return ageB >= ageA;
}

bool IsJuniorKin(const bushou* a, const bushou* b, int32_t direct_only) {
  if (!Valid(a) || !Valid(b)) return false;
  const int32_t ageA = GetAgeUnchecked(a);
  const int32_t ageB = GetAgeUnchecked(b);
  if (ParentChild(a, b) || Siblings(a, b)) return ageB < ageA;
  if ((IsUncleOrNephew(a, b) || IsUncleOrNephew(b, a)) && ageB < ageA) return true;
  if ((IsGrandparentOrGrandchild(a, b) || IsGrandparentOrGrandchild(b, a)) && ageB < ageA) return true;
  // The lord of the clan of the holder of title 1 looks down on everyone.
  if (const CWorldDatabase* world = GetWorldDatabase()) {
    const title* first = world->GetKind19(1);
    if (IsValidPtr(first) && Valid(first->holder)) {
      const daimyou* clan = first->holder->GetClan();
      if (IsValidPtr(clan) && clan->lord == a) return true;
    }
  }
  if (a == b) return true;
  if (a->GetClan() == b->GetClan() && IsRetired(a) && ageB < ageA) return true;
  if (direct_only != 0 || !IsKin(a, b, 0, 0) || IsSeniorKin(a, b, 1)) return false;
  return ageB < ageA;
}

int32_t GetParentTie(const bushou* a, const bushou* b) {
  if (!Valid(a) || !Valid(b)) return 0;
  const daimyou* clan = a->GetClan();
  const bool sameClan = IsValidPtr(clan) && clan == b->GetClan();
  const bool statusRule = a->status == kStatusHime && a->corps.Get() == nullptr &&
                          (b->status == kStatusRonin || b->status == kStatusRetainer);
  if (a->adoptive_father == b) return sameClan || statusRule ? 1 : 0;
  if (a->father == b) {
    if (statusRule) return 2;
    if (sameClan) {
      const bushou* adoptive = a->adoptive_father;
      if (adoptive == nullptr || (IsValidPtr(clan) && clan != adoptive->GetClan())) return 2;
    }
  }
  return 0;
}

bool HasLivingFather(const bushou* officer) {
  if (!Valid(officer)) return false;
  for (const bushou* f : {officer->father, officer->adoptive_father}) {
    if (Valid(f) && f->GetIndexGroup() != 5 && f->status != kStatusDead) return true;
  }
  return false;
}

bool IsKinOfClanLord(const bushou* officer) {
  const bushou* lord = ClanLordOf(officer);
  return officer != nullptr && officer->GetClan() != nullptr && IsKin(officer, lord, 0, 0);
}

bool IsInFirstPersonList(const bushou* a, const bushou* b) { return a != nullptr && Lists(a->person_list1, b); }
bool IsInSecondPersonList(const bushou* a, const bushou* b) { return a != nullptr && Lists(a->person_list2, b); }

bool Outranks(const bushou* a, const bushou* b) {
  if (!Valid(a) || !Valid(b)) return false;
  const bool lordA = IsClanLord(a);
  const bool lordB = IsClanLord(b);
  if (lordA != lordB) return lordA;
  if (lordA) return false;
  const bool familyA = IsKin(a, ClanLordOf(a), 0, 0);
  const bool familyB = IsKin(b, ClanLordOf(b), 0, 0);
  if (familyA != familyB) return familyA;
  const bool ledA = Valid(ClanLordOf(a));
  const bool ledB = Valid(ClanLordOf(b));
  if (ledA != ledB) return ledA;
  if (!ledA) return false;
  return GetMibunRank(a, 0, -1) > GetMibunRank(b, 0, -1);
}

bool IsOutrankedBy(const bushou* a, const bushou* b) { return Outranks(b, a); }

bool CanBeBornIntoClanOf(const bushou* child, const bushou* parent) {
  if (parent == nullptr) return false;
  const daimyou* clan = parent->GetClan();
  if (clan == nullptr || IsValidPtr(parent->GetTribe())) return false;
  if (IsPlayerBushou(parent) && !IsClanLord(parent)) return false;
  const bushou* lord = clan->lord;
  return IsKin(parent, lord, 0, 0) && SharesBloodline(child, lord);
}

// ---- Collections ----

int32_t CollectKinOf(const bushou* officer, const daimyou* clan, vlib::ptr_list<bushou*>& out, int32_t whole_clan) {
  out.clear();
  if (!Valid(officer) || clan == nullptr) return 0;
  auto consider = [&](bushou* other) {
    if (other != nullptr && other != officer && IsKin(other, officer, 0, 0)) out.push_back(other);
  };
  if (whole_clan != 0) {
    ForEachClanOfficer(clan, consider);
    for (auto* n = clan->child_list.begin(); n != nullptr; n = n->next) consider(vlib::ptr_list<bushou*>::value(n));
  } else {
    for (const WeakRef<gundan>& entry : clan->corps_list) {
      const gundan* corps = entry.Get();
      if (corps == nullptr) continue;
      for (auto* c = corps->castle_list.begin(); c != nullptr; c = c->next) {
        const castle* at = vlib::ptr_list<castle*>::value(c);
        if (at == nullptr) continue;
        for (auto* n = at->staff[0].begin(); n != nullptr; n = n->next) {
          bushou* other = vlib::ptr_list<bushou*>::value(n);
          if (other != nullptr && other->status == kStatusRetainer && !IsRetired(other)) consider(other);
        }
      }
    }
  }
  return static_cast<int32_t>(out.size());
}

// ---- Heir order ----

bool HeirOrderByMerit(const bushou* lord, const bushou* a, const bushou* b) {
  const bool houseA = SharesBloodline(a, lord);
  const bool houseB = SharesBloodline(b, lord);
  if (houseA != houseB) return houseA;
  const bool adoptedA = lord != nullptr && a->adoptive_father == lord;
  const bool adoptedB = lord != nullptr && b->adoptive_father == lord;
  if (adoptedA != adoptedB) return adoptedA;
  const bool servingA = a->status == kStatusRetainer;
  const bool servingB = b->status == kStatusRetainer;
  if (servingA != servingB) return servingA;
  const int32_t sumA = AbilitySum(a);
  const int32_t sumB = AbilitySum(b);
  if (sumA != sumB) return sumA > sumB;
  if (a->merit != b->merit) return a->merit > b->merit;
  return a->GetIndex() < b->GetIndex();
}

bool HeirOrderByAge(const bushou* lord, const bushou* a, const bushou* b) {
  const int32_t ageA = GetAgeUnchecked(a);
  const int32_t ageB = GetAgeUnchecked(b);
  if (ageA != ageB) return ageA > ageB;
  return HeirOrderByMerit(lord, a, b);
}

bool HeirOrderGrandchild(const bushou* lord, const bushou* reference, const bushou* a, const bushou* b) {
  const bool childA = reference != nullptr && a->father == reference;
  const bool childB = reference != nullptr && b->father == reference;
  if (childA != childB) return childA;
  return HeirOrderByAge(lord, a, b);
}

void OrderSuccessors(const bushou* lord, vlib::ptr_list<bushou*>& candidates) {
  const CWorldDatabase* world = GetWorldDatabase();
  if (world == nullptr || lord == nullptr) return;
  enum Group { kSons, kDaughters, kGrandsons, kGranddaughters, kAdopted, kHouseMen, kHouseWomen, kFamily, kSameClan,
               kGroups };
  std::vector<bushou*> groups[kGroups];
  bushou* designated = nullptr;
  const int32_t lordIndex = lord->GetIndex();
  const daimyou* lordClan = lord->GetClan();
  const bool lordInCorps = lord->corps.Get() != nullptr;
  for (bushou* x : world->bushou_table) {
    if (x == nullptr || x == lord) continue;
    int32_t group = -1;
    const bool female = IsFemale(x);
    if (x->father == lord) {
      group = female ? kDaughters : kSons;
    } else if (x->father != nullptr && x->father->father == lord) {
      group = female ? kGranddaughters : kGrandsons;
    } else if (x->adoptive_father == lord && !female) {
      group = kAdopted;
    } else if (AnyHouseNumberShared(x, lord)) {
      group = female ? kHouseWomen : kHouseMen;
    } else if (IsKin(x, lord, 0, 0)) {
      group = kFamily;
    } else if (lordClan != nullptr && x->GetClan() == lordClan && lordInCorps && x->corps.Get() != nullptr) {
      group = kSameClan;
    }
    if (group < 0) continue;
    const int32_t index = x->GetIndex();
    bool isDesignated = false;
    for (const auto& pair : kSuccessorTable) {
      if (pair[0] == lordIndex && pair[1] == index) isDesignated = true;
    }
    if (isDesignated) {
      designated = x;
      continue;
    }
    groups[group].push_back(x);
  }
  auto byAge = [lord](const bushou* a, const bushou* b) { return HeirOrderByAge(lord, a, b); };
  auto byMerit = [lord](const bushou* a, const bushou* b) { return HeirOrderByMerit(lord, a, b); };
  std::stable_sort(groups[kSons].begin(), groups[kSons].end(), byAge);
  std::stable_sort(groups[kDaughters].begin(), groups[kDaughters].end(), byAge);
  const bushou* firstSon = groups[kSons].empty() ? nullptr : groups[kSons].front();
  auto byGrandchild = [lord, firstSon](const bushou* a, const bushou* b) {
    return HeirOrderGrandchild(lord, firstSon, a, b);
  };
  std::stable_sort(groups[kGrandsons].begin(), groups[kGrandsons].end(), byGrandchild);
  std::stable_sort(groups[kGranddaughters].begin(), groups[kGranddaughters].end(), byGrandchild);
  for (Group g : {kHouseMen, kHouseWomen, kFamily, kSameClan}) {
    std::stable_sort(groups[g].begin(), groups[g].end(), byMerit);
  }

  std::vector<bushou*> pool;
  for (auto* n = candidates.begin(); n != nullptr; n = n->next) pool.push_back(vlib::ptr_list<bushou*>::value(n));
  std::vector<bushou*> result;
  auto take = [&](bushou* x) {
    if (x == nullptr) return;
    auto it = std::find(pool.begin(), pool.end(), x);
    if (it == pool.end() || std::find(result.begin(), result.end(), x) != result.end()) return;
    result.push_back(x);
  };
  take(designated);
  if (!groups[kSons].empty()) take(groups[kSons].front());
  if (!groups[kGrandsons].empty()) take(groups[kGrandsons].front());
  for (Group g : {kSons, kAdopted, kGrandsons, kHouseMen, kDaughters, kGranddaughters, kHouseWomen, kFamily,
                  kSameClan}) {
    for (bushou* x : groups[g]) take(x);
  }
  std::vector<bushou*> rest;
  for (bushou* x : pool) {
    if (std::find(result.begin(), result.end(), x) == result.end()) rest.push_back(x);
  }
  std::stable_sort(rest.begin(), rest.end(), byMerit);
  for (bushou* x : rest) result.push_back(x);
  candidates.clear();
  for (bushou* x : result) candidates.push_back(x);
}

namespace {

bool ServeOneClan(const bushou* a, const bushou* b) {
  const daimyou* clan = a->GetClan();
  return IsValidPtr(clan) && b->GetClan() == clan;
}

// o waits without a master and c roams or serves.
bool WaitsForKin(const bushou* o, const bushou* c) {
  return o->status == 6 && o->corps.Get() == nullptr && (c->status == 3 || c->status == 7);
}

}  // namespace

int32_t GetKinLink(const bushou* o, const bushou* c) {
  if (o == nullptr || c == nullptr) return 0;
  if (o->adoptive_father == c && (ServeOneClan(o, c) || WaitsForKin(o, c))) return 1;
  if (o->father == c) {
    const bushou* second = o->adoptive_father;
    const bool sameClan = ServeOneClan(o, c) && (second == nullptr || second->GetClan() != o->GetClan());
    if (sameClan || WaitsForKin(o, c)) return 2;
  }
  return 0;
}
