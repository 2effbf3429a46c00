#include "game/data/records/record_links.h"

#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/kuni.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/province.h"
#include "game/data/records/unit.h"
#include "game/data/records/record_steps.h"
#include "game/data/records/record_values.h"
#include "game/data/records/rules_fields.h"
#include "game/base/object_ref.h"
#include "game/data/records/officer_values.h"

namespace {

constexpr int32_t Kind(ObjectRefKindId id) { return static_cast<int32_t>(id); }

ninmu* DutyOfSubtype(const bushou* officer, int32_t subtype) {
  if (officer == nullptr || officer->duty.kind != Kind(ObjectRefKindId::Duty)) return nullptr;
  ninmu* duty = officer->duty.GetDuty();
  return IsValidPtr(duty) && duty->GetSubtype() == subtype ? duty : nullptr;
}

void* DutyPointerOfKind(const bushou* officer, int32_t kind) {
  return officer != nullptr && officer->duty.kind == kind ? officer->duty.target.pointer : nullptr;
}

}  // namespace

bushou* GetClanLord(const bushou* officer) {
  const daimyou* clan = officer != nullptr ? officer->GetClan() : nullptr;
  return clan != nullptr ? clan->lord : nullptr;
}

bushou* GetCorpsLeader(const bushou* officer) {
  const gundan* corps = officer != nullptr ? officer->corps.Get() : nullptr;
  return corps != nullptr ? corps->leader : nullptr;
}

castle* GetLocationCastleRaw(const bushou* officer) {
  if (officer == nullptr || officer->location.kind != Kind(ObjectRefKindId::Castle)) return nullptr;
  return static_cast<castle*>(officer->location.target.pointer);
}

bool HasFiefs(const bushou* officer) { return officer != nullptr && officer->fief_list.begin() != nullptr; }
bool HasItems(const bushou* officer) { return officer != nullptr && officer->treasures.begin() != nullptr; }

ninmu* GetConstructionDuty(const bushou* officer) { return DutyOfSubtype(officer, 1); }
ninmu* GetSubtype2Duty(const bushou* officer) { return DutyOfSubtype(officer, 2); }

daimyou* GetDutyClan(const bushou* officer) {
  return static_cast<daimyou*>(DutyPointerOfKind(officer, Kind(ObjectRefKindId::Clan)));
}
gaikou_relation* GetDutyRelation(const bushou* officer) {
  return static_cast<gaikou_relation*>(DutyPointerOfKind(officer, 22));
}
kind21* GetDutyKind12Record(const bushou* officer) { return static_cast<kind21*>(DutyPointerOfKind(officer, 12)); }

mibun* GetMibunRecord(const bushou* officer) {
  if (officer == nullptr || officer->status != 7) return nullptr;
  const daimyou* clan = officer->GetClan();
  if (!IsValidPtr(clan)) return nullptr;
  const int32_t rank = GetMibunRank(officer, 0, -1);
  if (rank < 0 || rank > 6) return nullptr;
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetMibun(rank) : nullptr;
}

province* GetHomeAreaFief(const bushou* officer) {
  if (officer == nullptr) return nullptr;
  const daimyou* clan = officer->GetClan();
  if (clan != nullptr && clan->lord == officer) return nullptr;
  for (auto* n = officer->fief_list.begin(); n != nullptr; n = n->next) {
    province* fief = vlib::ptr_list<province*>::value(n);
    if (fief != nullptr && fief->IsHomeAreaProvince()) return fief;
  }
  return nullptr;
}

bool HoldsHomeAreaFief(const bushou* officer) { return IsValidPtr(GetHomeAreaFief(officer)); }

kind21* GetSubmitRecord(const bushou* officer) { return officer != nullptr ? officer->submission : nullptr; }

LordsOrderSlot* GetLordsOrderSlot(const bushou* officer) {
  if (officer == nullptr || officer->duty.kind != Kind(ObjectRefKindId::Castle)) return nullptr;
  castle* at = officer->duty.GetCastle();
  if (!IsValidPtr(at)) return nullptr;
  for (LordsOrderSlot& slot : at->lords_order_slots) {
    if (slot.order_type < 50 && slot.officer == officer) return &slot;
  }
  return nullptr;
}

