#include "game/data/world_helpers.h"

#include <atomic>

#include "game/data/bushou.h"
#include "game/data/castle.h"
#include "game/data/daimyou.h"
#include "game/data/play_data.h"
#include "game/data/province.h"
#include "game/data/record_index.h"
#include "game/data/world_database.h"
#include "platform/core/not_built_yet.h"

namespace {
std::atomic<int32_t> g_timedEventsChanged{0};
std::atomic<int32_t> g_faceRemapOff{0};

GameDate CurrentDate() {
  const CWorldDatabase* world = GetWorldDatabase();
  return world != nullptr && world->play_data != nullptr ? world->play_data->current_date : GameDate();
}
}  // namespace

void DatedMemory10::Record(int32_t key) {
  if (key < 0 || key > 254) return;
  const GameDate today = CurrentDate();
  for (Entry& entry : entries) {
    if (entry.key == key) {
      entry.date = today;
      return;
    }
  }
  Entry* target = nullptr;
  for (Entry& entry : entries) {
    if (entry.key >= 255) {
      target = &entry;
      break;
    }
  }
  if (target == nullptr) {
    target = &entries[0];
    for (Entry& entry : entries) {
      if (DateToDays(entry.date) < DateToDays(target->date)) target = &entry;
    }
  }
  target->key = static_cast<uint16_t>(key);
  target->date = today;
}

void CountSpecialVillage(province* district, int32_t slot) {
  if (district == nullptr) return;
  const int32_t kind = district->GetSlotSettlementIndex(slot);
  if (kind < 0 || kind > 99) return;
  // A village counts once its development is done.
  if (district->GetSlotLevel(slot) < 10) return;
  castle* ruling = district->controlling_castle;
  daimyou* clan = ruling != nullptr ? ruling->GetOwnerClan() : nullptr;
  if (!IsValidPtr(clan)) return;
  clan->CountSettlement(kind);
}

void SetPlayerOfficerIfAny(bushou* officer) {
  CWorldDatabase* world = GetWorldDatabase();
  if (world != nullptr && world->play_data != nullptr) world->play_data->SetPlayerOfficer(officer);
}

void MarkTimedEventsChanged() { g_timedEventsChanged.store(1); }
int32_t TimedEventsChanged() { return g_timedEventsChanged.load(); }

void SetFaceRemapOff(int32_t value) { g_faceRemapOff.store(value); }
int32_t IsFaceRemapOff() { return g_faceRemapOff.load(); }
