#include "game/rules/unit_purpose.h"

#include "game/data/database/world_lookups.h"
#include "game/data/records/castle.h"
#include "game/data/records/clan_relations.h"
#include "game/data/records/clan_values.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gaikou_relation.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "game/rules/castle_commands.h"
#include "game/rules/record_accessors.h"
#include "game/rules/record_validity.h"

namespace {

struct Context {
  ObjectRef destination;
  province* district = nullptr;
  int32_t currentPurpose = 0;
  castle* c = nullptr;  // the district's home castle
  castle* d = nullptr;  // its controlling castle
  int32_t attackedC = 0;
  int32_t attackedD = 0;
};

enum Test { kIsCastle, kIsDistrict, kCastleOrDistrict, kDistrictWithoutCastle, kIsUnit };
enum Condition {
  kAlways,
  kNoPurpose,
  kPurposeOne,
  kAttackedC,
  kAttackedD,
  kCondition4,
  kCondition7,
  kTakenBy3,
};
enum Builder { kNone, kCastleC, kCastleD, kCastleOfDestination, kDistrictOfDestination, kDestination };

struct PurposeRule {
  int32_t id;
  int32_t relA;
  int32_t relB;
  Test test;
  Condition condition;
  int32_t code;
  Builder target;
};

constexpr PurposeRule kRules[30] = {
    {1, 0, 0, kIsCastle, kNoPurpose, 0, kCastleOfDestination},
    {2, 0, 0, kCastleOrDistrict, kCondition4, 5, kDistrictOfDestination},
    {3, 0, 0, kCastleOrDistrict, kCondition7, 6, kDistrictOfDestination},
    {4, 0, 0, kCastleOrDistrict, kAttackedC, 2, kCastleD},
    {5, 0, 0, kCastleOrDistrict, kTakenBy3, 4, kDistrictOfDestination},
    {6, 0, 0, kCastleOrDistrict, kAlways, 8, kNone},
    {7, 0, 1, kCastleOrDistrict, kAttackedC, 2, kCastleC},
    {8, 0, 1, kCastleOrDistrict, kAlways, 3, kDistrictOfDestination},
    {9, 0, 3, kCastleOrDistrict, kAttackedC, 2, kCastleC},
    {10, 0, 3, kCastleOrDistrict, kAlways, 8, kNone},
    {11, 0, 2, kCastleOrDistrict, kAttackedC, 2, kCastleC},
    {12, 0, 2, kCastleOrDistrict, kAlways, 8, kNone},
    {13, 0, 1, kIsUnit, kAttackedC, 2, kCastleC},
    {14, 0, 1, kIsUnit, kAlways, 7, kNone},
    {15, 1, 1, kIsCastle, kAlways, 1, kDestination},
    {16, 1, 1, kDistrictWithoutCastle, kAlways, 8, kNone},
    {17, 1, 3, kCastleOrDistrict, kAlways, 8, kNone},
    {18, 1, 2, kCastleOrDistrict, kAlways, 8, kNone},
    {19, 1, 0, kCastleOrDistrict, kAttackedD, 2, kCastleD},
    {20, 1, 0, kCastleOrDistrict, kTakenBy3, 4, kDistrictOfDestination},
    {21, 1, 0, kCastleOrDistrict, kAlways, 8, kNone},
    {22, 1, 1, kIsUnit, kPurposeOne, 1, kCastleC},
    {23, 1, 1, kIsUnit, kAlways, 8, kNone},
    {24, 2, 2, kCastleOrDistrict, kAlways, 8, kNone},
    {25, 2, 0, kCastleOrDistrict, kAttackedD, 2, kCastleD},
    {26, 2, 0, kCastleOrDistrict, kTakenBy3, 4, kDistrictOfDestination},
    {27, 2, 0, kCastleOrDistrict, kAlways, 8, kNone},
    {28, 2, 1, kCastleOrDistrict, kAlways, 3, kDistrictOfDestination},
    {29, 2, 3, kCastleOrDistrict, kAlways, 8, kNone},
    {30, 2, 1, kIsUnit, kAlways, 7, kNone},
};

bool Holds(Test test, const Context& x) {
  const ObjectRefKindId kind = x.destination.Kind();
  switch (test) {
    case kIsCastle:
      return kind == ObjectRefKindId::Castle;
    case kIsDistrict:
      return kind == ObjectRefKindId::Province;
    case kCastleOrDistrict:
      return kind == ObjectRefKindId::Castle || kind == ObjectRefKindId::Province;
    case kDistrictWithoutCastle:
      return kind == ObjectRefKindId::Province && x.district != nullptr && !x.district->HasCastle();
    case kIsUnit:
      return kind == ObjectRefKindId::Unit;
  }
  return false;
}

bool Holds(Condition condition, const Context& x) {
  switch (condition) {
    case kAlways:
      return true;
    case kNoPurpose:
      return x.currentPurpose == 0;
    case kPurposeOne:
      return x.currentPurpose == 1;
    case kAttackedC:
      return x.attackedC != 0;
    case kAttackedD:
      return x.attackedD != 0;
    case kCondition4:
      return x.district != nullptr && x.district->HasCondition(4) != 0;
    case kCondition7:
      return x.district != nullptr && x.district->HasCondition(7) != 0;
    case kTakenBy3: {
      ObjectRef ref;
      if (x.district != nullptr) ref.SetProvince(x.district);
      return x.district != nullptr && AnyUnitHasPurposeTarget(3, ref);
    }
  }
  return false;
}

ObjectRef CastleRef(castle* c) {
  ObjectRef ref;
  if (c != nullptr) ref.SetCastle(c);
  return ref;
}

ObjectRef Build(Builder builder, const Context& x) {
  switch (builder) {
    case kNone:
      return ObjectRef();
    case kCastleC:
      return CastleRef(x.c);
    case kCastleD:
      return CastleRef(x.d);
    case kCastleOfDestination:
      return CastleRef(x.destination.GetCastle());
    case kDistrictOfDestination: {
      ObjectRef ref;
      if (x.district != nullptr) ref.SetProvince(x.district);
      return ref;
    }
    case kDestination:
      return x.destination;
  }
  return ObjectRef();
}

daimyou* OwnerOfCastle(const castle* c) { return IsValidCastle(c) ? c->GetOwnerClan() : nullptr; }

}  // namespace

