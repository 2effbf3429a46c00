#include "game/data/records/ninmu.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "game/base/save_versions.h"
#include "game/data/database/record_index.h"
#include "game/data/database/route_search.h"
#include "game/data/database/type_tables.h"
#include "game/data/database/world_database.h"
#include "game/data/records/bushou.h"
#include "game/data/records/castle.h"
#include "game/data/records/daimyou.h"
#include "game/data/records/gundan.h"
#include "game/data/records/play_data.h"
#include "game/data/records/province.h"
#include "game/data/records/record_streams.h"
#include "platform/core/not_built_yet.h"

ninmu::ninmu() = default;

ninmu::~ninmu() = default;

const char16_t* ninmu::GetName() const {
  auto* first = members.begin();
  if (first == nullptr) return EmptyName();
  const bushou* leader = vlib::ptr_list<bushou*>::value(first);
  return leader != nullptr ? leader->GetName() : EmptyName();
}

castle* ninmu::GetCastle() const {
  for (auto* n = members.begin(); n != nullptr; n = n->next) {
    const bushou* member = vlib::ptr_list<bushou*>::value(n);
    if (member == nullptr) continue;
    castle* c = member->GetCastle();
    if (c != nullptr && c->GetIndex() >= 0 && c->IsValid()) return c;
  }
  return duty_castle;
}

gundan* ninmu::GetCorps() const {
  const castle* at = GetCastle();
  return at != nullptr ? at->corps.Get() : nullptr;
}