bushou* GetLordRaw(const castle* c) { return c != nullptr ? c->lord : nullptr; }

bushou* GetCorpsLeader(const castle* c) {
  const gundan* corps = c != nullptr ? c->corps.Get() : nullptr;
  return IsValidPtr(corps) ? corps->leader : nullptr;
}

province* GetCastleProvince(const castle* c) {
  CWorldDatabase* world = GetWorldDatabase();
  return c != nullptr && world != nullptr ? world->GetProvince(c->province_index) : nullptr;
}

kuni* GetCastleKuni(const castle* c) {
  const province* district = GetCastleProvince(c);
  CWorldDatabase* world = GetWorldDatabase();
  return district != nullptr ? world->GetKuni(district->old_province) : nullptr;
}

region* GetCastleRegion(const castle* c) {
  const kuni* old = GetCastleKuni(c);
  return old != nullptr ? old->parent_region : nullptr;
}

castle* GetHomeCastle(const daimyou* clan) { return clan != nullptr ? clan->home_castle : nullptr; }

gundan* GetCorpsAt(const daimyou* clan, int32_t n) {
  if (clan == nullptr || n < 0) return nullptr;
  for (const WeakRef<gundan>& ref : clan->corps_list) {
    if (n-- == 0) return ref.Get();
  }
  return nullptr;
}

int32_t CountLordItems(const daimyou* clan) {
  if (!IsValidPtr(clan) || !IsValidPtr(clan->lord)) return 0;
  return static_cast<int32_t>(clan->lord->treasures.size());
}

bushou* GetLinkedLeader(const gundan* corps) {
  return corps != nullptr && corps->clan != nullptr ? corps->clan->lord : nullptr;
}

bushou* GetOwnerObject(const daimyou* clan) { return clan != nullptr ? clan->lord : nullptr; }
bushou* GetOwnerObject(const gundan* corps) { return corps != nullptr ? corps->leader : nullptr; }

castle* GetMainCastle(const kuni* record) {
  if (record == nullptr) return nullptr;
  for (auto* n = record->castles.begin(); n != nullptr; n = n->next) {
    castle* c = vlib::ptr_list<castle*>::value(n);
    if (c != nullptr && GetCastleMainFlag(*c) != 0) return c;
  }
  return nullptr;
}

gundan* GetMainCastleCorps(const kuni* record) {
  const castle* main = GetMainCastle(record);
  return main != nullptr ? main->corps.Get() : nullptr;
}

daimyou* GetMainCastleOwnerClan(const kuni* record) {
  const castle* main = GetMainCastle(record);
  return main != nullptr ? main->GetOwnerClan() : nullptr;
}

void CopyTargetRef(const bushou* officer, ObjectRef* out) {
  if (out == nullptr) return;
  if (officer == nullptr) {
    out->Clear();
    return;
  }
  out->Copy(officer->location);
}

castle* ResolveCastle(const ObjectRef& ref) {
  if (ref.IsNull()) return nullptr;
  if (ref.kind == Kind(ObjectRefKindId::Castle)) {
    castle* own = static_cast<castle*>(ref.target.pointer);
    if (IsValidPtr(own)) return own;
  }
  province* district = nullptr;
  if (ref.kind == Kind(ObjectRefKindId::Province)) {
    district = ref.GetProvince();
  } else if (ref.kind == Kind(ObjectRefKindId::Unit)) {
    const unit* u = ref.GetUnit();
    district = u != nullptr ? u->current_province : nullptr;
  } else if (ref.kind == Kind(ObjectRefKindId::Tribe)) {
    const tribe* t = static_cast<const tribe*>(ref.target.pointer);
    district = t != nullptr ? t->home : nullptr;
  }
  if (IsValidPtr(district) && IsValidPtr(district->home_castle)) return district->home_castle;
  return ref.GetCastle();
}

