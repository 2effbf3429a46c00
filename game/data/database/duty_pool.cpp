// The duty pool: slots handed out by kind, live duties in serial order,
// the hourly step with its deferred releases, and the pool's save block.

#include <algorithm>
#include <new>

#include "game/base/log_file.h"
#include "game/data/database/world_database.h"
#include "game/data/records/ninmu.h"
#include "game/data/records/record_streams.h"

namespace {

uint32_t g_serialCounter = 0;

struct BySerial {
  bool operator()(const ninmu* a, uint32_t serial) const { return a->serial < serial; }
};

}  // namespace

uint32_t& NinmuSerialCounter() { return g_serialCounter; }

ninmu_pool* GetNinmuPool() {
  CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr ? world->duty_pool : nullptr;
}

ninmu* AllocateNinmu(int32_t subtype) {
  ninmu_pool* pool = GetNinmuPool();
  return pool != nullptr ? pool->Allocate(subtype, -1) : nullptr;
}

ninmu_pool::ninmu_pool() {
  live_.reserve(kCapacity);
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

void ninmu_pool::InsertLive(ninmu* duty) {
  auto at = std::lower_bound(live_.begin(), live_.end(), duty->serial, BySerial());
  if (at != live_.end() && (*at)->serial == duty->serial) return;
  live_.insert(at, duty);
}

void ninmu_pool::EraseLive(uint32_t serial) {
  auto at = std::lower_bound(live_.begin(), live_.end(), serial, BySerial());
  while (at != live_.end() && (*at)->serial == serial) at = live_.erase(at);
}

ninmu* ninmu_pool::Allocate(int32_t subtype, int32_t index) {
  int32_t slot = index;
  if (index != -1) {
    if (static_cast<uint32_t>(index) >= kCapacity) return nullptr;
  } else {
    slot = -1;
    for (int32_t i = 0; i < kCapacity; ++i) {
      if (GetAt(i)->serial == 0) {
        slot = i;
        break;
      }
    }
    if (slot < 0) return nullptr;
  }
  if (subtype < 0 || subtype > 2) {
    // The slot keeps what it holds: a bad request must not destroy a duty.
    return nullptr;
  }
  ninmu* previous = GetAt(slot);
  if (previous->serial != 0) {
    // A slot taken by index while it holds a duty: the old duty leaves the
    // pool's lists first, so none of them keeps a pointer to the new one.
    live_.erase(std::remove(live_.begin(), live_.end(), previous), live_.end());
    active_.remove(previous);
    release_queue_.remove(previous);
  }
  MakeFree(slot);
  GetAt(slot)->~ninmu();
  void* place = slots_[slot].bytes;
  ninmu* duty = nullptr;
  switch (subtype) {
    case 0: {
      auto* travel = ::new (place) ninmu_travel();
      travel->travel_value_c = 0;
      travel->travel_value_a = travel->travel_value_b = 0;
      duty = travel;
      break;
    }
    case 1: {
      auto* work = ::new (place) ninmu_construction();
      work->slot_mask = 0;
      work->is_upgrade = 0;
      work->castle_index = work->facility_index = -1;
      work->corps_amount = work->cost = 0;
      duty = work;
      break;
    }
    default: {
      auto* policy = ::new (place) ninmu_policy();
      policy->policy = nullptr;
      policy->clan = nullptr;
      duty = policy;
      break;
    }
  }
  duty->subtype = subtype;
  if (duty->serial == 0) {
    g_serialCounter = g_serialCounter == 0xFFFFFFFFu ? 1 : g_serialCounter + 1;
    duty->serial = g_serialCounter;
  }
  duty->pool_index = slot;
  InsertLive(duty);
  active_.push_back(duty);
  return duty;
}

void ninmu_pool::QueueRelease(ninmu* duty) {
  if (duty == nullptr) return;
  release_queue_.push_back(duty);
  active_.remove(duty);
}

void ninmu_pool::FlushReleases() {
  for (auto* n = release_queue_.begin(); n != nullptr; n = n->next) {
    ninmu* duty = vlib::ptr_list<ninmu*>::value(n);
    if (duty == nullptr || duty->pool_index < 0 || GetAt(duty->pool_index) != duty) continue;
    if (duty->serial == 0) continue;  // queued twice: already free
    EraseLive(duty->serial);
    MakeFree(duty->pool_index);
  }
  release_queue_.clear();
}

void ninmu_pool::Free(ninmu* duty) {
  if (duty == nullptr || duty->pool_index < 0 || GetAt(duty->pool_index) != duty || duty->serial == 0) return;
  if (current_ == duty) current_ = nullptr;
  active_.remove(duty);
  release_queue_.remove(duty);
  EraseLive(duty->serial);
  MakeFree(duty->pool_index);
}

void ninmu_pool::ReleaseAll() {
  if (!release_queue_.empty()) FlushReleases();
  current_ = nullptr;
  // Every slot that holds a duty, queued or active, goes back to free.
  for (int32_t i = 0; i < kCapacity; ++i) {
    if (GetAt(i)->serial != 0) MakeFree(i);
  }
  active_.clear();
  live_.clear();
}

void ninmu_pool::Step(int32_t hour) {
  current_ = nullptr;
  // Walk by serial: a duty made during the walk has a higher serial and is
  // met later in the same walk; the live order is re-searched each time so
  // insertions never invalidate the walk.
  size_t at = 0;
  while (at < live_.size()) {
    ninmu* duty = live_[at];
    const uint32_t serial = duty->serial;
    current_ = duty;
    const bool due = (!duty->NeedsMembers() || !duty->members.empty()) && duty->ended == 0 && duty->IsDueAt(hour);
    if (due) {
      duty->UpdateDestination();
      if (duty->Step() == 0) duty->Finish();
    }
    at = static_cast<size_t>(std::upper_bound(live_.begin(), live_.end(), serial,
                                              [](uint32_t s, const ninmu* d) { return s < d->serial; }) -
                             live_.begin());
  }
  current_ = nullptr;
  FlushReleases();
  current_ = nullptr;
}

void ninmu_pool::ForEachPostLoad() {
  for (ninmu* duty : live_) duty->PostLoadForward();
  for (auto* n = active_.begin(); n != nullptr; n = n->next) {
    if (ninmu* duty = vlib::ptr_list<ninmu*>::value(n)) duty->PostLoadForward();
  }
}

void ninmu_pool::NumberForSave(SaveArchive& archive) {
  if (archive.IsFixedData()) return;
  if (archive.IsReading()) {
    g_serialCounter = 0;
    return;
  }
  uint32_t ordinal = 0;
  for (ninmu* duty : live_) duty->save_serial = ++ordinal;
}

bool SerializeNinmuList(SaveArchive& archive, vlib::ptr_list<ninmu*>& list) {
  int32_t count = static_cast<int32_t>(list.size());
  stream::Value(archive, count);
  if (!archive.IsReading()) {
    for (auto* n = list.begin(); n != nullptr; n = n->next) {
      const ninmu* duty = vlib::ptr_list<ninmu*>::value(n);
      uint16_t index = duty != nullptr && duty->pool_index >= 0 ? static_cast<uint16_t>(duty->pool_index) : 0xFFFF;
      stream::Value(archive, index);
    }
    return archive.ErrorCount() == 0;
  }
  list.clear();
  if (count < 0 || count > ninmu_pool::kCapacity) {
    DebugPrint("duty list: bad count %d\n", count);
    archive.AddError();
    return false;
  }
  CWorldDatabase* world = GetWorldDatabase();
  for (int32_t i = 0; i < count; ++i) {
    uint16_t index = 0xFFFF;
    stream::Value(archive, index);
    if (archive.ErrorCount() != 0) return false;
    // 0xFFFF, and any index past the pool, is a null element.
    ninmu* duty = world != nullptr ? world->GetNinmu(index) : nullptr;
    if (duty != nullptr && duty->serial == 0) {
      // A free slot: the list would hold a duty that is not there.
      DebugPrint("duty list: element %d names a free slot (%u)\n", i, static_cast<unsigned>(index));
      archive.AddError();
      return false;
    }
    list.push_back(duty);
  }
  return true;
}

int32_t ninmu_pool::Serialize(SaveArchive& archive) {
  if (archive.IsFixedData()) return archive.ErrorCount() == 0 ? 1 : 0;
  if (!archive.IsReading()) {
    int32_t marker = kStartMarker;
    stream::Value(archive, marker);
    int32_t count = static_cast<int32_t>(live_.size());
    stream::Value(archive, count);
    for (ninmu* duty : live_) {
      int32_t subtype = duty->GetSubtype();
      int32_t index = duty->pool_index;
      stream::Value(archive, subtype);
      stream::Value(archive, index);
      duty->Serialize(archive);
    }
    SerializeNinmuList(archive, active_);
    SerializeNinmuList(archive, release_queue_);
    marker = kEndMarker;
    stream::Value(archive, marker);
    return archive.ErrorCount() == 0 ? 1 : 0;
  }

  int32_t marker = 0;
  stream::Value(archive, marker);
  if (marker != kStartMarker) return 0;
  int32_t count = 0;
  stream::Value(archive, count);
  if (archive.ErrorCount() != 0 || count < 0 || count > kCapacity) {
    DebugPrint("duty pool: bad count %d\n", count);
    return 0;
  }
  for (int32_t i = 0; i < count; ++i) {
    int32_t subtype = -1;
    int32_t index = -1;
    stream::Value(archive, subtype);
    stream::Value(archive, index);
    if (archive.ErrorCount() != 0) return 0;
    if (subtype < 0 || subtype > 2 || static_cast<uint32_t>(index) >= kCapacity) {
      DebugPrint("duty pool: entry %d has subtype %d, slot %d\n", i, subtype, index);
      return 0;
    }
    if (GetAt(index)->serial != 0) {
      // Taking the slot again would destroy the duty read into it.
      DebugPrint("duty pool: slot %d stored twice\n", index);
      return 0;
    }
    ninmu* duty = Allocate(subtype, index);
    if (duty == nullptr) return 0;
    if (!duty->Serialize(archive)) return 0;
    // The stored ordinal replaced the serial Allocate gave: re-sort.
    live_.erase(std::remove(live_.begin(), live_.end(), duty), live_.end());
    if (duty->serial == 0) {
      DebugPrint("duty pool: entry %d has serial 0\n", i);
      return 0;
    }
    InsertLive(duty);
  }
  if (!SerializeNinmuList(archive, active_)) return 0;
  if (!SerializeNinmuList(archive, release_queue_)) return 0;
  // Null elements stand for nothing to step or release: the pool's lists
  // hold duties only.
  active_.remove(nullptr);
  release_queue_.remove(nullptr);
  stream::Value(archive, marker);
  return marker == kEndMarker && archive.ErrorCount() == 0 ? 1 : 0;
}