void ninmu::SetCappedValue(int32_t v) { capped_value = std::clamp(v, 0, 999'999); }

bool ninmu::SerializeBase(SaveArchive& archive) {
  const int32_t version = archive.GetVersion();
  if (archive.IsReading()) {
    stream::Value(archive, serial);
  } else {
    if (serial == 0) save_serial = 0;
    stream::Value(archive, save_serial);
  }
  stream::BushouPtrList(archive, members);
  stream::ObjectRefList(archive, targets);
  stream::CastlePtr(archive, duty_castle);
  stream::Date(archive, start_date);
  if (version < save_version::kDutyDestination) stream::Date(archive, legacy_date);
  stream::Value(archive, ended);
  if (version < save_version::kLegacyFieldsDropped) {
    WeakRef<gundan> dropped;
    stream::GundanWeakRef(archive, dropped);
  }
  if (version < save_version::kDutyPosition) stream::Values(archive, legacy_position);
  if (version < save_version::kDutyDestination) stream::Values(archive, legacy_destination);
  return archive.ErrorCount() == 0;
}

bool ninmu::Serialize(SaveArchive& archive) { return SerializeBase(archive); }

bool ninmu_positioned::Serialize(SaveArchive& archive) {
  SerializeBase(archive);
  const int32_t version = archive.GetVersion();
  if (version >= save_version::kDutyPosition) {
    stream::Values(archive, position);
  } else if (archive.IsReading()) {
    std::copy(std::begin(legacy_position), std::end(legacy_position), position);
  }
  if (version >= save_version::kDutyDestination) {
    stream::Values(archive, destination);
  } else if (archive.IsReading()) {
    std::copy(std::begin(legacy_destination), std::end(legacy_destination), destination);
  }
  return archive.ErrorCount() == 0;
}

bool ninmu_positioned::IsNearDestination() const {
  int64_t dx = int64_t{destination[0]} - position[0];
  int64_t dy = int64_t{destination[1]} - position[1];
  if (dx < 0) dx = -dx;
  if (dy < 0) dy = -dy;
  // Both halved together until they fit 16 bits, so the squares cannot
  // overflow; the distance is scaled back by the halvings.
  int32_t halvings = 0;
  while (dx > 65534 || dy > 65534) {
    dx >>= 1;
    dy >>= 1;
    ++halvings;
  }
  const int64_t s = dx * dx + dy * dy;
  if (s <= 0) return true;
  int64_t root = static_cast<int64_t>(std::sqrt(static_cast<double>(s)));
  while (root * root > s) --root;
  while ((root + 1) * (root + 1) <= s) ++root;
  return (root << halvings) <= 1000;
}

int32_t ninmu_positioned::GetDaysToTarget() const {
  const castle* home = GetCastle();
  if (home == nullptr) return 0;
  ObjectRef at;
  at.SetCastle(const_cast<castle*>(home));
  return GetTravelDays(at.GetMapCell(), GetTargetPosition());
}

bool ninmu_timed::Serialize(SaveArchive& archive) {
  SerializeBase(archive);
  if (archive.GetVersion() >= save_version::kDutyRemaining) {
    stream::Value(archive, remaining);
  } else {
    GameDate dropped;
    stream::Date(archive, dropped);
  }
  return archive.ErrorCount() == 0;
}

// ---- Ending ----

int32_t ninmu::ReleaseParty() {
  if (!Continues()) {
    for (auto* n = members.begin(); n != nullptr; n = n->next) {
      bushou* member = vlib::ptr_list<bushou*>::value(n);
      if (IsValidPtr(member) && member->duty.kind != 0) member->LeaveDuty();
    }
    members.clear();
    return 1;
  }
  if (members.empty()) return 1;
  // The party goes on home under a new travel duty (nothing more when the
  // pool is full).
  if (auto* home = static_cast<ninmu_travel*>(AllocateNinmu(0))) home->InitFromFinished(this);
  return 1;
}

void ninmu::ReleaseCorpsAmount(int32_t amount) {
  if (!IsValid()) return;
  CWorldDatabase* world = GetWorldDatabase();
  const castle* home = world != nullptr ? world->GetCastle(IndexOf(duty_castle)) : nullptr;
  if (!IsValidPtr(home)) return;
  if (province* here = world->GetProvince(home->province_index)) {
    for (int32_t slot = 0; slot < 3; ++slot) {
      if (here->task_types[slot] == 6 || here->task_types[slot] == 20) here->task_types[slot] = -1;
    }
  }
  gundan* corps = GetCorps();
  if (!IsValidPtr(corps) || amount <= 0) return;
  corps->stock = static_cast<uint16_t>(std::min<int64_t>(int64_t{corps->stock} + amount, corps->stock_cap));
}

void ninmu::RemoveObject(const ObjectRef& object) {
  if (!targets.empty()) targets.remove(object);
}

bool ninmu::HasMember(const bushou* officer) const {
  for (auto* n = members.begin(); n != nullptr; n = n->next) {
    if (vlib::ptr_list<bushou*>::value(n) == officer) return true;
  }
  return false;
}

// ---- Targets ----

namespace {

const GameDate* Today() {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr && world->play_data != nullptr ? &world->play_data->current_date : nullptr;
}

void Restamp(GameDate& date) {
  if (const GameDate* today = Today()) date = *today;
}

}  // namespace

const ObjectRef* ninmu::GetFirstTarget() const {
  auto* first = targets.begin();
  return first != nullptr ? &first->value : nullptr;
}

void ninmu::AddTarget(const ObjectRef& target) {
  targets.push_back(target);
  UpdateDestination();
}

void ninmu::PushTargetFront(const ObjectRef& target) {
  targets.push_front(target);
  UpdateDestination();
}

void ninmu::PopTarget() {
  auto* first = targets.begin();
  if (first == nullptr) return;
  auto& pool = vlib::GetListPool<2>().Lock();
  pool.EraseNode(first, targets.Record()->id);
  pool.Unlock();
  if (!targets.empty()) UpdateDestination();
}

castle* ninmu_positioned::GetCastle() const {
  const ObjectRef* first = GetFirstTarget();
  if (first == nullptr) return duty_castle;
  return first->kind == static_cast<int32_t>(ObjectRefKindId::Castle) ? static_cast<castle*>(first->target.pointer)
                                                                        : nullptr;
}

void ninmu_positioned::AddTarget(const ObjectRef& target) {
  if (targets.empty()) {
    Restamp(start_date);
    const MapCell cell = target.GetMapCell();
    destination[0] = cell.x;
    destination[1] = cell.y;
  }
  targets.push_back(target);
  if (targets.size() == 1) UpdateDestination();
}

void ninmu_positioned::PushTargetFront(const ObjectRef& target) {
  const MapCell cell = target.GetMapCell();
  destination[0] = cell.x;
  destination[1] = cell.y;
  Restamp(start_date);
  targets.push_front(target);
  UpdateDestination();
}

void ninmu_positioned::PopTarget() {
  auto* first = targets.begin();
  if (first == nullptr) return;
  Restamp(start_date);
  auto& pool = vlib::GetListPool<2>().Lock();
  pool.EraseNode(first, targets.Record()->id);
  pool.Unlock();
  if (!targets.empty()) UpdateDestination();
}

int32_t ninmu_positioned::GetDaysSinceStart() const {
  const GameDate* today = Today();
  if (today == nullptr) return 0;
  return std::max(0, DateToDays(*today) - DateToDays(start_date));
}

int32_t ninmu_positioned::GetRemaining() const {
  return std::max(0, GetDistanceToDestination() - GetDaysSinceStart());
}

MapCell ninmu_positioned::GetTargetPosition() const {
  const ObjectRef* first = GetFirstTarget();
  return first != nullptr ? first->GetMapCell() : GetStoredTargetPosition();
}

// ---- Ending ----

void ninmu::Finish() {
  if (ended != 0) return;
  if (!IsValidPtr(duty_castle)) duty_castle = GetCastle();
  ended = 1;
  targets.clear();
  if (NotifiesCastleOnEnd()) {
    if (castle* home = GetCastle()) home->RemoveDuty(this);
  }
  if (ninmu_pool* pool = GetNinmuPool()) pool->QueueRelease(this);
}

void ninmu::FinishNow() {
  const bool wasEnded = ended != 0;
  Finish();
  if (wasEnded) return;
  if (ninmu_pool* pool = GetNinmuPool()) pool->FlushReleases();
}

// ---- Travel ----

bool ninmu_travel::Serialize(SaveArchive& archive) {
  ninmu_positioned::Serialize(archive);
  stream::Value(archive, travel_value_a);
  stream::Value(archive, travel_value_b);
  return archive.ErrorCount() == 0;
}

void ninmu_travel::UpdateDestination() {
  const ObjectRef* first = GetFirstTarget();
  if (first == nullptr || !first->IsValid()) return;
  MapCell cell;
  if (first->kind == static_cast<int32_t>(ObjectRefKindId::Duty)) {
    const castle* target = first->GetCastle();
    if (target == nullptr) return;
    ObjectRef at;
    at.SetCastle(const_cast<castle*>(target));
    cell = at.GetMapCell();
  } else {
    cell = first->GetMapCell();
  }
  destination[0] = cell.x;
  destination[1] = cell.y;
}

int32_t ninmu_travel::GetDistanceToDestination() const {
  return GetTravelDays(MapCell{destination[0], destination[1]}, GetPosition());
}

// ---- Construction ----

bool ninmu_construction::Serialize(SaveArchive& archive) {
  ninmu_timed::Serialize(archive);
  stream::Value(archive, castle_index);
  stream::Value(archive, facility_index);
  stream::Value(archive, corps_amount);
  stream::Value(archive, cost);
  stream::Value(archive, slot_mask);
  if (archive.GetVersion() >= save_version::kDutyUpgrade) {
    stream::Value(archive, is_upgrade);
  } else if (archive.IsReading()) {
    is_upgrade = 0;
  }
  return archive.ErrorCount() == 0;
}

castle* ninmu_construction::GetCastle() const {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->GetCastle(castle_index) : nullptr;
}

// ---- Policy ----

bool ninmu_policy::IsValid() const { return ninmu::IsValid() && IsValidPtr(policy); }

bool ninmu_policy::Serialize(SaveArchive& archive) {
  ninmu_timed::Serialize(archive);
  CWorldDatabase* world = GetWorldDatabase();
  uint16_t policyIndex = policy != nullptr ? static_cast<uint16_t>(IndexOf(policy)) : 0xFFFF;
  stream::Value(archive, policyIndex);
  if (archive.IsReading()) policy = world != nullptr && policyIndex != 0xFFFF ? world->GetSeisaku(policyIndex) : nullptr;
  if (archive.GetVersion() >= save_version::kDutyPolicyClan) {
    uint8_t clanIndex = clan != nullptr ? static_cast<uint8_t>(IndexOf(clan)) : 255;
    stream::Value(archive, clanIndex);
    if (archive.IsReading()) clan = world != nullptr && clanIndex != 255 ? world->GetDaimyou(clanIndex) : nullptr;
  } else {
    int32_t dropped = 0;
    stream::Value(archive, dropped);
  }
  return archive.ErrorCount() == 0;
}