castle* ResolveControllingCastle(const ObjectRef& ref) {
  if (ref.kind == Kind(ObjectRefKindId::Province)) {
    const province* district = ref.GetProvince();
    if (district == nullptr) return nullptr;
    return district->controlling_castle != nullptr ? district->controlling_castle : district->home_castle;
  }
  return ref.GetCastle();
}

vlib::shared_linked_list<const void*>::node* CorpsCastlesBegin(const WeakRef<gundan>& entry) {
  const gundan* corps = entry.Get();
  return corps != nullptr ? corps->castle_list.begin() : nullptr;
}

bool ClanOfficerAccepts(const bushou* officer, const castle* at) {
  if (!IsValidPtr(officer)) return false;
  const int32_t index = officer->GetIndex();
  if (index >= bushou::kHeadOfficerFirst && index < bushou::kHeadOfficerEnd) return false;
  if (!IsValidPtr(officer->GetClan())) return false;
  return at == nullptr || officer->GetCastle() == at;
}

gundan* GetCastleCorps(const ninmu* duty) {
  const castle* c = duty != nullptr ? duty->GetCastle() : nullptr;
  return c != nullptr ? c->corps.Get() : nullptr;
}

daimyou* GetCastleClan(const ninmu* duty) {
  const gundan* corps = GetCastleCorps(duty);
  return corps != nullptr ? corps->clan : nullptr;
}

// ---- Armies ----

int32_t GetPurpose(const unit* u) { return u != nullptr ? UnitPurpose(*u) : -1; }

castle* GetTargetCastle(const unit* u) {
  if (u == nullptr || u->target.Kind() != ObjectRefKindId::Castle) return nullptr;
  return static_cast<castle*>(u->target.target.pointer);
}

daimyou* GetCommandClan(const unit* u) {
  if (u == nullptr) return nullptr;
  const gundan* leader = UnitLeaderOverride(*u);
  if (IsValidPtr(leader) && IsValidPtr(leader->clan)) return leader->clan;
  const gundan* owner = u->owner.Get();
  return owner != nullptr ? owner->clan : nullptr;
}

// ---- Lord's-order slots ----

namespace {

castle* ValidTargetControl(const LordsOrderSlot& slot) {
  if (!IsValidPtr(slot.target)) return nullptr;
  castle* control = slot.target->controlling_castle;
  return IsValidPtr(control) ? control : nullptr;
}

}  // namespace

lords_order* GetOrderType(const LordsOrderSlot& slot) {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetLordsOrder(static_cast<int8_t>(slot.order_type)) : nullptr;
}

castle* GetTargetCastle(const LordsOrderSlot& slot) {
  return IsValidPtr(slot.target) ? slot.target->controlling_castle : nullptr;
}

castle* GetTargetAreaCastle(const LordsOrderSlot& slot) {
  return IsValidPtr(slot.target) ? slot.target->home_castle : nullptr;
}

daimyou* GetTargetClan(const LordsOrderSlot& slot) {
  const castle* control = ValidTargetControl(slot);
  return control != nullptr ? control->GetOwnerClan() : nullptr;
}

gundan* GetTargetCorps(const LordsOrderSlot& slot) {
  const castle* control = ValidTargetControl(slot);
  return control != nullptr ? control->corps.Get() : nullptr;
}

castle* GetTargetLeaderCastle(const LordsOrderSlot& slot) {
  const gundan* corps = GetTargetCorps(slot);
  if (!IsValidPtr(corps) || !IsValidPtr(corps->leader)) return nullptr;
  return corps->leader->GetCastle();
}

castle* GetLeaderCastle(const daimyou* clan) {
  return clan != nullptr && clan->lord != nullptr ? clan->lord->GetCastle() : nullptr;
}

castle* GetLeaderCastle(const gundan* corps) {
  return corps != nullptr && corps->leader != nullptr ? corps->leader->GetCastle() : nullptr;
}
