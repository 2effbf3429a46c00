#include "game/data/database/object_list_iterator.h"

#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/unit.h"

namespace {
constexpr int32_t kDistrictHeadCategory = 6;
}

bool IsListedOfficer(const bushou* officer, const castle* filter) {
  if (!IsValidPtr(officer) || officer->GetIndexGroup() == kDistrictHeadCategory) return false;
  if (!IsValidPtr(officer->GetClan())) return false;
  return filter == nullptr || officer->GetCastle() == filter;
}

ObjectListIterator::ObjectListIterator(CorpsPosition first, CorpsPosition end, int32_t slot, const castle* filter,
                                       int32_t value)
    : corps_(first), corpsEnd_(end), overCorps_(true), slot_(slot), filter_(filter), value_(value) {
  // Stand on the first castle of the first live corps, then on the first
  // officer the walk yields.
  for (; corps_ != corpsEnd_; ++corps_) {
    const gundan* corps = corps_->Get();
    castle_ = corps != nullptr ? corps->castle_list.begin() : nullptr;
    if (castle_ != nullptr) break;
  }
  if (castle_ != nullptr) {
    const castle* at = vlib::ptr_list<castle*>::value(castle_);
    current_ = at != nullptr ? at->staff[slot_].begin() : nullptr;
    if (current_ == nullptr) StepRange();
  }
  Settle();
}

ObjectListIterator::ObjectListIterator(const node* first, const node* second, int32_t value)
    : lists_{first, second}, value_(value) {
  current_ = lists_[0];
  if (current_ == nullptr) StepRange();
  Settle();
}

void ObjectListIterator::StepRange() {
  current_ = nullptr;
  if (!overCorps_) {
    while (current_ == nullptr && listPos_ < 2) {
      ++listPos_;
      current_ = listPos_ < 2 ? lists_[listPos_] : nullptr;
    }
    return;
  }
  while (current_ == nullptr) {
    // The next castle of the corps, else the first castle of the next
    // live corps that has one.
    castle_ = castle_ != nullptr ? castle_->next : nullptr;
    while (castle_ == nullptr) {
      if (corps_ == corpsEnd_) return;
      ++corps_;
      if (corps_ == corpsEnd_) return;
      const gundan* corps = corps_->Get();
      castle_ = corps != nullptr ? corps->castle_list.begin() : nullptr;
    }
    const castle* at = vlib::ptr_list<castle*>::value(castle_);
    current_ = at != nullptr ? at->staff[slot_].begin() : nullptr;
  }
}

bool ObjectListIterator::Accepts(const void* object) const {
  if (object == nullptr || object == excluded_) return false;
  if (!overCorps_) return true;
  return IsListedOfficer(static_cast<const bushou*>(object), filter_);
}

void ObjectListIterator::Settle() {
  while (current_ != nullptr && !Accepts(current_->value)) {
    current_ = current_->next;
    if (current_ == nullptr) StepRange();
  }
}

ObjectListIterator& ObjectListIterator::operator++() {
  if (current_ == nullptr) return *this;
  current_ = current_->next;
  if (current_ == nullptr) StepRange();
  Settle();
  return *this;
}

ObjectListIterator ObjectListIterator::EndOf(const ObjectListIterator& it) {
  ObjectListIterator end = it;
  end.current_ = nullptr;
  end.castle_ = nullptr;
  end.corps_ = end.corpsEnd_;
  end.listPos_ = 2;
  return end;
}

ObjectListIterator ClanMemberList::begin(const daimyou* clan, const castle* filter) {
  if (clan == nullptr) return ObjectListIterator();
  return ObjectListIterator(clan->corps_list.begin(), clan->corps_list.end(), 0, filter, 0);
}

ObjectListIterator ClanMemberList::end(const daimyou* clan) {
  if (clan == nullptr) return ObjectListIterator();
  return ObjectListIterator::EndOf(ObjectListIterator(clan->corps_list.end(), clan->corps_list.end(), 0, nullptr, 0));
}

ObjectListIterator BasePlacementList::begin(const castle* base, int32_t slot) {
  if (base == nullptr || slot < 0 || slot > 1) return ObjectListIterator();
  const ObjectListIterator::node* own = nullptr;
  if (slot == 0 && base->IsValid()) {
    const daimyou* owner = base->GetOwnerClan();
    if (owner != nullptr && owner->home_castle == base) own = owner->hime_list.begin();
  }
  return ObjectListIterator(base->staff[slot].begin(), own, 0);
}

NestedObjectIterator::NestedObjectIterator(const ObjectListIterator::node* first, int32_t value)
    : outer_(first), value_(value) {
  Rebind();
}

void NestedObjectIterator::Rebind() {
  for (; outer_ != nullptr; outer_ = outer_->next) {
    inner_ = ClanMemberList::begin(static_cast<const daimyou*>(outer_->value));
    if (!inner_.AtEnd()) return;
  }
  inner_ = ObjectListIterator();
}

NestedObjectIterator& NestedObjectIterator::operator++() {
  if (outer_ == nullptr) return *this;
  ++inner_;
  if (inner_.AtEnd()) {
    outer_ = outer_->next;
    Rebind();
  }
  return *this;
}

vlib::ptr_list<bushou*> MakeListFrom(NestedObjectIterator begin, NestedObjectIterator end) {
  vlib::ptr_list<bushou*> list;
  for (; begin != end && !begin.AtEnd(); ++begin) list.push_back(*begin);
  return list;
}

ninmu* GetLiveDuty(const WeakRef<ninmu>& ref) { return ref.Get(); }
bool IsCorpsRefAlive(const WeakRef<gundan>& ref) { return ref.IsAlive(); }
unit* GetHeldUnit(const WeakRef<unit>* held) { return held != nullptr ? held->Get() : nullptr; }
