#include "game/rules/record_accessors.h"

#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/database/world_links.h"
#include "game/data/database/world_view.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/record_links.h"
#include "game/data/records/rules_fields.h"
#include "game/rules/record_validity.h"
#include "game/rules/unit_position.h"

namespace {

// The support rule: a corps that supports another (purpose 2) answers the
// supported corps while that is alive and not led by the player.
gundan* SupportedOrSelf(gundan* corps) {
  if (!IsValidPtr(corps) || corps->mode != 2) return corps;
  gundan* supported = corps->target_corps;
  if (!IsValidPtr(supported) || IsLedByPlayer(supported)) return corps;
  return supported;
}

template <class T>
T* TargetOfKind(const ObjectRef& ref, ObjectRefKindId kind) {
  return ref.Kind() == kind ? static_cast<T*>(ref.target.pointer) : nullptr;
}

}  // namespace

// ---- Army units ----

bushou* GetCommander(const unit* u) { return GetOfficerAt(u, 0); }

bushou* GetOfficerAt(const unit* u, int32_t n) {
  if (u == nullptr || n < 0) return nullptr;
  for (auto* node = u->officers.begin(); node != nullptr; node = node->next) {
    if (n-- == 0) return vlib::ptr_list<bushou*>::value(node);
  }
  return nullptr;
}

castle* GetStationCastle(const unit* u) {
  return u != nullptr ? TargetOfKind<castle>(u->location, ObjectRefKindId::Castle) : nullptr;
}

tribe* GetStationTribe(const unit* u) {
  return u != nullptr ? TargetOfKind<tribe>(u->location, ObjectRefKindId::Tribe) : nullptr;
}

province* GetTargetProvince(const unit* u) {
  return u != nullptr ? TargetOfKind<province>(u->target, ObjectRefKindId::Province) : nullptr;
}

daimyou* GetCorpsClan(const unit* u) {
  if (u == nullptr) return nullptr;
  const gundan* owner = u->owner.Get();
  if (owner != nullptr && IsValidPtr(owner->clan)) return owner->clan;
  const gundan* leader = UnitLeaderOverride(*u);
  return IsValidPtr(leader) ? leader->clan : nullptr;
}

daimyou* GetCommandClanOf(const unit* army) { return GetCorpsClan(army); }

gundan* GetCommandingCorps(const unit* u) {
  if (u == nullptr) return nullptr;
  gundan* leader = UnitLeaderOverride(*u);
  if (IsValidPtr(leader)) return leader;
  return SupportedOrSelf(u->owner.Get());
}

gundan* GetOwningCorps(const unit* u) {
  if (u == nullptr) return nullptr;
  gundan* owner = u->owner.Get();
  if (!IsValidPtr(owner)) return UnitLeaderOverride(*u);
  return SupportedOrSelf(owner);
}

gundan* GetOwningCorpsOf(const unit* army) { return GetOwningCorps(army); }
gundan* GetCommandingCorpsOf(const unit* army) { return GetCommandingCorps(army); }

UnitRefList* GetRefList(unit* u) { return &u->stored_list; }
UnitRefList* GetRefListOrNull(unit* u) { return u != nullptr ? &u->stored_list : nullptr; }

province* GetNextWaypoint(const unit* u) {
  if (u == nullptr) return nullptr;
  auto* node = u->stored_list.begin();
  if (node == nullptr) return nullptr;
  const void* current = u->current_province;
  if (node->value != current || !IsInDistrict(u)) return static_cast<province*>(const_cast<void*>(node->value));
  for (node = node->next; node != nullptr; node = node->next) {
    if (node->value != current) return static_cast<province*>(const_cast<void*>(node->value));
  }
  return nullptr;
}

gundan* GetLeaderOverride(const unit* u) { return u != nullptr ? UnitLeaderOverride(*u) : nullptr; }

daimyou* GetLeaderOverrideClan(const unit* u) {
  const gundan* leader = GetLeaderOverride(u);
  return IsValidPtr(leader) ? leader->clan : nullptr;
}

gundan* GetOwnerCorps(const unit* u) { return u != nullptr ? u->GetOwnerCorps() : nullptr; }