int32_t GetRelationClass(const daimyou* a, const daimyou* b) {
  if (!IsValidPtr(a) || !IsValidPtr(b)) return 3;
  if (a != b) {
    const gaikou_relation* relation = GetRelation(const_cast<daimyou*>(a), const_cast<daimyou*>(b), 0);
    if (relation != nullptr && relation->state == 3) return 2;
  }
  return AreAtWar(a, b) ? 1 : 0;
}

void ChooseUnitPurpose(int32_t* code, ObjectRef* target, const ObjectRef& destination, province* fallbackDistrict,
                       const void*, const daimyou* actingClan, int32_t currentPurpose, const ObjectRef&) {
  int32_t resultCode = 8;
  ObjectRef result;
  Context x;
  x.destination = destination;
  if (!x.destination.IsValid() && IsValidPtr(fallbackDistrict)) x.destination.SetProvince(fallbackDistrict);
  if (x.destination.IsValid()) {
    x.district = x.destination.IsNull() ? nullptr : x.destination.GetProvince();
    if (IsValidPtr(x.district)) {
      x.c = x.district->home_castle;
      x.d = x.district->controlling_castle;
    }
    x.currentPurpose = currentPurpose;
    const int32_t relA = GetRelationClass(actingClan, OwnerOfCastle(x.c));
    const unit* army = x.destination.Kind() == ObjectRefKindId::Unit ? x.destination.GetUnit() : nullptr;
    const daimyou* owner = army != nullptr && IsValidUnit(army) ? GetCommandClan(army) : x.destination.GetClan();
    const int32_t relB = GetRelationClass(actingClan, owner);
    x.attackedC = x.c != nullptr && HasAiListEntry(x.c) ? 1 : 0;
    x.attackedD = x.d == x.c ? x.attackedC : (x.d != nullptr && HasAiListEntry(x.d) ? 1 : 0);
    for (const PurposeRule& rule : kRules) {
      if (rule.relA != relA || !Holds(rule.test, x) || rule.relB != relB || !Holds(rule.condition, x)) continue;
      resultCode = rule.code;
      result = Build(rule.target, x);
      break;
    }
  }
  if (code != nullptr) *code = resultCode;
  if (target != nullptr) *target = result;
}
