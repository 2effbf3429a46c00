#include "game/data/records/record_counts.h"

#include "game/data/database/clan_officer_iterator.h"
#include "game/data/database/record_index.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/group_abilities.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/live_corps.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/officer_predicates.h"
#include "game/data/records/unit.h"

namespace {

bool Valid(const bushou* officer) { return officer != nullptr && officer->IsValid(); }

template <class F>
bool AnyMember(const vlib::ptr_list<bushou*>& list, F f) {
  for (auto* n = list.begin(); n != nullptr; n = n->next) {
    const bushou* officer = vlib::ptr_list<bushou*>::value(n);
    if (Valid(officer) && f(officer)) return true;
  }
  return false;
}

bool Flagged(const bushou* officer) { return (officer->flags & officer_flags::kOnAssignment) != 0; }

}  // namespace

int32_t CountOfficers(const daimyou* clan) {
  return SumOverLiveCorps(clan, [](const gundan* corps) { return CountOfficers(corps); });
}

int32_t CountOfficers(const gundan* corps) {
  if (corps == nullptr) return 0;
  int32_t sum = 0;
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) sum += CountOfficers(vlib::ptr_list<castle*>::value(n));
  return sum;
}

int32_t CountOfficers(const castle* target) {
  int32_t count = 0;
  ForEachPlacedOfficer(target, 0, [&count](const bushou*) { ++count; });
  return count;
}

int32_t SumCorpsValue(const daimyou* clan) {
  return SumOverLiveCorps(clan, [](const gundan* corps) { return CountCastles(corps); });
}

int32_t CountCastles(const gundan* corps) { return corps != nullptr ? static_cast<int32_t>(corps->castle_list.size()) : 0; }
int32_t CountCastlesB(const gundan* corps) { return CountCastles(corps); }

int32_t CountLiveCastles(const daimyou* clan) {
  return SumOverLiveCorps(clan, [](const gundan* corps) {
    int32_t live = 0;
    for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
      if (IsValidPtr(vlib::ptr_list<castle*>::value(n))) ++live;
    }
    return live;
  });
}

int32_t CountRonin(const daimyou* clan, int32_t list_no) {
  return SumOverLiveCorps(clan, [list_no](const gundan* corps) { return SumCastleListSizes(corps, list_no); });
}

int32_t SumCastleListSizes(const gundan* corps, int32_t list_no) {
  if (corps == nullptr || list_no < 0 || list_no > 1) return 0;
  int32_t sum = 0;
  for (auto* n = corps->castle_list.begin(); n != nullptr; n = n->next) {
    const castle* c = vlib::ptr_list<castle*>::value(n);
    if (c != nullptr) sum += static_cast<int32_t>(c->staff[list_no].size());
  }
  return sum;
}

int32_t CountMembers(const unit* army) { return army != nullptr ? static_cast<int32_t>(army->officers.size()) : 0; }
int32_t CountMembers(const ninmu* duty) { return duty != nullptr ? duty->CountMembers() : 0; }

bool HasFlaggedMember(const ninmu* duty) { return duty != nullptr && AnyMember(duty->members, Flagged); }

int32_t FindBlockedMember(const ninmu* duty, int32_t* out) {
  if (out == nullptr || duty == nullptr || !HasFlaggedMember(duty)) return 0;
  if (AnyMember(duty->members, [](const bushou* o) { return o->location.Kind() == ObjectRefKindId::Unit; })) {
    *out = 0;
    return 1;
  }
  // Preparing castles carry bits 5-7 of their state flags.
  auto preparing = [](const bushou* o) {
    const castle* c = o->GetCastle();
    return c != nullptr && (c->flags & 0xE0u) != 0;
  };
  if (AnyMember(duty->members, preparing)) {
    *out = 1;
    return 1;
  }
  return 0;
}

bool GroupHasTrait(const bushou* officer, int32_t trait) {
  if (!Valid(officer)) return false;
  if (HasTrait(officer, trait)) return true;
  OfficerList members;
  GroupRequest request;
  request.head = const_cast<bushou*>(officer);
  uint8_t unused[4] = {};
  CalcGroup(request, unused, &members);
  return AnyMember(members, [trait](const bushou* o) { return HasTrait(o, trait); });
}

bool AnyGroupHasTrait(const unit* holder, int32_t trait) {
  return holder != nullptr && AnyMember(holder->officers, [trait](const bushou* o) { return GroupHasTrait(o, trait); });
}

bool AnyGroupHasTrait(const castle* holder, int32_t trait) {
  return holder != nullptr && AnyMember(holder->staff[0], [trait](const bushou* o) { return GroupHasTrait(o, trait); });
}

bool TribeIndexFilter::operator()(const unit* element) const {
  if (index >= 350 || element == nullptr || element->location.Kind() != ObjectRefKindId::Tribe) return false;
  return IndexOf(static_cast<const tribe*>(element->location.target.pointer)) == index;
}

bool CorpsIndexFilter::operator()(const unit* element) const {
  if (index >= 350 || element == nullptr) return false;
  const gundan* corps = element->owner.Get();
  return IsValidPtr(corps) && IndexOf(corps) == index;
}