daimyou* GetOwnerClan(const unit* u) {
  const gundan* owner = GetOwnerCorps(u);
  return owner != nullptr ? owner->clan : nullptr;
}

kuni* GetCurrentKuni(const unit* u) { return u != nullptr ? GetKuni(u->current_province) : nullptr; }

vlib::ptr_list<bushou*>::node* OfficersBegin(const unit* u) { return u != nullptr ? u->officers.begin() : nullptr; }
vlib::ptr_list<bushou*>::node* OfficersBegin(const castle* c) { return c != nullptr ? c->staff[0].begin() : nullptr; }

// ---- Old provinces ----

kuni* GetKuni(const province* district) {
  const CWorldDatabase* world = GetWorldDatabase();
  return district != nullptr && world != nullptr ? world->GetKuni(district->old_province) : nullptr;
}

kuni* GetKuni(const castle* c) { return GetCastleKuni(c); }

// ---- Typed references ----

kuni* GetKuni(const ObjectRef& ref) {
  if (ref.Kind() == ObjectRefKindId::Unit) return GetCurrentKuni(ref.GetUnit());
  if (ref.IsNull()) return nullptr;
  return GetKuni(ref.GetCastle());
}

unit* GetUnitUnchecked(const ObjectRef& ref) { return TargetOfKind<unit>(ref, ObjectRefKindId::Unit); }

gundan* GetCorpsIfKind6(const ObjectRef& ref) {
  return ref.Kind() == ObjectRefKindId::Corps ? static_cast<gundan*>(ref.GetPointer()) : nullptr;
}

const ObjectRef::Slot* GetProvinceSlotValue(const ObjectRef& ref) {
  static const ObjectRef::Slot kNothing{0xFFFF, 0};
  return ref.Kind() == ObjectRefKindId::ProvinceSlot ? &ref.slot : &kNothing;
}

const ObjectRef::Mark* GetProvinceMarkValue(const ObjectRef& ref) {
  static const ObjectRef::Mark kNothing{0xFFFF, 0xFF, 0, nullptr};
  return ref.Kind() == ObjectRefKindId::ProvinceMark ? &ref.mark : &kNothing;
}

bushou* GetOfficer(const ObjectRef& ref) {
  if (ref.Kind() == ObjectRefKindId::Officer) return static_cast<bushou*>(ref.target.pointer);
  if (ref.Kind() != ObjectRefKindId::BattleUnit || !IsBattleModeActive()) return nullptr;
  return WorldBattle().LiveUnitFirstOfficer(ref.target.pointer);
}

bool IsProvinceTargeted(const ObjectRef& ref) { return AnyUnitHasPurposeTarget(3, ref.GetProvinceRef()); }

province* ProvinceByIndexField(uint16_t index) {
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetProvince(index) : nullptr;
}

castle* ControllingCastleOfIndex(const uint16_t* index) {
  if (index == nullptr) return nullptr;
  const province* district = ProvinceByIndexField(*index);
  return IsValidPtr(district) ? district->controlling_castle : nullptr;
}

province* GetRoadLinkEnd(const kind34* link, int32_t i) {
  return link != nullptr && static_cast<uint32_t>(i) < 2 ? link->ends[i] : nullptr;
}

bushou* GetRemarkSpeaker(const kind43* remark, int32_t i) {
  if (remark == nullptr || static_cast<uint32_t>(i) >= kRemarkSpeakers) return nullptr;
  return static_cast<bushou*>(RecordPointerAt(remark->zeroes, i));
}

CWorldObject* GetKind32FirstSlot(const kind32* record, int32_t i) {
  if (record == nullptr || static_cast<uint32_t>(i) >= kKind32FirstSlots) return nullptr;
  return static_cast<CWorldObject*>(RecordPointerAt(record->bytes, i));
}

CWorldObject* GetKind32SecondSlot(const kind32* record, int32_t i) {
  if (record == nullptr || static_cast<uint32_t>(i) >= kKind32SecondSlots) return nullptr;
  return static_cast<CWorldObject*>(RecordPointerAt(record->values, i));
}
