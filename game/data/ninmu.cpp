#include "game/data/ninmu.h"

#include <algorithm>
#include <new>

#include "game/data/bushou.h"
#include "game/data/castle.h"
#include "game/data/gundan.h"
#include "game/data/province.h"
#include "game/data/world_database.h"
#include "game/data/record_index.h"
#include "game/data/record_streams.h"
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
  NOT_BUILT_YET("ninmu::GetCorps");
  return nullptr;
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
  if (version < 126) stream::Date(archive, legacy_date);
  stream::Value(archive, ended);
  if (version < 122) {
    WeakRef<gundan> dropped;
    stream::GundanWeakRef(archive, dropped);
  }
  if (version < 127) stream::Values(archive, legacy_position);
  if (version < 126) stream::Values(archive, legacy_destination);
  return archive.ErrorCount() == 0;
}

bool ninmu::Serialize(SaveArchive& archive) { return SerializeBase(archive); }

bool ninmu_positioned::Serialize(SaveArchive& archive) {
  SerializeBase(archive);
  const int32_t version = archive.GetVersion();
  if (version >= 127) {
    stream::Values(archive, position);
  } else if (archive.IsReading()) {
    std::copy(std::begin(legacy_position), std::end(legacy_position), position);
  }
  if (version >= 126) {
    stream::Values(archive, destination);
  } else if (archive.IsReading()) {
    std::copy(std::begin(legacy_destination), std::end(legacy_destination), destination);
  }
  return archive.ErrorCount() == 0;
}

bool ninmu_positioned::IsNearDestination() const {
  const int64_t dx = int64_t{destination[0]} - position[0];
  const int64_t dy = int64_t{destination[1]} - position[1];
  return dx * dx + dy * dy <= int64_t{1000} * 1000;
}

bool ninmu_timed::Serialize(SaveArchive& archive) {
  SerializeBase(archive);
  if (archive.GetVersion() >= 186) {
    stream::Value(archive, remaining);
  } else {
    GameDate dropped;
    stream::Date(archive, dropped);
  }
  return archive.ErrorCount() == 0;
}

// ---- Pool ----

ninmu_pool::ninmu_pool() {
  for (int32_t i = 0; i < kCapacity; ++i) ::new (static_cast<void*>(slots_[i].bytes)) ninmu_free();
}

ninmu_pool::~ninmu_pool() {
  for (int32_t i = kCapacity; i-- > 0;) GetAt(i)->~ninmu();
}

ninmu* ninmu_pool::GetAt(int32_t index) const {
  if (static_cast<uint32_t>(index) >= kCapacity) return nullptr;
  return std::launder(reinterpret_cast<ninmu*>(const_cast<unsigned char*>(slots_[index].bytes)));
}

void ninmu_pool::MakeFree(int32_t index) {
  ninmu* duty = GetAt(index);
  duty->~ninmu();
  ::new (static_cast<void*>(slots_[index].bytes)) ninmu_free();
}

void ninmu_pool::ReleaseAll() {
  for (int32_t i = 0; i < kCapacity; ++i) {
    if (GetAt(i)->serial != 0) MakeFree(i);
  }
}

// ---- Ending ----

void ninmu::Finish() {
  if (!Continues()) {
    for (auto* n = members.begin(); n != nullptr; n = n->next) {
      bushou* member = vlib::ptr_list<bushou*>::value(n);
      if (IsValidPtr(member) && member->duty.kind != 0) member->ClearTask();
    }
    members.clear();
    return;
  }
  if (members.empty()) return;
  // The party goes on under a new duty that the pool hands out.
  NOT_BUILT_YET("ninmu_pool::Allocate");
}

void ninmu::HandBack() {
  if (!IsValid()) return;
  CWorldDatabase* world = GetWorldDatabase();
  const castle* home = world != nullptr ? world->GetCastle(IndexOf(duty_castle)) : nullptr;
  if (!IsValidPtr(home)) return;
  if (province* here = world->GetProvince(home->province_index)) {
    for (int32_t slot = 0; slot < 3; ++slot) {
      if (here->task_types[slot] == 6 || here->task_types[slot] == 20) here->task_types[slot] = -1;
    }
  }
  if (IsValidPtr(GetCorps())) NOT_BUILT_YET("ChangeCorpsStock");
}

void ninmu::RemoveObject(const ObjectRef& object) {
  if (!targets.empty()) targets.remove(object);
}
